#pragma once
// The navigator lists beside the editor panes: the section headers and routines of the pane in
// use on the script page, the routines of the Pascal pane on its page. A timer rebuilds them when
// the text changed, so typing never re-reads the text; clicking an entry moves the caret to it.
// In the Pascal pane, Ctrl turns routine names into links to their heads.

#include "editor/Qsci.h"

#include <QListView>
#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;

namespace varnook {

class TNavigatorModel;

struct TNavigatorHost
{
    // The pane editing commands act on; null on a list page.
    std::function<QsciScintilla *()> ActivePane;
    QsciScintilla *PascalPane = nullptr;
    // The window's rebuild flags: set when the text changed, cleared by a rebuild.
    bool *RebuildSections = nullptr;
    bool *RebuildFunctions = nullptr;
};

class TNavigators : public QObject
{
    Q_OBJECT
public:
    TNavigators(TNavigatorHost AHost, QObject *parent = nullptr);
    ~TNavigators() override;

    // The lists, parentless until the window places them (it then owns them).
    QListView *Sections() const { return listInnoSections; }
    QListView *CodeFunctions() const { return listInnoCodeFunctions; }
    QListView *PascalFunctions() const { return JvImageListBox1; }
    TNavigatorModel *SectionModel() const { return FSectionModel; }
    TNavigatorModel *CodeFunctionModel() const { return FCodeFunctionModel; }
    TNavigatorModel *PascalFunctionModel() const { return FPascalFunctionModel; }
    QTimer *Timer() const { return Timer1; }
    const QString &CodeLink() const { return FCodeLink; }

    void Timer1Timer();
    void RebuildSectionList();
    void RebuildFunctionList(QsciScintilla *APane, QListView *AList);
    // Empties the three lists; the next tick fills them again.
    void Clear();

    void listInnoSectionsClick();
    void listInnoCodeFunctionsClick();
    void JvImageListBox1Click();

    // The code link, as the Pascal pane's mouse handling runs it.
    void PascalMouseMove(const QPoint &APos, Qt::KeyboardModifiers AModifiers);
    void PascalMouseUp(Qt::MouseButton AButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void ShowLine(QsciScintilla *APane, int ALine, bool AColumnOne);
    void SetCodeLink(const QString &ALink);

    TNavigatorHost FHost;
    // The window frees the lists it placed, possibly before this object.
    QPointer<QListView> listInnoSections;
    QPointer<QListView> listInnoCodeFunctions;
    QPointer<QListView> JvImageListBox1;
    TNavigatorModel *FSectionModel = nullptr;
    TNavigatorModel *FCodeFunctionModel = nullptr;
    TNavigatorModel *FPascalFunctionModel = nullptr;
    QTimer *Timer1 = nullptr;
    QString FCodeLink;
    QPointer<QWidget> FPascalViewport;
};

} // namespace varnook
