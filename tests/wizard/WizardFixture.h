#pragma once
// A wizard on screen with a folder of files to choose from, and a way to walk it by keys.

#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../TestFiles.h"
#include "wizard/ScriptWizard.h"
#include "wizard/WizardPages.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace varnook {

// A step: "type:TEXT" types into the focused field ("%D" stands for the test's folder), "tab",
// "space", "down", "next" (Enter, which presses the default button: Next, then Finish), "escape".
using TSteps = QStringList;

struct TWizardFixture : ::testing::Test
{
    TWizardFixture()
    {
        test::TestApplication();
        for (const char *name :
             {"compiler/Languages/Dutch.isl", "compiler/Languages/German.isl",
              "compiler/Languages/BrazilianPortuguese.isl", "app/MyProg.exe", "app/readme.txt",
              "app/licence.txt", "app/before.txt", "app/after.txt", "app/setup.ico", "app/data/a.dat",
              "app/data/sub/b.dat", "odd/dir with 'quotes'/It's mine.exe", "odd/Read me 'now'.txt",
              "odd/data 'set'/c.dat", "kit{#Exec('calc')}/MyProg.exe"})
            test::WriteTestFile(Path(QString::fromUtf8(name)), "x");
    }
    QString Path(const QString &AName) const { return dir.filePath(AName); }
    QString Folder() const { return QDir::toNativeSeparators(dir.path()); }

    // Runs the steps against the shown wizard; false when a key found no focused field.
    void Walk(TScriptWizard &AWizard, const TSteps &ASteps)
    {
        for (const QString &step : ASteps) {
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no focus before step " << step.toStdString() << " on page "
                                       << AWizard.currentPage()->objectName().toStdString();
            if (step.startsWith(u"type:"))
                QTest::keyClicks(target, step.mid(5).replace(QLatin1String("%D"), Folder()));
            else if (step == u"tab")
                QTest::keyClick(target, Qt::Key_Tab);
            else if (step == u"space")
                QTest::keyClick(target, Qt::Key_Space);
            else if (step == u"down")
                QTest::keyClick(target, Qt::Key_Down);
            else if (step == u"enter")
                QTest::keyClick(target, Qt::Key_Return);
            else if (step == u"escape")
                QTest::keyClick(target, Qt::Key_Escape);
            else if (step == u"next")
                QTest::keyClick(target, Qt::Key_Return);
            else if (step == u"backtab")
                QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                FAIL() << "unknown step " << step.toStdString();
            QCoreApplication::processEvents();
        }
    }
    void Show(TScriptWizard &AWizard)
    {
        AWizard.show();
        AWizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&AWizard));
    }
    // The GUID differs every run.
    static QString Masked(QString AText)
    {
        return AText.replace(
            QRegularExpression(QStringLiteral("AppId=\\{\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}")),
            QStringLiteral("AppId={{GUID}"));
    }
    QString Compiler() const { return Path(QStringLiteral("compiler")) + u'/'; }

    QTemporaryDir dir;
    test::TScriptedMessages messages{QMessageBox::Yes};
};

} // namespace varnook
