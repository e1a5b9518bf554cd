// The settings for writing a card's contactless MIFARE Classic chip that a layout carries (the
// layout's MifareInfo): the data runs, the sector keys and access conditions, the MAD (MIFARE
// Application Directory) options and the password that guards them in the designer. Stored as the
// block 80 of the layout's tag list, with the keys scrambled (Loader::ScrambleSetting) and the
// password as a salted slow hash (PasswordHash, tag 119). Keys and password are secrets: nothing
// here puts them into a message, a log line or an error text.
//
// The password: SetPassword keeps only its hash. Files written before the hash was kept carry
// the password scrambled under tag 102; it is read, accepted at the prompt by exact compare, and
// turned into the hash by HashOlderPassword, which the file save runs. Encode alone does not hash
// (every undo snapshot runs it, and the main program loads a layout per pass): while an older
// password is held, Encode keeps it under 102 so that snapshots carry it.
//
// Public API for the layout:
//   - RunList(), KeyList(): the data runs and the key settings, owned by the settings;
//   - the fields Enabled (False), CardType ("GemEasy8000"), MadMode (0 no MAD, 1 add to the card's
//     MAD, 2 create one), ClusterCode ("0"), AppCode ("0"), MultiMAD (False), each read by a
//     member of its own name and written by Set<Name>;
//   - HasPassword, SetPassword, CheckPassword, HashOlderPassword: the guarding password;
//   - Encode(tags): appends the block (empty tag 80 ... empty tag 10) when there is anything to
//     keep: a run, a key setting, a field that differs from a new object's, or settings that were
//     themselves read from a file. New settings write nothing. An unchanged secret keeps the
//     scrambled form it was read in or first written with, so the block is the same each time;
//   - Decode(tags, errors): empties both lists and reads from the list's cursor, just behind the
//     opening 80, up to and including the closing 10 (or to the end of the list). Each unknown tag
//     adds the line "Unknown tag <code>" to errors and is skipped; a run or key entry before the
//     first run (81) or key setting (90) throws LbxError (object not set); a value that does not
//     convert, or a scrambled value that cannot be unscrambled, throws LbxError too;
//   - IsMifareRequired: Enabled, and MadMode 2 or at least one run;
//   - CanWeEncodeTo(printer): whether the printer's name names a chip-encoding printer.
#pragma once

#include "layout/MiFareEncodingRunList.h"
#include "layout/MiFareKeySettingsList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ErrorDetails;
class TagList;
class Variant;

class MiFareSettings
{
public:
    static constexpr qint16 BlockTag = 80;

    MiFareEncodingRunList& RunList() { return m_runList; }
    const MiFareEncodingRunList& RunList() const { return m_runList; }
    MiFareKeySettingsList& KeyList() { return m_keyList; }
    const MiFareKeySettingsList& KeyList() const { return m_keyList; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The chip encoder: "GemEasy8000", "GemEasy32000" or "GemCombiMPCOSPro".
    const QString& CardType() const { return m_cardType; }
    void SetCardType(const QString& cardType) { m_cardType = cardType; }
    qint32 MadMode() const { return m_madMode; }
    void SetMadMode(qint32 madMode) { m_madMode = madMode; }
    const QString& ClusterCode() const { return m_clusterCode; }
    void SetClusterCode(const QString& code) { m_clusterCode = code; }
    const QString& AppCode() const { return m_appCode; }
    void SetAppCode(const QString& code) { m_appCode = code; }
    // Whether a password guards the settings.
    bool HasPassword() const { return !m_passwordHash.isEmpty() || !m_olderPassword.isEmpty(); }
    // Keeps the password's hash (made now, at full cost) in place of any earlier password.
    void SetPassword(const QString& password);
    // True when the typed text is the password: exactly, letter case counting.
    bool CheckPassword(const QString& typed) const;
    // An older file's password becomes its hash; nothing happens without one.
    void HashOlderPassword();
    // The stored hash text; empty without a password or while an older one is held.
    const QString& PasswordHash() const { return m_passwordHash; }
    bool MultiMAD() const { return m_multiMAD; }
    void SetMultiMAD(bool multiMAD) { m_multiMAD = multiMAD; }

    bool IsMifareRequired() const;
    void Encode(TagList& tags) const;
    void Decode(TagList& tags, ErrorDetails& errors);
    // True when the name holds, letter case ignored, "I&A", "K3", "Magicard", "HDP5000" or
    // "Datacard " (with its space).
    static bool CanWeEncodeTo(const QString& printerName);
    // The MAD checksum (0 to 255) of the bytes of the two hexadecimal texts joined: the 8-bit CRC
    // with polynomial 0x1D, start value 0xE3 and final exclusive-or 0x2B. Texts that give no bytes
    // throw LbxError (subscript out of range).
    static qint16 CalculateMADCRC(const QString& first, const QString& second);
    // The key that reads sector 0 before it is written: without a key setting for sector 0 the
    // factory transport key; with one, its transport key while the sector is in its transport
    // state or a MAD is to be created, else its key A.
    QString InitialSector0ReadKey() const;

private:
    bool DiffersFromNew() const;
    QString Unscrambled(const Variant& value);

    MiFareEncodingRunList m_runList;
    MiFareKeySettingsList m_keyList;
    bool m_enabled = false;
    QString m_cardType = QStringLiteral("GemEasy8000");
    qint32 m_madMode = 0;
    QString m_clusterCode = QStringLiteral("0");
    QString m_appCode = QStringLiteral("0");
    // The hash text (tag 119), or an older file's password in clear (tag 102) until it is hashed.
    QString m_passwordHash;
    QString m_olderPassword;
    bool m_multiMAD = false;
    // Settings read from a file are written back whatever they hold.
    bool m_decoded = false;
    // The scrambled forms of the secrets, by plain text, in block order: those read from the file
    // and those made when writing. An unchanged secret keeps its bytes, so settings that are
    // written again, or reloaded and saved, give the same block.
    mutable QHash<QString, QStringList> m_scrambledForms;
};
