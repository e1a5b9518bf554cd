/*
 * Holds a layout's chip settings and carries them to and from its tag list. Decode fills the
 * fields and both lists and notes in m_scrambledForms how each scrambled secret was stored; Encode
 * takes the forms from there and then drops those it did not use. The password is held either as a
 * hash or as older clear text, and storing one empties the other. Encode is const but changes that
 * shared map, so two threads must not encode one object at the same time.
 */
#include "layout/MiFareSettings.h"

#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/LoaderScramblers.h"
#include "foundation/NumberHelpers.h"
#include "layout/PasswordHash.h"
#include "layout/TagList.h"

#include <QByteArray>
#include <QStringList>

namespace {

// These codes are the stored format, so changing one makes existing files read wrongly.
// TagRunBlock and TagKeyTrailer open a new item, and the other run and key entries belong to the
// item opened last. The access conditions are not numbered in a row: 98 between conditions 0 and 1
// is TagMarkInMAD, so a code cannot be computed from the condition's index.
enum Tag : qint16
{
    TagEnd = 10,
    TagRunData = 31,
    TagEnabled = 36,
    TagRunBlock = 81,
    TagRunLength = 82,
    TagRunOffset = 83,
    TagRunFormat = 84,
    TagCardType = 85,
    TagKeyA = 86,
    TagKeyB = 87,
    TagReadKeyIsA = 88,
    TagWriteKeyIsA = 89,
    TagKeyTrailer = 90,
    TagMadMode = 91,
    TagClusterCode = 92,
    TagAppCode = 93,
    TagKeyTransport = 94,
    TagTransportKeyIsA = 95,
    TagUseTransportKey = 96,
    TagAccessCondition0 = 97,
    TagMarkInMAD = 98,
    TagAccessCondition1 = 99,
    TagAccessCondition2 = 100,
    TagAccessCondition3 = 101,
    // The password scrambled, as older files keep it.
    TagPassword = 102,
    TagKeyClusterCode = 106,
    TagKeyAppCode = 107,
    TagMultiMAD = 108,
    TagPasswordHash = 119,
};

// The sector trailer block whose settings hold sector 0's keys.
constexpr qint16 Sector0Trailer = 3;

// Names the tag but not its value, since the value may be a key.
[[noreturn]] void FailNoOwner(qint16 tag, const char* owner)
{
    throw LbxError(
        LbxError::ObjectNotSet,
        QStringLiteral("MiFare settings: tag %1 comes before the first %2 it belongs to").arg(tag).arg(owner));
}

} // namespace

// Gives the plain text of a stored secret and remembers the stored form under it. The forms are
// appended in reading order, because Encode hands them out again by occurrence.
QString MiFareSettings::Unscrambled(const Variant& value)
{
    const QString stored = value.ToText();
    QString plain = Loader::UnscrambleSetting(stored);
    // A value stored in clear is scrambled when it is written back.
    if (plain != stored)
        m_scrambledForms[plain].append(stored);
    return plain;
}

// The hash keeps the password from anyone who reads the file and makes guessing it slow. The keys
// stay reversibly scrambled, as encoding a card needs them: the password only stops designer users.
void MiFareSettings::SetPassword(const QString& password)
{
    m_passwordHash = PasswordHash::Make(password);
    // Cleared only after the hash is made: HashOlderPassword passes this very string by reference,
    // and clearing it first would hash an empty text.
    m_olderPassword.clear();
}

bool MiFareSettings::CheckPassword(const QString& typed) const
{
    if (!m_passwordHash.isEmpty())
        return PasswordHash::Matches(m_passwordHash, typed);
    // An empty older password means that there is none, so an empty typed text is not accepted as
    // a match.
    return !m_olderPassword.isEmpty() && typed == m_olderPassword;
}

void MiFareSettings::HashOlderPassword()
{
    if (!m_olderPassword.isEmpty())
        SetPassword(m_olderPassword);
}

bool MiFareSettings::IsMifareRequired() const
{
    // Mode 2 creates a directory on the card, so it needs the chip even without a run; mode 1
    // alone does not.
    return m_enabled && (m_madMode == 2 || m_runList.Count() >= 1);
}

// Compares with a new object, so the defaults stand in one place, the header. A field added to the
// class must be compared here too, or new settings that differ in that field alone would not be
// written.
bool MiFareSettings::DiffersFromNew() const
{
    const MiFareSettings fresh;
    return m_enabled != fresh.m_enabled || m_cardType != fresh.m_cardType || m_madMode != fresh.m_madMode ||
           m_clusterCode != fresh.m_clusterCode || m_appCode != fresh.m_appCode || HasPassword() ||
           m_multiMAD != fresh.m_multiMAD;
}

void MiFareSettings::Encode(TagList& tags) const
{
    if (m_runList.Count() == 0 && m_keyList.Count() == 0 && !DiffersFromNew() && !m_decoded)
        return;

    // The k-th occurrence of a secret takes its k-th known form; a new one is made when there is none.
    QHash<QString, qsizetype> used;
    // Equal secrets share one list of forms and are told apart by their order. A sector fresh from
    // Init has the same text as key A, key B and transport key, so it takes forms 0, 1 and 2. The
    // order of the calls below is therefore part of what keeps the block unchanged: password
    // first, then these three keys for each sector.
    auto Scrambled = [this, &used](const QString& secret) {
        QStringList& forms = m_scrambledForms[secret];
        const qsizetype k = used[secret]++;
        if (k == forms.size())
            forms.append(Loader::ScrambleSetting(secret));
        return Variant(forms.at(k));
    };

    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagEnabled, Variant(m_enabled));
    tags.AddTag(TagCardType, Variant(m_cardType));
    // The mode is held as a qint32 but stored through ToInteger; Decode reads it back with ToLong.
    tags.AddTag(TagMadMode, Variant(Variant(m_madMode).ToInteger()));
    tags.AddTag(TagClusterCode, Variant(m_clusterCode));
    tags.AddTag(TagAppCode, Variant(m_appCode));
    tags.AddTag(TagMultiMAD, Variant(m_multiMAD));
    // At most one of the two password tags is written, as Decode lets the later one replace the
    // earlier.
    if (!m_passwordHash.isEmpty())
        tags.AddTag(TagPasswordHash, Variant(m_passwordHash));
    else if (!m_olderPassword.isEmpty())
        tags.AddTag(TagPassword, Scrambled(m_olderPassword));

    for (int i = 1; i <= m_runList.Count(); ++i) {
        const MiFareEncodingRun& run = m_runList.Items(i);
        // Must come first: Decode creates the run at this tag and throws when another run entry
        // comes before it.
        tags.AddTag(TagRunBlock, Variant(run.SequenceNumber()));
        tags.AddTag(TagRunLength, Variant(run.LengthOfEncoding()));
        tags.AddTag(TagRunFormat, Variant(run.DataFormat()));
        tags.AddTag(TagRunData, Variant(run.Data()));
        tags.AddTag(TagRunOffset, Variant(run.OffsetInSector()));
    }

    for (int i = 1; i <= m_keyList.Count(); ++i) {
        const MiFareKeySettings& key = m_keyList.Items(i);
        // Opens the setting for Decode, which applies the entries after it to this sector until
        // the next trailer tag.
        tags.AddTag(TagKeyTrailer, Variant(key.SequenceNumber()));
        tags.AddTag(TagKeyA, Scrambled(key.KeyA()));
        tags.AddTag(TagKeyB, Scrambled(key.KeyB()));
        tags.AddTag(TagReadKeyIsA, Variant(key.ReadKeyIsA()));
        tags.AddTag(TagWriteKeyIsA, Variant(key.WriteKeyIsA()));
        tags.AddTag(TagKeyTransport, Scrambled(key.KeyTransport()));
        tags.AddTag(TagTransportKeyIsA, Variant(key.TransportKeyIsA()));
        tags.AddTag(TagUseTransportKey, Variant(key.UseTransportKey()));
        tags.AddTag(TagAccessCondition0, Variant(key.AccessConditions(0)));
        tags.AddTag(TagAccessCondition1, Variant(key.AccessConditions(1)));
        tags.AddTag(TagAccessCondition2, Variant(key.AccessConditions(2)));
        tags.AddTag(TagAccessCondition3, Variant(key.AccessConditions(3)));
        tags.AddTag(TagMarkInMAD, Variant(key.MarkInMAD()));
        // An empty code is left out; Decode gets the same result, since Init leaves both codes
        // empty.
        if (!key.ClusterCode().isEmpty())
            tags.AddTag(TagKeyClusterCode, Variant(key.ClusterCode()));
        if (!key.AppCode().isEmpty())
            tags.AddTag(TagKeyAppCode, Variant(key.AppCode()));
    }

    tags.AddEmptyTag(TagEnd);

    // Forget the forms of secrets that are gone, so that no stale secret stays in memory.
    for (auto it = m_scrambledForms.begin(); it != m_scrambledForms.end();) {
        // The number of times this secret was written just now. If two sectors shared a key and
        // one of them was removed, the count falls and the surplus forms at the end are cut off; a
        // secret that was not written gives 0 and goes entirely.
        const qsizetype count = used.value(it.key());
        if (count == 0) {
            it = m_scrambledForms.erase(it);
        } else {
            it->resize(count);
            ++it;
        }
    }
}

void MiFareSettings::Decode(TagList& tags, ErrorDetails& errors)
{
    m_runList.Clear();
    m_keyList.Clear();
    m_scrambledForms.clear();
    // Set before anything is read, so even an empty block is written back by Encode.
    m_decoded = true;
    // The entries of a run or key setting follow its opening entry, in any order.
    MiFareEncodingRun* run = nullptr;
    // Both pointers stay valid while the lists grow, because the lists store pointers to the items
    // and not the items themselves.
    MiFareKeySettings* key = nullptr;
    auto currentRun = [&](qint16 tag) -> MiFareEncodingRun& {
        if (!run)
            FailNoOwner(tag, "data run");
        return *run;
    };
    auto currentKey = [&](qint16 tag) -> MiFareKeySettings& {
        if (!key)
            FailNoOwner(tag, "key setting");
        return *key;
    };

    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        const Variant value = tags.GetValue();
        switch (tag) {
        case TagEnd:
            // Leaves the cursor behind the block, so the caller goes on with its own tags; without
            // a closing tag the loop ends with the list.
            return;
        case TagEnabled:
            m_enabled = value.ToBoolean();
            break;
        case TagCardType:
            m_cardType = value.ToText();
            break;
        case TagMadMode:
            m_madMode = value.ToLong();
            break;
        case TagClusterCode:
            m_clusterCode = value.ToText();
            break;
        case TagAppCode:
            m_appCode = value.ToText();
            break;
        case TagPassword:
            // The password tag read last wins, so the two kinds are never held together.
            m_olderPassword = Unscrambled(value);
            m_passwordHash.clear();
            break;
        case TagPasswordHash:
            m_passwordHash = value.ToText();
            m_olderPassword.clear();
            break;
        case TagMultiMAD:
            m_multiMAD = value.ToBoolean();
            break;

        case TagRunBlock: {
            auto created = std::make_unique<MiFareEncodingRun>();
            // Init supplies offset 0 and length 16, which stay when the block carries no entries
            // for them.
            created->Init(value.ToInteger());
            run = &m_runList.Add(std::move(created));
            break;
        }
        case TagRunLength:
            currentRun(tag).SetLengthOfEncoding(value.ToInteger());
            break;
        case TagRunFormat:
            currentRun(tag).SetDataFormat(value.ToLong());
            break;
        case TagRunData:
            currentRun(tag).SetData(value.ToText());
            break;
        case TagRunOffset:
            currentRun(tag).SetOffsetInSector(value.ToInteger());
            break;

        case TagKeyTrailer: {
            auto created = std::make_unique<MiFareKeySettings>();
            // Starts from the transport defaults, so entries absent from an older block keep those
            // values.
            created->Init(value.ToInteger());
            key = &m_keyList.Add(std::move(created));
            break;
        }
        case TagKeyA:
            currentKey(tag).SetKeyA(Unscrambled(value));
            break;
        case TagKeyB:
            currentKey(tag).SetKeyB(Unscrambled(value));
            break;
        case TagReadKeyIsA:
            currentKey(tag).SetReadKeyIsA(value.ToBoolean());
            break;
        case TagWriteKeyIsA:
            currentKey(tag).SetWriteKeyIsA(value.ToBoolean());
            break;
        case TagKeyTransport:
            currentKey(tag).SetKeyTransport(Unscrambled(value));
            break;
        case TagTransportKeyIsA:
            currentKey(tag).SetTransportKeyIsA(value.ToBoolean());
            break;
        case TagUseTransportKey:
            currentKey(tag).SetUseTransportKey(value.ToBoolean());
            break;
        case TagAccessCondition0:
            currentKey(tag).SetAccessConditions(0, value.ToInteger());
            break;
        case TagAccessCondition1:
            currentKey(tag).SetAccessConditions(1, value.ToInteger());
            break;
        case TagAccessCondition2:
            currentKey(tag).SetAccessConditions(2, value.ToInteger());
            break;
        case TagAccessCondition3:
            currentKey(tag).SetAccessConditions(3, value.ToInteger());
            break;
        case TagMarkInMAD:
            currentKey(tag).SetMarkInMAD(value.ToBoolean());
            break;
        case TagKeyClusterCode:
            currentKey(tag).SetClusterCode(value.ToText());
            break;
        case TagKeyAppCode:
            currentKey(tag).SetAppCode(value.ToText());
            break;

        default:
            // The line carries the tag's number alone, as the value of an unknown tag might be a
            // secret.
            errors.AddLine(QStringLiteral("Unknown tag %1").arg(tag));
            break;
        }
    }
}

bool MiFareSettings::CanWeEncodeTo(const QString& printerName)
{
    static const QStringList chipPrinters{QStringLiteral("I&A"), QStringLiteral("K3"), QStringLiteral("Magicard"),
                                          QStringLiteral("HDP5000"), QStringLiteral("Datacard ")};
    // The words may stand anywhere in the name: "Datacard X" matches through the last word, while
    // "DatacardX" does not, for want of the space.
    for (const QString& word : chipPrinters) {
        if (printerName.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

qint16 MiFareSettings::CalculateMADCRC(const QString& first, const QString& second)
{
    QByteArray bytes;
    RUtils::HexToBytes(first + second, bytes);
    quint8 crc = 0xE3;
    // The byte goes in at the top and its bits are shifted out highest first. For the single byte
    // E3 the exclusive-or with the start value gives 0, the eight shifts leave 0, and the result
    // is 2B, which is 43.
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        // The cast drops the bit shifted out above bit 7; the polynomial is applied when that bit
        // was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? static_cast<quint8>((crc << 1) ^ 0x1D) : static_cast<quint8>(crc << 1);
    }
    return static_cast<qint16>(crc ^ 0x2B);
}

QString MiFareSettings::InitialSector0ReadKey() const
{
    const MiFareKeySettings* sector0 = m_keyList.FindSequence(Sector0Trailer);
    if (!sector0)
        return MiFareKeySettings::FactoryTransportKey();
    // With mode 1 and a sector no longer in its transport state this gives key A; mode 2 gives the
    // transport key whatever that flag says.
    return (sector0->UseTransportKey() || m_madMode == 2) ? sector0->KeyTransport() : sector0->KeyA();
}
