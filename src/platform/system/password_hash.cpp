/*
 * Makes and checks Argon2id password hashes through libsodium, as texts that carry their own cost
 * and salt. `hashPassword` draws a new salt at each call, so a password is checked with
 * `verifyPassword` and not by hashing it again and comparing. `hashWithSetting` does repeat a
 * hash, because it takes cost and salt from the given setting.
 */
#include "platform/system/password_hash.h"

#include "platform/system/sodium_library.h"

#include <QRegularExpression>

#include <array>
#include <cstring>
#include <string>

namespace orbelin {

// The library's constant counts the ending zero byte, so the text itself is shorter than the
// width.
static_assert(passwordHashWidth >= crypto_pwhash_argon2id_STRBYTES);

QString hashPassword(const QString& password, HashCost cost)
{
    startSodium();
    const bool cheap = cost == HashCost::Cheap;
    const auto passes = cheap ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
    const auto memory = cheap ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    // Failure here generally means that the memory for the hash could not be had, hence the
    // exception.
    if (crypto_pwhash_argon2id_str(hash.data(), bytes.constData(), bytes.size(), passes, memory) != 0)
        throw std::bad_alloc();
    return QString::fromLatin1(hash.data());
}

bool verifyPassword(const QString& hash, const QString& password)
{
    startSodium();
    const QByteArray bytes = password.toUtf8();
    // Blanks around the stored text are no part of the hash and would make it unreadable to the
    // library.
    const QByteArray stored = hash.trimmed().toLatin1();
    return crypto_pwhash_argon2id_str_verify(stored.constData(), bytes.constData(), bytes.size()) == 0;
}

bool isPasswordHash(const QString& text)
{
    return text.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

namespace {

/// The hash that libsodium writes as text: 32 bytes, and a salt of 16.
constexpr std::size_t hashBytes = 32;
/// A setting from elsewhere may not make a login take much more memory or time than the dearest cost that we hash with.
constexpr std::size_t mostMemory = crypto_pwhash_argon2id_MEMLIMIT_MODERATE;
constexpr unsigned long long mostPasses = crypto_pwhash_argon2id_OPSLIMIT_SENSITIVE;

std::string base64(const unsigned char* bytes, std::size_t size)
{
    // The length includes an ending zero byte: 32 bytes give 43 characters and that zero, 44 in
    // all, and the `resize` below cuts it off.
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace

QString hashWithSetting(const QString& setting, const QString& password)
{
    startSodium();
    // $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$
    static const QRegularExpression form(R"(\A\$argon2id\$v=19\$m=(\d{1,9}),t=(\d{1,4}),p=1\$([A-Za-z0-9+/]{22})\$\z)");
    const QRegularExpressionMatch parts = form.match(setting);
    if (!parts.hasMatch())
        return {};
    // The setting states KiB and the library takes bytes: m=65536 becomes 67108864. Nine digits at
    // most keep the product well within 64 bits.
    const std::size_t memory = parts.captured(1).toULongLong() * 1024;
    const unsigned long long passes = parts.captured(2).toULongLong();
    if (memory < crypto_pwhash_argon2id_MEMLIMIT_MIN || memory > mostMemory ||
        passes < crypto_pwhash_argon2id_OPSLIMIT_MIN || passes > mostPasses)
        return {};
    const QByteArray saltText = parts.captured(3).toLatin1();
    std::array<unsigned char, crypto_pwhash_argon2id_SALTBYTES> salt{};
    std::size_t saltSize = 0;
    // 22 characters carry 132 bits for a salt of 128; the library also refuses a text whose four
    // spare bits are not zero.
    if (sodium_base642bin(salt.data(), salt.size(), saltText.constData(), saltText.size(), nullptr, &saltSize, nullptr,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        saltSize != salt.size())
        return {};
    const QByteArray bytes = password.toUtf8();
    std::array<unsigned char, hashBytes> hash{};
    if (crypto_pwhash_argon2id(hash.data(), hash.size(), bytes.constData(), bytes.size(), salt.data(), passes, memory,
                               crypto_pwhash_argon2id_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    // The setting is kept as given, so the result can be compared as text with a stored hash.
    return setting + QString::fromStdString(base64(hash.data(), hash.size()));
}

} // namespace orbelin
