/*
 * Opens the real preferences dialog through the fixture's OpenDialog, finds controls by object
 * name, and checks their layout, loading from and saving to settings.ini, Cancel, live recolouring
 * of the Scintilla samples, category navigation, and failed writes. Helpers read style colours
 * back from a pane with SendScintilla. They also render any control's value as text and locate a
 * control's page, group box and buddy label by walking widget parents. The fixture method Saved()
 * writes Prefs to saved.ini and reads the file back, so the save assertions check keys on disk
 * rather than in-memory values.
 */
#include "PrefsDialogTestSupport.h"

#include "editor/Qsci.h"
#include "editor/TokenizerLexer.h"
#include "prefs/dialog/ColorList.h"
#include "prefs/dialog/HighlightPage.h"
#include "script/IniFile.h"

#include "../TestFiles.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace varnook::test {
namespace {

// Scintilla's colour form: 0x00BBGGRR, as TColor.
long SciColor(TColor c)
{
    // TColor already has this layout, so only a widening to the long that SendScintilla returns is
    // needed. For example, Yellow is 0x0000FFFF both ways.
    return long(c);
}

long StyleFore(const QsciScintilla &pane, int style)
{
    // Returns the foreground Scintilla holds for one style number. It is used to confirm that an
    // attribute edit reached the sample pane.
    return pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, (unsigned long)style);
}

long StyleBack(const QsciScintilla &pane, int style)
{
    return pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, (unsigned long)style);
}

long CaretLineBack(const QsciScintilla &pane)
{
    // This is the active-line colour as the pane paints it, set from the editor's active-line
    // colour list.
    return pane.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK);
}

// What a control shows, as text: the same form for every kind of control.
QString Shown(const QWidget *w)
{
    // A TColorList is itself a combo box (Choose casts it to QComboBox), so it must be tested
    // first. Otherwise its colour name would come back instead of the decimal number such as 255
    // that kKeys expects.
    if (auto *colors = qobject_cast<const TColorList *>(w))
        return QString::number(colors->Color());
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (auto *spin = qobject_cast<const QSpinBox *>(w))
        return QString::number(spin->value());
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    // Check boxes and radio buttons both give "1" or "0", the same form the file uses for flags.
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // "?" matches no expected value, so a control of an unhandled kind fails its check.
    return QStringLiteral("?");
}

QString PageOf(const QWidget *w)
{
    // The loop climbs until the widget whose parent is the QStackedWidget, which is the page
    // itself, and returns that page's title. Controls outside the stack, such as OK and Cancel,
    // give an empty string.
    for (; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return w->windowTitle();
    return {};
}

QString GroupOf(const QWidget *w)
{
    // The search starts at the parent and stops at the nearest enclosing QGroupBox, so nested
    // boxes report their innermost title.
    for (w = w->parentWidget(); w; w = w->parentWidget())
        if (auto *group = qobject_cast<const QGroupBox *>(w))
            return group->title();
    return {};
}

QString LabelOf(const QWidget &dialog, const QWidget *w)
{
    // Scans every label in the dialog and returns the first whose buddy is w. Controls without a
    // buddy label give an empty string.
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == w)
            return label->text();
    return {};
}

struct PreferencesDialogTest : TPrefsDialogFixture
{
    QString Settings() const { return Path("settings.ini"); }

    // Saves the preferences and reads the file back.
    TIniFile Saved()
    {
        // The stale file is removed first, so a failed save cannot let an older file be read back.
        const QString file = Path("saved.ini");
        QFile::remove(file);
        EXPECT_TRUE(Prefs.SavePreferences(file));
        TIniFile ini;
        EXPECT_TRUE(ini.LoadFromFile(file));
        return ini;
    }
};

TEST_F(PreferencesDialogTest, CaptionsNamesAndShortcutsOfEveryControl)
{
    struct Row
    {
        const char *name;
        const char *className;
        const char *page;
        const char *group;
        const char *label; // the label whose buddy it is
        const char *text;  // its own caption
    };
    const Row rows[] = {
        {"edtCompilerDir", "QLineEdit", "General", "", "Compiler directory:", ""},
        {"RadioButton1", "QRadioButton", "General", "", "Startup options:", "Open last project on startup"},
        {"RadioButton2", "QRadioButton", "General", "", "", "Start a blank project on startup"},
        {"edtScriptSection", "QComboBox", "General", "", "Startup section:", ""},
        {"edtListViewFontSize", "QSpinBox", "General", "", "List view font size:", ""},
        {"cbCheckScript", "QCheckBox", "General", "", "Assistance:", "Check the script while typing"},
        {"cbAutoComplete", "QCheckBox", "General", "", "", "Offer completions after two typed letters"},
        {"cbUseInnoSetupWizard", "QCheckBox", "General", "", "", "Use Inno Setup's wizard when available"},
        {"edtInnoActive", "varnook::TColorList", "Editor Settings", "Inno Script Editor", "Active line:", ""},
        {"edtInnoBackground", "varnook::TColorList", "Editor Settings", "Inno Script Editor",
         "Background:", ""},
        {"cbTabPosition", "QComboBox", "Editor Settings", "Inno Script Editor", "Tabs Position:", ""},
        {"lblInnoSetDefault", "QLabel", "Editor Settings", "Inno Script Editor", "", ""},
        {"edtPascalBackground", "varnook::TColorList", "Editor Settings", "Pascal Script Editor",
         "Background:", ""},
        {"edtPascalActive", "varnook::TColorList", "Editor Settings", "Pascal Script Editor",
         "Active line:", ""},
        {"lblPascalSetDefault", "QLabel", "Editor Settings", "Pascal Script Editor", "", ""},
        {"edtFontName", "QFontComboBox", "Editor Settings", "Font && Tabs", "Editor font:", ""},
        {"edtFontSize", "QSpinBox", "Editor Settings", "Font && Tabs", "Font size:", ""},
        {"edtTab", "QSpinBox", "Editor Settings", "Font && Tabs", "Tab Indent:", ""},
        {"cbTabsToSpaces", "QCheckBox", "Editor Settings", "Font && Tabs", "", "Convert tabs to spaces"},
        {"lbInnoElements", "QListWidget", "Inno Setup Highlighting", "Element", "", ""},
        {"JvColorComboBox1", "varnook::TColorList", "Inno Setup Highlighting", "", "Font Color:", ""},
        {"cbBold", "QCheckBox", "Inno Setup Highlighting", "", "", "Bold"},
        {"cbItalic", "QCheckBox", "Inno Setup Highlighting", "", "", "Italic"},
        {"cbUnderline", "QCheckBox", "Inno Setup Highlighting", "", "", "Underline"},
        {"synEditInno", "varnook::TEditorPane", "Inno Setup Highlighting", "Sample", "", ""},
        {"lbPascalElements", "QListWidget", "Pascal Highlighting", "Element", "", ""},
        {"JvColorComboBox2", "varnook::TColorList", "Pascal Highlighting", "", "Font Color:", ""},
        {"CheckBox1", "QCheckBox", "Pascal Highlighting", "", "", "Bold"},
        {"CheckBox2", "QCheckBox", "Pascal Highlighting", "", "", "Italic"},
        {"CheckBox3", "QCheckBox", "Pascal Highlighting", "", "", "Underline"},
        {"synEditPascal", "varnook::TEditorPane", "Pascal Highlighting", "Sample", "", ""},
        {"edtProxyServer", "QLineEdit", "Internet Updates", "Proxy Server Details", "Server:", ""},
        {"edtProxyPort", "QSpinBox", "Internet Updates", "Proxy Server Details", "Port:", ""},
        {"edtUsername", "QLineEdit", "Internet Updates", "Proxy Server Details", "Username:", ""},
        {"edtPassword", "QLineEdit", "Internet Updates", "Proxy Server Details", "Password:", ""},
        {"cbBasicAuth", "QCheckBox", "Internet Updates", "Proxy Server Details", "Basic Authentication:", ""},
        {"ListView1", "QTreeWidget", "Code Signing", "Code Signing Command Configuration", "", ""},
        {"btnAddSignTool", "QPushButton", "Code Signing", "Code Signing Command Configuration", "", "Add"},
        {"btnEditSignTool", "QPushButton", "Code Signing", "Code Signing Command Configuration", "", "Edit"},
        {"btnDeleteSignTool", "QPushButton", "Code Signing", "Code Signing Command Configuration", "",
         "Delete"},
        {"Button3", "QPushButton", "", "", "", "&Ok"},
        {"Button2", "QPushButton", "", "", "", "&Cancel"},
    };
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Preferences"));
    // The dialog opens at a fixed size rather than sizing itself to its contents.
    EXPECT_EQ(dialog->size(), QSize(756, 499));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each control is found by object name anywhere under the dialog. The page, group and
        // label are then derived from its position in the widget tree.
        auto *w = dialog->findChild<QWidget *>(QString::fromLatin1(row.name));
        ASSERT_TRUE(w);
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_EQ(PageOf(w), QString::fromLatin1(row.page));
        EXPECT_EQ(GroupOf(w), QString::fromLatin1(row.group));
        EXPECT_EQ(LabelOf(*dialog, w), QString::fromLatin1(row.label));
        // Only buttons have their own caption checked. Every other row's text is empty.
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(row.text));
        }
    }
    // Shortcuts: the buttons' accelerators, Page Up and Page Down for the categories.
    EXPECT_EQ(QKeySequence::mnemonic(Find<QPushButton>(*dialog, "Button3")->text()),
              QKeySequence(Qt::ALT | Qt::Key_O));
    // The mnemonic comes from the & in each button's caption, so "&Cancel" gives Alt+C.
    EXPECT_EQ(QKeySequence::mnemonic(Find<QPushButton>(*dialog, "Button2")->text()),
              QKeySequence(Qt::ALT | Qt::Key_C));
    // As the default button, OK is what Enter triggers.
    EXPECT_TRUE(Find<QPushButton>(*dialog, "Button3")->isDefault());

    QStringList categories;
    auto *list = Find<QListWidget>(*dialog, "lbCategories");
    for (int i = 0; i < list->count(); ++i)
        categories.append(list->item(i)->text());
    // The list entries are not the page titles: the first page is titled "General" but listed as
    // "General Settings".
    EXPECT_EQ(categories, QStringList({"General Settings", "Editor Options", "Inno Setup Highlighting",
                                       "Pascal Highlighting", "Internet Updates", "Code Signing"}));

    auto *sections = Find<QComboBox>(*dialog, "edtScriptSection");
    QStringList items;
    for (int i = 0; i < sections->count(); ++i)
        items.append(sections->itemText(i));
    // The trailing empty item lets a blank startup section be shown and saved. It is index 16 in
    // the choice-list test.
    EXPECT_EQ(items, QStringList({"Inno Script", "Files & Dirs", "Icons", "Ini Files", "Registry", "Messages",
                                  "Custom Messages", "Types", "Components", "Tasks", "Languages",
                                  "Install Actions", "Uninstall Actions", "Pascal Scripting",
                                  "Pre-Compile Actions", "Post-Compile Actions", ""}));
    EXPECT_FALSE(sections->isEditable());
    auto *tabs = Find<QComboBox>(*dialog, "cbTabPosition");
    // Unlike the section list, the tab position can be typed, so a value outside its two items is
    // possible.
    EXPECT_TRUE(tabs->isEditable());
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->itemText(0), QStringLiteral("Below Script"));
    EXPECT_EQ(tabs->itemText(1), QStringLiteral("Above Script"));
    EXPECT_EQ(Find<QFontComboBox>(*dialog, "edtFontName")->fontFilters(), QFontComboBox::MonospacedFonts);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "edtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Find<QsciScintilla>(*dialog, "synEditInno")->isReadOnly());
    EXPECT_TRUE(Find<QsciScintilla>(*dialog, "synEditPascal")->isReadOnly());
    auto *tools = Find<QTreeWidget>(*dialog, "ListView1");
    EXPECT_EQ(tools->headerItem()->text(1), QStringLiteral("Name"));
    EXPECT_EQ(tools->headerItem()->text(2), QStringLiteral("Command"));
    EXPECT_EQ(tools->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(tools->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(Find<QLabel>(*dialog, "lblInnoSetDefault")->text().contains(QStringLiteral("[Set to default]")),
              true);
}

// Every key of "settings.ini" with a value other than its default, and what its control shows.
struct KeyCase
{
    const char *control;
    const char *section;
    const char *key;
    const char *fileValue; // as written in the file loaded
    const char *shown;     // what the control shows
    const char *saved;     // what OK and a save write back
};

// Every value differs from its default, so both loading and saving are observable. startup_section
// and tab_position are written in lower case to show that the lists match ignoring case and then
// save the item's own spelling. The colours are 0x00BBGGRR values in decimal.
const KeyCase kKeys[] = {
    {"edtCompilerDir", "settings", "compiler_dir", "C:\\Program Files\\Inno Setup 5\\",
     "C:\\Program Files\\Inno Setup 5\\", "C:\\Program Files\\Inno Setup 5\\"},
    {"edtFontName", "settings", "font_name", "No Such Mono", "No Such Mono", "No Such Mono"},
    {"edtFontSize", "settings", "font_size", "14", "14", "14"},
    {"edtListViewFontSize", "settings", "list_view_font_size", "11", "11", "11"},
    {"RadioButton1", "settings", "open_last_project", "1", "1", "1"},
    {"edtScriptSection", "settings", "startup_section", "registry", "Registry", "Registry"},
    {"edtTab", "settings", "tab_indent", "4", "4", "4"},
    {"cbTabsToSpaces", "settings", "tabs_to_spaces", "0", "0", "0"},
    {"cbCheckScript", "settings", "check_script", "0", "0", "0"},
    {"cbAutoComplete", "settings", "auto_complete", "0", "0", "0"},
    {"cbUseInnoSetupWizard", "settings", "use_inno_setup_wizard", "1", "1", "1"},
    {"cbTabPosition", "settings", "tab_position", "above script", "Above Script", "Above Script"},
    {"edtInnoBackground", "inno_editor", "background", "16777215", "16777215", "16777215"},
    {"edtInnoActive", "inno_editor", "active_line", "255", "255", "255"},
    {"edtPascalBackground", "pascal_editor", "background", "12632256", "12632256", "12632256"},
    {"edtPascalActive", "pascal_editor", "active_line", "1193046", "1193046", "1193046"},
    {"cbBasicAuth", "proxy", "basic_auth", "1", "1", "1"},
    {"edtProxyServer", "proxy", "server", "proxy.example", "proxy.example", "proxy.example"},
    {"edtProxyPort", "proxy", "port", "3128", "3128", "3128"},
    {"edtUsername", "proxy", "username", "bob", "bob", "bob"},
};

TEST_F(PreferencesDialogTest, LoadsEveryControlFromSettingsIniAndOkWritesItBack)
{
    // Builds one section per storage group with CRLF line ends, each holding only the keys that
    // kKeys assigns to it.
    QByteArray text;
    for (const char *section : {"settings", "inno_editor", "pascal_editor", "proxy"}) {
        text += QByteArray("[") + section + "]\r\n";
        for (const KeyCase &k : kKeys)
            if (qstrcmp(k.section, section) == 0)
                text += QByteArray(k.key) + '=' + k.fileValue + "\r\n";
        if (qstrcmp(section, "proxy") == 0)
            text += "password=plain old secret\r\n";
    }
    WriteTestFile(Settings(), text);
    // Prefs is loaded before the dialog opens, because the dialog takes its values from Prefs, not
    // from the file.
    Prefs.LoadPreferences(Settings());

    auto dialog = OpenDialog();
    for (const KeyCase &k : kKeys) {
        SCOPED_TRACE(k.control);
        EXPECT_EQ(Shown(Find<QWidget>(*dialog, k.control)), QString::fromLatin1(k.shown));
    }
    // With open_last_project=1 the other startup radio must be unchecked.
    EXPECT_FALSE(Find<QRadioButton>(*dialog, "RadioButton2")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(*dialog, "edtPassword")->text(), QStringLiteral("plain old secret"));

    // OK copies the controls back unchanged: every key saves as the dialog shows it.
    Prefs.LoadPreferences(QString()); // all defaults, so nothing survives but what OK copies
    Find<QPushButton>(*dialog, "Button3")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const TIniFile saved = Saved();
    for (const KeyCase &k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(saved.ReadString(QString::fromLatin1(k.section), QString::fromLatin1(k.key)),
                  QString::fromLatin1(k.saved));
    }
    // The file does not hold the password as typed, yet Prefs still returns the plain text.
    EXPECT_NE(saved.ReadString(u"proxy", u"password"), QStringLiteral("plain old secret"));
    EXPECT_EQ(Prefs.ProxyPassword(), QStringLiteral("plain old secret"));
}

// Edits as a user makes them, and the key each one must reach.
struct EditCase
{
    const char *control;
    std::function<void(QWidget *)> edit;
    const char *section;
    const char *key;
    const char *saved;
};

void Type(QWidget *w, const QString &text)
{
    // Finds the QLineEdit to type into: the line edit itself, an editable combo's editor, or a
    // spin box's inner editor.
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        edit = combo->lineEdit();
    if (!edit)
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            edit = spin->findChild<QLineEdit *>();
    // A failed ASSERT here only leaves this helper. The calling test then checks the saved value
    // and fails there.
    ASSERT_TRUE(edit);
    // Selecting everything first makes the typed text replace the old value instead of being
    // inserted into it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void Choose(QWidget *w, const QString &item)
{
    auto *combo = qobject_cast<QComboBox *>(w);
    ASSERT_TRUE(combo);
    // findText matches exactly and with case by default, so a misspelt item gives -1 and stops at
    // the next check.
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
}

void Click(QWidget *w)
{
    // Clicking five pixels in from the left, at mid-height, lands on a check box's or radio
    // button's indicator. This needs the dialog to be shown.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

const std::vector<EditCase> &Edits()
{
    // A single static table is shared by the OK and Cancel tests. Click toggles a box from its
    // current state, so each check box saves the opposite of its default. Colours save as decimal
    // 0x00BBGGRR: Yellow 0x00FFFF is 65535 and Aqua 0xFFFF00 is 16776960.
    static const std::vector<EditCase> edits = {
        {"edtCompilerDir", [](QWidget *w) { Type(w, QStringLiteral("/opt/inno/")); }, "settings",
         "compiler_dir", "/opt/inno/"},
        {"RadioButton1", Click, "settings", "open_last_project", "1"},
        {"edtScriptSection", [](QWidget *w) { Choose(w, QStringLiteral("Pascal Scripting")); }, "settings",
         "startup_section", "Pascal Scripting"},
        {"edtListViewFontSize", [](QWidget *w) { Type(w, QStringLiteral("12")); }, "settings",
         "list_view_font_size", "12"},
        {"edtInnoActive", [](QWidget *w) { Choose(w, QStringLiteral("Yellow")); }, "inno_editor",
         "active_line", "65535"},
        {"edtInnoBackground", [](QWidget *w) { Choose(w, QStringLiteral("Silver")); }, "inno_editor",
         "background", "12632256"},
        {"cbTabPosition", [](QWidget *w) { Choose(w, QStringLiteral("Above Script")); }, "settings",
         "tab_position", "Above Script"},
        {"edtPascalBackground", [](QWidget *w) { Choose(w, QStringLiteral("Aqua")); }, "pascal_editor",
         "background", "16776960"},
        {"edtPascalActive", [](QWidget *w) { Choose(w, QStringLiteral("White")); }, "pascal_editor",
         "active_line", "16777215"},
        {"edtFontName", [](QWidget *w) { Type(w, QStringLiteral("Typed Mono")); }, "settings", "font_name",
         "Typed Mono"},
        {"edtFontSize", [](QWidget *w) { Type(w, QStringLiteral("16")); }, "settings", "font_size", "16"},
        {"edtTab", [](QWidget *w) { Type(w, QStringLiteral("8")); }, "settings", "tab_indent", "8"},
        {"cbTabsToSpaces", Click, "settings", "tabs_to_spaces", "0"},
        {"cbCheckScript", Click, "settings", "check_script", "0"},
        {"cbAutoComplete", Click, "settings", "auto_complete", "0"},
        {"cbUseInnoSetupWizard", Click, "settings", "use_inno_setup_wizard", "1"},
        {"edtProxyServer", [](QWidget *w) { Type(w, QStringLiteral("proxy.local")); }, "proxy", "server",
         "proxy.local"},
        {"edtProxyPort", [](QWidget *w) { Type(w, QStringLiteral("8080")); }, "proxy", "port", "8080"},
        {"edtUsername", [](QWidget *w) { Type(w, QStringLiteral("alice")); }, "proxy", "username", "alice"},
        {"cbBasicAuth", Click, "proxy", "basic_auth", "1"},
    };
    return edits;
}

TEST_F(PreferencesDialogTest, EditsReachSettingsIniOnOk)
{
    auto dialog = OpenDialog();
    // The dialog is shown, and the test waits for it to appear, so mouse clicks and typed keys
    // reach real, visible widgets.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    for (const EditCase &e : Edits()) {
        SCOPED_TRACE(e.control);
        auto *w = Find<QWidget>(*dialog, e.control);
        ASSERT_TRUE(w);
        // Brings up the page holding the control first. General is category 0 and Internet Updates
        // is 4; every other control in Edits() sits on Editor Options, which is 1.
        dialog->SelectCategory(
            TfrmPreferences::Categories().at(PageOf(w) == QStringLiteral("General")            ? 0
                                             : PageOf(w) == QStringLiteral("Internet Updates") ? 4
                                                                                               : 1));
        e.edit(w);
    }
    // The password is typed separately because its saved form is not the typed text, so it cannot
    // be listed in Edits().
    Type(Find<QWidget>(*dialog, "edtPassword"), QStringLiteral("pa ss"));
    Find<QPushButton>(*dialog, "Button3")->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const TIniFile saved = Saved();
    for (const EditCase &e : Edits()) {
        SCOPED_TRACE(e.control);
        EXPECT_EQ(saved.ReadString(QString::fromLatin1(e.section), QString::fromLatin1(e.key)),
                  QString::fromLatin1(e.saved));
    }
    EXPECT_EQ(Prefs.ProxyPassword(), QStringLiteral("pa ss"));
    // A fresh preferences object using the same Secrets store decodes the saved password, showing
    // that the stored form can be read back.
    TInnoPreferences reread(Secrets);
    reread.LoadPreferences(Path("saved.ini"));
    EXPECT_EQ(reread.ProxyPassword(), QStringLiteral("pa ss"));
}

TEST_F(PreferencesDialogTest, AStoredPasswordThatCannotBeReadSurvivesOkUntilANewOneIsTyped)
{
    // Encrypted with a key this run cannot reach.
    TFileKeySecretStore elsewhere(Path("elsewhere.key"));
    // Protecting the value with a different key file produces stored text that the fixture's
    // Secrets cannot decode.
    const QString stored = *elsewhere.Protect(QStringLiteral("proxy_password"), QStringLiteral("s3cret"));
    WriteTestFile(Settings(), "[proxy]\r\nusername=jane\r\npassword=" + stored.toLatin1() + "\r\n");
    Prefs.LoadPreferences(Settings());

    // The second round runs after the first has saved, so it also shows that the stored text
    // survived one OK unchanged.
    for (const QString &typed : {QString(), QStringLiteral("n3w")}) {
        SCOPED_TRACE(typed.isEmpty() ? "nothing typed" : "a new password typed");
        auto dialog = OpenDialog(QStringLiteral("Internet Updates"));
        auto *password = Find<QLineEdit>(*dialog, "edtPassword");
        // A password that cannot be decoded shows as an empty field with a placeholder instead of
        // garbled text.
        EXPECT_EQ(password->text(), QString());
        EXPECT_FALSE(password->placeholderText().isEmpty());
        if (!typed.isEmpty())
            Type(password, typed);
        Find<QPushButton>(*dialog, "Button3")->click();
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        ASSERT_TRUE(Prefs.SavePreferences(Settings())); // as closing the program does
        TIniFile saved;
        ASSERT_TRUE(saved.LoadFromFile(Settings()));
        if (typed.isEmpty()) {
            // With nothing typed, OK writes back exactly the undecodable stored text instead of an
            // empty password.
            EXPECT_EQ(saved.ReadString(u"proxy", u"password"), stored);
        } else {
            EXPECT_NE(saved.ReadString(u"proxy", u"password"), stored);
            TInnoPreferences reread(Secrets);
            reread.LoadPreferences(Settings());
            EXPECT_EQ(reread.ProxyPassword(), typed);
            // Once the stored password can be decoded, a newly opened dialog has no placeholder.
            EXPECT_TRUE(OpenDialog()
                            ->findChild<QLineEdit *>(QStringLiteral("edtPassword"))
                            ->placeholderText()
                            .isEmpty());
        }
    }
}

TEST_F(PreferencesDialogTest, CancelKeepsEverythingButTheStartupRadio)
{
    // Taken before any edit, this snapshot holds the defaults that every key must still have after
    // Cancel.
    const TIniFile before = Saved();
    ASSERT_FALSE(Prefs.OpenLastProject());
    auto dialog = OpenDialog();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    for (const EditCase &e : Edits()) {
        SCOPED_TRACE(e.control);
        dialog->SelectCategory(TfrmPreferences::Categories().at(0));
        e.edit(Find<QWidget>(*dialog, e.control));
    }
    Find<QCheckBox>(*dialog, "cbBold")->click();
    // The startup radio writes to Prefs when clicked, before OK or Cancel.
    ASSERT_TRUE(Prefs.OpenLastProject()); // the radio button took effect at once

    // Escape from a line edit rejects the dialog.
    QTest::keyClick(Find<QWidget>(*dialog, "edtProxyServer"), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    const TIniFile after = Saved();
    // Every key of the snapshot is compared. Only open_last_project may differ, because the radio
    // click already set it to 1.
    for (const QString &section : before.ReadSections())
        for (const QString &key : before.ReadSection(section)) {
            SCOPED_TRACE((section + u'/' + key).toStdString());
            if (key == QStringLiteral("open_last_project"))
                EXPECT_EQ(after.ReadString(section, key), QStringLiteral("1"));
            else
                EXPECT_EQ(after.ReadString(section, key), before.ReadString(section, key));
        }
    EXPECT_FALSE(QFile::exists(Path("highlight_inno.ini")));
    EXPECT_FALSE(QFile::exists(Path("highlight_pas.ini")));

    // Clicking "Start a blank project" is just as immediate, and Cancel does not undo it.
    auto again = OpenDialog();
    // Starts from open_last_project already true, left over from the first dialog above.
    Click(Find<QWidget>(*again, "RadioButton2"));
    EXPECT_FALSE(Prefs.OpenLastProject());
    Find<QPushButton>(*again, "Button2")->click();
    EXPECT_FALSE(Prefs.OpenLastProject());

    // Escape closes the dialog from a sample editor too, which would otherwise keep the key.
    auto third = OpenDialog(QStringLiteral("Pascal Highlighting"));
    third->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(third.get()));
    QTest::keyClick(Find<QWidget>(*third, "synEditPascal"), Qt::Key_Escape);
    EXPECT_EQ(third->result(), QDialog::Rejected);
    EXPECT_FALSE(third->isVisible());
}

TEST_F(PreferencesDialogTest, ChoiceListsMatchIgnoringCaseAndSaveAnUnknownValueEmpty)
{
    struct Case
    {
        const char *control;
        std::function<void(TInnoPreferences &, const QString &)> set;
        const char *key;
        const char *value;
        int index; // the item selected, -1 for none
        const char *saved;
    };
    // The two setters put a raw value into Prefs before the dialog opens, as loading would.
    auto section = [](TInnoPreferences &p, const QString &v) { p.SetStartupSection(v); };
    auto tabs = [](TInnoPreferences &p, const QString &v) { p.SetTabPosition(v); };
    const Case cases[] = {
        {"edtScriptSection", section, "startup_section", "FILES & DIRS", 1, "Files & Dirs"},
        {"edtScriptSection", section, "startup_section", "Nowhere", -1, ""},
        {"edtScriptSection", section, "startup_section", "", 16, ""},
        {"cbTabPosition", tabs, "tab_position", "ABOVE script", 1, "Above Script"},
        {"cbTabPosition", tabs, "tab_position", "below script", 0, "Below Script"},
        {"cbTabPosition", tabs, "tab_position", "Sideways", -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.value);
        c.set(Prefs, QString::fromLatin1(c.value));
        auto dialog = OpenDialog();
        auto *combo = Find<QComboBox>(*dialog, c.control);
        EXPECT_EQ(combo->currentIndex(), c.index);
        // Button3Click runs the OK handler directly, without a visible dialog or a mouse click.
        dialog->Button3Click();
        EXPECT_EQ(Saved().ReadString(u"settings", QString::fromLatin1(c.key)), QString::fromLatin1(c.saved));
    }
}

TEST_F(PreferencesDialogTest, ElementListsInOrderShowEachElementsLook)
{
    auto dialog = OpenDialog();
    struct Case
    {
        THighlightPage *page;
        QStringList names;
    };
    const Case cases[] = {
        {dialog->InnoHighlightPage(),
         {"Directive", "Identifier", "Section", "String", "Comment", "Reserved Word",
          "Inno Setup Preprocessor", "Compiler Directive", "Parameter", "Number"}},
        {dialog->PascalHighlightPage(),
         {"Comment", "Constant", "Inno Setup Preprocessor", "Reserved Word", "Number", "String", "Symbol",
          "Identifier"}},
    };
    for (const Case &c : cases) {
        QStringList shown;
        for (int i = 0; i < c.page->Elements()->count(); ++i)
            shown.append(c.page->Elements()->item(i)->text());
        EXPECT_EQ(shown, c.names);
        // The first element is selected on open, so the colour and style controls already show
        // something.
        EXPECT_EQ(c.page->Elements()->currentRow(), 0);
        for (int i = 0; i < c.names.size(); ++i) {
            SCOPED_TRACE(c.names.at(i).toStdString());
            c.page->Elements()->setCurrentRow(i);
            const THighlightAttribute *a = c.page->SelectedElement();
            ASSERT_TRUE(a);
            EXPECT_EQ(a->DisplayName(), c.names.at(i));
            // Changing the selected row reloads the colour list and the three style boxes from the
            // selected attribute.
            EXPECT_EQ(c.page->FontColor()->Color(), a->Foreground());
            EXPECT_EQ(c.page->Bold()->isChecked(), a->Bold());
            EXPECT_EQ(c.page->Italic()->isChecked(), a->Italic());
            EXPECT_EQ(c.page->Underline()->isChecked(), a->Underline());
        }
    }
    // The samples hold each highlighter's own sample text.
    EXPECT_TRUE(dialog->InnoHighlightPage()->Sample()->text().startsWith(
        QStringLiteral("; Script generated by the Inno Setup Script Wizard.")));
    // The Pascal sample takes its text from the code highlighter's own sample source.
    EXPECT_EQ(dialog->PascalHighlightPage()->Sample()->text(), dialog->SynInnoCodeSyn1().GetSampleSource());
}

TEST_F(PreferencesDialogTest, ColourEditsReachTheSampleAtOnceAndTheFilesOnlyOnOk)
{
    struct Case
    {
        const char *category;
        THighlightPage *(TfrmPreferences::*page)() const;
        const char *element;
        const char *file;
        const char *section; // the element's storage name
    };
    const Case cases[] = {
        {"Inno Setup Highlighting", &TfrmPreferences::InnoHighlightPage, "Comment", "highlight_inno.ini",
         "Comment"},
        {"Pascal Highlighting", &TfrmPreferences::PascalHighlightPage, "Reserved Word", "highlight_pas.ini",
         "ReservedWord"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        // Both files are removed once per case because OK writes both, so the Cancel round always
        // starts with neither.
        QFile::remove(Path("highlight_inno.ini")); // OK writes both files
        QFile::remove(Path("highlight_pas.ini"));
        // Cancel runs first, so the OK round opens on the untouched look and proves that Cancel
        // did not persist anything.
        for (bool ok : {false, true}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            auto dialog = OpenDialog(QString::fromLatin1(c.category));
            THighlightPage *page = ((*dialog).*c.page)();
            const auto items = page->Elements()->findItems(QString::fromLatin1(c.element), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            page->Elements()->setCurrentItem(items.first());
            THighlightAttribute *a = page->SelectedElement();
            const TColor before = a->Foreground();
            // Fuchsia must be a real change, or the checks after the edit would prove nothing.
            ASSERT_NE(before, clFuchsia);
            const int style = page->Lexer()->StyleOf(a);
            // Each check reads the element's own style number. A non-zero number rules out reading
            // the base style by mistake.
            ASSERT_GT(style, 0);

            Choose(page->FontColor(), QStringLiteral("Fuchsia"));
            const bool underline = !page->Underline()->isChecked();
            page->Underline()->click();
            EXPECT_EQ(a->Foreground(), clFuchsia);
            EXPECT_EQ(a->Underline(), underline);
            EXPECT_EQ(StyleFore(*page->Sample(), style), SciColor(clFuchsia));
            EXPECT_EQ(page->Sample()->SendScintilla(QsciScintillaBase::SCI_STYLEGETUNDERLINE,
                                                    (unsigned long)style) != 0,
                      underline);
            // The edit has reached the attribute and the sample, but no file yet.
            EXPECT_FALSE(QFile::exists(Path(c.file)));

            (ok ? dialog->findChild<QPushButton *>(QStringLiteral("Button3"))
                : dialog->findChild<QPushButton *>(QStringLiteral("Button2")))
                ->click();
            EXPECT_EQ(QFile::exists(Path(c.file)), ok);
            // A dialog opened afterwards starts from the file, or from the look before the edit.
            auto next = OpenDialog(QString::fromLatin1(c.category));
            THighlightPage *nextPage = ((*next).*c.page)();
            nextPage->Elements()->setCurrentItem(
                nextPage->Elements()->findItems(QString::fromLatin1(c.element), Qt::MatchExactly).first());
            EXPECT_EQ(nextPage->FontColor()->Color(), ok ? clFuchsia : before);
            // After Cancel the next dialog shows the original underline, which is the opposite of
            // the toggled value.
            EXPECT_EQ(nextPage->Underline()->isChecked(), ok ? underline : !underline);
        }
        TIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(Path(c.file)));
        // The file keys the colour by the element's storage name, for example "ReservedWord"
        // without the space.
        EXPECT_EQ(ini.ReadInteger(QString::fromLatin1(c.section), u"Foreground", 0), clFuchsia);
    }
}

TEST_F(PreferencesDialogTest, EditorColoursRecolourTheirSampleAndSetToDefaultAsksFirst)
{
    auto dialog = OpenDialog(QStringLiteral("Editor Options"));
    const QsciScintilla &inno = *dialog->InnoHighlightPage()->Sample();
    const QsciScintilla &pascal = *dialog->PascalHighlightPage()->Sample();
    // The Pascal paper is saved first to prove that the Inno colour edits do not leak into the
    // other sample.
    const long pascalPaper = StyleBack(pascal, QsciScintillaBase::STYLE_DEFAULT);

    Choose(Find<QWidget>(*dialog, "edtInnoBackground"), QStringLiteral("Yellow"));
    Choose(Find<QWidget>(*dialog, "edtInnoActive"), QStringLiteral("Lime"));
    EXPECT_EQ(StyleBack(inno, QsciScintillaBase::STYLE_DEFAULT), SciColor(clYellow));
    // Style 0 is recoloured along with STYLE_DEFAULT, so text styles do not keep the old paper.
    EXPECT_EQ(StyleBack(inno, 0), SciColor(clYellow));
    EXPECT_EQ(CaretLineBack(inno), SciColor(clLime));
    EXPECT_EQ(StyleBack(pascal, QsciScintillaBase::STYLE_DEFAULT), pascalPaper);

    Choose(Find<QWidget>(*dialog, "edtPascalBackground"), QStringLiteral("Navy"));
    Choose(Find<QWidget>(*dialog, "edtPascalActive"), QStringLiteral("Red"));
    EXPECT_EQ(StyleBack(pascal, QsciScintillaBase::STYLE_DEFAULT), SciColor(clNavy));
    EXPECT_EQ(CaretLineBack(pascal), SciColor(clRed));

    // "[Set to default]": No keeps the colours, Yes resets only that editor's two.
    for (auto *name : {"lblInnoSetDefault", "lblPascalSetDefault"}) {
        SCOPED_TRACE(name);
        auto *link = Find<QLabel>(*dialog, name);
        Messages.Answers = {QMessageBox::No};
        // Emitting the signal directly acts as clicking the link. The fixture's Messages answers
        // the question with the queued reply.
        emit link->linkActivated(QStringLiteral("default"));
        EXPECT_EQ(Messages.Texts.back(), QStringLiteral("Reset to original colour values?"));
        EXPECT_EQ(Messages.Icons.back(), TMsgIcon::Confirmation);
    }
    // Answering No to both questions leaves all four colours as chosen.
    EXPECT_EQ(Find<TColorList>(*dialog, "edtInnoBackground")->Color(), clYellow);
    EXPECT_EQ(Find<TColorList>(*dialog, "edtPascalActive")->Color(), clRed);

    Messages.Answers = {QMessageBox::Yes};
    emit Find<QLabel>(*dialog, "lblInnoSetDefault")->linkActivated(QStringLiteral("default"));
    EXPECT_EQ(Find<TColorList>(*dialog, "edtInnoBackground")->Color(), TInnoPreferences::WindowColor);
    EXPECT_EQ(Find<TColorList>(*dialog, "edtInnoActive")->Color(), TInnoPreferences::DefaultActiveLineColor);
    EXPECT_EQ(CaretLineBack(inno), SciColor(TInnoPreferences::DefaultActiveLineColor));
    // Only the removal of the yellow paper is checked, not the exact default paper value.
    EXPECT_NE(StyleBack(inno, QsciScintillaBase::STYLE_DEFAULT), SciColor(clYellow));
    EXPECT_EQ(Find<TColorList>(*dialog, "edtPascalBackground")->Color(), clNavy);

    // OK copies the four lists into Prefs: the reset Inno pair and the untouched Pascal pair.
    dialog->Button3Click();
    EXPECT_EQ(Prefs.InnoColorBackground(), TInnoPreferences::WindowColor);
    EXPECT_EQ(Prefs.InnoColorActive(), TInnoPreferences::DefaultActiveLineColor);
    EXPECT_EQ(Prefs.PascalColorBackground(), clNavy);
    EXPECT_EQ(Prefs.PascalColorActive(), clRed);
}

TEST_F(PreferencesDialogTest, CategoriesFollowTheirNameAndPageKeys)
{
    struct Case
    {
        const char *start;
        const char *page;
        int expected;
    };
    const Case cases[] = {
        {"Code Signing", "", 0},
        {"Code Signing", "Editor Options", 1},
        {"Code Signing", "editor options", 5},
        {"Internet Updates", "Nowhere", 4},
        {"", "Pascal Highlighting", 3},
    };
    auto dialog = OpenDialog();
    auto *stack = Find<QStackedWidget>(*dialog, "PageControl1");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " -> " + c.page);
        // Moves to the start category, then asks for the target. An empty name selects the first
        // category, and any name that does not match exactly, including one differing only in
        // case, leaves the start category selected.
        dialog->SelectCategory(QString::fromLatin1(c.start));
        dialog->SelectCategory(QString::fromLatin1(c.page));
        EXPECT_EQ(dialog->CurrentCategory(), c.expected);
        EXPECT_EQ(stack->currentIndex(), c.expected);
    }

    // Page Up and Page Down act wherever the focus is, even in a number field, and stop at the ends.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->SelectCategory(QStringLiteral("Internet Updates"));
    auto *port = Find<QSpinBox>(*dialog, "edtProxyPort");
    port->setValue(100);
    port->setFocus();
    // Page Down from Internet Updates (4) reaches Code Signing (5) and stays there. Page Up then
    // walks back to 0 and stays there.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_PageDown, 5}, {Qt::Key_PageDown, 5}, {Qt::Key_PageUp, 4},
                                            {Qt::Key_PageUp, 3},   {Qt::Key_PageUp, 2},   {Qt::Key_PageUp, 1},
                                            {Qt::Key_PageUp, 0},   {Qt::Key_PageUp, 0}};
    for (const auto &[key, expected] : keys) {
        QTest::keyClick(port, key);
        EXPECT_EQ(dialog->CurrentCategory(), expected);
    }
    // The port value is unchanged, so the page keys did not step the spin box even though it had
    // focus.
    EXPECT_EQ(port->value(), 100);
    EXPECT_EQ(stack->currentWidget()->windowTitle(), QStringLiteral("General"));
    EXPECT_TRUE(dialog->findChild<QLabel *>()); // the title panel
}

TEST_F(PreferencesDialogTest, AColourFileThatCannotBeWrittenKeepsTheDialogOpenAndNothingChanged)
{
    // The script colours' file may or may not exist yet; either way it stays as it was.
    const QByteArray innoColours = "; mine\r\n[Comment]\r\nForeground=255\r\n";
    // A directory where highlight_pas.ini should go makes writing the Pascal colours fail.
    ASSERT_TRUE(QDir(Home.path()).mkdir(QStringLiteral("highlight_pas.ini")));
    for (const bool innoExists : {true, false}) {
        SCOPED_TRACE(innoExists ? "highlight_inno.ini exists" : "no highlight_inno.ini yet");
        // The message log is cleared so that each round counts only its own messages.
        Messages.Texts.clear();
        Messages.Icons.clear();
        QFile::remove(Path("highlight_inno.ini"));
        if (innoExists)
            WriteTestFile(Path("highlight_inno.ini"), innoColours);
        auto dialog = OpenDialog(QStringLiteral("Inno Setup Highlighting"));
        Choose(dialog->InnoHighlightPage()->FontColor(), QStringLiteral("Fuchsia"));
        // An unrelated edit shows that a failed colour save also keeps the other settings from
        // reaching Prefs.
        Type(Find<QWidget>(*dialog, "edtProxyServer"), QStringLiteral("changed"));
        Find<QPushButton>(*dialog, "Button3")->click();
        ASSERT_EQ(Messages.Texts.size(), 1);
        EXPECT_TRUE(
            Messages.Texts.front().startsWith(QStringLiteral("Unable to save the highlighter colours")));
        EXPECT_TRUE(Messages.Texts.front().contains(Path("highlight_pas.ini")));
        EXPECT_EQ(Messages.Icons.front(), TMsgIcon::Error);
        // The dialog is not accepted and stays open, so the user can still change or cancel.
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Prefs.ProxyServer(), QString());
        if (innoExists) {
            EXPECT_EQ(ReadTestFile(Path("highlight_inno.ini")), innoColours);
        } else {
            EXPECT_FALSE(QFile::exists(Path("highlight_inno.ini")));
        }
        // Only the blocking directory and any pre-existing Inno file remain; no other highlight_
        // entry is left behind.
        EXPECT_EQ(QDir(Home.path()).entryList({QStringLiteral("highlight_*")}, QDir::AllEntries).size(),
                  innoExists ? 2 : 1);
    }
}

TEST_F(PreferencesDialogTest, CompilerFolderButtonFillsTheFieldWithATrailingSeparator)
{
    auto dialog = OpenDialog();
    // ChosenFolder is the answer the fixture's folder picker returns. Clearing it stands for
    // cancelling the picker.
    ChosenFolder = Home.filePath(QStringLiteral("inno"));
    Find<QToolButton>(*dialog, "btnCompilerDir")->click();
    // The chosen folder is shown with native separators and ends with one extra separator.
    EXPECT_EQ(Find<QLineEdit>(*dialog, "edtCompilerDir")->text(),
              QDir::toNativeSeparators(ChosenFolder) + QDir::separator());
    ChosenFolder.clear(); // cancelled: the field stays
    Find<QToolButton>(*dialog, "btnCompilerDir")->click();
    EXPECT_TRUE(Find<QLineEdit>(*dialog, "edtCompilerDir")->text().endsWith(QStringLiteral("inno/")));
}

} // namespace
} // namespace varnook::test
