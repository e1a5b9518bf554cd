/*
 * Gives a connection a one-argument lower() that scans the UTF-8 bytes first: pure ASCII is folded
 * straight into a new buffer, and anything else goes through QString.
 */
#include "database/SqliteCaseFolding.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace {

void LowerFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* const argument = arguments[0];
    if (sqlite3_value_type(argument) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its length, because the fetch may convert the value to UTF-8 and
    // the byte count must be that of the converted text.
    const auto* const text = sqlite3_value_text(argument);
    const int length = sqlite3_value_bytes(argument);
    if (text == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // Most names are ASCII: those are folded byte by byte, without a trip through UTF-16.
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = text[i] < 0x80;
    if (ascii) {
        auto* const folded = static_cast<unsigned char*>(sqlite3_malloc(length + 1));
        if (folded == nullptr) {
            sqlite3_result_error_nomem(context);
            return;
        }
        for (int i = 0; i < length; ++i)
            folded[i] = text[i] >= 'A' && text[i] <= 'Z' ? text[i] + ('a' - 'A') : text[i];
        folded[length] = 0;
        // SQLite takes over this buffer and releases it with sqlite3_free, so it has to come from
        // sqlite3_malloc.
        sqlite3_result_text(context, reinterpret_cast<char*>(folded), length, sqlite3_free);
        return;
    }
    const QByteArray folded = QString::fromUtf8(reinterpret_cast<const char*>(text), length).toLower().toUtf8();
    // The array dies on return, so SQLite must take its own copy.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace SqliteCaseFolding {

bool Register(sqlite3* connection)
{
    // Without the deterministic flag SQLite refuses the function in an index expression.
    return sqlite3_create_function_v2(connection, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, LowerFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace SqliteCaseFolding
