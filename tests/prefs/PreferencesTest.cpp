/*
 * Tests TInnoPreferences reading and writing a CRLF INI file with a settings section, two editor
 * colour sections and a proxy section, where the proxy password goes through a secret store. Each
 * test gets a fresh temporary folder, a key-file secret store in it, and preferences bound to that
 * store. LoadPreferences starts from the defaults, so a missing, binary or unparsable file reads
 * as defaults. SavePreferences keeps other sections, keys and the file's encoding, protects the
 * password before writing, and on failure leaves the old file. TLockableKeychain shares an entry
 * map across keychains, so tests can make a stored password unreadable and check that it survives.
 */
#include "prefs/Preferences.h"

#include "platform/FileKeySecretStore.h"
#include "platform/ProtectedSecretStore.h"
#include "script/IniFile.h"
#include "script/TextCodec.h"

#include "../TestFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace varnook;
using namespace varnook::test;

namespace {

class PreferencesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("settings.ini"));
    TFileKeySecretStore secrets{dir.filePath(QStringLiteral("secret.key"))};
    // Declared after secrets, which it uses, so secrets is constructed first.
    TInnoPreferences prefs{secrets};

    // The value each getter has when nothing usable was read.
    void ExpectDefaults(const TInnoPreferences &p)
    {
        EXPECT_EQ(p.CompilerDir(), QString());
        EXPECT_EQ(p.FontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(p.FontSize(), 9);
        EXPECT_EQ(p.ListViewFontSize(), 8);
        EXPECT_FALSE(p.OpenLastProject());
        EXPECT_TRUE(p.RecentFiles().isEmpty());
        EXPECT_EQ(p.StartupSection(), QString());
        EXPECT_EQ(p.TabIndent(), 2);
        EXPECT_TRUE(p.TabsToSpaces());
        EXPECT_EQ(p.TabPosition(), QStringLiteral("Below Script"));
        EXPECT_EQ(p.InnoColorBackground(), -16777211);
        EXPECT_EQ(p.InnoColorActive(), 16049113);
        EXPECT_EQ(p.PascalColorBackground(), -16777211);
        EXPECT_EQ(p.PascalColorActive(), 16049113);
        EXPECT_FALSE(p.ProxyBasicAuth());
        EXPECT_EQ(p.ProxyServer(), QString());
        EXPECT_EQ(p.ProxyPort(), 0);
        EXPECT_EQ(p.ProxyUsername(), QString());
        EXPECT_EQ(p.ProxyPassword(), QString());
    }
};

TEST_F(PreferencesTest, UnusableFilesReadAsDefaults)
{
    // The binary case puts a zero and other non-text bytes after readable settings, and the whole
    // file is refused, font_size=20 included. In the other cases, values that do not parse, and
    // yes for a boolean, give the defaults for their keys.
    const QList<QPair<const char *, QByteArray>> cases = {
        {"missing", {}},
        {"binary", QByteArray("[settings]\r\nfont_size=20\r\n\0\x01\xff", 30)},
        {"not numbers",
         "[settings]\r\nfont_size=big\r\nlist_view_font_size=\r\ntab_indent=2x\r\n"
         "tabs_to_spaces=yes\r\n[inno_editor]\r\nbackground=red\r\n[proxy]\r\nport=eighty\r\n"},
        {"garbage text", "this is = not [ an ini\r\n=\r\n[[[\r\n"},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        QFile::remove(file);
        if (!bytes.isEmpty())
            WriteTestFile(file, bytes);
        // Changes from the previous round must not survive the load.
        prefs.SetFontSize(30);
        prefs.AddRecentFile(QStringLiteral("/x.iss"));
        prefs.LoadPreferences(file);
        ExpectDefaults(prefs);
    }
    // Unreadable: a folder where the file should be.
    QFile::remove(file);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("settings.ini")));
    prefs.LoadPreferences(file);
    ExpectDefaults(prefs);
}

TEST_F(PreferencesTest, NewFileHasEveryKeyInOrder)
{
    prefs.SetProxyPort(8080);
    prefs.SetOpenLastProject(true);
    prefs.SetTabsToSpaces(false);
    ASSERT_TRUE(prefs.SavePreferences(file));
    // Every key is written, empty or not, in a fixed order with CRLF ends and booleans as 1 and 0;
    // the empty password stays empty.
    EXPECT_EQ(ReadTestFile(file), "[settings]\r\n"
                                  "compiler_dir=\r\n"
                                  "font_name=Courier New\r\n"
                                  "font_size=9\r\n"
                                  "list_view_font_size=8\r\n"
                                  "open_last_project=1\r\n"
                                  "recent_files=\r\n"
                                  "startup_section=\r\n"
                                  "tab_indent=2\r\n"
                                  "tabs_to_spaces=0\r\n"
                                  "tab_position=Below Script\r\n"
                                  "check_script=1\r\n"
                                  "auto_complete=1\r\n"
                                  "use_inno_setup_wizard=0\r\n"
                                  "[inno_editor]\r\n"
                                  "background=-16777211\r\n"
                                  "active_line=16049113\r\n"
                                  "[pascal_editor]\r\n"
                                  "background=-16777211\r\n"
                                  "active_line=16049113\r\n"
                                  "[proxy]\r\n"
                                  "basic_auth=0\r\n"
                                  "server=\r\n"
                                  "port=8080\r\n"
                                  "username=\r\n"
                                  "password=\r\n");
}

TEST_F(PreferencesTest, ValuesRoundTripAndZerosBecomeDefaults)
{
    // Sections and keys match in any case. Zero sizes and an empty font name read as defaults,
    // while any nonzero open_last_project counts as true.
    WriteTestFile(
        file, "[SETTINGS]\r\nFont_Name=\r\nfont_size=0\r\nlist_view_font_size=0\r\ntab_indent=0\r\n"
              "open_last_project=5\r\ncompiler_dir=/opt/is6/\r\nstartup_section=Files & Dirs\r\n"
              "tab_position=Above Script\r\n[inno_editor]\r\nbackground=255\r\nactive_line=-2147483648\r\n"
              "[proxy]\r\nbasic_auth=1\r\nserver=proxy.local\r\nport=3128\r\nusername=me\r\n");
    prefs.LoadPreferences(file);
    EXPECT_EQ(prefs.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(prefs.FontSize(), 9);
    EXPECT_EQ(prefs.ListViewFontSize(), 8);
    EXPECT_EQ(prefs.TabIndent(), 2);
    EXPECT_TRUE(prefs.OpenLastProject());
    EXPECT_EQ(prefs.CompilerDir(), QStringLiteral("/opt/is6/"));
    EXPECT_EQ(prefs.StartupSection(), QStringLiteral("Files & Dirs"));
    EXPECT_EQ(prefs.TabPosition(), QStringLiteral("Above Script"));
    EXPECT_EQ(prefs.InnoColorBackground(), 255);
    // The lowest 32-bit value is read whole, and below it survives a save.
    EXPECT_EQ(prefs.InnoColorActive(), INT32_MIN);
    // The file has no pascal_editor section, so its background keeps the default WindowColor.
    EXPECT_EQ(prefs.PascalColorBackground(), TInnoPreferences::WindowColor);
    EXPECT_TRUE(prefs.ProxyBasicAuth());
    EXPECT_EQ(prefs.ProxyServer(), QStringLiteral("proxy.local"));
    EXPECT_EQ(prefs.ProxyPort(), 3128);
    EXPECT_EQ(prefs.ProxyUsername(), QStringLiteral("me"));

    prefs.SetFontName(QStringLiteral("DejaVu Sans Mono"));
    prefs.SetFontSize(14);
    prefs.SetPascalColorActive(-16777198);
    ASSERT_TRUE(prefs.SavePreferences(file));
    // A fresh object reading the saved file sees both the changed values and the untouched ones.
    TInnoPreferences again(secrets);
    again.LoadPreferences(file);
    EXPECT_EQ(again.FontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(again.FontSize(), 14);
    EXPECT_EQ(again.PascalColorActive(), -16777198);
    EXPECT_EQ(again.InnoColorActive(), INT32_MIN);
    EXPECT_EQ(again.ProxyServer(), QStringLiteral("proxy.local"));
}

TEST_F(PreferencesTest, RecentFilesRules)
{
    // Eleven adds keep the newest ten, newest first: 11 leads, 2 is last and 1 is gone.
    for (int i = 1; i <= 11; ++i)
        prefs.AddRecentFile(QStringLiteral("/s/%1.iss").arg(i));
    ASSERT_EQ(prefs.RecentFiles().size(), 10);
    EXPECT_EQ(prefs.RecentFiles().first(), QStringLiteral("/s/11.iss"));
    EXPECT_EQ(prefs.RecentFiles().last(), QStringLiteral("/s/2.iss"));

    // Paths compare without case: /S/5.ISS replaces /s/5.iss and moves to the front without
    // growing the list.
    prefs.AddRecentFile(QStringLiteral("/S/5.ISS"));
    EXPECT_EQ(prefs.RecentFiles().size(), 10);
    EXPECT_EQ(prefs.RecentFiles().first(), QStringLiteral("/S/5.ISS"));
    EXPECT_EQ(prefs.RecentFiles().count(QStringLiteral("/s/5.iss")), 0);

    // Blank and empty paths are ignored, but a padded path is kept with its blanks.
    prefs.AddRecentFile(QStringLiteral("   "));
    prefs.AddRecentFile(QString());
    EXPECT_EQ(prefs.RecentFiles().first(), QStringLiteral("/S/5.ISS"));
    prefs.AddRecentFile(QStringLiteral(" /padded.iss "));
    EXPECT_EQ(prefs.RecentFiles().first(), QStringLiteral(" /padded.iss "));
}

TEST_F(PreferencesTest, RecentPathsWithSpacesAndQuotesSurviveTheFile)
{
    const QStringList paths = {"/home/u/My Scripts/setup.iss", "/a,b/x.iss", "/q/\"q\".iss", "/plain.iss"};
    // Added in reverse, so the list ends up in the order of paths.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        prefs.AddRecentFile(*it);
    ASSERT_TRUE(prefs.SavePreferences(file));
    // Entries with a blank, comma or quote are quoted, with inner quotes doubled; the plain one is
    // not.
    EXPECT_TRUE(ReadTestFile(file).contains(
        "recent_files=\"/home/u/My Scripts/setup.iss\",\"/a,b/x.iss\",\"/q/\"\"q\"\".iss\",/plain.iss\r\n"));
    TInnoPreferences again(secrets);
    again.LoadPreferences(file);
    EXPECT_EQ(again.RecentFiles(), paths);

    // Entries that are only blanks are dropped on load.
    WriteTestFile(file, "[settings]\r\nrecent_files=/a.iss,\"   \",,\"\t\",/b.iss\r\n");
    // Blank-only entries, quoted or empty, are dropped.
    again.LoadPreferences(file);
    EXPECT_EQ(again.RecentFiles(), (QStringList{"/a.iss", "/b.iss"}));
}

TEST_F(PreferencesTest, PlainOldPasswordIsReadAndThenWrittenProtected)
{
    // A password written plainly, with no mark.
    WriteTestFile(file, "[proxy]\r\npassword=s3cret pass\r\n");
    prefs.LoadPreferences(file);
    EXPECT_EQ(prefs.ProxyPassword(), QStringLiteral("s3cret pass"));

    ASSERT_TRUE(prefs.SavePreferences(file));
    const QByteArray saved = ReadTestFile(file);
    EXPECT_FALSE(saved.contains("s3cret"));
    // The saved password is the marked, protected text, never the cleartext.
    EXPECT_TRUE(saved.contains("\r\npassword=vk1:"));

    TInnoPreferences again(secrets);
    again.LoadPreferences(file);
    EXPECT_EQ(again.ProxyPassword(), QStringLiteral("s3cret pass"));

    // Without the key (another user, a lost key file) the password reads as empty.
    ASSERT_TRUE(QFile::remove(secrets.KeyFile()));
    again.LoadPreferences(file);
    EXPECT_EQ(again.ProxyPassword(), QString());
}

// A keychain that holds its entries but may be unable to hand them out: locked with the unlock
// prompt dismissed or answered too late, or no secret service running at all.
class TLockableKeychain final : public TKeychain
{
public:
    // A reference, so the keychains a test builds one after another share one map that outlives
    // them.
    QMap<QString, QString> &entries;
    bool running = true;
    bool locked = false;
    // Counts Remove calls, so a test can show that the stored password was not deleted.
    int removes = 0;

    explicit TLockableKeychain(QMap<QString, QString> &e) : entries(e) {}
    bool Available() override { return running; }
    bool Write(const QString &entry, const QString &secret) override
    {
        entries[entry] = secret;
        return true;
    }
    std::optional<QString> Read(const QString &entry) override
    {
        // Locked keeps the entries but hands none out.
        if (locked || !entries.contains(entry))
            return std::nullopt;
        return entries[entry];
    }
    bool Remove(const QString &entry) override
    {
        ++removes;
        entries.remove(entry);
        return true;
    }
};

TEST_F(PreferencesTest, AStoredPasswordThatCannotBeReadIsKeptUntilANewOneIsTyped)
{
    struct Case
    {
        const char *name;
        bool running;    // a secret service answers
        bool locked;     // it answers but gives nothing
        bool inKeychain; // else encrypted with the key file, which is then out of reach
    };
    // The password is unreadable in three ways: the keychain is locked, no keychain answers
    // although the entry is there, or its key file has been moved away.
    const Case cases[] = {
        {"keychain locked", true, true, true},
        {"no secret service", false, false, true},
        {"key file out of reach", false, false, false},
    };
    const QString keyFile = dir.filePath(QStringLiteral("user.key"));
    const QString keyAway = dir.filePath(QStringLiteral("user.key.away"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> entries;
        TLockableKeychain *keychain = nullptr;
        // Each call makes a fresh keychain over the shared entries and a store on the same key
        // file; keychain then points at the newest one.
        const auto store = [&](bool running, bool locked) {
            auto k = std::make_unique<TLockableKeychain>(entries);
            k->running = running;
            k->locked = locked;
            keychain = k.get();
            return std::make_unique<TProtectedSecretStore>(std::move(k), keyFile);
        };

        // A run that could read it stored the password.
        auto working = store(c.inKeychain, false);
        // Drops a key file left by the previous case, so each case starts without one.
        QFile::remove(keyFile);
        TInnoPreferences first(*working);
        first.SetProxyPassword(QStringLiteral("s3cret"));
        ASSERT_TRUE(first.SavePreferences(file));
        const QByteArray stored = ReadTestFile(file);
        ASSERT_FALSE(stored.contains("s3cret"));

        // This run cannot read it; closing saves the preferences.
        auto failing = store(c.running, c.locked);
        // Only this run lacks the key; it is moved back below.
        if (!c.inKeychain) {
            ASSERT_TRUE(QFile::rename(keyFile, keyAway));
        }
        TInnoPreferences prefs(*failing);
        prefs.LoadPreferences(file);
        EXPECT_EQ(prefs.ProxyPassword(), QString());
        // The password reads as empty but is flagged, and the flag is what keeps it on save.
        EXPECT_TRUE(prefs.ProxyPasswordUnreadable());
        ASSERT_TRUE(prefs.SavePreferences(file));
        // The saved bytes match the earlier file, so the protected text was kept rather than
        // overwritten with an empty password.
        EXPECT_EQ(ReadTestFile(file), stored);
        // Nor was the keychain entry removed.
        EXPECT_EQ(keychain->removes, 0);
        if (!c.inKeychain) {
            ASSERT_TRUE(QFile::rename(keyAway, keyFile));
        }

        // Once it can be read again, it is all there.
        auto unlocked = store(c.inKeychain, false);
        TInnoPreferences later(*unlocked);
        later.LoadPreferences(file);
        EXPECT_EQ(later.ProxyPassword(), QStringLiteral("s3cret"));
        EXPECT_FALSE(later.ProxyPasswordUnreadable());

        // A password typed while the old one is unreadable replaces it.
        auto stillFailing = store(c.running, c.locked);
        TInnoPreferences typed(*stillFailing);
        typed.LoadPreferences(file);
        // A typed password replaces the unreadable one and clears the flag once saved; a store
        // that can read then finds the new one.
        typed.SetProxyPassword(QStringLiteral("n3w"));
        ASSERT_TRUE(typed.SavePreferences(file));
        EXPECT_FALSE(typed.ProxyPasswordUnreadable());
        auto reread = store(c.inKeychain, false);
        TInnoPreferences after(*reread);
        after.LoadPreferences(file);
        EXPECT_EQ(after.ProxyPassword(), QStringLiteral("n3w"));
        // The next case starts without a settings file.
        QFile::remove(file);
    }
}

TEST_F(PreferencesTest, SaveKeepsOtherSectionsKeysAndTheFileEncoding)
{
    // Windows-1252: "é" is the single byte E9.
    WriteTestFile(file,
                  "; comment\r\n[settings]\r\nfont_size=11\r\nmy_key=caf\xe9\r\n\r\n[other]\r\nx=1\r\n");
    prefs.LoadPreferences(file);
    prefs.SetFontSize(12);
    ASSERT_TRUE(prefs.SavePreferences(file));
    QByteArray saved = ReadTestFile(file);
    // The comment, the order and the unknown key stay, only font_size changes, and é is still the
    // single byte.
    EXPECT_TRUE(saved.startsWith("; comment\r\n[settings]\r\nfont_size=12\r\nmy_key=caf\xe9\r\n"));
    EXPECT_TRUE(saved.contains("\r\n[other]\r\nx=1\r\n"));

    // A value the file's code page cannot hold turns the file into UTF-8 rather than losing it.
    prefs.AddRecentFile(QStringLiteral("/\u4e2d\u6587.iss"));
    ASSERT_TRUE(prefs.SavePreferences(file));
    saved = ReadTestFile(file);
    EXPECT_EQ(DecodeText(saved).Encoding, TextEncoding::Utf8);
    // The old é is re-encoded as its two UTF-8 bytes rather than lost.
    EXPECT_TRUE(saved.contains("my_key=caf\xc3\xa9\r\n"));
    TInnoPreferences again(secrets);
    again.LoadPreferences(file);
    EXPECT_EQ(again.RecentFiles().first(), QStringLiteral("/\u4e2d\u6587.iss"));
}

TEST_F(PreferencesTest, FailedSavesReportAndLeaveTheOldFile)
{
    const QByteArray old = "[settings]\r\nfont_size=11\r\n";
    prefs.SetFontSize(14);
    prefs.SetProxyPassword(QStringLiteral("pw"));
    QString error;

    // The file cannot be replaced: its name leaves no room for the temporary one beside it.
    const QString longName = dir.filePath(QString(250, u'n'));
    // The long name itself is allowed, so the old file is in place.
    WriteTestFile(longName, old);
    EXPECT_FALSE(prefs.SavePreferences(longName, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadTestFile(longName), old);

    // The password cannot be protected: nothing is written, least of all the password.
    WriteTestFile(file, old);
    // A plain file named blocker sits where the key's folder must go.
    WriteTestFile(dir.filePath(QStringLiteral("blocker")), "");
    TFileKeySecretStore blocked(dir.filePath(QStringLiteral("blocker/secret.key")));
    TInnoPreferences withBlockedKey(blocked);
    withBlockedKey.SetProxyPassword(QStringLiteral("pw"));
    error.clear();
    // Protecting the password fails, so the save stops before the settings file is touched.
    EXPECT_FALSE(withBlockedKey.SavePreferences(file, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadTestFile(file), old);

    // A file that exists but cannot be read is not overwritten blind.
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    // A folder at the path makes the save fail, and it stays a folder.
    EXPECT_FALSE(prefs.SavePreferences(folder, &error));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(PreferencesTest, BinaryFileIsReplacedOnSave)
{
    // A binary file is not kept; the save writes a fresh one from the settings.
    WriteTestFile(file, QByteArray("\0\0\0garbage\xff", 11));
    prefs.SetFontSize(13);
    ASSERT_TRUE(prefs.SavePreferences(file));
    EXPECT_TRUE(ReadTestFile(file).startsWith("[settings]\r\n"));
    TInnoPreferences again(secrets);
    again.LoadPreferences(file);
    EXPECT_EQ(again.FontSize(), 13);
}

// A script's name may hold a line break. Written plainly it would end the line, and a name built
// for it would add a proxy section that then routes the update check.
TEST_F(PreferencesTest, ValuesWithLineBreaksAndIniSyntaxReadBackExactly)
{
    // Names hold line breaks, INI section and key syntax, control characters, percent signs, and
    // characters outside the basic plane.
    const QStringList names = {
        QStringLiteral("/home/u/x.iss\n[proxy]\nserver=evil.example\nport=3128\n"),
        QStringLiteral("/cr\rlf\r\nend.iss"),
        QStringLiteral("/a=b/;c/[d]/#e.iss"),
        QStringLiteral("[proxy]"),
        QStringLiteral("; not a comment"),
        QStringLiteral("/t\tab/\x01\x7f.iss"),
        QStringLiteral("%=/already/marked.iss"),
        QStringLiteral("/100%/%0A.iss"),
        QStringLiteral("/h\u00e4user/\u65e5\u672c\u8a9e/\U0001F600.iss"),
        QStringLiteral("/trailing blank.iss "),
    };
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        prefs.AddRecentFile(*it);
    prefs.SetCompilerDir(QStringLiteral("/opt/inno\nsetup/"));
    prefs.SetFontName(QStringLiteral(" Mono "));
    prefs.SetProxyUsername(QStringLiteral("jane\r\n[settings]\r\nfont_size=99"));
    prefs.SetStartupSection(QStringLiteral("%=Files"));
    ASSERT_TRUE(prefs.SavePreferences(file));

    // Nothing but the program's own sections and keys came out of it.
    const QByteArray bytes = ReadTestFile(file);
    TIniFile ini;
    // Reads the saved bytes as plain INI lines to see which sections and keys any reader would
    // find.
    ini.LoadFromLines(DecodeText(bytes).Text.split(QStringLiteral("\r\n")));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"settings", "inno_editor", "pascal_editor", "proxy"}));
    EXPECT_EQ(ini.ReadSection(u"proxy"),
              (QStringList{"basic_auth", "server", "port", "username", "password"}));
    // The name's own server line did not become the proxy server.
    EXPECT_EQ(ini.ReadString(u"proxy", u"server"), QString());
    // Only one line starts with font_size, so the username's embedded key did not become a line of
    // its own.
    EXPECT_EQ(bytes.count("\nfont_size="), 1);

    TInnoPreferences again(secrets);
    again.LoadPreferences(file);
    // Every value reads back exactly, line breaks, blanks and percent signs included.
    EXPECT_EQ(again.RecentFiles(), names);
    EXPECT_EQ(again.CompilerDir(), QStringLiteral("/opt/inno\nsetup/"));
    EXPECT_EQ(again.FontName(), QStringLiteral(" Mono "));
    EXPECT_EQ(again.ProxyUsername(), QStringLiteral("jane\r\n[settings]\r\nfont_size=99"));
    EXPECT_EQ(again.StartupSection(), QStringLiteral("%=Files"));
    EXPECT_EQ(again.ProxyServer(), QString());
    EXPECT_EQ(again.ProxyPort(), 0);
    // The username's embedded font_size did not take effect, so the size is still the default.
    EXPECT_EQ(again.FontSize(), 9);

    // Plain values stay plain, and an older file's values read as they stand.
    EXPECT_TRUE(bytes.contains("tab_position=Below Script\r\n"));
    // Percent text such as %APPDATA% and %0A in a hand-written file is taken literally.
    WriteTestFile(file, "[settings]\r\ncompiler_dir=%APPDATA%\\Inno Setup 6\\\r\nrecent_files=/a%0A.iss\r\n");
    again.LoadPreferences(file);
    EXPECT_EQ(again.CompilerDir(), QStringLiteral("%APPDATA%\\Inno Setup 6\\"));
    EXPECT_EQ(again.RecentFiles(), QStringList{QStringLiteral("/a%0A.iss")});
}

TEST_F(PreferencesTest, SettingsFileIsTheOwnersAlone)
{
    const auto mode = [this] {
        struct stat st = {};
        // 0xFFFF marks a failed stat, since no masked mode equals it.
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 0777 : 0xFFFFu;
    };
    // With the umask at zero a plain create could give group and other bits, so 0600 must come
    // from the save itself.
    const mode_t oldMask = ::umask(0);
    prefs.SetProxyUsername(QStringLiteral("jane"));
    ASSERT_TRUE(prefs.SavePreferences(file));
    EXPECT_EQ(mode(), 0600u);
    // An older file others could read becomes the owner's alone on the next save.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    // The save narrows an existing file's mode back to 0600.
    ASSERT_TRUE(prefs.SavePreferences(file));
    EXPECT_EQ(mode(), 0600u);
    ::umask(oldMask);
}

} // namespace
