#include "shell/PasswordHashing.h"

#include <crypt.h>
#include <cstring>
#include <memory>

namespace {

// crypt_r with the setting (a salt, or a stored hash to compare against); empty on failure.
QByteArray Crypt(const QByteArray& password, const QByteArray& setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* hash = crypt_r(password.constData(), setting.constData(), data.get());
    // libxcrypt answers a failure with a text that begins with "*", which is never a hash.
    if (hash == nullptr || hash[0] == '*')
        return {};
    return QByteArray(hash);
}

// Compares in a time that does not depend on where the texts first differ.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

namespace PasswordHashing {

bool FitsHash(const QString& password)
{
    return password.toUtf8().size() <= MaxPasswordBytes;
}

QByteArray Hash(const QString& password)
{
    if (!FitsHash(password))
        return {};
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (crypt_gensalt_rn("$2b$", HashRounds, nullptr, 0, salt, sizeof salt) == nullptr)
        return {};
    return Crypt(password.toUtf8(), QByteArray(salt));
}

bool Matches(const QString& password, const QByteArray& hash)
{
    if (hash.isEmpty() || !FitsHash(password))
        return false;
    const QByteArray computed = Crypt(password.toUtf8(), hash);
    return !computed.isEmpty() && SameBytes(computed, hash);
}

} // namespace PasswordHashing
