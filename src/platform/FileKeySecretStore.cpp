/*
 * Encrypts and decrypts stored secrets with AES-256-GCM through OpenSSL, under a 32-byte key kept
 * in a file. Protect reads the key with ReadKey and, when that read is not Ok, makes a fresh one
 * with CreateKey; it returns the cipher mark followed by the base64 of nonce, ciphertext and tag.
 * Unprotect splits that same layout apart and never creates a key: a missing mark, bad base64, an
 * unusable key file or a failed tag check all give nullopt. The secret's name is fed in as
 * associated data, so a value decrypts only under the name it was protected with.
 */
#include "platform/FileKeySecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnook {

namespace {

// A 32-byte key selects AES-256; Protect writes a 12-byte nonce and a 16-byte tag, and Unprotect
// slices the decoded bytes by these same sizes.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// Key bytes wiped when they go out of scope.
class TKey
{
public:
    TKey() : m_bytes(kKeySize, '\0') {}
    // The key lives on the stack of Protect and Unprotect, so this wipe runs on every return path,
    // including the failure ones.
    ~TKey() { OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size())); }
    // Copying is forbidden, so the bytes are never duplicated into a second TKey.
    TKey(const TKey &) = delete;
    TKey &operator=(const TKey &) = delete;
    unsigned char *Data() { return reinterpret_cast<unsigned char *>(m_bytes.data()); }
    const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

struct CipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char *Bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

// Binds a ciphertext to the name it was stored under.
QByteArray AssociatedData(const QString &name)
{
    // For example, the name "db" gives the associated data "varnook-secret:db".
    return QByteArrayLiteral("varnook-secret:") + name.toUtf8();
}

enum class KeyRead
{
    Ok,
    Missing,
    Failed,
    Exposed // other accounts can read or change it, or it is not ours: no secret any more
};

KeyRead ReadKey(const QString &fileName, TKey &key)
{
    const QFileInfo info(fileName);
    // A dangling link fails exists() but still passes isSymLink(), so it goes on to be opened and
    // fails instead of counting as missing.
    if (!info.exists() && !info.isSymLink())
        return KeyRead::Missing;
#if defined(Q_OS_UNIX)
    // The mode is judged on the file opened, not on a name that could change in between; a link
    // is not followed to a file someone else chose.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // With O_NOFOLLOW a link fails to open here, which is reported as Failed.
    if (fd < 0)
        return KeyRead::Failed;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return KeyRead::Failed;
    }
    // A file owned by another user, or with any group or other permission bit set, is Exposed, and
    // Protect then replaces it with a new key.
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        return KeyRead::Exposed;
    }
    QFile file;
    // AutoCloseHandle hands the descriptor to QFile, which closes it when it goes out of scope.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return KeyRead::Failed;
    }
#else
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return KeyRead::Failed;
#endif
    // Reading one byte beyond the key size catches a file that is too long: a 33-byte file reads
    // 33 bytes and fails the size check.
    QByteArray bytes = file.read(kKeySize + 1);
    const bool ok = bytes.size() == kKeySize;
    if (ok)
        std::memcpy(key.Data(), bytes.constData(), kKeySize);
    // The read copy is wiped whether or not it was accepted.
    OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    return ok ? KeyRead::Ok : KeyRead::Failed;
}

bool CreateKey(const QString &fileName, TKey &key, QString *error)
{
    if (RAND_bytes(key.Data(), kKeySize) != 1) {
        if (error)
            *error = QStringLiteral("No random numbers for a new key");
        return false;
    }
    // The directory is created so that the key can be made in a path that does not exist yet.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // A link in its place would have the new key written wherever it points.
    if (QFileInfo(fileName).isSymLink())
        QFile::remove(fileName);
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial key behind.
    QSaveFile file(fileName);
    // Owner-only before a single key byte is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(key.Bytes()) != kKeySize || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write the key file %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

} // namespace

TFileKeySecretStore::TFileKeySecretStore(QString keyFile) : m_keyFile(std::move(keyFile)) {}

std::optional<QString> TFileKeySecretStore::Protect(const QString &name, const QString &secret,
                                                    QString *error)
{
    // An empty secret is returned as an empty string without the key file being touched.
    if (secret.isEmpty())
        return QString();
    TKey key;
    const KeyRead read = ReadKey(m_keyFile, key);
    // Without this check, CreateKey below would overwrite a key file that exists but cannot be
    // read.
    if (read == KeyRead::Failed && QFileInfo(m_keyFile).isFile() && !QFileInfo(m_keyFile).isReadable()) {
        if (error)
            *error = QStringLiteral("Cannot read the key file %1").arg(m_keyFile);
        return std::nullopt;
    }
    // A key file of the wrong size cannot open anything, and one others can read protects
    // nothing: replace it.
    if (read != KeyRead::Ok && !CreateKey(m_keyFile, key, error))
        return std::nullopt;

    // The nonce is filled with random bytes inside the chain below, so each call gets a fresh one.
    QByteArray nonce(kNonceSize, '\0');
    const QByteArray plain = secret.toUtf8();
    const QByteArray aad = AssociatedData(name);
    // GCM output is as long as its input, so a buffer the size of the plaintext is enough and the
    // final step adds no bytes.
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int finalLen = 0;
    const bool ok =
        ctx && RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceSize) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Data(), Bytes(nonce)) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(aad), int(aad.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &len, Bytes(plain),
                          int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()) + len, &finalLen) ==
            1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    if (!ok) {
        if (error)
            *error = QStringLiteral("Encryption failed");
        return std::nullopt;
    }
    // A 5-byte secret gives 12 + 5 + 16 = 33 bytes, which are 44 base64 characters after the mark.
    return kSecretCipherMark + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

std::optional<QString> TFileKeySecretStore::Unprotect(const QString &name, const QString &stored)
{
    if (!stored.startsWith(kSecretCipherMark))
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(QStringView(stored).mid(kSecretCipherMark.size()).toLatin1(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    // Fewer than 28 bytes cannot hold a nonce and a tag; exactly 28 bytes means an empty
    // ciphertext.
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        return std::nullopt;
    TKey key;
    // Any result but Ok, Exposed included, ends here, because Unprotect never creates a key.
    if (ReadKey(m_keyFile, key) != KeyRead::Ok)
        return std::nullopt;

    const QByteArray &data = decoded.decoded;
    const QByteArray nonce = data.left(kNonceSize);
    const QByteArray cipher = data.mid(kNonceSize, data.size() - kNonceSize - kTagSize);
    QByteArray tag = data.right(kTagSize);
    const QByteArray aad = AssociatedData(name);
    QByteArray plain(cipher.size(), '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int finalLen = 0;
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Data(), Bytes(nonce)) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(aad), int(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len, Bytes(cipher),
                          int(cipher.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + len, &finalLen) == 1;
    if (!ok) {
        // Partial plaintext is wiped before failing.
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return std::nullopt;
    }
    QString secret = QString::fromUtf8(plain);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return secret;
}

} // namespace varnook
