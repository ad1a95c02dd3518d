/*
 * Builds and runs the preferences dialog. A category list on the left drives a stack of six pages
 * and the title panel, and each Create...Page method builds one page and stores its controls in
 * member fields. On the first show, FormShow fills the controls from the preferences object and
 * fills the two highlight pages from the dialog's own highlighters, which the constructor loaded
 * from the colour files. OK first writes both colour files through an all-or-nothing save, and
 * only when that succeeds copies the controls back with StoreControls and accepts. An
 * application-wide event filter turns Page Up, Page Down and Escape in this window into category
 * moves and cancel.
 */
#include "prefs/dialog/PreferencesDialog.h"

#include "app/MessageService.h"
#include "controls/InnoBaseForm.h"
#include "editor/TokenizerLexer.h"
#include "prefs/AllOrNothingSave.h"
#include "prefs/Preferences.h"
#include "prefs/dialog/CodeSampleLexer.h"
#include "prefs/dialog/ColorList.h"
#include "prefs/dialog/DialogTitle.h"
#include "prefs/dialog/HighlightPage.h"
#include "script/Highlighter.h"
#include "script/IniFile.h"
#include "script/TextCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// A highlighter's colour file as saving it would write it, keeping the file's other lines.
QByteArray ColourFileBytes(const TSynCustomHighlighter &AHighlighter, const QString &AFileName)
{
    // A missing path or a directory fails isFile, so the ini starts empty and the result holds
    // only what SaveToIni writes.
    TIniFile ini;
    if (QFileInfo(AFileName).isFile())
        ini.LoadFromFile(AFileName); // unreadable means start empty, as the highlighter's own save
    AHighlighter.SaveToIni(ini);
    QString text;
    // Every line, the last included, gets a CR LF terminator; an ini with no lines gives empty
    // text.
    for (const QString &line : ini.ToLines()) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // The text becomes bytes with the ini's own Encoding() rather than a fixed one.
    return EncodeText(text, ini.Encoding());
}

// One row of the category table. Its index is both the list row and the stacked page index, so
// kCategories and the constructor's pages and pageNames arrays must stay in the same order.
struct TCategory
{
    const char *Text;     // the category list's entry, which the main window's commands name
    const char *Page;     // the caption of its page
    const char *Subtitle; // the title panel's second line
    // Standard style icon shown beside the list entry.
    QStyle::StandardPixmap Icon;
};

// Row i of the list shows page i of m_pages, and Categories() exposes the Text fields in this
// order for SelectCategory's lookup.
constexpr TCategory kCategories[] = {
    {"General Settings", "General", "Where Inno Setup is and how the program starts",
     QStyle::SP_ComputerIcon},
    {"Editor Options", "Editor Settings", "Colours, font and tabs of the script editors",
     QStyle::SP_FileDialogDetailedView},
    {"Inno Setup Highlighting", "Inno Setup Highlighting", "Colours of the script's elements",
     QStyle::SP_FileIcon},
    {"Pascal Highlighting", "Pascal Highlighting", "Colours of the [Code] section's elements",
     QStyle::SP_FileIcon},
    {"Internet Updates", "Internet Updates", "The proxy server the update check goes through",
     QStyle::SP_DriveNetIcon},
    {"Code Signing", "Code Signing", "The tools the compiler signs the setup programs with",
     QStyle::SP_DialogApplyButton},
};
// Six entries. This sizes the constructor's pages and pageNames arrays and bounds MoveCategory's
// clamp to rows 0 through 5.
constexpr int kCategoryCount = int(std::size(kCategories));

// Entries of the startup section combo, added in this order; StoreControls saves the chosen text,
// not its index.
const char *const kStartupSections[] = {
    "Inno Script",
    "Files & Dirs",
    "Icons",
    "Ini Files",
    "Registry",
    "Messages",
    "Custom Messages",
    "Types",
    "Components",
    "Tasks",
    "Languages",
    "Install Actions",
    "Uninstall Actions",
    "Pascal Scripting",
    "Pre-Compile Actions",
    "Post-Compile Actions",
    "",
};

// Setting the buddy ties the caption to its field; the layout that adds the label takes ownership.
QLabel *Label(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// QSpinBox clamps setValue to this inclusive range, so a stored font size of 100 shows as 72 when
// the maximum is 72.
QSpinBox *NumberField(const char *name, int minimum, int maximum)
{
    auto *field = new QSpinBox;
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(minimum, maximum);
    field->setMaximumWidth(90);
    return field;
}

QCheckBox *CheckBox(const char *name, const char *text)
{
    auto *box = new QCheckBox(QString::fromUtf8(text));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The object name lets the colour list be found by name like the dialog's other controls.
TColorList *ColorField(const char *name)
{
    auto *field = new TColorList(false);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// Activating the link emits linkActivated, which CreateEditorPage connects to SetDefaultColors;
// the keyboard flag lets it be triggered without a mouse.
QLabel *DefaultLink(const char *name)
{
    auto *link = new QLabel(QStringLiteral("<a href=\"default\">[Set to default]</a>"));
    link->setObjectName(QString::fromLatin1(name));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}

// Used for ChooseFolder when the services leave it empty; returns an empty string when the user
// cancels.
QString DefaultChooseFolder(QWidget *parent, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Compiler directory"), start);
}

} // namespace

// Built once from kCategories on the first call, so the returned reference stays valid for the
// rest of the program.
const QStringList &TfrmPreferences::Categories()
{
    static const QStringList categories = [] {
        QStringList list;
        for (const TCategory &c : kCategories)
            list.append(QString::fromLatin1(c.Text));
        return list;
    }();
    return categories;
}

TfrmPreferences::TfrmPreferences(TPreferencesDialogServices services, QWidget *parent)
    : QDialog(parent), m_services(std::move(services)), m_base(new TfrmInnoBase(this))
{
    // All three are dereferenced without further checks here and in later methods.
    Q_ASSERT(m_services.Preferences && m_services.Registry && m_services.Messages);
    // Callers may supply their own folder chooser; otherwise the standard directory dialog is
    // used.
    if (!m_services.ChooseFolder)
        m_services.ChooseFolder = DefaultChooseFolder;
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));

    // Starts blank; the currentRowChanged handler sets the text once a row is selected.
    m_title = new TDialogTitle(QString(), QString());
    m_categories = new QListWidget;
    m_categories->setObjectName(QStringLiteral("lbCategories"));
    m_categories->setIconSize(QSize(20, 20));
    m_categories->setFixedWidth(200);
    m_categories->setSpacing(3);
    m_categories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One item per category, so row numbers match kCategories indexes.
    for (const TCategory &c : kCategories)
        m_categories->addItem(
            new QListWidgetItem(style()->standardIcon(c.Icon), QString::fromLatin1(c.Text)));

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // This must run before the pages array is built, because it creates the m_innoPage and
    // m_pascalPage that the array reads.
    CreateHighlightPages();
    m_signToolsPage =
        new TSignToolsPage(*m_services.Registry, *m_services.Messages, m_services.SignToolPrompt);
    // Creating these pages also fills the control fields, such as edtCompilerDir and
    // edtProxyServer, that this constructor uses further down.
    QWidget *pages[kCategoryCount] = {CreateGeneralPage(), CreateEditorPage(),   m_innoPage,
                                      m_pascalPage,        CreateInternetPage(), m_signToolsPage};
    const char *pageNames[kCategoryCount] = {"tabGeneral",          "tabEditor",
                                             "tabInnoHighlighting", "tabPascalHighlighting",
                                             "tabInternet",         "tabCodeSigning"};
    // Page i gets pageNames[i] and kCategories[i].Page and is added at stack index i, matching
    // list row i.
    for (int i = 0; i < kCategoryCount; ++i) {
        pages[i]->setObjectName(QString::fromLatin1(pageNames[i]));
        pages[i]->setWindowTitle(QString::fromLatin1(kCategories[i].Page));
        m_pages->addWidget(pages[i]);
    }

    Button3 = new QPushButton(QStringLiteral("&Ok"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Cancel"));
    Button2->setObjectName(QStringLiteral("Button2"));
    // OK goes through Button3Click so the colour files are saved before accepting; Cancel rejects
    // directly and keeps only the changes that take effect at once.
    connect(Button3, &QPushButton::clicked, this, &TfrmPreferences::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(m_categories);
    body->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(m_title);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Rows out of range, such as -1 when the list has no current item, leave the page and title
    // unchanged.
    connect(m_categories, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= kCategoryCount)
            return;
        m_pages->setCurrentIndex(row);
        m_title->SetTitle(QString::fromLatin1(kCategories[row].Text),
                          QString::fromLatin1(kCategories[row].Subtitle));
    });
    // Done after connecting, so the handler sets both the first page and the title text.
    m_categories->setCurrentRow(0);

    // The dialog's own highlighters start from the colour files the main window reads.
    if (QFileInfo::exists(m_services.HighlightInnoFile))
        SynInnoSyn1().LoadFromFile(m_services.HighlightInnoFile);
    // When a file is missing, that highlighter stays as its lexer created it.
    if (QFileInfo::exists(m_services.HighlightPasFile))
        SynInnoCodeSyn1().LoadFromFile(m_services.HighlightPasFile);

    // These three fields exist only after the pages above are created; each gets the shared edit
    // menu from m_base.
    for (QWidget *field : {static_cast<QWidget *>(edtCompilerDir), static_cast<QWidget *>(edtProxyServer),
                           static_cast<QWidget *>(edtUsername)})
        m_base->InstallEditMenu(field);

    // The size is fixed, then the dialog is centred on the primary screen's available area; with
    // no primary screen the position is left as it is.
    setFixedSize(756, 499);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Page Up and Page Down choose the category wherever the focus is.
    qApp->installEventFilter(this);
}

TfrmPreferences::~TfrmPreferences()
{
    // The filter sits on the application, so it must be removed here or the application would keep
    // calling into a destroyed dialog.
    qApp->removeEventFilter(this);
}

QWidget *TfrmPreferences::CreateGeneralPage()
{
    auto *page = new QWidget;
    edtCompilerDir = new QLineEdit;
    edtCompilerDir->setObjectName(QStringLiteral("edtCompilerDir"));
    btnCompilerDir = new QToolButton;
    btnCompilerDir->setObjectName(QStringLiteral("btnCompilerDir"));
    btnCompilerDir->setText(QStringLiteral("..."));
    btnCompilerDir->setToolTip(QStringLiteral("Choose the compiler directory"));
    // ChooseCompilerDir puts the chosen folder into edtCompilerDir.
    connect(btnCompilerDir, &QToolButton::clicked, this, &TfrmPreferences::ChooseCompilerDir);
    auto *dirRow = new QHBoxLayout;
    dirRow->addWidget(edtCompilerDir, 1);
    dirRow->addWidget(btnCompilerDir);

    RadioButton1 = new QRadioButton(QStringLiteral("Open last project on startup"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Start a blank project on startup"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Takes effect at once, even when the dialog is then cancelled.
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { m_services.Preferences->SetOpenLastProject(true); });
    connect(RadioButton2, &QRadioButton::clicked, this,
            [this] { m_services.Preferences->SetOpenLastProject(false); });
    auto *startup = new QVBoxLayout;
    startup->addWidget(RadioButton1);
    startup->addWidget(RadioButton2);

    edtScriptSection = new QComboBox;
    edtScriptSection->setObjectName(QStringLiteral("edtScriptSection"));
    for (const char *section : kStartupSections)
        edtScriptSection->addItem(QString::fromLatin1(section));
    // Every entry shows without scrolling.
    edtScriptSection->setMaxVisibleItems(int(std::size(kStartupSections)));
    edtListViewFontSize = NumberField("edtListViewFontSize", 1, 72);

    cbCheckScript = CheckBox("cbCheckScript", "Check the script while typing");
    cbAutoComplete = CheckBox("cbAutoComplete", "Offer completions after two typed letters");
    cbUseInnoSetupWizard = CheckBox("cbUseInnoSetupWizard", "Use Inno Setup's wizard when available");
    auto *assistance = new QVBoxLayout;
    assistance->addWidget(cbCheckScript);
    assistance->addWidget(cbAutoComplete);
    assistance->addWidget(cbUseInnoSetupWizard);

    auto *form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(Label(QStringLiteral("Compiler directory:"), edtCompilerDir), dirRow);
    // The label's buddy is the first radio button, the first control of the group.
    form->addRow(Label(QStringLiteral("Startup options:"), RadioButton1), startup);
    form->addRow(Label(QStringLiteral("Startup section:"), edtScriptSection), edtScriptSection);
    form->addRow(Label(QStringLiteral("List view font size:"), edtListViewFontSize), edtListViewFontSize);
    form->addRow(Label(QStringLiteral("Assistance:"), cbCheckScript), assistance);
    return page;
}

QWidget *TfrmPreferences::CreateEditorPage()
{
    auto *page = new QWidget;

    edtInnoActive = ColorField("edtInnoActive");
    edtInnoBackground = ColorField("edtInnoBackground");
    cbTabPosition = new QComboBox;
    cbTabPosition->setObjectName(QStringLiteral("cbTabPosition"));
    // Editable, so the user can type a value beyond the two offered; StoreControls saves
    // currentText as it stands.
    cbTabPosition->setEditable(true);
    cbTabPosition->addItems({QStringLiteral("Below Script"), QStringLiteral("Above Script")});
    QLabel *innoDefault = DefaultLink("lblInnoSetDefault");
    auto *inno = new QGroupBox(QStringLiteral("Inno Script Editor"));
    auto *innoForm = new QFormLayout(inno);
    innoForm->addRow(Label(QStringLiteral("Active line:"), edtInnoActive), edtInnoActive);
    innoForm->addRow(Label(QStringLiteral("Background:"), edtInnoBackground), edtInnoBackground);
    innoForm->addRow(Label(QStringLiteral("Tabs Position:"), cbTabPosition), cbTabPosition);
    innoForm->addRow(QString(), innoDefault);

    edtPascalBackground = ColorField("edtPascalBackground");
    edtPascalActive = ColorField("edtPascalActive");
    QLabel *pascalDefault = DefaultLink("lblPascalSetDefault");
    auto *pascal = new QGroupBox(QStringLiteral("Pascal Script Editor"));
    auto *pascalForm = new QFormLayout(pascal);
    pascalForm->addRow(Label(QStringLiteral("Background:"), edtPascalBackground), edtPascalBackground);
    pascalForm->addRow(Label(QStringLiteral("Active line:"), edtPascalActive), edtPascalActive);
    pascalForm->addRow(QString(), pascalDefault);

    edtFontName = new QFontComboBox;
    edtFontName->setObjectName(QStringLiteral("edtFontName"));
    // Only monospaced fonts are offered; LoadControls handles a stored font that is not in this
    // list.
    edtFontName->setFontFilters(QFontComboBox::MonospacedFonts);
    edtFontSize = NumberField("edtFontSize", 1, 72);
    edtTab = NumberField("edtTab", 1, 32);
    cbTabsToSpaces = new QCheckBox(QStringLiteral("Convert tabs to spaces"));
    cbTabsToSpaces->setObjectName(QStringLiteral("cbTabsToSpaces"));
    // The doubled ampersand shows one literal ampersand in the group title.
    auto *font = new QGroupBox(QStringLiteral("Font && Tabs"));
    auto *fontForm = new QFormLayout(font);
    fontForm->addRow(Label(QStringLiteral("Editor font:"), edtFontName), edtFontName);
    fontForm->addRow(Label(QStringLiteral("Font size:"), edtFontSize), edtFontSize);
    fontForm->addRow(Label(QStringLiteral("Tab Indent:"), edtTab), edtTab);
    fontForm->addRow(QString(), cbTabsToSpaces);

    auto *columns = new QHBoxLayout;
    columns->addWidget(inno, 1);
    columns->addWidget(pascal, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addWidget(font);
    layout->addStretch();

    // Each colour change repaints the matching highlight page's sample; false means the Inno pair
    // and true means the Pascal pair.
    connect(edtInnoActive, &TColorList::ColorChanged, this, [this] { EditorColorsChanged(false); });
    connect(edtInnoBackground, &TColorList::ColorChanged, this, [this] { EditorColorsChanged(false); });
    connect(edtPascalActive, &TColorList::ColorChanged, this, [this] { EditorColorsChanged(true); });
    connect(edtPascalBackground, &TColorList::ColorChanged, this, [this] { EditorColorsChanged(true); });
    // Both links go through the confirmation in SetDefaultColors before anything changes.
    connect(innoDefault, &QLabel::linkActivated, this, [this] { SetDefaultColors(false); });
    connect(pascalDefault, &QLabel::linkActivated, this, [this] { SetDefaultColors(true); });
    return page;
}

QWidget *TfrmPreferences::CreateInternetPage()
{
    auto *page = new QWidget;
    edtProxyServer = new QLineEdit;
    edtProxyServer->setObjectName(QStringLiteral("edtProxyServer"));
    // The range 0 to 65535 covers every TCP port number.
    edtProxyPort = NumberField("edtProxyPort", 0, 65535);
    edtUsername = new QLineEdit;
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    edtPassword = new QLineEdit;
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    // The box has no text of its own; its form label supplies the caption.
    cbBasicAuth = new QCheckBox;
    cbBasicAuth->setObjectName(QStringLiteral("cbBasicAuth"));

    auto *group = new QGroupBox(QStringLiteral("Proxy Server Details"));
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(Label(QStringLiteral("Server:"), edtProxyServer), edtProxyServer);
    form->addRow(Label(QStringLiteral("Port:"), edtProxyPort), edtProxyPort);
    form->addRow(Label(QStringLiteral("Username:"), edtUsername), edtUsername);
    form->addRow(Label(QStringLiteral("Password:"), edtPassword), edtPassword);
    form->addRow(Label(QStringLiteral("Basic Authentication:"), cbBasicAuth), cbBasicAuth);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

void TfrmPreferences::CreateHighlightPages()
{
    // The lexers are created here and handed to the pages, whose sample editors own them, so the
    // dialog does not delete them.
    m_innoLexer = new TInnoScriptLexer;
    TSynInnoSyn &inno = m_innoLexer->Inno();
    // The attribute list sets which elements the page offers and in what order; the name list
    // gives the page's controls their object names.
    m_innoPage = new THighlightPage(
        m_innoLexer,
        {inno.ConstantAttri(), inno.IdentifierAttri(), inno.SectionAttri(), inno.StringAttri(),
         inno.CommentAttri(), inno.KeyAttri(), inno.ISPP(), inno.CompilerDirective(), inno.ParameterAttri(),
         inno.NumberAttri()},
        {"lbInnoElements", "JvColorComboBox1", "cbBold", "cbItalic", "cbUnderline", "synEditInno"});

    m_codeLexer = new TCodeSampleLexer;
    TSynInnoCodeSyn &code = m_codeLexer->Code();
    // The same construction as the Inno page, with the Pascal attributes and control names.
    m_pascalPage = new THighlightPage(
        m_codeLexer,
        {code.CommentAttri(), code.ConstantAttri(), code.DirectiveAttri(), code.KeyAttri(),
         code.NumberAttri(), code.StringAttri(), code.SymbolAttri(), code.IdentifierAttri()},
        {"lbPascalElements", "JvColorComboBox2", "CheckBox1", "CheckBox2", "CheckBox3", "synEditPascal"});
}

// Both accessors rely on CreateHighlightPages having run, which the constructor does before it
// first calls them.
TSynInnoSyn &TfrmPreferences::SynInnoSyn1()
{
    return m_innoLexer->Inno();
}

TSynInnoCodeSyn &TfrmPreferences::SynInnoCodeSyn1()
{
    return m_codeLexer->Code();
}

// Valid once the constructor has created the sign-tools page.
const QStringList &TfrmPreferences::FSignTools() const
{
    return m_signToolsPage->SignTools();
}

void TfrmPreferences::SelectCategory(const QString &APage)
{
    if (APage.isEmpty()) {
        m_categories->setCurrentRow(0);
        return;
    }
    // The match is exact and case-sensitive: "Code Signing" gives row 5, while "code signing"
    // gives -1 and leaves the selection as it was.
    const int row = Categories().indexOf(APage);
    if (row >= 0)
        m_categories->setCurrentRow(row);
}

int TfrmPreferences::CurrentCategory() const
{
    return m_categories->currentRow();
}

void TfrmPreferences::MoveCategory(int delta)
{
    // The clamp keeps Page Up at row 0 and Page Down at row 5; with no selection (-1), either key
    // moves to row 0.
    m_categories->setCurrentRow(std::clamp(CurrentCategory() + delta, 0, kCategoryCount - 1));
}

void TfrmPreferences::showEvent(QShowEvent *event)
{
    // m_shown makes FormShow run only on the first show, so hiding and showing again does not
    // reload the controls over the user's edits.
    if (!m_shown)
        FormShow();
    QDialog::showEvent(event);
}

bool TfrmPreferences::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only keys aimed at widgets in this dialog count, and Ctrl combinations pass through to
        // the focused control.
        if (widget && widget->window() == this && !(key->modifiers() & Qt::ControlModifier)) {
            if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
                MoveCategory(key->key() == Qt::Key_PageUp ? -1 : 1);
                // The key is consumed, so the focused control never sees it.
                return true;
            }
            // The sample editors would take Escape for themselves.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                reject();
                return true;
            }
        }
    }
    // All other events are handled as usual.
    return QDialog::eventFilter(watched, event);
}

void TfrmPreferences::FormShow()
{
    m_shown = true;
    m_base->FillSetupDirectories();
    // Puts the stack on the row selected before showing, for example by SelectCategory.
    m_pages->setCurrentIndex(CurrentCategory());
    LoadControls();
    const TInnoPreferences &prefs = *m_services.Preferences;
    // Each page is filled with its highlighter's sample text and the preferences; the last
    // argument picks the Pascal page.
    m_innoPage->Fill(SynInnoSyn1().GetSampleSource(), prefs, false);
    m_pascalPage->Fill(SynInnoCodeSyn1().GetSampleSource(), prefs, true);
    // Runs after LoadControls so both samples get the colours just loaded, whether or not SetColor
    // emitted ColorChanged.
    EditorColorsChanged(false);
    EditorColorsChanged(true);
    m_signToolsPage->FillSignTools();
}

void TfrmPreferences::LoadControls()
{
    const TInnoPreferences &prefs = *m_services.Preferences;
    edtCompilerDir->setText(prefs.CompilerDir());
    RadioButton1->setChecked(prefs.OpenLastProject());
    RadioButton2->setChecked(!prefs.OpenLastProject());
    TfrmInnoBase::SelectComboText(edtScriptSection, prefs.StartupSection());
    edtListViewFontSize->setValue(prefs.ListViewFontSize());
    cbCheckScript->setChecked(prefs.CheckScript());
    cbAutoComplete->setChecked(prefs.AutoComplete());
    cbUseInnoSetupWizard->setChecked(prefs.UseInnoSetupWizard());

    edtInnoActive->SetColor(prefs.InnoColorActive());
    edtInnoBackground->SetColor(prefs.InnoColorBackground());
    TfrmInnoBase::SelectComboText(cbTabPosition, prefs.TabPosition());
    edtPascalBackground->SetColor(prefs.PascalColorBackground());
    edtPascalActive->SetColor(prefs.PascalColorActive());
    // A font this machine lacks stays named, so OK does not replace it.
    const int font = edtFontName->findText(prefs.FontName(), Qt::MatchFixedString);
    // MatchFixedString compares without case, so a stored name that differs only in case still
    // selects the listed entry.
    if (font >= 0)
        edtFontName->setCurrentIndex(font);
    else
        edtFontName->setEditText(prefs.FontName());
    edtFontSize->setValue(prefs.FontSize());
    edtTab->setValue(prefs.TabIndent());
    cbTabsToSpaces->setChecked(prefs.TabsToSpaces());

    edtProxyServer->setText(prefs.ProxyServer());
    // The spin box clamps a stored port outside 0 to 65535.
    edtProxyPort->setValue(prefs.ProxyPort());
    edtUsername->setText(prefs.ProxyUsername());
    edtPassword->setText(prefs.ProxyPassword());
    // Left empty, the stored password stays as it is; typing one replaces it.
    edtPassword->setPlaceholderText(
        prefs.ProxyPasswordUnreadable() ? QStringLiteral("(stored, could not be read)") : QString());
    cbBasicAuth->setChecked(prefs.ProxyBasicAuth());
}

void TfrmPreferences::StoreControls()
{
    TInnoPreferences &prefs = *m_services.Preferences;
    prefs.SetCompilerDir(edtCompilerDir->text());
    // The radio buttons' click handlers already set this value; storing it again keeps the two in
    // agreement.
    prefs.SetOpenLastProject(RadioButton1->isChecked());
    // With no current item, an empty section is stored rather than stale combo text.
    prefs.SetStartupSection(edtScriptSection->currentIndex() >= 0 ? edtScriptSection->currentText()
                                                                  : QString());
    prefs.SetListViewFontSize(edtListViewFontSize->value());
    prefs.SetCheckScript(cbCheckScript->isChecked());
    prefs.SetAutoComplete(cbAutoComplete->isChecked());
    prefs.SetUseInnoSetupWizard(cbUseInnoSetupWizard->isChecked());

    prefs.SetInnoColorActive(edtInnoActive->Color());
    prefs.SetInnoColorBackground(edtInnoBackground->Color());
    prefs.SetTabPosition(cbTabPosition->currentText());
    prefs.SetPascalColorBackground(edtPascalBackground->Color());
    prefs.SetPascalColorActive(edtPascalActive->Color());
    // currentText is the edit text, so a font that is not installed keeps the name LoadControls
    // put there.
    prefs.SetFontName(edtFontName->currentText());
    prefs.SetFontSize(edtFontSize->value());
    prefs.SetTabIndent(edtTab->value());
    prefs.SetTabsToSpaces(cbTabsToSpaces->isChecked());

    prefs.SetProxyServer(edtProxyServer->text());
    prefs.SetProxyPort(edtProxyPort->value());
    prefs.SetProxyUsername(edtUsername->text());
    prefs.SetProxyPassword(edtPassword->text());
    prefs.SetProxyBasicAuth(cbBasicAuth->isChecked());
}

bool TfrmPreferences::SaveHighlighters(QString *error)
{
    // Both files or neither: the dialog stays open after a failure, so a half-saved pair would
    // be a change the user then cancels without knowing it happened.
    TAllOrNothingSave save;
    // Both files' contents are built from the dialog's own highlighters before Commit, which
    // reports any failure in error.
    save.Add(m_services.HighlightInnoFile, ColourFileBytes(SynInnoSyn1(), m_services.HighlightInnoFile));
    save.Add(m_services.HighlightPasFile, ColourFileBytes(SynInnoCodeSyn1(), m_services.HighlightPasFile));
    return save.Commit(error);
}

void TfrmPreferences::Button3Click()
{
    QString error;
    // The highlighters are saved before StoreControls, so a failed save leaves the preferences
    // object untouched and the dialog open to retry or cancel.
    if (!SaveHighlighters(&error)) {
        m_services.Messages->Show(TMsgIcon::Error,
                                  QStringLiteral("Unable to save the highlighter colours...\n\n") + error,
                                  QMessageBox::Ok);
        return;
    }
    StoreControls();
    accept();
}

void TfrmPreferences::SetDefaultColors(bool pascal)
{
    if (m_services.Messages->Show(TMsgIcon::Confirmation, QStringLiteral("Reset to original colour values?"),
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    (pascal ? edtPascalBackground : edtInnoBackground)->ChooseColor(TInnoPreferences::WindowColor);
    (pascal ? edtPascalActive : edtInnoActive)->ChooseColor(TInnoPreferences::DefaultActiveLineColor);
}

void TfrmPreferences::EditorColorsChanged(bool pascal)
{
    // Both colours of one editor are read every time, so a change to either list repaints the
    // sample with the current pair.
    if (pascal)
        m_pascalPage->SetEditorColors(edtPascalBackground->Color(), edtPascalActive->Color());
    else
        m_innoPage->SetEditorColors(edtInnoBackground->Color(), edtInnoActive->Color());
}

void TfrmPreferences::ChooseCompilerDir()
{
    const QString chosen = m_services.ChooseFolder(this, edtCompilerDir->text());
    if (!chosen.isEmpty())
        edtCompilerDir->setText(QDir::toNativeSeparators(QDir(chosen).absolutePath()) + QDir::separator());
}

int ShowPreferencesDialog(const TPreferencesDialogServices &services, const QString &APage, QWidget *parent)
{
    // The dialog lives on the stack, so returning destroys it and removes its event filter.
    TfrmPreferences dialog(services, parent);
    // The row is selected before exec, so FormShow's page sync shows that category.
    dialog.SelectCategory(APage);
    return dialog.exec();
}

} // namespace varnook
