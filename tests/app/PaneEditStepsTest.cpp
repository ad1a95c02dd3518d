// The comment key and edits of many lines at once in each kind of pane of the window: the text
// after the step and after its undo and redo, and that the document and the modified marks follow.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "editor/IncludeTabs.h"
#include "editor/TextSearch.h"
#include "editor/TextSearchDialog.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QTabBar>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Each kind is reached through TPanesFixture::Show, and KindName labels it in failure messages.
enum class TPaneKind
{
    Script,
    Include,
    Pascal
};

const char *KindName(TPaneKind kind)
{
    return kind == TPaneKind::Script ? "script" : kind == TPaneKind::Include ? "include" : "Pascal";
}

const QByteArray kScript = "[Setup]\r\nAppName=Demo\r\n#include \"Defs.iss\"\r\n\r\n[Code]\r\n"
                           "procedure A;\r\nbegin\r\nend;\r\n";
const QByteArray kInclude = "#define Demo \"Demo\"\r\n[Files]\r\nSource: a.txt; DestDir: {app}\r\n";

struct TPanesFixture : TWindowFixture
{
    // The script defaults to kScript; the test of many lines passes its own text.
    explicit TPanesFixture(const QByteArray &script = kScript)
    {
        WriteTestFile(Path(QStringLiteral("Main.iss")), script);
        WriteTestFile(Path(QStringLiteral("Defs.iss")), kInclude);
        Window->OpenScript(Path(QStringLiteral("Main.iss")));
        Window->show();
        QApplication::setActiveWindow(Window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // Shows the pane of that kind with the focus in it.
    QsciScintilla *Show(TPaneKind kind)
    {
        QsciScintilla *pane = nullptr;
        if (kind == TPaneKind::Pascal) {
            Window->ShowPage(TPage::Code);
            pane = Pane(*Window, "SynEditPascal");
        } else {
            Window->ShowPage(TPage::Script);
            if (kind == TPaneKind::Include) {
                // Items(0) is the first include tab, the one opened here.
                EXPECT_TRUE(Window->IncludeTabs()->OpenIncludeFile(QStringLiteral("\"Defs.iss\"")));
                pane = Window->IncludeTabs()->Includes().Items(0)->SynEdit();
            } else {
                pane = Pane(*Window, "SynEditInno");
            }
        }
        // Flushing before and after setting the focus lets the page switch and the focus change
        // finish; ActiveSynEdit must then name this pane, or window actions would act on another
        // pane.
        Flush();
        pane->setFocus();
        Flush();
        EXPECT_EQ(Window->ActiveSynEdit(), pane) << KindName(kind);
        return pane;
    }

    // What the pane's change means outside it: the script's lines, the include's or the
    // script's modified mark.
    bool MarkedChanged(TPaneKind kind) const
    {
        // Edits in the Pascal pane belong to the script document, so only the include tab has a
        // mark of its own.
        if (kind == TPaneKind::Include)
            return Window->IncludeTabs()->Includes().Items(0)->Changed();
        return Window->Script()->Changed();
    }

    void Trigger(const char *action)
    {
        Act(*Window, action)->trigger();
        Flush();
    }
};

int CaretLine(QsciScintilla *pane)
{
    int line = 0, index = 0;
    pane->getCursorPosition(&line, &index);
    return line;
}

QString Line(QsciScintilla *pane, int line)
{
    // text(line) keeps the line break, which the comparisons leave out.
    return pane->text(line).remove(u'\r').remove(u'\n');
}

TEST(PaneEditSteps, CtrlSlashOfEitherKeyboardTogglesTheCommentInEveryPane)
{
    // The marker depends on where the line is: ";" in [Setup], "//" in [Code], in the Pascal pane
    // and before a preprocessor line.
    const struct
    {
        TPaneKind Kind;
        int Line;
        const char *Commented;
    } panes[] = {
        {TPaneKind::Script, 1, ";AppName=Demo"},
        {TPaneKind::Script, 5, "//procedure A;"},
        {TPaneKind::Include, 0, "//#define Demo \"Demo\""},
        {TPaneKind::Pascal, 0, "//procedure A;"},
    };
    for (const auto &p : panes) {
        // KeypadModifier is the slash of the numeric keypad, which must act like the main
        // keyboard's.
        for (const Qt::KeyboardModifiers keyboard : {Qt::NoModifier, Qt::KeypadModifier}) {
            const std::string what = std::string(KindName(p.Kind)) +
                                     (keyboard == Qt::KeypadModifier ? ", keypad" : ", main keyboard");
            // A fresh window for each round lets every toggle start from the file's text.
            TPanesFixture f;
            QsciScintilla *pane = f.Show(p.Kind);
            pane->setCursorPosition(p.Line, 0);
            const QString before = Line(pane, p.Line);
            // Clearing the mark first makes MarkedChanged show only the effect of this toggle.
            f.Window->Script()->SetChanged(false);

            QTest::keyClick(pane, Qt::Key_Slash, Qt::ControlModifier | keyboard);
            Flush();
            EXPECT_EQ(Line(pane, p.Line), QString::fromUtf8(p.Commented)) << what;
            EXPECT_EQ(CaretLine(pane), p.Line + 1) << what << ": the caret moves a line down";
            EXPECT_TRUE(f.MarkedChanged(p.Kind)) << what;
            if (p.Kind == TPaneKind::Script) {
                EXPECT_EQ(f.Window->Script()->Script()[p.Line], QString::fromUtf8(p.Commented)) << what;
            }

            // The same key again, on the same line, takes the marker away.
            pane->setCursorPosition(p.Line, 0);
            QTest::keyClick(pane, Qt::Key_Slash, Qt::ControlModifier | keyboard);
            Flush();
            EXPECT_EQ(Line(pane, p.Line), before) << what;
        }
    }
}

// A [Files] section of many entries, each split in two by a regular-expression Replace All.
QByteArray ManyEntries(int count)
{
    QByteArray text = "[Setup]\r\nAppName=Demo\r\n\r\n[Files]\r\n";
    for (int i = 0; i < count; ++i)
        text += "Source: f" + QByteArray::number(i) + ".txt; DestDir: {app}\r\n";
    return text + "\r\n[Code]\r\nprocedure A;\r\nbegin\r\nend;\r\n";
}

void AnswerRegexReplace(TfrmMain &w, const QString &find, const QString &replacement)
{
    // The callback fills the dialog's fields and returns true; the regular-expression flag makes
    // "\r\n" in the replacement a line break.
    w.TextSearch()->SetRunDialog([find, replacement](TTextSearchDialog &dialog) {
        dialog.SetSearchText(find);
        // The cast holds only while the dialog being run is the Replace one.
        static_cast<TTextReplaceDialog &>(dialog).SetReplaceText(replacement);
        dialog.SetSearchRegularExpression(true);
        dialog.SetSearchCaseSensitive(true);
        dialog.MoveTextsToHistories();
        return true;
    });
}

TEST(PaneEditSteps, StepsOfManyChangesAndTheirUndoKeepTheTextExact)
{
    // With 200 entries, a single undo has to take back all 200 replacements together.
    constexpr int Entries = 200;
    for (const TPaneKind kind : {TPaneKind::Script, TPaneKind::Include, TPaneKind::Pascal}) {
        const std::string what = KindName(kind);
        TPanesFixture f(ManyEntries(Entries));
        QsciScintilla *pane = f.Show(kind);
        // The include and Pascal panes are given the same text, so every kind of pane is tested on
        // the same lines.
        if (kind != TPaneKind::Script) // the same entries in every pane
            pane->setText(QString::fromUtf8(ManyEntries(Entries)));
        Flush();
        // setText marks the panes as changed, so the marks are cleared to let the checks see only
        // the steps below.
        if (kind == TPaneKind::Include)
            f.Window->IncludeTabs()->Includes().Items(0)->SetChanged(false);
        f.Window->Script()->SetChanged(false);
        const QString original = pane->text();
        const int linesBefore = pane->lines();
        // The script's own text, as the document gives it, must equal the script pane's.
        const auto inStep = [&] {
            return kind != TPaneKind::Script || f.Window->Script()->Script().Text() == pane->text();
        };

        AnswerRegexReplace(*f.Window, QStringLiteral("; DestDir"), QStringLiteral(";\\r\\nDestDir"));
        f.Trigger("actScriptReplace");
        QString split = original;
        // Each entry is split in two, for example "Source: f0.txt;" and "DestDir: {app}", which
        // gives 200 lines more.
        split.replace(QStringLiteral("; DestDir"), QStringLiteral(";\r\nDestDir"));
        EXPECT_EQ(pane->text(), split) << what;
        EXPECT_EQ(pane->lines(), linesBefore + Entries) << what;
        EXPECT_TRUE(inStep()) << what;
        EXPECT_TRUE(f.MarkedChanged(kind)) << what;

        // A single Undo restores the whole text, so Replace All was one step.
        f.Trigger("actScriptUndo");
        EXPECT_EQ(pane->text(), original) << what;
        EXPECT_TRUE(inStep()) << what;
        f.Trigger("actScriptRedo");
        EXPECT_EQ(pane->text(), split) << what;
        EXPECT_TRUE(inStep()) << what;
        // This Undo returns to the original text before the next step.
        f.Trigger("actScriptUndo");

        // Select All and the comment toggle: every non-blank line, as one step.
        f.Trigger("actSelectAll");
        f.Trigger("actCommentUnComment");
        // The final "\r\n" leaves an empty last element in both lists, so their sizes match.
        const QStringList lines = pane->text().split(QStringLiteral("\r\n"));
        const QStringList before = original.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), before.size()) << what;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The marker differs by section, so only the line's growth and its unchanged end are
            // checked.
            if (before[i].isEmpty())
                EXPECT_EQ(lines[i], QString()) << what << " line " << i;
            else
                EXPECT_TRUE(lines[i].endsWith(before[i]) && lines[i].size() > before[i].size())
                    << what << " line " << i << ": " << lines[i].toStdString();
        }
        EXPECT_TRUE(inStep()) << what;
        f.Trigger("actScriptUndo");
        EXPECT_EQ(pane->text(), original) << what;
        EXPECT_TRUE(inStep()) << what;

        if (kind == TPaneKind::Pascal) {
            // Block indent puts four spaces (the tab width) before every line, un-indent takes them.
            f.Window->Preferences()->SetTabIndent(4);
            f.Trigger("actSelectAll");
            f.Trigger("actBlockIndent");
            QString indented = original;
            // Replacing every "\r\n" indents each line after the first, including the empty string
            // after the last line break; the first line gets its spaces from the prefix below.
            indented.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n    "));
            EXPECT_EQ(pane->text(), QStringLiteral("    ") + indented) << "the last, empty line too";
            f.Trigger("actBlockUnindent");
            EXPECT_EQ(pane->text(), original);
        }
    }
}

} // namespace
