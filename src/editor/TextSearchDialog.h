#pragma once
// The "Search Text" and "Replace text" dialogs. They only collect the search details; the
// search itself belongs to TTextSearch.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace varnook {

class TTextSearchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TTextSearchDialog(QWidget *parent = nullptr);

    QString SearchText() const;
    void SetSearchText(const QString &value);
    // The first ten items of the drop-down, one a line; writing replaces the items.
    QString SearchTextHistory() const;
    void SetSearchTextHistory(const QString &value);
    bool SearchBackwards() const;
    void SetSearchBackwards(bool value);
    bool SearchCaseSensitive() const;
    void SetSearchCaseSensitive(bool value);
    bool SearchWholeWords() const;
    void SetSearchWholeWords(bool value);
    bool SearchFromCursor() const;
    void SetSearchFromCursor(bool value);
    bool SearchInSelectionOnly() const;
    void SetSearchInSelectionOnly(bool value);
    bool SearchRegularExpression() const;
    void SetSearchRegularExpression(bool value);

    // What OK does before the dialog closes: the texts go to the top of their histories.
    virtual void MoveTextsToHistories();
    void accept() override;

protected:
    // Puts a non-empty text at the top of a drop-down's items, moving it when it is there
    // already (ignoring case).
    static void PushToHistory(QComboBox *ACombo, const QString &AText);
    static QString History(const QComboBox *ACombo);
    static void SetHistory(QComboBox *ACombo, const QString &AValue);
    // Adds a labelled drop-down to the fields under the title strip.
    QComboBox *AddTextField(const QString &ALabel, const char *AName);

    QLabel *FTitle = nullptr;
    QLabel *FSubtitle = nullptr;
    QComboBox *cbSearchText = nullptr;

private:
    QWidget *FFields = nullptr;
    QCheckBox *cbSearchCaseSensitive = nullptr;
    QCheckBox *cbSearchWholeWords = nullptr;
    QCheckBox *cbSearchFromCursor = nullptr;
    QCheckBox *cbSearchSelectedOnly = nullptr;
    QCheckBox *cbRegularExpression = nullptr;
    QRadioButton *FForward = nullptr;
    QRadioButton *FBackward = nullptr;
};

class TTextReplaceDialog : public TTextSearchDialog
{
    Q_OBJECT
public:
    explicit TTextReplaceDialog(QWidget *parent = nullptr);

    QString ReplaceText() const;
    void SetReplaceText(const QString &value);
    QString ReplaceTextHistory() const;
    void SetReplaceTextHistory(const QString &value);

    void MoveTextsToHistories() override;

private:
    QComboBox *cbReplaceText = nullptr;
};

} // namespace varnook
