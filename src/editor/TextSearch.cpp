/*
 * Runs Find, Find Next and Replace over a QScintilla pane by sending Scintilla messages:
 * PrepareSearch sets the flags, ScopeOf picks the range, and SearchTarget searches the target
 * range, which then holds the match. FindInPane selects one match, and ReplaceAllInPane counts,
 * may ask, and then replaces each match in turn. TTextSearch keeps the search state between runs,
 * copies it into and out of the dialogs, and turns it into TSearchOptions for each call. In a
 * search of selected text, the first selection is marked with a hidden indicator so that later
 * searches stay inside it after a match has become the selection.
 */
#include "editor/TextSearch.h"

#include "editor/BulkPaneEdit.h"
#include "editor/TextSearchDialog.h"

#include <QApplication>

#include <memory>

namespace varnook {

namespace {

using Sci = QsciScintillaBase;

// A wrapper so that each message fits on one line; it returns Scintilla's result unchanged.
long Send(QsciScintilla *pane, unsigned int message, unsigned long w = 0, long l = 0)
{
    return pane->SendScintilla(message, w, l);
}

// Byte positions in the pane from Start to End; KeptScope returns {-1, -1} when there is none.
struct TScope
{
    long Start = 0;
    long End = 0;
    bool Whole = false; // searched whole: the caret, at one of its edges, does not narrow it
};

// A search in selected text remembers the selection it began in, marked with an indicator that
// moves with the text, so that Find Next stays within it after the first match became the
// selection.
constexpr unsigned long ScopeIndicator = Sci::INDIC_CONTAINER + 23;

// Clears the scope mark over the whole text, so KeptScope finds nothing until KeepScope marks a
// new range.
void ForgetScope(QsciScintilla *pane)
{
    // The clear and fill messages act on the current indicator, so it is chosen first.
    Send(pane, Sci::SCI_SETINDICATORCURRENT, ScopeIndicator);
    Send(pane, Sci::SCI_INDICATORCLEARRANGE, 0, Send(pane, Sci::SCI_GETLENGTH));
}

void KeepScope(QsciScintilla *pane, long start, long end)
{
    // KeptScope reads only the first marked run, so the old marks go before the new range is
    // filled.
    ForgetScope(pane);
    // Hidden style: the mark is never drawn and only moves with the text as it is edited.
    Send(pane, Sci::SCI_INDICSETSTYLE, ScopeIndicator, Sci::INDIC_HIDDEN);
    Send(pane, Sci::SCI_SETINDICATORVALUE, 1);
    Send(pane, Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
}

// The remembered selection; Start < 0 when there is none.
TScope KeptScope(QsciScintilla *pane)
{
    const auto valueAt = [pane](long pos) {
        return Send(pane, Sci::SCI_INDICATORVALUEAT, ScopeIndicator, pos) != 0;
    };
    // The first marked position is 0 when position 0 is marked, else the end of the unmarked run
    // that begins at 0; marks on 10..20 give 10.
    const long start = valueAt(0) ? 0 : Send(pane, Sci::SCI_INDICATOREND, ScopeIndicator, 0);
    if (start >= Send(pane, Sci::SCI_GETLENGTH) || !valueAt(start))
        return {-1, -1};
    // The kept range runs to the end of that marked run.
    return {start, Send(pane, Sci::SCI_INDICATOREND, ScopeIndicator, start)};
}

// With only selected text searched: the remembered selection while the selection (a match found
// in it, or the caret) lies inside it, else the selection itself. Otherwise the whole text.
TScope ScopeOf(QsciScintilla *pane, const TSearchOptions &options)
{
    // Scintilla gives the selection's start and end in order, whichever way it was made.
    const long start = Send(pane, Sci::SCI_GETSELECTIONSTART);
    const long end = Send(pane, Sci::SCI_GETSELECTIONEND);
    if (options.SelectedOnly) {
        const TScope kept = KeptScope(pane);
        // A selection inside the kept range, such as the match the last search selected, continues
        // inside that range from the caret, because Whole stays false.
        if (kept.Start >= 0 && kept.Start <= start && end <= kept.End)
            return kept;
        // A new non-empty selection becomes the kept range and is searched whole the first time.
        if (start != end) {
            KeepScope(pane, start, end);
            return {start, end, true};
        }
    }
    // Reached when selected-only is off, or when there is no kept range around the selection and
    // the selection is empty.
    return {0, Send(pane, Sci::SCI_GETLENGTH)};
}

void PrepareSearch(QsciScintilla *pane, const TSearchOptions &options)
{
    int flags = 0;
    if (options.CaseSensitive)
        flags |= Sci::SCFIND_MATCHCASE;
    if (options.WholeWords)
        flags |= Sci::SCFIND_WHOLEWORD;
    if (options.RegularExpression)
        flags |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
    Send(pane, Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
}

// Searches the target range [from, to] (backwards when from > to); the match's start, or -1.
long SearchTarget(QsciScintilla *pane, const QByteArray &text, long from, long to)
{
    // On a match, Scintilla moves the target to it, which is how callers read the match's end
    // through SCI_GETTARGETEND.
    Send(pane, Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    return pane->SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(text.size()),
                               text.constData());
}

// Scintilla applies "whole words" to plain text only; a pattern gets word boundaries instead.
QByteArray SearchBytes(const TSearchOptions &options)
{
    if (options.RegularExpression && options.WholeWords)
        return (QStringLiteral("\\b(?:") + options.Text + QStringLiteral(")\\b")).toUtf8();
    return options.Text.toUtf8();
}

} // namespace

bool FindInPane(QsciScintilla *APane, const TSearchOptions &AOptions)
{
    // With no pane or no text, nothing is searched and the selection stays as it is.
    if (!APane || AOptions.Text.isEmpty())
        return false;
    const TScope scope = ScopeOf(APane, AOptions);
    // The caret is clamped into the scope: with scope 10..20 and the caret at 25, the search
    // starts at 20, so a forward search gets an empty range.
    const long caret = qBound(scope.Start, Send(APane, Sci::SCI_GETCURRENTPOS), scope.End);
    PrepareSearch(APane, AOptions);
    const QByteArray text = SearchBytes(AOptions);
    // A scope met for the first time (Whole), or a search that is not from the caret, runs from
    // the scope's far edge, and otherwise from the caret.
    const bool whole = AOptions.EntireScope || scope.Whole;
    // A backward search passes from > to, which Scintilla searches from the end toward the start.
    const long found = AOptions.Backwards ? SearchTarget(APane, text, whole ? scope.End : caret, scope.Start)
                                          : SearchTarget(APane, text, whole ? scope.Start : caret, scope.End);
    if (found < 0)
        return false;
    const long start = Send(APane, Sci::SCI_GETTARGETSTART);
    const long end = Send(APane, Sci::SCI_GETTARGETEND);
    // The caret goes to the end the search moves on from, so the next search finds the next match.
    if (AOptions.Backwards)
        Send(APane, Sci::SCI_SETSEL, static_cast<unsigned long>(end), start);
    else
        Send(APane, Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
    return true;
}

namespace {

// The scope a Replace works in: the whole scope, or the part of it from the caret on.
TScope ReplaceScope(QsciScintilla *APane, const TSearchOptions &AOptions)
{
    TScope scope = ScopeOf(APane, AOptions);
    // Unless the whole scope is wanted, the caret cuts the scope: forward keeps caret..End and
    // backward keeps Start..caret. For example, scope 0..100 with the caret at 40, searched
    // backward, gives 0..40, and its matches are still replaced from 0 on.
    if (!AOptions.EntireScope && !scope.Whole) {
        const long caret = qBound(scope.Start, Send(APane, Sci::SCI_GETCURRENTPOS), scope.End);
        (AOptions.Backwards ? scope.End : scope.Start) = caret;
    }
    return scope;
}

} // namespace

namespace {

// Counts the matches a replace would meet, using the flags PrepareSearch already set, without
// changing the text.
int CountInScope(QsciScintilla *APane, const QByteArray &text, const TScope &scope)
{
    const long length = Send(APane, Sci::SCI_GETLENGTH);
    int count = 0;
    long position = scope.Start;
    while (position <= scope.End && SearchTarget(APane, text, position, scope.End) >= 0) {
        ++count;
        const long start = Send(APane, Sci::SCI_GETTARGETSTART);
        position = Send(APane, Sci::SCI_GETTARGETEND);
        // An empty match ends where it starts. Stepping one character on keeps it from being
        // counted forever (SCI_POSITIONAFTER keeps multi-byte characters whole), and at the end of
        // the text there is nowhere to step.
        if (position == start) {
            if (position >= length)
                break;
            position = Send(APane, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
        }
    }
    return count;
}

} // namespace

int ReplaceAllInPane(QsciScintilla *APane, const TSearchOptions &AOptions,
                     const std::function<bool(int ACount)> &AConfirm)
{
    if (!APane || AOptions.Text.isEmpty())
        return 0;
    const TScope scope = ReplaceScope(APane, AOptions);
    PrepareSearch(APane, AOptions);
    const QByteArray text = SearchBytes(AOptions);
    // The count comes before any change, so a declined confirmation leaves the text untouched.
    if (AConfirm && !AConfirm(CountInScope(APane, text, scope)))
        return 0;
    const QByteArray replacement = AOptions.Replacement.toUtf8();
    // With a regular expression, the replacement may refer to groups, which SCI_REPLACETARGETRE
    // expands.
    const unsigned int replace =
        AOptions.RegularExpression ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET;
    int count = 0;
    long position = scope.Start;
    long end = scope.End;
    const auto replaceNext = [&] {
        if (position > end || SearchTarget(APane, text, position, end) < 0)
            return false;
        const long start = Send(APane, Sci::SCI_GETTARGETSTART);
        const long matched = Send(APane, Sci::SCI_GETTARGETEND) - start;
        // Returns the length of the text written, after any expansion.
        const long written = APane->SendScintilla(replace, static_cast<unsigned long>(replacement.size()),
                                                  replacement.constData());
        ++count;
        // The scope's end follows the edit: a 2-byte match replaced by 3 bytes moves the end up by
        // 1. The next search begins after the new text, so a replacement that contains the search
        // text is not matched again.
        end += written - matched;
        position = start + written;
        if (matched == 0) {
            // An empty match would be found again at the same place.
            if (position >= Send(APane, Sci::SCI_GETLENGTH))
                return false;
            position = Send(APane, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
        }
        return true;
    };
    {
        // The bulk-edit object lives only for the loop and is gone before the caret is set below.
        const TBulkPaneEdit step(APane);
        while (replaceNext()) {
        }
    }
    // The caret goes after the last replacement; with nothing replaced, the selection stays.
    if (count > 0)
        Send(APane, Sci::SCI_SETSEL, static_cast<unsigned long>(position), position);
    return count;
}

TTextSearch::TTextSearch(QObject *parent)
    : QObject(parent),
      FRunDialog([](TTextSearchDialog &dialog) { return dialog.exec() == QDialog::Accepted; }),
      FBeep([] { QApplication::beep(); })
{
}

void TTextSearch::SetBulkEdit(std::function<void()> before, std::function<void()> after)
{
    FBeforeBulk = std::move(before);
    FAfterBulk = std::move(after);
}

void TTextSearch::ShowSearchDialog(QsciScintilla *APane, bool AReplace, QWidget *ADialogParent)
{
    if (!APane)
        return;
    // The dialog lives only for this call; the state is copied into it first and copied back out
    // after OK.
    std::unique_ptr<TTextSearchDialog> dialog;
    if (AReplace)
        dialog = std::make_unique<TTextReplaceDialog>(ADialogParent);
    else
        dialog = std::make_unique<TTextSearchDialog>(ADialogParent);
    dialog->SetSearchBackwards(FState.Backwards);
    dialog->SetSearchCaseSensitive(FState.CaseSensitive);
    dialog->SetSearchFromCursor(FState.FromCaret);
    dialog->SetSearchInSelectionOnly(FState.SelectedOnly);
    dialog->SetSearchTextHistory(FState.SearchTextHistory);
    dialog->SetSearchText(FState.SearchText);
    // Only the replace dialog has replace fields, so a plain Find keeps the stored replace text
    // and history.
    auto *replaceDialog = qobject_cast<TTextReplaceDialog *>(dialog.get());
    if (replaceDialog) {
        replaceDialog->SetReplaceTextHistory(FState.ReplaceTextHistory);
        replaceDialog->SetReplaceText(FState.ReplaceText);
    }
    dialog->SetSearchWholeWords(FState.WholeWords);
    // Cancel leaves FState untouched and searches nothing.
    if (!FRunDialog(*dialog))
        return;

    FState.Backwards = dialog->SearchBackwards();
    FState.CaseSensitive = dialog->SearchCaseSensitive();
    FState.FromCaret = dialog->SearchFromCursor();
    FState.SelectedOnly = dialog->SearchInSelectionOnly();
    FState.WholeWords = dialog->SearchWholeWords();
    FState.RegularExpression = dialog->SearchRegularExpression();
    FState.SearchText = dialog->SearchText();
    FState.SearchTextHistory = dialog->SearchTextHistory();
    if (replaceDialog) {
        FState.ReplaceText = replaceDialog->ReplaceText();
        FState.ReplaceTextHistory = replaceDialog->ReplaceTextHistory();
    }
    // The first search after the dialog follows its From-caret box.
    FSearchFromCaret = FState.FromCaret;
    ForgetScope(APane); // a search from the dialog begins in the selection the user made now
    // An empty search text searches nothing, and FSearchFromCaret keeps the box's value.
    if (!FState.SearchText.isEmpty()) {
        DoSearchReplace(APane, AReplace, FState.Backwards);
        // After that first search, Find Next goes on from the caret whatever the box said.
        FSearchFromCaret = true;
    }
}

bool TTextSearch::DoSearchReplace(QsciScintilla *APane, bool AReplace, bool ABackwards)
{
    if (!APane || FState.SearchText.isEmpty())
        return false;
    TSearchOptions options;
    options.Text = FState.SearchText;
    options.Replacement = FState.ReplaceText;
    options.CaseSensitive = FState.CaseSensitive;
    options.WholeWords = FState.WholeWords;
    options.RegularExpression = FState.RegularExpression;
    options.Backwards = ABackwards;
    // Without From caret, the first search after the dialog covers its whole scope.
    options.EntireScope = !FSearchFromCaret;
    options.SelectedOnly = FState.SelectedOnly;
    bool found = false;
    if (AReplace) {
        bool began = false;
        bool declined = false;
        // began pairs the hooks, so FAfterBulk runs only when FBeforeBulk ran.
        const auto begin = [&] {
            if (FBeforeBulk)
                FBeforeBulk();
            began = true;
        };
        // The question comes before the bulk edit begins, so nothing waits on the answer half done.
        std::function<bool(int)> confirm;
        // Only an empty replacement asks first; any other replacement begins the bulk edit at once
        // and passes no confirm.
        if (options.Replacement.isEmpty())
            confirm = [&](int count) {
                declined = !ReplaceConfirmed(APane, options, count);
                if (!declined)
                    begin();
                return !declined;
            };
        else
            begin();
        const int count = ReplaceAllInPane(APane, options, confirm);
        if (began && FAfterBulk)
            FAfterBulk();
        // A declined replace returns without NotFound: no beep, and the selection stays.
        if (declined)
            return false;
        found = count > 0;
        if (found)
            Q_EMIT StatusMessage(count == 1 ? QStringLiteral("1 occurrence replaced")
                                            : QStringLiteral("%1 occurrences replaced").arg(count));
    } else {
        found = FindInPane(APane, options);
    }
    // When nothing is found or nothing is replaced, NotFound beeps and collapses the selection.
    if (!found)
        NotFound(APane, ABackwards);
    return found;
}

bool TTextSearch::ReplaceConfirmed(QsciScintilla *APane, const TSearchOptions &AOptions, int ACount)
{
    // An empty replacement deletes what it finds, most often because the text to write went
    // unwritten; one match is one undo away, many are worth a question.
    if (ACount < 2)
        return true;
    const QString question =
        QStringLiteral("The replacement text is empty: %1 occurrences of \"%2\" will be deleted.\n\n"
                       "Delete them?")
            .arg(ACount)
            .arg(AOptions.Text);
    const QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    // FAsk, when set, answers instead of a message box. The box's default is No, so Enter alone
    // deletes nothing, and only Yes goes ahead.
    const QMessageBox::StandardButton answer =
        FAsk ? FAsk(QMessageBox::Question, question, buttons)
             : QMessageBox::question(APane, QStringLiteral("Replace"), question, buttons, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void TTextSearch::NotFound(QsciScintilla *APane, bool ABackwards)
{
    if (FBeep)
        FBeep();
    const long start = Send(APane, Sci::SCI_GETSELECTIONSTART);
    const long end = Send(APane, Sci::SCI_GETSELECTIONEND);
    // The selection collapses to the edge a further search in that direction starts from; a
    // selection of 5..9 searched forward leaves the caret at 9.
    const long at = ABackwards ? start : end;
    Send(APane, Sci::SCI_SETSEL, static_cast<unsigned long>(at), at);
}

} // namespace varnook
