#include "platform/system/password_hash.h"

#include "platform/system/sodium_library.h"

#include <array>

namespace orbelin {

static_assert(passwordHashWidth >= crypto_pwhash_argon2id_STRBYTES);

QString hashPassword(const QString& password, HashCost cost)
{
    startSodium();
    const bool cheap = cost == HashCost::Cheap;
    const auto passes = cheap ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
    const auto memory = cheap ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    if (crypto_pwhash_argon2id_str(hash.data(), bytes.constData(), bytes.size(), passes, memory) != 0)
        throw std::bad_alloc();
    return QString::fromLatin1(hash.data());
}

bool verifyPassword(const QString& hash, const QString& password)
{
    startSodium();
    const QByteArray bytes = password.toUtf8();
    const QByteArray stored = hash.trimmed().toLatin1();
    return crypto_pwhash_argon2id_str_verify(stored.constData(), bytes.constData(), bytes.size()) == 0;
}

bool isPasswordHash(const QString& text)
{
    return text.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

} // namespace orbelin
