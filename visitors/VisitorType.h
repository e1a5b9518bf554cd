// One visitor type: the pass layout its visitors' passes are printed with, the default validity
// of a visit and the front desk's sign-in and sign-out rules. The program-wide table holds the
// site's types (VisitorTypeTable); each visitor carries its own copy of its type.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class RecordSet;

class VisitorType
{
public:
    qint16 Id = -1;
    QString Name;
    // The validity code: 1 today only, 2 until Friday, 3 until Sunday, 4 until the end of the
    // month, 5 one year, 6 to 64 a period of (code - 4) days.
    qint16 ValidFor = 0;
    // Kept with the type; no rule consults it.
    bool ExcludeHolidays = false;
    bool PeriodCanVary = false;
    bool DontAutoPrint = false;
    bool CanAutoLogout = false;
    bool CanAutoLogin = false;
    bool CanAutoLoginAnyTime = false;

    // The pass layout file: a bare name (looked up in the pass folder, then the program folder)
    // or a full path.
    QString Filename() const { return m_filename; }
    void SetFilename(const QString& filename) { m_filename = filename; }

    void Copy(const VisitorType& source);
    // Loads the type through GetVisitorTypeById. An id without a row, or a look-up that failed
    // (and was logged), throws LbxError.
    void InitFromId(qint16 id);
    // Loads the type from the current row; nothing for no row set. A NULL Type throws LbxError
    // (invalid use of null).
    void InitFromRS(const RecordSet* rs);
    // An id of -1 stands for the type's own id.
    void Delete(qint16 id = -1) const;
    // Writes the type through CreateVisitorType (-1 stands for the own id; -1 as the id makes a
    // new type); the id the database gives becomes Id. False, and Id unchanged, when the save
    // failed (the database layer has reported why). With a row version, a stored type is written
    // only while it is at that version, and a deleted one is not made again (False).
    bool Save(qint16 id = -1, std::optional<qint32> rowVersion = std::nullopt);

    // The days to add to a visit that starts on the date serial's day (see ValidFor).
    qint16 ValidForFrom(double start) const;
    qint16 ValidForFromNow() const;
    // The expiry of a visit that starts at the date serial: the start plus ValidForFrom's days, at
    // the start's time of day. What the sign-in stores and every preview of its pass shows.
    double ExpiryFrom(double start) const;

    // The text of a validity code in the lists ("Today Only", ..., "60 Days"); empty for none.
    static QString ValidityText(qint16 code);

private:
    QString m_filename;
};
