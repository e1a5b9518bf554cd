// The smart-card encoding dialogs without their windows: the block map ("MiFare Encoding
// Setup"), one data run ("MiFare Encoding"), one sector's keys and access conditions, the
// application directory ("MiFare Application Directory (MAD) Setup") and the two password
// dialogs. Each model holds what its window shows, the rules that tie its controls and the checks
// of its OK button; the window copies what the operator does into it and decides nothing.
//
// A check answers with the text of the box that refuses (empty when the entries are taken); a
// warning with a question that Yes keeps and No sends back to the dialog.
//
// Key boxes take only the digits 0-9 and A-F, lower case turned upper, typed or pasted; a key is
// taken only as exactly 12 of them (a key card readers are given must be hexadecimal). A run goes
// only where MiFareEncodingRun::PlacementProblem allows. A locked sector or a new directory that
// keeps a published default key is warned about.
#pragma once

#include "layout/MiFareEncodingRunList.h"
#include "layout/MiFareKeySettingsList.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class MiFareSettings;

namespace MiFareKeyText {
// The key box's text after typing or pasting: upper case, every character but 0-9 and A-F
// dropped, at most 12 characters.
QString Filtered(const QString& typed);
} // namespace MiFareKeyText

// One data run.
class MiFareRunSetupModel
{
public:
    // madInUse: the layout's application directory is in use, so blocks 1 and 2 are its.
    MiFareRunSetupModel(const MiFareEncodingRun& run, bool madInUse);

    static QString Caption() { return QStringLiteral("MiFare Encoding"); }
    // "No.: 5, Sector: 1, Block: 1" for each of the 64 blocks.
    static QStringList BlockEntries();
    // "0 bytes" to "15 bytes".
    static QStringList OffsetEntries();
    static QStringList LayoutEntries();
    static constexpr int LengthBoxMax = 4;
    // A character typed into the length box that the box drops: all but digits and control keys.
    static bool RefusesLengthCharacter(QChar typed);

    int block = 0;
    int offset = 0;
    QString length;
    QString data;
    int format = 0;

    // Empty when OK may close: a length of digits and a place the run may take.
    QString Check() const;
    static QString CheckTitle() { return QStringLiteral("Note"); }
    // The delete button: asks first while there is data.
    bool DeleteAsks() const { return !data.isEmpty(); }
    static QString DeleteQuestion() { return QStringLiteral("Do you want to remove this data run"); }
    // The run is to be written back with length 0: the block map drops it.
    void Delete() { length = QStringLiteral("0"); }
    void Store(MiFareEncodingRun& run) const;

private:
    bool m_madInUse;
};

// One sector's keys and access conditions.
class MiFareKeySetupModel
{
public:
    struct Permission
    {
        QString caption;
        // Bit c set when code c grants the permission.
        int mask;
    };
    using Ticks = std::array<bool, 6>;

    explicit MiFareKeySetupModel(const MiFareKeySettings& keys);

    // "Sector 1 Trailing Block" for the trailer of block 7.
    QString Caption() const;
    static QStringList KeyEntries() { return {QStringLiteral("Key A"), QStringLiteral("Key B")}; }
    // The trailer's eight codes, entry index = code.
    static QStringList TrailerEntries();
    static const std::vector<Permission>& Permissions();
    // The code of a data block's ticked permissions, -1 for a pattern without one.
    static int CodeOf(const Ticks& ticks);
    // The permissions the code grants.
    static Ticks TicksOf(int code);

    QString keyA;
    QString keyB;
    QString transportKey;
    bool readKeyIsA = true;
    bool writeKeyIsA = true;
    bool transportKeyIsA = true;
    bool locked = false;
    std::array<Ticks, 3> blocks{};
    int trailerCode = 1;
    bool markInMAD = false;
    QString clusterCode;
    QString appCode;

    // The transport key and access conditions apply only to a locked sector.
    bool LockControlsEnabled() const { return locked; }
    void SetDefaults();
    QString Check() const;
    static QString CheckTitle() { return QStringLiteral("Note"); }
    QString Warning() const;
    void Store(MiFareKeySettings& keys) const;

private:
    qint16 m_trailer;
};

// The application directory: its mode, codes and the keys of sector 0.
class MiFareMADSetupModel
{
public:
    MiFareMADSetupModel(const MiFareSettings& settings, const MiFareKeySettingsList& keys);

    static QString Caption() { return QStringLiteral("MiFare Application Directory (MAD) Setup"); }
    static QStringList ModeEntries();

    int mode = 0;
    QString publicKey;
    QString secretKey;
    QString transportKey;
    QString appCode;
    QString clusterCode;
    bool multiApplication = false;

    // The transport key and the multi-application mark belong to creating the directory; the
    // codes to any use of it.
    bool TransportEnabled() const { return mode == 2; }
    bool CodesEnabled() const { return mode == 1 || mode == 2; }
    void SetDefaults();
    QString Check() const;
    static QString CheckTitle() { return QStringLiteral("Error"); }
    QString Warning() const;
    // The keys into the list's block-3 settings (made once when missing), the rest into settings.
    void Store(MiFareSettings& settings, MiFareKeySettingsList& keys) const;
};

// The set-password dialog ("MiFare Password").
class MiFareSetPasswordModel
{
public:
    static QString Caption() { return QStringLiteral("MiFare Password"); }
    static QString Note();
    // The one limit of both password dialogs.
    static constexpr int MaxLength = 20;

    QString first;
    QString second;

    bool OkayEnabled() const { return !first.isEmpty() && first == second; }
    // Keeps the password's hash in the settings.
    void Store(MiFareSettings& settings) const;
};

// The prompt ("Password") before the block map opens.
class MiFarePasswordModel
{
public:
    explicit MiFarePasswordModel(const MiFareSettings& settings) : m_settings(settings) {}

    static QString Caption() { return QStringLiteral("Password"); }
    static QString Note();
    static QString Refusal() { return QStringLiteral("Password not correct"); }

    QString typed;

    // True when the typed text is the password, exactly.
    bool Correct() const;

private:
    const MiFareSettings& m_settings;
};

// The block map over the working copies of the layout's runs and keys.
class MiFareBlockSetupModel
{
public:
    static constexpr int BlockCount = 64;
    static constexpr int ColumnCount = 4;
    enum class Opens
    {
        Nothing,
        Directory,
        Run,
        Keys,
        NewKeys,
        NewRun,
    };
    struct Opening
    {
        Opens dialog = Opens::Nothing;
        // The run or keys to edit: a working copy's, or a new one (owned by the caller).
        MiFareEncodingRun* run = nullptr;
        MiFareKeySettings* keys = nullptr;
        std::unique_ptr<MiFareEncodingRun> newRun;
        std::unique_ptr<MiFareKeySettings> newKeys;
    };

    explicit MiFareBlockSetupModel(MiFareSettings& settings);

    static QString Caption() { return QStringLiteral("MiFare Encoding Setup"); }
    static QStringList CardTypes();
    static QStringList Headers();

    // The card type entry, -1 for a stored type that is none of them.
    int cardType = -1;
    bool enabled = false;

    MiFareSettings& Settings() { return m_settings; }
    MiFareKeySettingsList& WorkingKeys() { return m_keys; }
    const MiFareEncodingRunList& WorkingRuns() const { return m_runs; }
    // The texts of a block's row: "No.", "Sector", "Block", "Details".
    QStringList Row(int block) const { return m_rows.at(static_cast<size_t>(block)); }
    // Rewrites the details from the working lists and drops runs of length 0.
    void Refresh();
    // What a double-click on the block's row opens.
    Opening DoubleClick(int block);
    // After the dialog of the opening closed, confirmed or not: keeps what it made and refreshes.
    void Closed(Opening& opening, bool confirmed);
    // OK: the working lists, the enabled flag and the card type into the settings.
    void Store() const;

private:
    MiFareSettings& m_settings;
    MiFareEncodingRunList m_runs;
    MiFareKeySettingsList m_keys;
    std::array<QStringList, BlockCount> m_rows;
};
