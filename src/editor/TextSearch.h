#pragma once
// Find, Replace and Find Next over an editor pane, with one search state for the whole run that
// every pane shares. The matching is Scintilla's own (plain text, or its regular expressions).

#include "editor/Qsci.h"

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>

namespace varnook {

class TTextSearchDialog;

struct TSearchState
{
    bool Backwards = false;
    bool CaseSensitive = false;
    bool FromCaret = false;
    bool SelectedOnly = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    QString SearchText;
    QString SearchTextHistory;
    QString ReplaceText;
    QString ReplaceTextHistory;
};

// What one search or replace does, in Scintilla's terms.
struct TSearchOptions
{
    QString Text;
    QString Replacement;
    bool CaseSensitive = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    bool Backwards = false;
    bool EntireScope = false; // from the start (or end) of the scope rather than from the caret
    // The selection is the scope, searched whole the first time; later searches go on from the
    // caret within that first selection while the selection stays inside it.
    bool SelectedOnly = false;
};

// Selects the next match in the pane; false when there is none (the selection is left alone).
bool FindInPane(QsciScintilla *APane, const TSearchOptions &AOptions);
// Replaces every match in the scope as one undo step; returns how many it replaced. AConfirm, when
// given, is told how many matches there are before anything changes, and may decline: then
// nothing changes and the result is 0.
int ReplaceAllInPane(QsciScintilla *APane, const TSearchOptions &AOptions,
                     const std::function<bool(int ACount)> &AConfirm = {});

class TTextSearch : public QObject
{
    Q_OBJECT
public:
    // Shows the dialog modally; true when it was confirmed. Tests fill and confirm it themselves.
    using TRunDialog = std::function<bool(TTextSearchDialog &)>;
    // Asks the user a question; the window's message service answers it.
    using TAsk = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &,
                                                           QMessageBox::StandardButtons)>;

    explicit TTextSearch(QObject *parent = nullptr);

    TSearchState &State() { return FState; }
    bool SearchFromCaret() const { return FSearchFromCaret; }
    void SetRunDialog(TRunDialog run) { FRunDialog = std::move(run); }
    void SetBeep(std::function<void()> beep) { FBeep = std::move(beep); }
    void SetAsk(TAsk ask) { FAsk = std::move(ask); }
    // Called around a Replace, which may change many lines at once.
    void SetBulkEdit(std::function<void()> before, std::function<void()> after);

    void ShowSearchDialog(QsciScintilla *APane, bool AReplace, QWidget *ADialogParent = nullptr);
    // Returns whether anything was found.
    bool DoSearchReplace(QsciScintilla *APane, bool AReplace, bool ABackwards);
    void FindNext(QsciScintilla *APane) { DoSearchReplace(APane, false, false); }

Q_SIGNALS:
    // A line for the status bar, such as how many matches a Replace replaced.
    void StatusMessage(const QString &AText);

private:
    void NotFound(QsciScintilla *APane, bool ABackwards);
    // Whether a Replace of ACount matches goes ahead: deleting many at once asks first.
    bool ReplaceConfirmed(QsciScintilla *APane, const TSearchOptions &AOptions, int ACount);

    TSearchState FState;
    bool FSearchFromCaret = false;
    TRunDialog FRunDialog;
    std::function<void()> FBeep;
    TAsk FAsk;
    std::function<void()> FBeforeBulk;
    std::function<void()> FAfterBulk;
};

} // namespace varnook
