/*
 * Holds the values and rules behind the smart-card encoding dialogs, without touching a widget.
 * The run, key and directory models copy their values out of stored objects, let their public
 * fields be edited, answer Check with a refusal text and write back in Store. Store does not check
 * again, so Check has to pass first. The block map works on clones of the settings' runs and keys:
 * DoubleClick hands out an entry to edit, Closed takes in a new one, and Refresh rebuilds the row
 * texts. The settings' own lists are replaced only by the map's Store.
 */
#include "designer/smartcard/MiFareModels.h"

#include "layout/MiFareSettings.h"

#include <algorithm>
#include <optional>

namespace {

// Sector 0's trailer is also the sequence number under which the directory's keys are kept, and
// the last block whose row opens the directory.
constexpr int Sector0Trailer = 3;

// A sector is four blocks and its trailer is the last: 7 % 4 is 3, so block 7 closes sector 1.
bool IsTrailer(int block)
{
    return block % 4 == 3;
}

// A code box's number, or nothing when the text is not a whole number.
std::optional<int> NumberIn(const QString& text)
{
    // Conversion also fails for an empty text and for a number too large for int, so both give
    // nothing. A sign is accepted, "-3" gives -3, so the caller has to check the range.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

namespace MiFareKeyText {

// Upper-casing comes before the test, so lower-case digits are kept. Dropped characters do not
// count towards the 12: "a0:b1" gives "A0B1".
QString Filtered(const QString& typed)
{
    QString key;
    for (const QChar c : typed.toUpper()) {
        const char16_t u = c.unicode();
        if (((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')) && key.size() < 12)
            key.append(c);
    }
    return key;
}

} // namespace MiFareKeyText

// ---- One data run ----

MiFareRunSetupModel::MiFareRunSetupModel(const MiFareEncodingRun& run, bool madInUse)
    : block(run.SequenceNumber()), offset(run.OffsetInSector()), length(QString::number(run.LengthOfEncoding())),
      data(run.Data()), format(run.DataFormat()), m_madInUse(madInUse)
{}

// The entries stand in block order, so an entry's index equals the block number it names; the last
// one, 63, reads sector 15, block 3.
QStringList MiFareRunSetupModel::BlockEntries()
{
    QStringList entries;
    for (int n = 0; n < MiFareBlockSetupModel::BlockCount; ++n)
        entries.append(QStringLiteral("No.: %1, Sector: %2, Block: %3").arg(n).arg(n / 4).arg(n % 4));
    return entries;
}

QStringList MiFareRunSetupModel::OffsetEntries()
{
    QStringList entries;
    for (int n = 0; n < 16; ++n)
        entries.append(QStringLiteral("%1 bytes").arg(n));
    return entries;
}

QStringList MiFareRunSetupModel::LayoutEntries()
{
    return {QStringLiteral("ASCII (Text)"), QStringLiteral("Integer (16-bit)"), QStringLiteral("Integer (32-bit)")};
}

bool MiFareRunSetupModel::RefusesLengthCharacter(QChar typed)
{
    // Codes below 32 pass, so that control characters such as backspace (8) still reach the box.
    return typed.unicode() >= 32 && !(typed >= QLatin1Char('0') && typed <= QLatin1Char('9'));
}

QString MiFareRunSetupModel::Check() const
{
    // The empty test is needed because all_of is true for an empty text. Comparing with '0' to '9'
    // also keeps out the digits of other scripts, which QChar::isDigit would accept.
    const bool digits = !length.isEmpty() && std::all_of(length.begin(), length.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits)
        return QStringLiteral("The data length must be a number of bytes");
    // A deletion closes without this check: a stored run can be dropped wherever it stands.
    return MiFareEncodingRun::PlacementProblem(block, offset, length.toInt(), m_madInUse);
}

// After Delete only the length differs: the data is still written, and length 0 alone is the mark
// by which the block map drops the run.
void MiFareRunSetupModel::Store(MiFareEncodingRun& run) const
{
    run.SetData(data);
    // A length of at most LengthBoxMax digits is 9999 or less, so the cast to qint16 keeps its
    // value.
    run.SetLengthOfEncoding(static_cast<qint16>(length.toInt()));
    run.SetOffsetInSector(static_cast<qint16>(offset));
    run.SetSequenceNumber(static_cast<qint16>(block));
    run.SetDataFormat(format);
}

// ---- One sector's keys ----

MiFareKeySetupModel::MiFareKeySetupModel(const MiFareKeySettings& keys)
    : keyA(keys.KeyA()), keyB(keys.KeyB()), transportKey(keys.KeyTransport()), readKeyIsA(keys.ReadKeyIsA()),
      writeKeyIsA(keys.WriteKeyIsA()), transportKeyIsA(keys.TransportKeyIsA()), locked(keys.UseTransportKey()),
      markInMAD(keys.MarkInMAD()), clusterCode(keys.ClusterCode()), appCode(keys.AppCode()),
      m_trailer(keys.SequenceNumber())
{
    // A data block's code is shown as six ticks; Store turns the ticks back into a code through
    // CodeOf.
    for (int b = 0; b < 3; ++b)
        blocks[static_cast<size_t>(b)] = TicksOf(keys.AccessConditions(b));
    // A stored code outside the eight trailer entries is shown as entry 0, so the field is a valid
    // entry index from the start.
    trailerCode = keys.AccessConditions(3);
    if (trailerCode < 0 || trailerCode > 7)
        trailerCode = 0;
}

QString MiFareKeySetupModel::Caption() const
{
    // Turns the trailer's block number back into its sector: block 11 gives (11 - 3) / 4 = 2.
    return QStringLiteral("Sector %1 Trailing Block").arg((m_trailer - 3) / 4);
}

// Check relies on this order: the entries that let key B be read (RB) are exactly 0, 1 and 2.
QStringList MiFareKeySetupModel::TrailerEntries()
{
    return {QStringLiteral("0: Key A: WA, RB, WB, RAC"),
            QStringLiteral("1: Key A: WA, RB, RW, RAC, WAC"),
            QStringLiteral("2: Key A: RB, RAC"),
            QStringLiteral("3: Key A: RAC, Key B: WA, WB, RAC, WAC"),
            QStringLiteral("4: Key A: RAC, Key B: WA, WB"),
            QStringLiteral("5: Key A: RAC, Key B: RAC, WAC"),
            QStringLiteral("6: Key A: RAC, Key B: RAC"),
            QStringLiteral("7: No Access")};
}

const std::vector<MiFareKeySetupModel::Permission>& MiFareKeySetupModel::Permissions()
{
    // The position here is the index into Ticks, so the order and the count of six must match it.
    // A mask is read bit by bit: 87 is 64 + 16 + 4 + 2 + 1, so codes 0, 1, 2, 4 and 6 let key A
    // read.
    static const std::vector<Permission> permissions{
        {QStringLiteral("Key A can Read"), 87},      {QStringLiteral("Key A can Write"), 1},
        {QStringLiteral("Key B can Read"), 127},     {QStringLiteral("Key B can Write"), 89},
        {QStringLiteral("Key B can Increment"), 65}, {QStringLiteral("Key B can Decrement/Transfer/Restore"), 67},
    };
    return permissions;
}

MiFareKeySetupModel::Ticks MiFareKeySetupModel::TicksOf(int code)
{
    Ticks ticks{};
    // Such a code grants nothing, which looks the same as code 7. Returning here also keeps a
    // negative code out of the shift below.
    if (code < 0 || code > 7)
        return ticks;
    for (size_t p = 0; p < ticks.size(); ++p)
        ticks[p] = (Permissions()[p].mask & (1 << code)) != 0;
    return ticks;
}

// Compares the pattern with the ticks of each code in turn. Only "Key B can Read" ticked gives 5
// and no tick at all gives 7, while only "Key A can Write" gives -1, since the one code granting
// it, 0, grants the other five too.
int MiFareKeySetupModel::CodeOf(const Ticks& ticks)
{
    // The codes' permissions differ from each other, so a pattern has at most one code.
    for (int code = 0; code <= 7; ++code) {
        if (TicksOf(code) == ticks)
            return code;
    }
    return -1;
}

// Resets the fields only; the stored keys stay as they are until Store. Code 0 ticks all six
// permissions for the three data blocks.
void MiFareKeySetupModel::SetDefaults()
{
    keyA = keyB = transportKey = MiFareKeySettings::FactoryTransportKey();
    readKeyIsA = writeKeyIsA = transportKeyIsA = true;
    locked = markInMAD = false;
    trailerCode = 1;
    blocks.fill(TicksOf(0));
    clusterCode.clear();
    appCode.clear();
}

// Keys A and B are checked for every sector. The first problem found is the one reported, so a
// later one shows only after the earlier is corrected.
QString MiFareKeySetupModel::Check() const
{
    if (!MiFareKeySettings::IsKeyText(keyA) || !MiFareKeySettings::IsKeyText(keyB))
        return QStringLiteral("All keys must be 12 hexadecimal digits long");
    // The rules below concern the transport key and access conditions, which an unlocked sector
    // does not use.
    if (!locked)
        return QString();
    if (!MiFareKeySettings::IsKeyText(transportKey))
        return QStringLiteral("Transport key must be 12 hexadecimal digits long");
    for (int b = 0; b < 3; ++b) {
        if (CodeOf(blocks[static_cast<size_t>(b)]) < 0)
            return QStringLiteral("you have chosen options that are incompatible in block %1.").arg(b);
    }
    // Trailer codes 0 to 2 make key B readable, so a reading or writing role for it is refused:
    // code 1 with key B as write key fails, code 3 passes.
    if ((!readKeyIsA || !writeKeyIsA) && trailerCode < 3)
        return QStringLiteral("The trailing block setting you have selected allows Key B to be read (RB). You cannot "
                              "use Key B as a read or write key if you can read its value.");
    return QString();
}

QString MiFareKeySetupModel::Warning() const
{
    if (locked && (MiFareKeySettings::IsPublishedDefaultKey(keyA) || MiFareKeySettings::IsPublishedDefaultKey(keyB)))
        return QStringLiteral("This sector is locked with a published default key as key A or key B, which anyone "
                              "can use to open it. Do you want to keep it");
    return QString();
}

void MiFareKeySetupModel::Store(MiFareKeySettings& keys) const
{
    // Upper case is forced here as well, so the stored form does not depend on how the field was
    // filled.
    keys.SetKeyA(keyA.toUpper());
    keys.SetKeyB(keyB.toUpper());
    // An unlocked sector's transport key is not checked, so only a whole key is kept.
    if (locked || MiFareKeySettings::IsKeyText(transportKey))
        keys.SetKeyTransport(transportKey.toUpper());
    keys.SetReadKeyIsA(readKeyIsA);
    keys.SetWriteKeyIsA(writeKeyIsA);
    keys.SetTransportKeyIsA(transportKeyIsA);
    keys.SetUseTransportKey(locked);
    for (int b = 0; b < 3; ++b)
        keys.SetAccessConditions(b, static_cast<qint16>(CodeOf(blocks[static_cast<size_t>(b)])));
    keys.SetAccessConditions(3, static_cast<qint16>(trailerCode));
    keys.SetMarkInMAD(markInMAD);
    keys.SetAppCode(appCode);
    keys.SetClusterCode(clusterCode);
}

// ---- The application directory ----

MiFareMADSetupModel::MiFareMADSetupModel(const MiFareSettings& settings, const MiFareKeySettingsList& keys)
{
    // Defaults go in first so that the three keys have values when the list holds no entry for
    // sector 0.
    SetDefaults();
    mode = settings.MadMode();
    if (const MiFareKeySettings* sector0 = keys.FindSequence(Sector0Trailer)) {
        publicKey = sector0->KeyA();
        secretKey = sector0->KeyB();
        transportKey = sector0->KeyTransport();
    }
    clusterCode = settings.ClusterCode();
    appCode = settings.AppCode();
    multiApplication = settings.MultiMAD();
}

QStringList MiFareMADSetupModel::ModeEntries()
{
    return {QStringLiteral("Not in use"), QStringLiteral("Add to existing MAD area"),
            QStringLiteral("Create MAD area")};
}

// The secret and transport keys start out equal, both the factory key, so creating a directory
// without changing the secret key is what Warning asks about.
void MiFareMADSetupModel::SetDefaults()
{
    publicKey = MiFareKeySettings::PublishedMadKeyA();
    secretKey = MiFareKeySettings::FactoryTransportKey();
    transportKey = secretKey;
    mode = 0;
    appCode = clusterCode = QStringLiteral("0");
}

// The public and secret keys are checked in every mode, the transport key only for mode 2 and the
// codes only for modes 1 and 2.
QString MiFareMADSetupModel::Check() const
{
    if (!MiFareKeySettings::IsKeyText(publicKey))
        return QStringLiteral("Public key must be 12 hex characters");
    if (!MiFareKeySettings::IsKeyText(secretKey))
        return QStringLiteral("Secret key must be 12 hex characters");
    if (mode == 2 && !MiFareKeySettings::IsKeyText(transportKey))
        return QStringLiteral("Transport key must be 12 hex characters");
    if (!CodesEnabled())
        return QString();
    const QString range = QStringLiteral("The application and cluster codes must be numbers between 1 and 255");
    const std::optional<int> app = NumberIn(appCode);
    const std::optional<int> cluster = NumberIn(clusterCode);
    if (!app || !cluster)
        return range;
    // Tested before the general range, so a cluster code below 1 gets this text whatever the
    // application code is; cluster 256 falls through to the range text.
    if (*cluster < 1)
        return QStringLiteral("Cluster code 0 is reserved for administration uses");
    if (*app > 255 || *cluster > 255 || *app < 0)
        return range;
    return QString();
}

QString MiFareMADSetupModel::Warning() const
{
    if (mode == 2 && MiFareKeySettings::IsPublishedDefaultKey(secretKey))
        return QStringLiteral("The application directory is created with a published default key as its secret "
                              "key, which anyone can use to change it. Do you want to keep it");
    return QString();
}

void MiFareMADSetupModel::Store(MiFareSettings& settings, MiFareKeySettingsList& keys) const
{
    MiFareKeySettings* sector0 = keys.FindSequence(Sector0Trailer);
    if (sector0 == nullptr) {
        auto created = std::make_unique<MiFareKeySettings>();
        created->Init(Sector0Trailer);
        // Add takes over the new entry and leaves created empty, so the pointer has to come from
        // the reference it returns.
        sector0 = &keys.Add(std::move(created));
    }
    sector0->SetKeyA(publicKey.toUpper());
    sector0->SetKeyB(secretKey.toUpper());
    // The transport key is checked only when the directory is created; only a whole key is kept.
    if (TransportEnabled() || MiFareKeySettings::IsKeyText(transportKey))
        sector0->SetKeyTransport(transportKey.toUpper());
    settings.SetClusterCode(clusterCode);
    settings.SetAppCode(appCode);
    settings.SetMadMode(mode);
    settings.SetMultiMAD(multiApplication);
}

// ---- The passwords ----

QString MiFareSetPasswordModel::Note()
{
    return QStringLiteral("If this card design contains any sensitive MiFare keys you should consider protecting it "
                          "with a password and by being carefull about whom you let have this information.");
}

// Only the first entry is used. OkayEnabled, which demands two equal and non-empty entries, has to
// hold before this is called.
void MiFareSetPasswordModel::Store(MiFareSettings& settings) const
{
    settings.SetPassword(first);
}

QString MiFarePasswordModel::Note()
{
    return QStringLiteral("The MiFare details have been protected with a password. Please supply this password now.");
}

// The typed text is passed on as it is, with no trimming or change of case.
bool MiFarePasswordModel::Correct() const
{
    return m_settings.CheckPassword(typed);
}

// ---- The block map ----

MiFareBlockSetupModel::MiFareBlockSetupModel(MiFareSettings& settings) : m_settings(settings)
{
    // Edits go to these clones, so leaving the map without Store keeps the settings' lists as they
    // were. The settings are held by reference and must outlive the model.
    m_runs.Clone(settings.RunList());
    m_keys.Clone(settings.KeyList());
    const QStringList types = CardTypes();
    // The loop ends at the first match, as cardType is then no longer negative. Case is ignored;
    // without a match it stays -1.
    for (int entry = 0; entry < types.size() && cardType < 0; ++entry) {
        if (types.at(entry).compare(settings.CardType(), Qt::CaseInsensitive) == 0)
            cardType = entry;
    }
    enabled = settings.Enabled();
    // The first three columns never change again. The fourth must exist before Refresh, which
    // writes it by index.
    for (int n = 0; n < BlockCount; ++n)
        m_rows[static_cast<size_t>(n)] = {QString::number(n), QString::number(n / 4), QString::number(n % 4), {}};
    Refresh();
}

QStringList MiFareBlockSetupModel::CardTypes()
{
    return {QStringLiteral("GemEasy8000"), QStringLiteral("GemEasy32000"), QStringLiteral("GemCombiMPCOSPro")};
}

QStringList MiFareBlockSetupModel::Headers()
{
    return {QStringLiteral("No."), QStringLiteral("Sector"), QStringLiteral("Block"), QStringLiteral("Details")};
}

// Works in layers: fixed texts for sector 0, then trailers, then runs written over whatever their
// start block shows. Rows are cleared first, so a removed run leaves no old text behind.
void MiFareBlockSetupModel::Refresh()
{
    auto details = [this](int block) -> QString& { return m_rows[static_cast<size_t>(block)][3]; };
    details(0) = QStringLiteral("Manufacturer Block");
    for (int block = 1; block <= Sector0Trailer; ++block)
        details(block) = QStringLiteral("MAD Block");
    for (int block = 4; block < BlockCount; ++block) {
        if (!IsTrailer(block)) {
            details(block).clear();
            continue;
        }
        QString text = QStringLiteral("Sector Trailer");
        if (const MiFareKeySettings* keys = m_keys.FindSequence(static_cast<qint16>(block))) {
            if (keys->UseTransportKey())
                text += QStringLiteral(", Locked");
            if (keys->MarkInMAD())
                text += QStringLiteral(", Put in MAD");
        }
        details(block) = text;
    }
    for (int i = 1; i <= m_runs.Count(); ++i) {
        const MiFareEncodingRun& run = m_runs.Items(i);
        const int block = run.StartSector() * 4 + run.StartBlock();
        // A stored run may start outside the card's 64 blocks; it gets no row, as writing one
        // would leave the array.
        if (block < 0 || block >= BlockCount)
            continue;
        // The data is filled in last, so a "%1" within it is not taken for a marker by a later
        // arg.
        details(block) = run.LengthOfEncoding() == 0 ? QString()
                                                     : QStringLiteral("Offset=%1, Length=%2, Data=%3")
                                                           .arg(run.OffsetInSector())
                                                           .arg(run.LengthOfEncoding())
                                                           .arg(run.Data());
    }
    // The list counts from 1. Walking backwards means that a removal does not shift the entries
    // still to be visited.
    for (int i = m_runs.Count(); i >= 1; --i) {
        if (m_runs.Items(i).LengthOfEncoding() == 0)
            m_runs.Remove(i);
    }
}

// The order of the tests decides: sector 0 opens the directory whatever is stored there, and an
// existing run or key entry comes before a new one. With nothing stored, block 7 gives new keys
// and block 5 a new run.
MiFareBlockSetupModel::Opening MiFareBlockSetupModel::DoubleClick(int block)
{
    Opening opening;
    if (block < 0 || block >= BlockCount)
        return opening;
    if (block <= Sector0Trailer) {
        opening.dialog = Opens::Directory;
    } else if ((opening.run = m_runs.Find(static_cast<qint16>(block)))) {
        opening.dialog = Opens::Run;
    } else if ((opening.keys = m_keys.FindSequence(static_cast<qint16>(block)))) {
        opening.dialog = Opens::Keys;
    } else if (IsTrailer(block)) {
        // The new entry belongs to the opening, not to the working list, until Closed adds it;
        // dropping the opening discards it.
        opening.newKeys = std::make_unique<MiFareKeySettings>();
        opening.newKeys->Init(static_cast<qint16>(block));
        opening.keys = opening.newKeys.get();
        opening.dialog = Opens::NewKeys;
    } else {
        opening.newRun = std::make_unique<MiFareEncodingRun>();
        opening.newRun->Init(static_cast<qint16>(block));
        opening.run = opening.newRun.get();
        opening.dialog = Opens::NewRun;
    }
    return opening;
}

void MiFareBlockSetupModel::Closed(Opening& opening, bool confirmed)
{
    // The directory's keys belong to sector 0, whose rows do not show key details, so no refresh
    // is needed.
    if (opening.dialog == Opens::Directory || opening.dialog == Opens::Nothing)
        return;
    if (confirmed && opening.newKeys)
        m_keys.Add(std::move(opening.newKeys));
    // A new run that was deleted in its dialog has length 0 and is not added at all.
    if (confirmed && opening.newRun && opening.newRun->LengthOfEncoding() > 0)
        m_runs.Add(std::move(opening.newRun));
    // The pointers are cleared before Refresh, which may remove the very run that was being
    // edited.
    opening.run = nullptr;
    opening.keys = nullptr;
    // An existing run or key left unconfirmed changed nothing; new ones are always shown afresh.
    if (confirmed || opening.dialog == Opens::NewKeys || opening.dialog == Opens::NewRun)
        Refresh();
}

// Const for the model only: it writes through the reference, replacing both of the settings' lists
// with the working copies.
void MiFareBlockSetupModel::Store() const
{
    m_settings.SetEnabled(enabled);
    m_settings.RunList().Clone(m_runs);
    m_settings.KeyList().Clone(m_keys);
    // Entry -1 is stored as an empty card type.
    m_settings.SetCardType(cardType >= 0 ? CardTypes().at(cardType) : QString());
}
