/*
 * Builds the search and replace dialogs in code: a title strip, a form of editable drop-downs with
 * histories, an Options box of check boxes and a Direction pair of radio buttons above OK and
 * Cancel. The getters and setters only read and write those widgets, and each history goes in and
 * out as one newline-joined string. On OK, MoveTextsToHistories runs before the dialog closes; the
 * replace dialog extends it to its second field. So a caller that reads the histories after exec
 * sees the new texts at the top.
 */
#include "editor/TextSearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// History writes out at most this many items, though the drop-downs themselves may hold more.
constexpr int kHistorySize = 10;

// Makes a check box owned by parent, gives it an object name and lays it out.
QCheckBox *AddCheck(QWidget *parent, QLayout *layout, const QString &caption, const char *name)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

} // namespace

TTextSearchDialog::TTextSearchDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TextSearchDialog"));
    setWindowTitle(QStringLiteral("Search Text"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);

    auto *strip = new QWidget(this);
    // The strip paints the Base colour behind the title, which sets it off from the rest of the
    // dialog.
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(QPalette::Base);
    auto *stripLayout = new QVBoxLayout(strip);
    FTitle = new QLabel(QStringLiteral("Find Text"), strip);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    FSubtitle = new QLabel(QStringLiteral("Enter the search details below..."), strip);
    FSubtitle->setTextFormat(Qt::PlainText);
    stripLayout->addWidget(FTitle);
    stripLayout->addWidget(FSubtitle);
    layout->addWidget(strip);

    FFields = new QWidget(this);
    // The form layout takes FFields as its parent. AddTextField reaches it through
    // FFields->layout(), so it must exist before the first field is added.
    new QFormLayout(FFields);
    layout->addWidget(FFields);
    cbSearchText = AddTextField(QStringLiteral("&Search for:"), "cbSearchText");

    auto *row = new QHBoxLayout;
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    cbSearchCaseSensitive =
        AddCheck(options, optionsLayout, QStringLiteral("C&ase sensitivity"), "cbSearchCaseSensitive");
    cbSearchWholeWords =
        AddCheck(options, optionsLayout, QStringLiteral("&Whole words only"), "cbSearchWholeWords");
    cbSearchFromCursor =
        AddCheck(options, optionsLayout, QStringLiteral("Search from &caret"), "cbSearchFromCursor");
    cbSearchSelectedOnly =
        AddCheck(options, optionsLayout, QStringLiteral("&Selected text only"), "cbSearchSelectedOnly");
    cbRegularExpression =
        AddCheck(options, optionsLayout, QStringLiteral("&Regular expression"), "cbRegularExpression");
    row->addWidget(options);

    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setObjectName(QStringLiteral("rgSearchDirection"));
    auto *directionLayout = new QVBoxLayout(direction);
    FForward = new QRadioButton(QStringLiteral("&Forward"), direction);
    FBackward = new QRadioButton(QStringLiteral("&Backward"), direction);
    // Forward is the default. The two buttons share a parent, so checking one unchecks the other.
    FForward->setChecked(true);
    directionLayout->addWidget(FForward);
    directionLayout->addWidget(FBackward);
    directionLayout->addStretch(1);
    row->addWidget(direction);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK is the default button, so Enter in a field accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // accept is virtual, so this connection reaches the override below, which fills the histories.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Focus starts in the search text so that typing goes straight there.
    cbSearchText->setFocus();
}

QComboBox *TTextSearchDialog::AddTextField(const QString &ALabel, const char *AName)
{
    auto *combo = new QComboBox(FFields);
    combo->setObjectName(QString::fromLatin1(AName));
    combo->setEditable(true);
    // NoInsert: Enter does not add the typed text as an item, so PushToHistory alone manages the
    // items, once, on OK.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(280);
    auto *label = new QLabel(ALabel, FFields);
    label->setBuddy(combo);
    // The cast holds because the constructor gave FFields a QFormLayout.
    static_cast<QFormLayout *>(FFields->layout())->addRow(label, combo);
    return combo;
}

QString TTextSearchDialog::SearchText() const
{
    return cbSearchText->currentText();
}

void TTextSearchDialog::SetSearchText(const QString &value)
{
    cbSearchText->setEditText(value);
}

QString TTextSearchDialog::History(const QComboBox *ACombo)
{
    QStringList items;
    // Takes only the first kHistorySize items, so twelve items give ten lines.
    for (int i = 0; i < qMin(kHistorySize, ACombo->count()); ++i)
        items << ACombo->itemText(i);
    return items.join(u'\n');
}

void TTextSearchDialog::SetHistory(QComboBox *ACombo, const QString &AValue)
{
    // clear() would also empty the edit text, so it is saved and put back. An empty value adds no
    // items, where split would give one empty item.
    const QString text = ACombo->currentText();
    ACombo->clear();
    if (!AValue.isEmpty())
        ACombo->addItems(AValue.split(u'\n'));
    ACombo->setEditText(text);
}

void TTextSearchDialog::PushToHistory(QComboBox *ACombo, const QString &AText)
{
    if (AText.isEmpty())
        return;
    const int at = ACombo->findText(AText, Qt::MatchFixedString); // ignores case
    // Removing the duplicate first keeps each text once: with items Foo and bar, pushing foo gives
    // foo and bar.
    if (at >= 0)
        ACombo->removeItem(at);
    ACombo->insertItem(0, AText);
    // Removing and inserting items can change the edit text, so the pushed text is put back.
    ACombo->setEditText(AText);
}

QString TTextSearchDialog::SearchTextHistory() const
{
    return History(cbSearchText);
}

void TTextSearchDialog::SetSearchTextHistory(const QString &value)
{
    SetHistory(cbSearchText, value);
}

bool TTextSearchDialog::SearchBackwards() const
{
    return FBackward->isChecked();
}

void TTextSearchDialog::SetSearchBackwards(bool value)
{
    (value ? FBackward : FForward)->setChecked(true);
}

bool TTextSearchDialog::SearchCaseSensitive() const
{
    return cbSearchCaseSensitive->isChecked();
}

void TTextSearchDialog::SetSearchCaseSensitive(bool value)
{
    cbSearchCaseSensitive->setChecked(value);
}

bool TTextSearchDialog::SearchWholeWords() const
{
    return cbSearchWholeWords->isChecked();
}

void TTextSearchDialog::SetSearchWholeWords(bool value)
{
    cbSearchWholeWords->setChecked(value);
}

bool TTextSearchDialog::SearchFromCursor() const
{
    return cbSearchFromCursor->isChecked();
}

void TTextSearchDialog::SetSearchFromCursor(bool value)
{
    cbSearchFromCursor->setChecked(value);
}

bool TTextSearchDialog::SearchInSelectionOnly() const
{
    return cbSearchSelectedOnly->isChecked();
}

void TTextSearchDialog::SetSearchInSelectionOnly(bool value)
{
    cbSearchSelectedOnly->setChecked(value);
}

bool TTextSearchDialog::SearchRegularExpression() const
{
    return cbRegularExpression->isChecked();
}

void TTextSearchDialog::SetSearchRegularExpression(bool value)
{
    cbRegularExpression->setChecked(value);
}

void TTextSearchDialog::MoveTextsToHistories()
{
    PushToHistory(cbSearchText, cbSearchText->currentText());
}

void TTextSearchDialog::accept()
{
    // The histories are updated before QDialog::accept, so anything that reacts to acceptance
    // already sees them.
    MoveTextsToHistories();
    QDialog::accept();
}

TTextReplaceDialog::TTextReplaceDialog(QWidget *parent) : TTextSearchDialog(parent)
{
    setObjectName(QStringLiteral("TextReplaceDialog"));
    setWindowTitle(QStringLiteral("Replace text"));
    FTitle->setText(QStringLiteral("Search & Replace"));
    FSubtitle->setText(QStringLiteral("Enter the search & replace details below..."));
    // Added to the same form, as a second row under the search text.
    cbReplaceText = AddTextField(QStringLiteral("&Replace with:"), "cbReplaceText");
    // Made after the buttons, the field would come last in the Tab order: a user who types the
    // search text, Tab, the replacement and Enter would replace with nothing.
    setTabOrder(cbSearchText, cbReplaceText);
}

QString TTextReplaceDialog::ReplaceText() const
{
    return cbReplaceText->currentText();
}

void TTextReplaceDialog::SetReplaceText(const QString &value)
{
    cbReplaceText->setEditText(value);
}

QString TTextReplaceDialog::ReplaceTextHistory() const
{
    return History(cbReplaceText);
}

void TTextReplaceDialog::SetReplaceTextHistory(const QString &value)
{
    SetHistory(cbReplaceText, value);
}

void TTextReplaceDialog::MoveTextsToHistories()
{
    // The base pushes the search text first, and then the replace text is pushed.
    TTextSearchDialog::MoveTextsToHistories();
    PushToHistory(cbReplaceText, cbReplaceText->currentText());
}

} // namespace varnook
