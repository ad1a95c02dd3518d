/*
 * Builds one highlighting page around a lexer and the attributes it styles. Fill loads the sample
 * text and the element names. Selecting an element pushes its colour and styles into the controls
 * under the m_showing guard, so that showing them writes nothing back. Edits the user makes in the
 * colour list or check boxes go straight into the selected attribute, and RefreshStyles restyles
 * the sample. Attributes are changed in place; the page keeps no copy of them.
 */
#include "prefs/dialog/HighlightPage.h"

#include "editor/EditorColors.h"
#include "editor/EditorPane.h"
#include "editor/TokenizerLexer.h"
#include "prefs/dialog/ColorList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace varnook {

THighlightPage::THighlightPage(TTokenizerLexer *lexer, QList<THighlightAttribute *> elements,
                               const THighlightPageNames &names, QWidget *parent)
    : QWidget(parent), m_lexer(lexer), m_attributes(std::move(elements)), m_elements(new QListWidget),
      m_color(new TColorList(true)), m_bold(new QCheckBox(QStringLiteral("Bold"))),
      m_italic(new QCheckBox(QStringLiteral("Italic"))),
      m_underline(new QCheckBox(QStringLiteral("Underline"))), m_sample(new TEditorPane)
{
    m_elements->setObjectName(QString::fromLatin1(names.Elements));
    m_color->setObjectName(QString::fromLatin1(names.FontColor));
    m_bold->setObjectName(QString::fromLatin1(names.Bold));
    m_italic->setObjectName(QString::fromLatin1(names.Italic));
    m_underline->setObjectName(QString::fromLatin1(names.Underline));
    m_sample->setObjectName(QString::fromLatin1(names.Sample));
    // The lexer becomes a child of the sample editor, so it is deleted along with the page's
    // widgets.
    m_lexer->setParent(m_sample);
    m_sample->setLexer(m_lexer);
    m_sample->setReadOnly(true);

    auto *elementGroup = new QGroupBox(QStringLiteral("Element"));
    auto *elementLayout = new QVBoxLayout(elementGroup);
    elementLayout->addWidget(m_elements);
    m_elements->setFixedHeight(150);

    auto *look = new QGridLayout;
    auto *colorLabel = new QLabel(QStringLiteral("Font Color:"));
    colorLabel->setBuddy(m_color);
    look->addWidget(colorLabel, 0, 0);
    look->addWidget(m_color, 1, 0);
    look->addWidget(new QLabel(QStringLiteral("Font Style:")), 2, 0);
    auto *styles = new QVBoxLayout;
    styles->setContentsMargins(8, 0, 0, 0);
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    look->addLayout(styles, 3, 0);
    look->setRowStretch(4, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(elementGroup, 1);
    top->addLayout(look, 1);

    auto *sampleGroup = new QGroupBox(QStringLiteral("Sample"));
    auto *sampleLayout = new QVBoxLayout(sampleGroup);
    sampleLayout->addWidget(m_sample);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sampleGroup, 1);

    connect(m_elements, &QListWidget::currentRowChanged, this, &THighlightPage::ShowElement);
    connect(m_color, &TColorList::ColorChanged, this, &THighlightPage::ColorChosen);
    // Each check box sets or clears one style bit of the selected attribute.
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) { StyleToggled(fsBold, on); });
    connect(m_italic, &QCheckBox::toggled, this, [this](bool on) { StyleToggled(fsItalic, on); });
    connect(m_underline, &QCheckBox::toggled, this, [this](bool on) { StyleToggled(fsUnderline, on); });
}

void THighlightPage::Fill(const QString &sampleText, const TInnoPreferences &prefs, bool pascal)
{
    ApplyEditorOptions(m_sample, prefs, pascal);
    // A short sample needs no room for the line numbers of a long script.
    m_sample->setMarginWidth(0, QStringLiteral("0999"));
    // Read-only mode in Scintilla also blocks text set by code, so it is lifted only around
    // setText.
    m_sample->setReadOnly(false);
    m_sample->setText(sampleText);
    m_sample->setReadOnly(true);

    // Rows are added in attribute order, so row i always stands for m_attributes[i].
    m_elements->clear();
    for (const THighlightAttribute *a : std::as_const(m_attributes))
        m_elements->addItem(a->DisplayName());
    // With no attributes, row 0 does not exist; the controls then show clNone and unchecked boxes.
    SelectElement(0);
}

void THighlightPage::SetEditorColors(TColor background, TColor active)
{
    // A background with no RGB form falls back to white. An active colour with no RGB form falls
    // back to that paper, so no active line stands out.
    const QColor paper = ToQColor(background, Qt::white);
    m_lexer->setDefaultPaper(paper);
    // RefreshStyles carries the new paper into every style the lexer draws.
    m_lexer->RefreshStyles();
    m_sample->setCaretLineBackgroundColor(ToQColor(active, paper));
}

void THighlightPage::SelectElement(int index)
{
    m_elements->setCurrentRow(index);
    // ShowElement is called directly because currentRowChanged does not fire when the row stays
    // the same.
    ShowElement();
}

THighlightAttribute *THighlightPage::SelectedElement() const
{
    const int row = m_elements->currentRow();
    // This returns null for row -1 (nothing selected) and for any row past the attributes.
    return row >= 0 && row < m_attributes.size() ? m_attributes.at(row) : nullptr;
}

void THighlightPage::ShowElement()
{
    const THighlightAttribute *a = SelectedElement();
    // SetColor is already silent, but setChecked emits toggled when the state changes. The guard
    // stops those signals from writing into the attribute.
    m_showing = true;
    m_color->SetColor(a ? a->Foreground() : clNone);
    m_bold->setChecked(a && a->Bold());
    m_italic->setChecked(a && a->Italic());
    m_underline->setChecked(a && a->Underline());
    m_showing = false;
}

void THighlightPage::ColorChosen(TColor color)
{
    THighlightAttribute *a = SelectedElement();
    if (m_showing || !a)
        return;
    a->SetForeground(color);
    m_lexer->RefreshStyles();
}

void THighlightPage::StyleToggled(int bit, bool on)
{
    THighlightAttribute *a = SelectedElement();
    if (m_showing || !a)
        return;
    // For example, with Bold set, checking Italic ORs in fsItalic and leaves Bold; unchecking
    // clears only that one bit.
    a->SetStyle(on ? a->Style() | bit : a->Style() & ~bit);
    m_lexer->RefreshStyles();
}

} // namespace varnook
