// The start-up offer: one row per recovered file, Restore hands the text to the window and forgets
// the file only once the window took it, Discard asks first, Later keeps what is left for the next
// start, and the differences are those of the text against its file.

#include "recovery/dialog/RecoveryOfferDialog.h"
#include "recovery/RecoveryStore.h"

#include "../TestApplication.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// A run that wrote a script and an include aside and then ended without closing.
struct TAbandonedRun
{
    TAbandonedRun()
    {
        test::TestApplication();
        QFile script(Script);
        script.open(QIODevice::WriteOnly);
        script.write("[Setup]\r\nAppName=Old\r\n");
        script.close();
        TRecoveryStore store(Root);
        TRecoverySnapshot s;
        s.Entry.Path = Script;
        s.Entry.Written = QDateTime::currentDateTimeUtc();
        s.Lines = {QStringLiteral("[Setup]"), QStringLiteral("AppName=Grüße")};
        store.Write(QStringLiteral("script"), s);
        TRecoverySnapshot inc;
        inc.Entry.Kind = TRecoveryKind::Include;
        inc.Entry.Path = Home.filePath(QStringLiteral("inc.iss"));
        inc.Entry.Written = QDateTime::currentDateTimeUtc();
        inc.PaneBytes = "#define X";
        store.Write(QStringLiteral("include"), inc);
        store.WaitForWrites();
        // The run's folder under another name, without a lock: as after a kill.
        QDir().rename(store.Folder(), Root + QStringLiteral("/1-killed"));
    }
    std::vector<std::unique_ptr<TAbandonedRecovery>> Claim() const { return ClaimAbandonedRecovery(Root); }
    int FilesLeft() const
    {
        return int(QDir(Root + QStringLiteral("/1-killed")).entryList({QStringLiteral("*.recovery")}).size());
    }

    QTemporaryDir Home;
    QString Root = Home.filePath(QStringLiteral("recovery"));
    QString Script = Home.filePath(QStringLiteral("setup.iss"));
};

TEST(RecoveryOfferDialog, ListsEachFileAndRestoresTheSelectedOneOnlyWhenTheWindowTakesIt)
{
    TAbandonedRun run;
    QList<TRecoveryEntry> restored;
    bool accept = false;
    TRecoveryOfferHooks hooks;
    hooks.Restore = [&](const TRecoveryEntry &e) {
        restored << e;
        return accept;
    };
    TRecoveryOfferDialog dialog(run.Claim(), hooks);
    QTreeWidget *rows = dialog.Files();
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("setup.iss"));
    EXPECT_EQ(rows->topLevelItem(1)->text(0), QStringLiteral("inc.iss"));
    EXPECT_TRUE(rows->topLevelItem(1)->text(3).contains(QStringLiteral("no longer exists")));
    EXPECT_FALSE(rows->topLevelItem(0)->text(2).isEmpty()); // the time

    auto *restore = dialog.findChild<QPushButton *>(QStringLiteral("btnRestore"));
    EXPECT_TRUE(restore->isDefault());
    QTest::mouseClick(restore, Qt::LeftButton); // the window refused (e.g. its save question was cancelled)
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored[0].Text, QStringLiteral("[Setup]\r\nAppName=Grüße\r\n"));
    EXPECT_EQ(dialog.Count(), 2);
    EXPECT_EQ(run.FilesLeft(), 2);

    accept = true;
    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_EQ(dialog.Count(), 1);
    EXPECT_EQ(run.FilesLeft(), 1);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("inc.iss"));
    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_EQ(restored.last().Text, QStringLiteral("#define X"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted); // nothing left to offer
}

TEST(RecoveryOfferDialog, DiscardAsksFirstAndLaterKeepsTheRestForTheNextStart)
{
    TAbandonedRun run;
    QStringList questions;
    bool yes = false;
    TRecoveryOfferHooks hooks;
    hooks.Restore = [](const TRecoveryEntry &) { return true; };
    hooks.Confirm = [&](const QString &q) {
        questions << q;
        return yes;
    };
    {
        TRecoveryOfferDialog dialog(run.Claim(), hooks);
        auto *discard = dialog.findChild<QPushButton *>(QStringLiteral("btnDiscard"));
        QTest::mouseClick(discard, Qt::LeftButton);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QStringLiteral("setup.iss")));
        EXPECT_EQ(dialog.Count(), 2);
        yes = true;
        QTest::mouseClick(discard, Qt::LeftButton);
        EXPECT_EQ(dialog.Count(), 1);
        EXPECT_EQ(run.FilesLeft(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnLater")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    auto next = run.Claim();
    ASSERT_EQ(next.size(), 1u);
    ASSERT_EQ(next[0]->Files().size(), 1);
    EXPECT_EQ(next[0]->Files()[0].Entry.Kind, TRecoveryKind::Include);
}

TEST(RecoveryOfferDialog, ShowsTheDifferencesFromTheFileOnDisk)
{
    TAbandonedRun run;
    TRecoveryOfferDialog dialog(run.Claim(), {});
    const QString diff = dialog.SelectedDifferences();
    EXPECT_TRUE(diff.contains(QStringLiteral("-AppName=Old\n+AppName=Grüße\n"))) << diff.toStdString();
    dialog.Files()->setCurrentItem(dialog.Files()->topLevelItem(1)); // the include: its file is gone
    EXPECT_TRUE(dialog.SelectedDifferences().contains(QStringLiteral("+#define X\n")));
}

} // namespace
} // namespace varnook
