#include "shell/PasswordHashing.h"

#include "database/DatabaseConnection.h"

#include <QSqlDriver>
#include <cstring>
#include <crypt.h>
#include <memory>
#include <sqlite3.h>

namespace {

QByteArray TextArgument(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QByteArray(text, sqlite3_value_bytes(value)) : QByteArray();
}

// crypt(password, setting): the hash of the password with the setting (a salt, or a stored hash
// to compare against); NULL for a NULL argument or a setting that is no hash.
void CryptFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray password = TextArgument(arguments[0]);
    const QByteArray setting = TextArgument(arguments[1]);
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* hash = crypt_r(password.constData(), setting.constData(), data.get());
    // libxcrypt answers a failure with a text that begins with "*", which never equals a hash.
    if (hash == nullptr || hash[0] == '*') {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, hash, -1, SQLITE_TRANSIENT);
}

// gen_salt('bf'[, rounds]): a new random bcrypt setting.
void GenSaltFunction(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    if (TextArgument(arguments[0]).toLower() != "bf") {
        sqlite3_result_error(context, "gen_salt: unknown salt type", -1);
        return;
    }
    const int rounds = count > 1 ? sqlite3_value_int(arguments[1]) : 0;
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (crypt_gensalt_rn("$2b$", static_cast<unsigned long>(rounds), nullptr, 0, salt, sizeof salt) == nullptr) {
        sqlite3_result_error(context, "gen_salt: no salt could be made", -1);
        return;
    }
    sqlite3_result_text(context, salt, -1, SQLITE_TRANSIENT);
}

} // namespace

namespace PasswordHashing {

bool FitsHash(const QString& password)
{
    return password.toUtf8().size() <= MaxPasswordBytes;
}

bool Attach(DatabaseConnection& connection)
{
    QSqlDatabase database = connection.Database();
    if (database.driverName() != QStringLiteral("QSQLITE"))
        return true;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (sqlite == nullptr)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(sqlite, "crypt", 2, flags | SQLITE_DETERMINISTIC, nullptr, CryptFunction,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(sqlite, "gen_salt", 1, flags, nullptr, GenSaltFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(sqlite, "gen_salt", 2, flags, nullptr, GenSaltFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
}

} // namespace PasswordHashing
