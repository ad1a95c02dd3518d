// The window writes unsaved text aside within a second or two of typing (script, Pascal pane,
// include tab, untitled script), removes it on Save, on "No" to the save question and on a clean
// close, never writes declined text again, and puts it back after a crash through the start-up
// offer: the same text, the same file, encoding and line breaks, marked modified.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"

#include "app/MainWindowRecovery.h"
#include "editor/IncludeTabs.h"
#include "recovery/RecoveryClaim.h"
#include "recovery/dialog/RecoveryOfferDialog.h"
#include "script/InnoScript.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";
// Latin and CJK typed; the script file holds a character outside the basic plane.
const QString kTyped = QStringLiteral("; Grüße 日本語");

// The recovery files of the window's own folder, by the file they belong to ("" for untitled).
QHash<QString, TRecoveryEntry> WrittenAside(TfrmMain &w)
{
    w.Recovery()->Store().WaitForWrites();
    QHash<QString, TRecoveryEntry> entries;
    const QString folder = w.Recovery()->Store().Folder();
    if (folder.isEmpty())
        return entries;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files)) {
        TRecoveryEntry entry;
        if (ParseRecoveryFile(ReadTestFile(folder + u'/' + name), entry))
            entries.insert(entry.Path, entry);
    }
    return entries;
}

// Waits for the window's timer to write the text aside, as it does on its own after typing.
bool WaitForText(TfrmMain &w, const QString &APath, const QString &APart)
{
    for (int i = 0; i < 100; ++i) {
        const auto entries = WrittenAside(w);
        if (entries.contains(APath) && entries[APath].Text.contains(APart))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Lets the timer run a few times, for the checks that nothing is written.
void LetTheTimerRun(TfrmMain &w)
{
    QTest::qWait(2200);
    w.Recovery()->Store().WaitForWrites();
}

// What a kill leaves: the window's folder without a lock. The window may then close cleanly.
void CopyAsCrashed(TfrmMain &w, const QString &AId = QStringLiteral("4242-crashed"))
{
    const QString from = w.Recovery()->Store().Folder();
    ASSERT_FALSE(from.isEmpty());
    const QString to = w.Recovery()->Store().Root() + u'/' + AId;
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + u'/' + name, to + u'/' + name));
}

TRecoveryOfferDialog *WaitForOffer(TfrmMain &w)
{
    TRecoveryOfferDialog *offer = nullptr;
    for (int i = 0; i < 200 && !offer; ++i) {
        QTest::qWait(20);
        offer = w.findChild<TRecoveryOfferDialog *>();
    }
    return offer;
}

// A key for each character (one with no key of its own carries the character as its text, as
// a keyboard layout sends "ä").
void Type(QsciScintilla *APane, const QString &AText)
{
    for (const QChar c : AText) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(APane, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(APane, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(APane, &release);
    }
}

void TypeAtStart(QsciScintilla *APane, const QString &AText)
{
    APane->setFocus();
    APane->setCursorPosition(0, 0);
    Type(APane, AText);
}

// Another start of the program over the fixture's folders.
std::unique_ptr<TfrmMain> NextStart(TWindowFixture &f)
{
    TMainWindowServices s;
    s.Paths.UserDataRoot = f.Path(QStringLiteral("data"));
    s.Paths.TempRoot = f.Path(QStringLiteral("tmp"));
    s.Messages = &f.Messages;
    s.Dialogs = &f.Dialogs;
    s.Secrets = std::make_shared<TFileKeySecretStore>(f.Path(QStringLiteral("secret.key")));
    auto window = std::make_unique<TfrmMain>(std::move(s));
    window->FirstShow();
    return window;
}

struct TScriptFixture : TWindowFixture
{
    TScriptFixture()
    {
        WriteTestFile(ScriptPath,
                      kBom +
                          "[Setup]\r\nAppName=Old \xF0\x9F\x98\x80\r\n#include \"inc.iss\"\r\n\r\n[Code]\r\n"
                          "procedure A;\r\nbegin\r\nend;\r\n");
        WriteTestFile(IncludePath, "[Files]\nSource: a.txt; DestDir: {app}\n"); // LF, no mark
        Window->OpenScript(ScriptPath);
    }
    QString ScriptPath = Path(QStringLiteral("setup.iss"));
    QString IncludePath = Path(QStringLiteral("inc.iss"));
};

TEST(RecoveryWindow, TypingIsWrittenAsideWithItsFileAndEncodingAndSaveRemovesIt)
{
    TScriptFixture f;
    TfrmMain &w = *f.Window;
    TypeAtStart(Pane(w, "SynEditInno"), kTyped + u'\r');
    ASSERT_TRUE(WaitForText(w, f.ScriptPath, kTyped));
    const TRecoveryEntry entry = WrittenAside(w).value(f.ScriptPath);
    EXPECT_EQ(entry.Kind, TRecoveryKind::Script);
    EXPECT_EQ(entry.Encoding, TextEncoding::Utf8Bom);
    EXPECT_TRUE(entry.LineEnds.CrLf);
    EXPECT_EQ(entry.Text.toUtf8(),
              (kTyped + QStringLiteral("\r\n[Setup]\r\nAppName=Old \U0001F600\r\n#include \"inc.iss\"\r\n\r\n"
                                       "[Code]\r\nprocedure A;\r\nbegin\r\nend;\r\n"))
                  .toUtf8());
    EXPECT_TRUE(entry.PascalText.isNull());
    EXPECT_TRUE(entry.FileTime.isValid());

    Act(w, "actSave")->trigger();
    EXPECT_TRUE(WrittenAside(w).isEmpty()); // at once, not a second later
    LetTheTimerRun(w);
    EXPECT_TRUE(WrittenAside(w).isEmpty());
}

TEST(RecoveryWindow, IncludeTabsAndThePascalPaneAreWrittenAsideToo)
{
    TScriptFixture f;
    TfrmMain &w = *f.Window;
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(f.IncludePath));
    QsciScintilla *include = w.IncludeTabs()->Includes().Items(0)->SynEdit();
    TypeAtStart(include, QStringLiteral("; 日本語\r"));
    ASSERT_TRUE(WaitForText(w, f.IncludePath, QStringLiteral("日本語")));
    const TRecoveryEntry inc = WrittenAside(w).value(f.IncludePath);
    EXPECT_EQ(inc.Kind, TRecoveryKind::Include);
    EXPECT_EQ(inc.Encoding, TextEncoding::Utf8);
    // The include's own LF breaks, as its pane holds them.
    EXPECT_EQ(inc.Text, QStringLiteral("; 日本語\n[Files]\nSource: a.txt; DestDir: {app}\n"));
    EXPECT_FALSE(WrittenAside(w).contains(f.ScriptPath)); // the script is unchanged

    w.ShowPage(TPage::Code);
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    pascal->setFocus();
    pascal->setCursorPosition(1, 0);
    Type(pascal, QStringLiteral("// pascal ä\r"));
    ASSERT_TRUE(WaitForText(w, f.ScriptPath, QStringLiteral("[Code]")));
    const TRecoveryEntry script = WrittenAside(w).value(f.ScriptPath);
    EXPECT_TRUE(script.PascalText.contains(QStringLiteral("// pascal ä"))) << script.PascalText.toStdString();

    // Saving the include alone leaves the script's text aside.
    w.ShowPage(TPage::Script);
    Act(w, "actSave")->trigger();
    EXPECT_TRUE(WrittenAside(w).isEmpty());
}

TEST(RecoveryWindow, DeclinedTextIsRemovedAndNotWrittenAgainUntilItIsEdited)
{
    TScriptFixture f;
    TfrmMain &w = *f.Window;
    TypeAtStart(Pane(w, "SynEditInno"), QStringLiteral("; declined"));
    ASSERT_TRUE(WaitForText(w, f.ScriptPath, QStringLiteral("declined")));

    // "No" to the save question of Open, then the open dialog is cancelled: the text stays in
    // the window, but nothing of it stays on the disk.
    f.Messages.Answers = {QMessageBox::No};
    f.Dialogs.OpenName.clear();
    Act(w, "actOpen")->trigger();
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_TRUE(WrittenAside(w).isEmpty());
    LetTheTimerRun(w);
    EXPECT_TRUE(WrittenAside(w).isEmpty());
    EXPECT_TRUE(w.Script()->Changed());

    // Typing again is a new edit.
    Type(Pane(w, "SynEditInno"), QStringLiteral(" again"));
    ASSERT_TRUE(WaitForText(w, f.ScriptPath, QStringLiteral("declined again")));

    // "No" before New: the text goes with the script.
    f.Messages.Answers = {QMessageBox::No};
    Act(w, "actNewProject")->trigger();
    EXPECT_TRUE(WrittenAside(w).isEmpty());
    LetTheTimerRun(w);
    EXPECT_TRUE(WrittenAside(w).isEmpty());
    EXPECT_EQ(ReadTestFile(f.ScriptPath).left(10), kBom + "[Setup]"); // and never the script file
}

TEST(RecoveryWindow, ACleanCloseLeavesNothingAndAnUntitledScriptIsKeptUntilThen)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    TypeAtStart(Pane(w, "SynEditInno"), QStringLiteral("; untitled 日本語\r; Neu"));
    ASSERT_TRUE(WaitForText(w, QString(), QStringLiteral("; Neu")));
    EXPECT_EQ(WrittenAside(w).value(QString()).Text, QStringLiteral("; untitled 日本語\r\n; Neu\r\n"));
    const QString root = w.Recovery()->Store().Root();

    f.Messages.Answers = {QMessageBox::No};
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(QDir(root).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(RecoveryWindow, AfterACrashTheOfferRestoresTheScriptItsIncludeAndItsPascalEdit)
{
    TScriptFixture f;
    const QByteArray onDisk = ReadTestFile(f.ScriptPath);
    {
        TfrmMain &w = *f.Window;
        ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(f.IncludePath));
        TypeAtStart(w.IncludeTabs()->Includes().Items(0)->SynEdit(), QStringLiteral("; inc ä\r"));
        w.IncludeTabs()->Tabs()->setCurrentIndex(0);
        TypeAtStart(Pane(w, "SynEditInno"), kTyped + u'\r');
        w.ShowPage(TPage::Code);
        Pane(w, "SynEditPascal")->setCursorPosition(2, 0);
        Type(Pane(w, "SynEditPascal"), QStringLiteral("// pascal 日本語\r"));
        ASSERT_TRUE(WaitForText(w, f.ScriptPath, kTyped));
        ASSERT_TRUE(WaitForText(w, f.IncludePath, QStringLiteral("; inc ä")));
        for (int i = 0; i < 100 && WrittenAside(w).value(f.ScriptPath).PascalText.isNull(); ++i)
            QTest::qWait(50);
        CopyAsCrashed(w);
    }
    f.Window.reset(); // the crashed run is gone; its copy has no owner

    // The next start.
    f.Messages.Answers.clear();
    f.Window = NextStart(f);
    TfrmMain &w = *f.Window;
    w.OfferRecovery();
    TRecoveryOfferDialog *offer = WaitForOffer(w);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->Files()->topLevelItemCount(), 2);
    EXPECT_EQ(offer->Files()->topLevelItem(0)->text(0), QStringLiteral("setup.iss"));
    EXPECT_TRUE(offer->SelectedDifferences().contains(QStringLiteral("\n+") + kTyped + u'\n'));
    auto *restore = offer->findChild<QPushButton *>(QStringLiteral("btnRestore"));
    QTest::mouseClick(restore, Qt::LeftButton);
    QTest::mouseClick(restore, Qt::LeftButton);
    Flush();

    EXPECT_EQ(w.Script()->Filename(), f.ScriptPath);
    EXPECT_TRUE(w.Script()->Changed());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("setup.iss")));
    const QString text = w.Script()->Script().Text();
    EXPECT_TRUE(text.startsWith(kTyped + QStringLiteral("\r\n[Setup]\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("begin\r\n// pascal 日本語\r\nend;"))) << text.toStdString();
    EXPECT_EQ(Pane(w, "SynEditInno")->text(), text);
    ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
    const TInnoIncludeFile *include = w.IncludeTabs()->Includes().Items(0);
    EXPECT_TRUE(include->Changed());
    EXPECT_EQ(include->SynEdit()->text(),
              QStringLiteral("; inc ä\n[Files]\nSource: a.txt; DestDir: {app}\n"));
    EXPECT_EQ(ReadTestFile(f.ScriptPath), onDisk); // nothing was written to the files yet

    // Save writes the text in the file's own encoding and line breaks.
    Act(w, "actSave")->trigger();
    EXPECT_EQ(ReadTestFile(f.ScriptPath), kBom + text.toUtf8());
    EXPECT_EQ(ReadTestFile(f.IncludePath), QByteArray("; inc ä\n[Files]\nSource: a.txt; DestDir: {app}\n"));
    // The crashed run's folder went with its last text, once the offer closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.findChild<TRecoveryOfferDialog *>(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(w.Recovery()->Store().Root() + QStringLiteral("/4242-crashed")));
}

TEST(RecoveryWindow, AnUntitledScriptRestoresUntitledAndTwoRunningWindowsKeepTheirOwnText)
{
    TWindowFixture f;
    TfrmMain &first = *f.Window;
    TypeAtStart(Pane(first, "SynEditInno"), QStringLiteral("; first 日本語"));
    ASSERT_TRUE(WaitForText(first, QString(), QStringLiteral("first")));

    std::unique_ptr<TfrmMain> secondWindow = NextStart(f);
    TfrmMain &second = *secondWindow;
    TypeAtStart(Pane(second, "SynEditInno"), QStringLiteral("; second"));
    ASSERT_TRUE(WaitForText(second, QString(), QStringLiteral("second")));
    EXPECT_NE(first.Recovery()->Store().Folder(), second.Recovery()->Store().Folder());
    EXPECT_TRUE(WaitForText(first, QString(), QStringLiteral("first"))); // untouched by the second

    // Neither running window's text is offered to the other.
    second.OfferRecovery();
    QTest::qWait(300);
    EXPECT_EQ(second.findChild<TRecoveryOfferDialog *>(), nullptr);

    // Once the first has crashed, the second offers its text, and it comes back untitled after
    // "No" to saving the second's own.
    CopyAsCrashed(first);
    f.Messages.Answers = {QMessageBox::No};
    second.OfferRecovery();
    TRecoveryOfferDialog *offer = WaitForOffer(second);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->Count(), 1);
    QTest::mouseClick(offer->findChild<QPushButton *>(QStringLiteral("btnRestore")), Qt::LeftButton);
    Flush();
    EXPECT_EQ(f.Messages.Texts.size(), 1); // the save question about the second's own script
    EXPECT_TRUE(second.Script()->Filename().isEmpty());
    EXPECT_TRUE(second.Script()->Changed());
    EXPECT_EQ(second.Script()->Script().Text(), QStringLiteral("; first 日本語\r\n"));
    EXPECT_TRUE(second.windowTitle().endsWith(QStringLiteral("untitled.iss")));
    // The restored text is the second's unsaved text now, written aside in its own folder.
    EXPECT_TRUE(WaitForText(second, QString(), QStringLiteral("; first 日本語")));
}

} // namespace
