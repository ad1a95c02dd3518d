/*
 * Tests two secret stores. TFileKeySecretStore encrypts a secret under a key kept in a file, which
 * it creates on the first Protect, and its output starts with kSecretCipherMark.
 * TProtectedSecretStore puts the secret in a TKeychain and answers with the keychain mark plus the
 * name. It falls back to the key file when the keychain is unavailable or refuses the write. Each
 * fixture places the key file in a fresh temporary folder, so every test starts without a key.
 * FakeKeychain keeps entries in a map, and the fixture keeps a raw pointer to it after the store
 * takes ownership, so tests can flip its flags and inspect what was written.
 */
#include "platform/FileKeySecretStore.h"
#include "platform/ProtectedSecretStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace varnook;

namespace {

const QString kName = QStringLiteral("proxy_password");
// Mixes punctuation, a blank, an accented letter and a non-Latin character, so a round trip shows
// that the whole text survives and not only ASCII.
const QString kSecret = QStringLiteral("p@ss wörd \u4e2d");

class FileKeySecretStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir exists before keyFile is built from it, and
    // keyFile exists before store; the data subfolder is absent until the store makes it.
    QString keyFile = dir.filePath(QStringLiteral("data/secret.key"));
    TFileKeySecretStore store{keyFile};
};

TEST_F(FileKeySecretStoreTest, RoundTripsWithoutTheSecretInClearAndAnOwnerOnlyKey)
{
    const std::optional<QString> stored = store.Protect(kName, kSecret);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startsWith(kSecretCipherMark));
    EXPECT_TRUE(IsProtectedSecret(*stored));
    // No part of the cleartext shows in the stored text.
    EXPECT_FALSE(stored->contains(QStringLiteral("p@ss")));
    EXPECT_EQ(store.Unprotect(kName, *stored), kSecret);
    // A second store on the same path reads the key from disk, so the key persists beyond the
    // object that made it.
    EXPECT_EQ(TFileKeySecretStore(keyFile).Unprotect(kName, *stored), kSecret);

    struct stat st
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(keyFile).constData(), &st), 0);
    // Masking with 0777 drops the file-type bits; only owner read and write may remain.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // An empty secret is stored as an empty string, not as a marked cipher text or a failure.
    EXPECT_EQ(store.Protect(kName, QString()), QString());
}

TEST_F(FileKeySecretStoreTest, TextsThatDoNotDecryptGiveNothing)
{
    const QString stored = *store.Protect(kName, kSecret);
    QString tampered = stored;
    // Changes one character near the end, A to B and anything else to A, so the text stays base64
    // but its bytes differ; Unprotect must refuse it.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
    // Besides the tampered text, the list holds a mark followed by text that is not base64, a mark
    // with only four base64 characters, the bare mark, and text with no mark.
    const QStringList bad = {
        tampered,
        QString(kSecretCipherMark) + QStringLiteral("not base64 !"),
        QString(kSecretCipherMark) + QStringLiteral("AAAA"),
        QString(kSecretCipherMark),
        QStringLiteral("plain text"),
    };
    for (const QString &text : bad)
        EXPECT_FALSE(store.Unprotect(kName, text)) << text.toStdString();
    // Bound to the name it was stored under.
    EXPECT_FALSE(store.Unprotect(QStringLiteral("other"), stored));
    // Another key cannot read it.
    ASSERT_TRUE(QFile::remove(keyFile));
    // This fails although the same store protected the text, so Unprotect loads the key from disk
    // each time rather than keeping it from the earlier Protect.
    EXPECT_FALSE(store.Unprotect(kName, stored));
    EXPECT_FALSE(QFile::exists(keyFile)); // reading never makes a key
}

TEST_F(FileKeySecretStoreTest, BrokenKeyFileIsReplacedAndAnUnwritableOneFails)
{
    ASSERT_TRUE(store.Protect(kName, kSecret));
    {
        QFile f(keyFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Five bytes cannot be the 32-byte key, so the next Protect must throw it away and write a
        // new one, which then decrypts.
        f.write("short");
    }
    const std::optional<QString> stored = store.Protect(kName, kSecret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(store.Unprotect(kName, *stored), kSecret);

    // The key's folder is a file: nothing can be protected, and the error says so.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TFileKeySecretStore blocked(dir.filePath(QStringLiteral("blocker/secret.key")));
    QString error;
    // On failure Protect gives nullopt and fills the optional error string.
    EXPECT_FALSE(blocked.Protect(kName, kSecret, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A key that others can read protects nothing: it is refused, and the next secret gets a new one.
TEST_F(FileKeySecretStoreTest, AKeyFileOthersCanReachIsRefusedAndReplaced)
{
    const QString stored = *store.Protect(kName, kSecret);
    // Keeps the current key bytes so that the replacement below can be shown to be a new key; a
    // file that cannot be opened gives an empty array.
    const QByteArray oldKey = [this] {
        QFile f(keyFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Each mode adds group or other read or write bits to 0600, and any of them makes Unprotect
    // refuse the key.
    for (const mode_t exposed : {0644u, 0640u, 0604u, 0620u, 0602u}) {
        SCOPED_TRACE(exposed);
        ASSERT_EQ(::chmod(QFile::encodeName(keyFile).constData(), exposed), 0);
        EXPECT_FALSE(store.Unprotect(kName, stored));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(keyFile).constData(), 0600), 0);
    // At 0600 again the untouched key decrypts, so the refusals neither deleted nor rewrote it.
    EXPECT_EQ(store.Unprotect(kName, stored), kSecret);

    // A link to the key is not followed, even to a key the user owns.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.key"));
    ASSERT_TRUE(QFile::rename(keyFile, elsewhere));
    // keyFile becomes a symbolic link to the real key, which now lives under another name.
    ASSERT_TRUE(QFile::link(elsewhere, keyFile));
    EXPECT_FALSE(store.Unprotect(kName, stored));
    ASSERT_TRUE(QFile::remove(keyFile));
    ASSERT_TRUE(QFile::rename(elsewhere, keyFile));

    // Exposes the key once more; this time Protect, not Unprotect, meets it.
    ASSERT_EQ(::chmod(QFile::encodeName(keyFile).constData(), 0644), 0);
    const std::optional<QString> again = store.Protect(kName, kSecret);
    ASSERT_TRUE(again);
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile f(keyFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes differ, so Protect generated a new key rather than only tightening the mode.
    EXPECT_NE(f.readAll(), oldKey);
    EXPECT_EQ(store.Unprotect(kName, *again), kSecret);
    EXPECT_FALSE(store.Unprotect(kName, stored)); // the exposed key's texts are gone with it
}

// Keeps entries in a map. available drives Available, and writable decides whether Write stores
// and what it returns. Read and Remove ignore both flags, and Remove reports success even for a
// missing entry.
class FakeKeychain : public TKeychain
{
public:
    bool available = true;
    bool writable = true;
    QMap<QString, QString> entries;

    bool Available() override { return available; }
    bool Write(const QString &entry, const QString &secret) override
    {
        if (writable)
            entries[entry] = secret;
        return writable;
    }
    std::optional<QString> Read(const QString &entry) override
    {
        return entries.contains(entry) ? std::optional<QString>(entries[entry]) : std::nullopt;
    }
    bool Remove(const QString &entry) override
    {
        entries.remove(entry);
        return true;
    }
};

class ProtectedSecretStoreTest : public ::testing::Test
{
protected:
    // Builds a store from the current available and writable members, so set them first; fake then
    // points at the keychain the store owns and is replaced on each call.
    TProtectedSecretStore Make()
    {
        auto keychain = std::make_unique<FakeKeychain>();
        fake = keychain.get();
        fake->available = available;
        fake->writable = writable;
        return TProtectedSecretStore(std::move(keychain), dir.filePath(QStringLiteral("secret.key")));
    }
    QTemporaryDir dir;
    FakeKeychain *fake = nullptr;
    bool available = true;
    bool writable = true;
};

TEST_F(ProtectedSecretStoreTest, UsesTheKeychainWhenItAnswers)
{
    TProtectedSecretStore store = Make();
    const std::optional<QString> stored = store.Protect(kName, kSecret);
    // The stored text is only the keychain mark and the name, while the secret itself sits in the
    // keychain entry.
    EXPECT_EQ(stored, QString(kSecretKeychainMark) + kName);
    EXPECT_EQ(fake->entries.value(kName), kSecret);
    EXPECT_EQ(store.Unprotect(kName, *stored), kSecret);
    // With the keychain taking the secret, no key file is made.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("secret.key"))));

    EXPECT_EQ(store.Protect(kName, QString()), QString());
    EXPECT_FALSE(fake->entries.contains(kName)); // a cleared secret leaves the keychain
    EXPECT_FALSE(store.Unprotect(kName, *stored));
}

TEST_F(ProtectedSecretStoreTest, FallsBackToTheKeyFile)
{
    // Two fallbacks: no keychain answering, and one that answers but refuses writes.
    for (const auto &[isAvailable, isWritable] : {std::pair{false, true}, std::pair{true, false}}) {
        available = isAvailable;
        writable = isWritable;
        TProtectedSecretStore store = Make();
        const std::optional<QString> stored = store.Protect(kName, kSecret);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->startsWith(kSecretCipherMark));
        EXPECT_EQ(store.Unprotect(kName, *stored), kSecret);
        // In the unwritable case Write returned false without storing, so the map stays empty in
        // both cases.
        EXPECT_TRUE(fake->entries.isEmpty());
    }
    // A keychain entry cannot be read while no keychain answers.
    available = false;
    TProtectedSecretStore store = Make();
    EXPECT_FALSE(store.Unprotect(kName, QString(kSecretKeychainMark) + kName));
}

// The keychain holds a password; the new one cannot be written there and goes to the key file.
// The old one must not stay behind in the keychain.
TEST_F(ProtectedSecretStoreTest, AChangedPasswordLeavesNoStaleKeychainEntry)
{
    TProtectedSecretStore store = Make();
    ASSERT_EQ(store.Protect(kName, QStringLiteral("old password")), QString(kSecretKeychainMark) + kName);
    // Flips the flag on the keychain this store already holds, so its next Write fails.
    fake->writable = false;
    const std::optional<QString> stored = store.Protect(kName, kSecret);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startsWith(kSecretCipherMark));
    // The old entry is removed even though the new write to the keychain failed.
    EXPECT_FALSE(fake->entries.contains(kName));
    EXPECT_EQ(store.Unprotect(kName, *stored), kSecret);
}

TEST(QtKeychainTest, WithoutAnApplicationItIsNotAvailable)
{
    // No event loop to wait in: the store must not try (and so never blocks).
    TQtKeychain keychain(QStringLiteral("VarnookTest"));
    EXPECT_FALSE(keychain.Available());

    QTemporaryDir dir;
    TProtectedSecretStore store(std::make_unique<TQtKeychain>(QStringLiteral("VarnookTest")),
                                dir.filePath(QStringLiteral("secret.key")));
    const std::optional<QString> stored = store.Protect(kName, kSecret);
    ASSERT_TRUE(stored);
    // With the keychain unavailable the store falls back, so the result carries the cipher mark.
    EXPECT_TRUE(stored->startsWith(kSecretCipherMark));
}

} // namespace
