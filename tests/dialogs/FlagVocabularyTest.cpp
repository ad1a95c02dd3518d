// The entry dialogs offer what Inno Setup 6.4 takes, as its vocabulary says: a box for every
// flag and attribute word of the section and for no other word, never two words the compiler
// refuses together, registry roots with their 32/64 views, and words they do not know kept as
// written.

#include "IconsDialogsTestSupport.h"

#include "dialogs/ComponentDetails.h"
#include "dialogs/DeleteActionEdit.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"
#include "dialogs/FlagBoxes.h"
#include "dialogs/IconDetails.h"
#include "dialogs/IniEdit.h"
#include "dialogs/RegistryEdit.h"
#include "dialogs/RunActionEdit.h"
#include "dialogs/TaskDetails.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <set>

using namespace varnook;
using namespace varnook::test;

namespace {

using TWordSet = std::set<QString>;

// Lowercases both parts so that case does not matter when words are compared: Key("Flags",
// "NoWait") gives "flags/nowait".
QString Key(const QString &AParam, const QString &AWord)
{
    return AParam.toLower() + u'/' + AWord.toLower();
}

// The current Flags and Attribs words of a section.
TWordSet VocabularyWords(const char *ASection)
{
    TWordSet words;
    for (const TWordDef &word : vocabulary::SectionNamed(ASection).Words) {
        const QString param = QString::fromLatin1(word.Param);
        // Only Flags and Attribs words in the Current state count; words of other parameters and
        // words in any other state are left out.
        if (word.State == TWordState::Current && (param == u"Flags" || param == u"Attribs"))
            words.insert(Key(param, QString::fromLatin1(word.Word)));
    }
    return words;
}

// The words of a dialog's flag boxes; AEnabledOnly leaves the grey ones out.
TWordSet OfferedWords(const QObject &ADialog, const char *ASection, bool AEnabledOnly = false)
{
    TWordSet words;
    // Every TFlagBoxes child counts, so a dialog that spreads its boxes over several groups yields
    // one set.
    for (const TFlagBoxes *boxes : ADialog.findChildren<TFlagBoxes *>()) {
        // Each group must be tied to a vocabulary section.
        EXPECT_NE(boxes->Section(), nullptr);
        for (const TFlagBox &item : boxes->Items()) {
            // Every box stands for a word of the dialog's own section.
            EXPECT_NE(vocabulary::SectionNamed(ASection).Word(item.Param, item.Word), nullptr)
                << item.Word.toStdString();
            // With AEnabledOnly a greyed box is skipped, so the caller compares only the words the
            // dialog lets the user set.
            if (!AEnabledOnly || item.Box->isEnabled())
                words.insert(Key(item.Param, item.Word));
        }
    }
    return words;
}

// Removes each word the vocabulary lists in a state other than Current. A box kept for such a word
// then does not break the comparison with VocabularyWords, which leaves those words out.
TWordSet Without(TWordSet AWords, const char *ASection)
{
    for (const TWordDef &word : vocabulary::SectionNamed(ASection).Words)
        if (word.State != TWordState::Current)
            AWords.erase(Key(QString::fromLatin1(word.Param), QString::fromLatin1(word.Word)));
    return AWords;
}

// Loads one entry into each of nine sections, so every dialog below has a row 0 to open.
class FlagVocabulary : public PageDialogTest
{
protected:
    void SetUp() override
    {
        PageDialogTest::SetUp();
        LoadParsed({"[Files]", "Source: a.txt; DestDir: {app}", "[Dirs]", "Name: {app}\\d", "[Icons]",
                    "Name: {group}\\A; Filename: {app}\\a.exe", "[INI]", "Filename: a.ini; Section: s",
                    "[Registry]", "Root: HKA; Subkey: Software\\A", "[Run]", "Filename: {app}\\a.exe",
                    "[UninstallRun]", "Filename: {app}\\u.exe", "[Components]", "Name: c; Description: C",
                    "[Tasks]", "Name: t; Description: T"},
                   {&Doc().Icons(), &Doc().IniEntries(), &Doc().RegistryEntries(), &Doc().InstallRunActions(),
                    &Doc().UninstallRunActions(), &Doc().Components(), &Doc().Tasks()});
    }
};

} // namespace

TEST_F(FlagVocabulary, EachDialogOffersEveryWordOfItsSectionAndNoOther)
{
    // Each row pairs a section's vocabulary name with a function that opens its dialog on that
    // section's first entry.
    const struct
    {
        const char *Section;
        std::function<std::unique_ptr<QDialog>()> Open;
    } dialogs[] = {
        {"Files", [this] { return std::unique_ptr<QDialog>(Open<TfrmFileEdit>(Files({0}))); }},
        {"Dirs", [this] { return std::unique_ptr<QDialog>(Open<TfrmDirectoryEdit>(Dirs({0}))); }},
        {"Icons",
         [this] { return std::unique_ptr<QDialog>(Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}))); }},
        {"INI",
         [this] { return std::unique_ptr<QDialog>(Open<TfrmIniEdit>(Entries(Doc().IniEntries(), {0}))); }},
        {"Registry",
         [this] {
             return std::unique_ptr<QDialog>(Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0})));
         }},
        {"Run",
         [this] {
             return std::unique_ptr<QDialog>(
                 Open<TfrmInstallRunActionEdit>(Entries(Doc().InstallRunActions(), {0})));
         }},
        {"Components",
         [this] {
             return std::unique_ptr<QDialog>(Open<TfrmComponentDetails>(Entries(Doc().Components(), {0})));
         }},
        {"Tasks",
         [this] { return std::unique_ptr<QDialog>(Open<TfrmTaskDetails>(Entries(Doc().Tasks(), {0}))); }},
    };
    for (const auto &d : dialogs) {
        // SCOPED_TRACE adds the section name to any failure inside the loop.
        SCOPED_TRACE(d.Section);
        const std::unique_ptr<QDialog> dialog = d.Open();
        // Set equality fails both ways: on a current word with no box, and on a box for a word
        // outside the section's Flags and Attribs.
        EXPECT_EQ(Without(OfferedWords(*dialog, d.Section), d.Section), VocabularyWords(d.Section));
    }

    // The uninstall variant greys what [UninstallRun] does not take, and only that.
    const auto uninstall = Open<TfrmUninstallRunActionEdit>(Entries(Doc().UninstallRunActions(), {0}));
    // The boxes are checked against [Run] words, and once the greyed ones are dropped they must be
    // exactly the current words of [UninstallRun].
    EXPECT_EQ(OfferedWords(*uninstall, "Run", true), VocabularyWords("UninstallRun"));
    // A type's one box and a delete entry's types are the vocabulary's words too.
    EXPECT_EQ(VocabularyWords("Types"), TWordSet({Key("Flags", "iscustom")}));
    // QStringList equality depends on order, so TypeWords must hold the vocabulary's Type words in
    // the vocabulary's order.
    QStringList deleteTypes;
    for (const TWordDef &type : vocabulary::SectionNamed("UninstallDelete").WordsOf(u"Type"))
        deleteTypes.append(QString::fromLatin1(type.Word));
    EXPECT_EQ(TfrmBaseDeleteActionEdit::TypeWords(), deleteTypes);
}

TEST_F(FlagVocabulary, CheckingAFlagClearsThoseTheCompilerRefusesBesideIt)
{
    // Each case gives a line already carrying words that conflict with Click, the word clicked,
    // the words the click must clear and the line written after OK.
    const struct
    {
        const char *Name;
        QStringList Script;
        const char *Click;
        QStringList Cleared;
        const char *Expected;
    } cases[] = {
        {"Compression",
         {"[Dirs]", "Name: {app}\\d; Flags: setntfscompression"},
         "unsetntfscompression",
         {"setntfscompression"},
         "Name: {app}\\d; Flags: unsetntfscompression; "},
        {"Waiting",
         {"[Run]", "Filename: {app}\\a.exe; Flags: nowait waituntilterminated"},
         "WaitUntilIdle",
         {"NoWait", "WaitUntilTerminated"},
         "Filename: {app}\\a.exe; Flags: WaitUntilIdle; "},
        {"User",
         {"[Run]", "Filename: {app}\\a.exe; Flags: runascurrentuser"},
         "RunAsOriginalUser",
         {"RunAsCurrentUser"},
         "Filename: {app}\\a.exe; Flags: RunAsOriginalUser; "},
        {"Log",
         {"[Run]", "Filename: {app}\\a.exe; Flags: shellexec nowait"},
         "LogOutput",
         {"ShellExec", "NoWait"},
         "Filename: {app}\\a.exe; Flags: LogOutput; "},
        {"View",
         {"[Files]", "Source: a.txt; DestDir: {app}; Flags: 32bit"},
         "64bit",
         {"32bit"},
         "Source: a.txt; DestDir: {app}; Flags: 64bit; "},
        {"Registry",
         {"[Registry]", "Root: HKA; Subkey: A; Flags: uninsdeletekeyifempty"},
         "UninsDeleteKey",
         {"UninsDeleteKeyIfEmpty"},
         "Root: HKA; Subkey: A; Flags: UninsDeleteKey; "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reloads the document from its own script.
        LoadParsed(c.Script, {&Doc().RegistryEntries(), &Doc().InstallRunActions()});
        // The dialog is held as TfrmBaseEdit for PressOK, while box wraps the concrete type's
        // FlagBox; release followed by reset moves ownership out of Open's pointer.
        std::unique_ptr<TfrmBaseEdit> dialog;
        std::function<QCheckBox *(const QString &)> box;
        const QString section = c.Script.first();
        // The section header picks the dialog, and [Registry] falls to the last branch.
        if (section == u"[Dirs]") {
            auto *d = Open<TfrmDirectoryEdit>(Dirs({0})).release();
            box = [d](const QString &w) { return d->FlagBox(w); };
            dialog.reset(d);
        } else if (section == u"[Run]") {
            auto *d = Open<TfrmInstallRunActionEdit>(Entries(Doc().InstallRunActions(), {0})).release();
            box = [d](const QString &w) { return d->FlagBox(w); };
            dialog.reset(d);
        } else if (section == u"[Files]") {
            auto *d = Open<TfrmFileEdit>(Files({0})).release();
            box = [d](const QString &w) { return d->FlagBox(w); };
            dialog.reset(d);
        } else {
            auto *d = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0})).release();
            box = [d](const QString &w) { return d->FlagBox(w); };
            dialog.reset(d);
        }
        // The conflicting words must load checked, or clearing them would prove nothing; the
        // Waiting case loads two words that conflict with each other, both as written.
        for (const QString &word : c.Cleared)
            EXPECT_TRUE(box(word)->isChecked()) << word.toStdString();
        box(QString::fromLatin1(c.Click))->click();
        EXPECT_TRUE(box(QString::fromLatin1(c.Click))->isChecked());
        for (const QString &word : c.Cleared)
            EXPECT_FALSE(box(word)->isChecked()) << word.toStdString();
        ASSERT_TRUE(dialog->PressOK());
        // The cleared words are gone, the clicked one is written in mixed case, and the rewritten
        // line ends with "; ".
        EXPECT_EQ(Lines()[1], QString::fromLatin1(c.Expected));
    }
}

TEST_F(FlagVocabulary, AVerbNeedsShellExecute)
{
    // A verb without ShellExec is refused with a message and PressOK returns false; once the flag
    // is checked, the same dialog is accepted.
    auto dialog = Open<TfrmInstallRunActionEdit>(Entries(Doc().InstallRunActions(), {0}));
    dialog->edtVerb()->setText(QStringLiteral("print"));
    EXPECT_FALSE(dialog->PressOK());
    EXPECT_EQ(m_messages.Texts, QStringList({"An \"Execute Verb\" needs the \"Shell execute\" flag"}));
    dialog->FlagBox("ShellExec")->click();
    ASSERT_TRUE(dialog->PressOK());
    EXPECT_TRUE(Lines().contains(QStringLiteral("Filename: {app}\\a.exe; Verb: print; Flags: ShellExec; ")))
        << Lines().join(u'\n').toStdString();
}

TEST_F(FlagVocabulary, AFlagSixRefusesIsOnlyTakenOffEvenFromGrayed)
{
    LoadAll({"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe; Flags: foldershortcut",
             "Name: {group}\\B; Filename: {app}\\a.exe"});
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0, 1}));
    // Of two icons only one has FolderShortcut, so the box loads partial and stays enabled because
    // a selected entry holds the word.
    QCheckBox *folder = dialog->FlagBox("FolderShortcut");
    ASSERT_EQ(folder->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(folder->isEnabled());
    // Clicks cycle between Unchecked and PartiallyChecked and never reach Checked, so the word can
    // be removed or left per entry but never added.
    for (Qt::CheckState expected : {Qt::Unchecked, Qt::PartiallyChecked, Qt::Unchecked}) {
        folder->click();
        EXPECT_EQ(folder->checkState(), expected);
    }
    ASSERT_TRUE(dialog->PressOK()) << m_messages.Texts.join(u'|').toStdString();
    // Removing A's only flag drops the whole Flags parameter, and B keeps its line as written.
    EXPECT_EQ(Lines(), QStringList({"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe; ",
                                    "Name: {group}\\B; Filename: {app}\\a.exe"}));

    // An entry without it cannot gain it.
    LoadAll({"[Icons]", "Name: {group}\\B; Filename: {app}\\b.exe"});
    dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    // When no selected entry holds the word, the box is disabled.
    EXPECT_FALSE(dialog->FlagBox("FolderShortcut")->isEnabled());
}

TEST_F(FlagVocabulary, RegistryRootsOfSixAreOfferedAndWrittenAsTheCompilerReadsThem)
{
    LoadAll({"[Registry]", "Root: HKA64; Subkey: Software\\A", "Root: HKXX; Subkey: Software\\B"});
    auto dialog = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0}));
    // A root with a 64-bit view loads as written.
    EXPECT_EQ(dialog->edtRoot()->Text(), QStringLiteral("HKA64"));
    // ChooseLookupItem must find each root: with or without a 32 or 64 suffix, in the short form
    // and in the long HKEY_ form.
    for (const char *root : {"HKA", "HKA32", "HKEY_LOCAL_MACHINE", "HKLM32", "HKLM64", "HKCU32", "HKU64"})
        EXPECT_TRUE(ChooseLookupItem(dialog->edtRoot(), QString::fromLatin1(root)))
            << root << " " << dialog->edtRoot()->Text().toStdString();
    ASSERT_TRUE(ChooseLookupItem(dialog->edtRoot(), QStringLiteral("HKLM64")));
    ASSERT_TRUE(dialog->PressOK());
    // The chosen root is written as the list shows it, and the line gains a trailing "; ".
    EXPECT_EQ(Lines()[1], QStringLiteral("Root: HKLM64; Subkey: Software\\A; "));

    // A root the dialog does not know survives an untouched OK and an edit of another field.
    for (bool edit : {false, true}) {
        // Both passes reopen entry 1; the first presses OK with no change, and the second also
        // sets ValueName.
        dialog = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {1}));
        EXPECT_EQ(dialog->edtRoot()->Text(), QStringLiteral("HKXX"));
        if (edit)
            dialog->edtValueName()->setText(QStringLiteral("V"));
        ASSERT_TRUE(dialog->PressOK());
        // startsWith is used because the edited pass adds ValueName after Subkey.
        EXPECT_TRUE(Lines()[2].startsWith(QStringLiteral("Root: HKXX; Subkey: Software\\B")))
            << Lines()[2].toStdString();
    }
    // The line as written by the edited pass, which ran last.
    EXPECT_TRUE(Lines()[2].contains(QStringLiteral("ValueName: V")));
}

TEST_F(FlagVocabulary, WordsTheDialogDoesNotKnowAreKeptAsWritten)
{
    // Each case loads a line with words the dialog does not know, clicks one box or none, and
    // gives the line expected after OK.
    const struct
    {
        const char *Name;
        QStringList Script;
        bool Edit; // a click on a flag box, else nothing at all
        const char *Expected;
    } cases[] = {
        {"DirsUntouched",
         {"[Dirs]", "Name: {app}\\d; Attribs: hidden Mystery; Flags: FutureFlag uninsneveruninstall"},
         false,
         "Name: {app}\\d; Attribs: hidden Mystery; Flags: FutureFlag uninsneveruninstall"},
        {"DirsEdited",
         {"[Dirs]", "Name: {app}\\d; Attribs: hidden Mystery; Flags: FutureFlag uninsneveruninstall"},
         true,
         "Name: {app}\\d; Attribs: hidden Mystery; Flags: FutureFlag UninsAlwaysUninstall; "},
        {"RunUntouched",
         {"[Run]", "Filename: {app}\\a.exe; Flags: nowait futureflag"},
         false,
         "Filename: {app}\\a.exe; Flags: nowait futureflag"},
        {"RunEdited",
         {"[Run]", "Filename: {app}\\a.exe; Flags: nowait futureflag"},
         true,
         "Filename: {app}\\a.exe; Flags: futureflag WaitUntilTerminated; "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reloads the document from its own script.
        LoadParsed(c.Script, {&Doc().InstallRunActions()});
        if (c.Script.first() == u"[Dirs]") {
            auto dialog = Open<TfrmDirectoryEdit>(Dirs({0}));
            // Checking UninsAlwaysUninstall clears uninsneveruninstall, while FutureFlag and the
            // Attribs word Mystery stay where they were.
            if (c.Edit)
                dialog->FlagBox("UninsAlwaysUninstall")->click();
            ASSERT_TRUE(dialog->PressOK());
        } else {
            auto dialog = Open<TfrmInstallRunActionEdit>(Entries(Doc().InstallRunActions(), {0}));
            // Checking WaitUntilTerminated clears nowait; futureflag keeps its place and the new
            // word follows it.
            if (c.Edit)
                dialog->FlagBox("WaitUntilTerminated")->click();
            ASSERT_TRUE(dialog->PressOK());
        }
        // The untouched cases keep the line exactly as loaded, without the trailing "; " that an
        // edit adds.
        EXPECT_EQ(Lines()[1], QString::fromLatin1(c.Expected));
    }
}

// Pictures of the dialogs whose flags changed, for a person to look at. Run by hand under a real
// display, with VARNOOK_SHOTS_DIR naming the folder for the pictures:
//   xvfb-run -a ./varnook_dialogs_tests --gtest_also_run_disabled_tests --gtest_filter='*FlagShots*'
TEST_F(FlagVocabulary, DISABLED_FlagShots)
{
    // The pictures go to the folder named by VARNOOK_SHOTS_DIR, and the test fails at once without
    // it.
    const QString dir = qEnvironmentVariable("VARNOOK_SHOTS_DIR");
    ASSERT_FALSE(dir.isEmpty());
    // Shows the window, waits until it is exposed and 200 ms more for painting, then saves a grab
    // of it as <name>.png.
    auto shoot = [&dir](QWidget &AWindow, const char *AName) {
        AWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
        QTest::qWait(200);
        EXPECT_TRUE(AWindow.grab().save(dir + u'/' + QString::fromLatin1(AName) + QStringLiteral(".png")));
    };
    // Takes one picture per tab, named <name>-<tab index>.
    auto tabs = [&shoot](QDialog &ADialog, QTabWidget *ATabs, const char *AName) {
        for (int i = 0; i < ATabs->count(); ++i) {
            ATabs->setCurrentIndex(i);
            shoot(ADialog, (QByteArray(AName) + '-' + QByteArray::number(i)).constData());
        }
    };
    auto files = Open<TfrmFileEdit>(Files({0}));
    // The file dialog's flag tabs are found by object name.
    tabs(*files, files->findChild<QTabWidget *>("PageControlFlags"), "files");
    auto dirs = Open<TfrmDirectoryEdit>(Dirs({0}));
    shoot(*dirs, "dirs");
    auto icons = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    shoot(*icons, "icons");
    auto run = Open<TfrmInstallRunActionEdit>(Entries(Doc().InstallRunActions(), {0}));
    tabs(*run, run->FlagTabs(), "run");
    auto uninstall = Open<TfrmUninstallRunActionEdit>(Entries(Doc().UninstallRunActions(), {0}));
    tabs(*uninstall, uninstall->FlagTabs(), "uninstallrun");
    auto registry = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0}));
    shoot(*registry, "registry");
    // The root list's drop-down menu is prepared and popped up near the dialog's corner. It gets
    // 300 ms to paint, then is grabbed on its own and hidden.
    QMenu *roots = registry->edtRoot()->PrepareDropDown();
    roots->popup(registry->mapToGlobal(QPoint(80, 80)));
    QTest::qWait(300);
    EXPECT_TRUE(roots->grab().save(dir + QStringLiteral("/registry-roots.png")));
    roots->hide();
}
