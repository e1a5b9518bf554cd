// Site-wide administrative settings, kept in the shared database so that every reception PC of
// a site sees the same: each setting is a row addressed by a text token that holds one typed
// value. A read that finds no row, or finds the requested column NULL, gives the caller's
// default. Which token holds which type is the caller's choice. Nothing is cached.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class LbxDatabase;
class RecordSet;

class LbxAdminDatabase
{
public:
    void Init(LbxDatabase& database) { m_database = &database; }

    bool GetAdminBoolean(const QString& token, bool defaultValue);
    void SetAdminBoolean(const QString& token, bool value);
    QString GetAdminMemo(const QString& token, const QString& defaultValue);
    void SetAdminMemo(const QString& token, const QString& value);
    qint32 GetAdminLong(const QString& token, qint32 defaultValue);
    void SetAdminLong(const QString& token, qint32 value);
    // Dates are date serials (days since 30 December 1899, the time of day as the fraction).
    double GetAdminDate(const QString& token, double defaultValue);
    void SetAdminDate(const QString& token, double value);
    // Texts longer than 255 characters are stored cut to 255.
    QString GetAdminString(const QString& token, const QString& defaultValue);
    void SetAdminString(const QString& token, const QString& value);

private:
    // The token's row, or none when there is no row (or the look-up failed and was logged).
    std::shared_ptr<RecordSet> FindToken(const QString& token);
    LbxDatabase& Database() const;

    LbxDatabase* m_database = nullptr;
};
