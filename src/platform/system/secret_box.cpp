/*
 * Seals short secrets with libsodium's secretbox under a key kept in a file. `seal` makes that
 * file when it is missing, then writes a prefix and the base64 of nonce, authentication code and
 * encrypted text. `open` takes the same parts off again and gives nothing when the code does not
 * match. Both read the key from the file at each call and keep no copy in the object.
 */
#include "platform/system/secret_box.h"

#include "platform/files/whole_file.h"
#include "platform/system/sodium_library.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace orbelin {
namespace {

constexpr QLatin1String prefix("$box$");
constexpr int nonceSize = crypto_secretbox_NONCEBYTES;
constexpr int macSize = crypto_secretbox_MACBYTES;

unsigned char* raw(QByteArray& bytes)
{
    // `data()` gives the array its own copy when it is shared, so writing through the pointer
    // leaves other arrays alone.
    return reinterpret_cast<unsigned char*>(bytes.data());
}

QByteArray randomBytes(int count)
{
    startSodium();
    QByteArray bytes(count, 0);
    randombytes_buf(bytes.data(), count);
    return bytes;
}

} // namespace

QString SecretBox::seal(const QString& secret) const
{
    if (secret.isEmpty())
        return {};
    if (!QFileInfo::exists(m_keyFile))
        createKey();
    // Read back even after `createKey`, since another process may have put its key there first.
    QByteArray key = readKey();
    QByteArray plain = secret.toUtf8();
    // A new nonce for each text, as one nonce used twice under the same key would give away the
    // secrets. The call also starts libsodium before the encryption below.
    QByteArray nonce = randomBytes(nonceSize);
    QByteArray cipher(macSize + plain.size(), 0);
    crypto_secretbox_easy(raw(cipher), raw(plain), plain.size(), raw(nonce), raw(key));
    // The nonce is no secret and goes in front, where `open` needs it. A secret of 8 bytes makes
    // 24 + 16 + 8 = 48 bytes, so 64 characters after the prefix.
    return prefix + QString::fromLatin1((nonce + cipher).toBase64());
}

std::optional<QString> SecretBox::open(const QString& sealed) const
{
    if (sealed.isEmpty())
        return QString();
    if (!isSealed(sealed) || !QFileInfo::exists(m_keyFile))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromBase64(sealed.mid(prefix.size()).toLatin1());
    // Anything shorter cannot hold nonce and code, and would make the size of `plain` negative.
    if (bytes.size() < nonceSize + macSize)
        return std::nullopt;

    startSodium();
    QByteArray key = readKey();
    QByteArray nonce = bytes.first(nonceSize);
    QByteArray cipher = bytes.sliced(nonceSize);
    QByteArray plain(cipher.size() - macSize, 0);
    if (crypto_secretbox_open_easy(raw(plain), raw(cipher), cipher.size(), raw(nonce), raw(key)) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

bool SecretBox::isSealed(const QString& text)
{
    return text.startsWith(prefix);
}

QByteArray SecretBox::readKey() const
{
    // `fromHex` skips the line break that `createKey` writes after the digits.
    const QByteArray key = QByteArray::fromHex(readFile(m_keyFile));
    // The library reads a key of fixed length whatever the array holds, so a shorter one must not
    // get through.
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw FileError::reading(m_keyFile, "het bevat geen geldige sleutel");
    return key;
}

void SecretBox::createKey() const
{
    QDir().mkpath(QFileInfo(m_keyFile).absolutePath());
    // The draft lies in the key file's own folder, so the rename stays within one file system. It
    // is complete, on disk and has its permissions before it gets the final name.
    QTemporaryFile draft(m_keyFile);
    const QByteArray line = randomBytes(crypto_secretbox_KEYBYTES).toHex() + '\n';
    if (!draft.open() || draft.write(line) != line.size() || !draft.flush() || ::fsync(draft.handle()) != 0)
        throw FileError::writing(m_keyFile, draft.errorString());
    draft.setPermissions(m_readers == Readers::Owner ? QFile::ReadOwner | QFile::WriteOwner
                                                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    // A rename never replaces here: of two processes that make a key at once, both go on with the first one's.
    if (draft.rename(m_keyFile))
        draft.setAutoRemove(false);
    else if (!QFileInfo::exists(m_keyFile))
        throw FileError::writing(m_keyFile, draft.errorString());
}

} // namespace orbelin
