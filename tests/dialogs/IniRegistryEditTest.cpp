/*
 * Drives the registry and INI entry dialogs the way a user would and checks the script text they
 * leave behind. Table-driven cases go through EditOk. It loads a script, opens the dialog over
 * chosen entries of one section, runs the case's actions, clicks OK and compares every script
 * line. The other tests open the dialogs through the page functions, or press OK and Esc directly.
 * All tests share the fixture's document, the message boxes recorded in m_messages and m_services,
 * so each one loads its own script first. Lines a dialog rewrites end in "; ", while lines it
 * leaves alone keep their written form.
 */
#include "IconsDialogsTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/IniEdit.h"
#include "dialogs/IniRegistryPageDialogs.h"
#include "dialogs/RegistryEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace varnook;
using namespace varnook::test;

namespace {

// A small script, the entries edited, what the user does, and the script after OK.
template <class T> struct TEditCase
{
    // Used as the test name through the suite's name generator, so it must be unique within its
    // suite and hold only letters, digits and underscores.
    const char *Name;
    QStringList Script;
    // Indexes into the section's entry list; all of them are opened together in one dialog.
    QList<int> Entries;
    // Runs on the open dialog before OK; it may check what the dialog loaded as well as change it.
    std::function<void(T &)> Act;
    // Every line of the script after OK, the section header included.
    QStringList Expected;
};
using TRegistryCase = TEditCase<TfrmRegistryEdit>;
using TIniCase = TEditCase<TfrmIniEdit>;

// Loads the case's script, opens the dialog over its entries of AList, lets the case act, and
// checks that OK closes the dialog and writes the expected lines.
template <class T> class EditOk : public PageDialogTest, public ::testing::WithParamInterface<TEditCase<T>>
{
protected:
    // AList picks the document's entry list for the dialog's section, such as
    // TInnoScript::RegistryEntries, and is called on Doc() through the member pointer.
    template <class TList> void ExpectOkWrites(TList &(TInnoScript::*AList)())
    {
        // this-> is needed because GetParam comes from a base class that depends on T.
        const TEditCase<T> &c = this->GetParam();
        LoadAll(c.Script);
        auto dialog = Open<T>(Entries((Doc().*AList)(), c.Entries));
        c.Act(*dialog);
        // Clicking OK runs the same checks a user meets; if they refuse, the result is not
        // Accepted and the failure prints every recorded message text joined by '|'.
        dialog->OkButton()->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << m_messages.Texts.join(u'|').toStdString();
        EXPECT_EQ(Lines(), c.Expected);
    }
};

using RegistryEditOk = EditOk<TfrmRegistryEdit>;

TEST_P(RegistryEditOk, WritesExactlyTheseLines)
{
    // Each registry case listed below runs here against the [Registry] entries.
    ExpectOkWrites(&TInnoScript::RegistryEntries);
}

// The last argument names each instance after its case's Name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryEditOk,
    ::testing::Values(
        TRegistryCase{
            "AbbreviatedRootShowsItsLongNameAndStays",
            {"[Registry]", "Root: \"hklm\"; Subkey: \"Software\\My \"\"Co\"\"\"; ValueType: string; "
                           "ValueName: Path; ValueData: \"{app}\""},
            {0},
            [](TfrmRegistryEdit &d) {
                // The lower-case abbreviation "hklm" is shown by its long name, and the doubled
                // quotes of the subkey are undone for display. Since nothing is changed, OK keeps
                // the line exactly, abbreviation and quoting included.
                EXPECT_EQ(d.edtRoot()->Text(), QStringLiteral("HKEY_LOCAL_MACHINE"));
                EXPECT_EQ(d.edtSubkey()->Text(), QStringLiteral("Software\\My \"Co\""));
                EXPECT_EQ(d.edtValueData()->text(), QStringLiteral("{app}"));
            },
            {"[Registry]", "Root: \"hklm\"; Subkey: \"Software\\My \"\"Co\"\"\"; ValueType: string; "
                           "ValueName: Path; ValueData: \"{app}\""}},
        TRegistryCase{"LongRootChosenFromTheListIsWrittenShort",
                      {"[Registry]", "Root: HKCU; Subkey: Software\\A"},
                      {0},
                      [](TfrmRegistryEdit &d) {
                          // Choosing HKEY_CLASSES_ROOT stores HKCR. The expected line has its
                          // parameters in a fixed order (Permissions before ValueType) and quotes
                          // a value name that holds a blank. Its flags are spelled as their check
                          // boxes in the order clicked, although they were looked up in lower
                          // case.
                          EXPECT_TRUE(ChooseLookupItem(d.edtRoot(), "HKEY_CLASSES_ROOT"));
                          EXPECT_TRUE(ChooseLookupItem(d.edtValueType(), "expandsz"));
                          d.edtValueName()->setText("Install Dir");
                          d.edtPermissions()->setText("users-modify");
                          d.FlagBox("uninsdeletekey")->click();
                          d.FlagBox("noerror")->click();
                      },
                      {"[Registry]",
                       "Root: HKCR; Subkey: Software\\A; Permissions: users-modify; ValueType: "
                       "expandsz; ValueName: \"Install Dir\"; Flags: UninsDeleteKey NoError; "}},
        TRegistryCase{"TypedRootIsKeptAsTyped",
                      {"[Registry]", "Root: HKCU; Subkey: Software\\A"},
                      {0},
                      [](TfrmRegistryEdit &d) { d.edtRoot()->SetText("hkcu "); },
                      {"[Registry]", "Root: \"hkcu \"; Subkey: Software\\A; "}},
        TRegistryCase{
            "SeveralEntriesKeepDifferingKeysWhenOneFlagChanges",
            {"[Registry]", "Root: HKLM; Subkey: Software\\A; ValueName: One; Flags: uninsdeletekey",
             "Root: HKCU; Subkey: Software\\B; ValueName: Two"},
            {0, 1},
            [](TfrmRegistryEdit &d) {
                // Over two entries, fields whose values differ show empty, and a flag that only
                // one entry has is partially checked. Clicking DontCreateKey adds it to both
                // lines, while each line keeps its own Root and Subkey and the first keeps its
                // lower-case uninsdeletekey.
                EXPECT_TRUE(d.edtRoot()->Text().isEmpty());
                EXPECT_TRUE(d.edtSubkey()->Text().isEmpty());
                EXPECT_EQ(d.FlagBox("UninsDeleteKey")->checkState(), Qt::PartiallyChecked);
                d.FlagBox("DontCreateKey")->click();
            },
            {"[Registry]",
             "Root: HKLM; Subkey: Software\\A; ValueName: One; Flags: uninsdeletekey DontCreateKey; ",
             "Root: HKCU; Subkey: Software\\B; ValueName: Two; Flags: DontCreateKey; "}},
        TRegistryCase{"AMixedFlagClickedDoesNotGoBackToMixed",
                      {"[Registry]", "Root: HKLM; Subkey: A; Flags: uninsdeletekey", "Root: HKLM; Subkey: B"},
                      {0, 1},
                      [](TfrmRegistryEdit &d) {
                          // Clicking a partially checked box moves only between checked and
                          // unchecked. Ending on checked adds the flag to B, while A, which
                          // already had it, is left exactly as written.
                          QCheckBox *box = d.FlagBox("UninsDeleteKey");
                          box->click(); // checked
                          box->click(); // unchecked
                          box->click(); // checked again, never mixed
                          EXPECT_EQ(box->checkState(), Qt::Checked);
                      },
                      {"[Registry]", "Root: HKLM; Subkey: A; Flags: uninsdeletekey",
                       "Root: HKLM; Subkey: B; Flags: UninsDeleteKey; "}}),
    [](const ::testing::TestParamInfo<TRegistryCase> &info) { return std::string(info.param.Name); });

TEST(RegistryRootNames, LongNamesAndAbbreviationsBothWays)
{
    // Each root with its abbreviation; both lookups are given lower-case input, so the matching
    // ignores case while the results come back upper-case.
    const struct
    {
        const char *Long;
        const char *Short;
    } roots[] = {{"HKEY_CLASSES_ROOT", "HKCR"},
                 {"HKEY_CURRENT_USER", "HKCU"},
                 {"HKEY_LOCAL_MACHINE", "HKLM"},
                 {"HKEY_USERS", "HKU"},
                 {"HKEY_CURRENT_CONFIG", "HKCC"}};
    for (const auto &r : roots) {
        EXPECT_EQ(TfrmRegistryEdit::RootLongName(QString::fromLatin1(r.Short).toLower()),
                  QString::fromLatin1(r.Long));
        EXPECT_EQ(TfrmRegistryEdit::RootAbbreviation(QString::fromLatin1(r.Long).toLower()),
                  QString::fromLatin1(r.Short));
    }
    // Anything else is shown and stored as it stands.
    for (const char *other : {"HKA", "HKLM64", "{code:Root}", ""}) {
        // The list includes a 64-bit form, a braced constant and the empty string, and none of
        // them maps to another name.
        EXPECT_EQ(TfrmRegistryEdit::RootLongName(QString::fromLatin1(other)), QString::fromLatin1(other));
        EXPECT_EQ(TfrmRegistryEdit::RootAbbreviation(QString::fromLatin1(other)), QString::fromLatin1(other));
    }
}

class RegistryPage : public PageDialogTest
{
};

// Creates an entry through the page, then edits it twice to check how its root is shown and
// written back.
TEST_F(RegistryPage, NewEntryRoundTripsItsRoot)
{
    LoadAll({"[Registry]", "Root: HKCU; Subkey: Software\\A"});
    TSectionPage &page = Page(PageIndex::Registry);
    // A new entry is written with "SubKey" spelled this way and a plain ";" ending, unlike an
    // edited line, which ends in "; ".
    EXPECT_TRUE(NewRegistryEntry(page, m_services, Runner<TfrmRegistryEdit>([](TfrmRegistryEdit &d) {
                                     EXPECT_TRUE(d.IsNewEntry());
                                     EXPECT_TRUE(ChooseLookupItem(d.edtRoot(), "HKEY_LOCAL_MACHINE"));
                                     d.edtSubkey()->SetText("Software\\Varnook");
                                 })));
    EXPECT_EQ(Lines().last(), QStringLiteral("Root: HKLM; SubKey: Software\\Varnook;"));
    // Row 1 is the entry just added, after the loaded one.
    page.SelectRowList({1});
    EXPECT_TRUE(EditRegistryEntries(page, m_services, Runner<TfrmRegistryEdit>([](TfrmRegistryEdit &d) {
                                        EXPECT_EQ(d.edtRoot()->Text(), QStringLiteral("HKEY_LOCAL_MACHINE"));
                                        // Typed in lower case, "hkcu" is shown by its long name on
                                        // the next open but written back as typed.
                                        d.edtRoot()->SetText("hkcu");
                                    })));
    page.SelectRowList({1});
    EXPECT_TRUE(EditRegistryEntries(page, m_services, Runner<TfrmRegistryEdit>([](TfrmRegistryEdit &d) {
                                        EXPECT_EQ(d.edtRoot()->Text(), QStringLiteral("HKEY_CURRENT_USER"));
                                        d.edtValueData()->setText("1");
                                    })));
    EXPECT_EQ(Lines().last(), QStringLiteral("Root: hkcu; SubKey: Software\\Varnook; ValueData: 1; "));
    // Nothing selected: a new entry.
    page.SelectRowList({});
    // With no row selected the edit call opens a new entry. The long name HKEY_USERS typed by hand
    // is still stored as HKU, and the page ends with three rows.
    EXPECT_TRUE(EditRegistryEntries(page, m_services, Runner<TfrmRegistryEdit>([](TfrmRegistryEdit &d) {
                                        EXPECT_TRUE(d.IsNewEntry());
                                        d.edtRoot()->SetText("HKEY_USERS");
                                        d.edtSubkey()->SetText("S");
                                    })));
    EXPECT_EQ(Lines().last(), QStringLiteral("Root: HKU; SubKey: S;"));
    EXPECT_EQ(page.Model()->rowCount(), 3);
}

TEST_F(RegistryPage, MissingRootOrSubkeyKeepsTheDialogOpen)
{
    LoadAll({"[Registry]", "Root: HKLM; Subkey: A", "Root: HKLM; Subkey: B"});
    // Opened over no entries. Two refused presses record exactly two messages, root first, so each
    // press reports only the first missing field.
    auto dialog = Open<TfrmRegistryEdit>({});
    EXPECT_FALSE(dialog->PressOK());
    dialog->edtRoot()->SetText("HKEY_USERS");
    EXPECT_FALSE(dialog->PressOK());
    EXPECT_EQ(m_messages.Texts,
              QStringList({"Please select a registry \"Root\" value", "Please enter a \"Subkey\" value"}));
    // Over several entries an empty subkey is one that all of them would lose.
    auto both = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0, 1}));
    EXPECT_TRUE(both->edtSubkey()->Text().isEmpty());
    // Clearing the root that both entries share is refused with the root message, and the script
    // stays as loaded.
    both->edtRoot()->SetText("");
    EXPECT_FALSE(both->PressOK());
    EXPECT_EQ(m_messages.Texts.last(), QStringLiteral("Please select a registry \"Root\" value"));
    EXPECT_EQ(Lines(), QStringList({"[Registry]", "Root: HKLM; Subkey: A", "Root: HKLM; Subkey: B"}));
}

// Runs twice, with the changed flag first clear and then set, to show that cancelling neither sets
// nor clears it.
TEST_F(RegistryPage, CancelAndEscChangeNothing)
{
    LoadAll({"[Registry]", "Root: HKLM; Subkey: A"});
    TSectionPage &page = Page(PageIndex::Registry);
    for (bool modified : {false, true}) {
        Doc().SetChanged(modified);
        page.SelectRowList({0});
        // Passing false to Runner goes with a false return: the edits made inside are not written.
        EXPECT_FALSE(EditRegistryEntries(page, m_services,
                                         Runner<TfrmRegistryEdit>(
                                             [](TfrmRegistryEdit &d) {
                                                 d.edtSubkey()->SetText("B");
                                                 d.FlagBox("deletekey")->click();
                                             },
                                             false)));
        EXPECT_FALSE(NewRegistryEntry(page, m_services,
                                      Runner<TfrmRegistryEdit>(
                                          [](TfrmRegistryEdit &d) {
                                              d.edtRoot()->SetText("HKLM");
                                              d.edtSubkey()->SetText("B");
                                          },
                                          false)));
        // For each named control a fresh dialog with typed text is shown, and Esc pressed from
        // that control must close it.
        for (const char *name : {"edtRoot", "edtSubkey", "edtValueType", "edtValueName", "cbNoError"}) {
            auto dialog = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0}));
            dialog->show();
            dialog->edtValueData()->setText("typed");
            ExpectEscCloses(*dialog, name, TEscFrom::InnerEdit);
        }
        EXPECT_EQ(Lines(), QStringList({"[Registry]", "Root: HKLM; Subkey: A"}));
        EXPECT_EQ(Doc().Changed(), modified);
    }
}

TEST_F(RegistryPage, DialogShape)
{
    LoadAll({"[Registry]", "Root: HKLM; Subkey: A"});
    auto dialog = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0}));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Registry"));
    EXPECT_EQ(dialog->PageControl2()->tabText(0), QStringLiteral("Details"));
    // The list has long names only for the five roots that RootLongName maps; HKA and the 32- and
    // 64-bit forms stay short.
    EXPECT_EQ(dialog->edtRoot()->Items(),
              QStringList({"HKA", "HKA32", "HKA64", "HKEY_CLASSES_ROOT", "HKCR32", "HKCR64", "HKEY_CURRENT_USER",
                           "HKCU32", "HKCU64", "HKEY_LOCAL_MACHINE", "HKLM32", "HKLM64", "HKEY_USERS", "HKU32",
                           "HKU64", "HKEY_CURRENT_CONFIG", "HKCC32", "HKCC64"}));
    EXPECT_EQ(dialog->edtSubkey()->Items(), QStringList({"{app}", "{src}"}));
    EXPECT_EQ(dialog->edtValueType()->Items(),
              QStringList({"none", "string", "expandsz", "multisz", "dword", "qword", "binary"}));
    // FlagBox finds each flag by this spelling too, while other tests pass it in lower case.
    for (const char *word :
         {"CreateValueIfDoesntExist", "UninsClearValue", "UninsDeleteKey", "UninsDeleteKeyIfEmpty",
          "UninsDeleteValue", "PreserveStringType", "DeleteKey", "DeleteValue", "NoError", "DontCreateKey"})
        EXPECT_NE(dialog->FlagBox(QString::fromLatin1(word)), nullptr) << word;
}

// INI dialog.

using IniEditOk = EditOk<TfrmIniEdit>;

TEST_P(IniEditOk, WritesExactlyTheseLines)
{
    // The same driver as the registry cases, over the [INI] entries.
    ExpectOkWrites(&TInnoScript::IniEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniEditOk,
    ::testing::Values(
        TIniCase{
            "UntouchedEntryStaysAsWritten",
            {"[INI]", "Filename: \"{app}\\my app.ini\"; Section: Main; Key: Path; String: \"{app}\"; Flags: "
                      "uninsdeleteentry"},
            {0},
            [](TfrmIniEdit &d) {
                // The quotes around the file name and the value are not shown, and the lower-case
                // flag still checks its box; an untouched OK then keeps the line as loaded.
                EXPECT_EQ(d.edtIniFile()->Text(), QStringLiteral("{app}\\my app.ini"));
                EXPECT_EQ(d.edtValue()->text(), QStringLiteral("{app}"));
                EXPECT_EQ(d.FlagBox("UninsDeleteEntry")->checkState(), Qt::Checked);
            },
            {"[INI]", "Filename: \"{app}\\my app.ini\"; Section: Main; Key: Path; String: \"{app}\"; Flags: "
                      "uninsdeleteentry"}},
        TIniCase{"AddedParametersAreLowerCase",
                 {"[INI]", "Filename: a.ini; Section: Main"},
                 {0},
                 [](TfrmIniEdit &d) {
                     // Parameters absent from the line are appended in lower case after the
                     // existing ones, which keep their spelling; the flags use their box spelling.
                     d.edtKey()->setText("Last Run");
                     d.edtValue()->setText("yes");
                     d.FlagBox("createkeyifdoesntexist")->click();
                     d.FlagBox("uninsdeletesectionifempty")->click();
                 },
                 {"[INI]", "Filename: a.ini; Section: Main; key: \"Last Run\"; string: yes; Flags: "
                           "CreateKeyIfDoesntExist UninsDeleteSectionIfEmpty; "}},
        TIniCase{"SeveralEntriesKeepTheirDifferingValues",
                 {"[INI]", "Filename: a.ini; Section: Main; Key: One; String: 1",
                  "Filename: a.ini; Section: Main; Key: Two; String: 2"},
                 {0, 1},
                 [](TfrmIniEdit &d) {
                     // Both entries share a.ini, so it is shown; their keys differ, so Key is
                     // blank and each entry keeps its own. The new section replaces Section in
                     // place, written as "section:".
                     EXPECT_EQ(d.edtIniFile()->Text(), QStringLiteral("a.ini"));
                     EXPECT_TRUE(d.edtKey()->text().isEmpty());
                     d.edtSection()->SetText("Options");
                 },
                 {"[INI]", "Filename: a.ini; section: Options; Key: One; String: 1; ",
                  "Filename: a.ini; section: Options; Key: Two; String: 2; "}}),
    [](const ::testing::TestParamInfo<TIniCase> &info) { return std::string(info.param.Name); });

class IniPage : public PageDialogTest
{
};

// The script has no INI section, so adding an entry appends a blank line, an "[Ini]" header and
// the new line, with every parameter name in lower case.
TEST_F(IniPage, NewEntryIsWrittenWithLowerCaseNames)
{
    LoadAll({"[Setup]", "AppName=A"});
    TSectionPage &page = Page(PageIndex::IniFiles);
    EXPECT_TRUE(NewIniEntry(page, m_services, Runner<TfrmIniEdit>([](TfrmIniEdit &d) {
                                d.edtIniFile()->SetText("{app}\\app.ini");
                                d.edtSection()->SetText("Main");
                                d.edtKey()->setText("Run");
                                d.edtValue()->setText("1");
                            })));
    EXPECT_EQ(Lines(), QStringList({"[Setup]", "AppName=A", "", "[Ini]",
                                    "filename: {app}\\app.ini; section: Main; key: Run; string: 1;"}));
    EXPECT_EQ(page.Model()->rowCount(), 1);
    // Nothing selected: edit makes a new one.
    page.SelectRowList({});
    EXPECT_TRUE(EditIniEntries(page, m_services, Runner<TfrmIniEdit>([](TfrmIniEdit &d) {
                                   EXPECT_TRUE(d.IsNewEntry());
                                   // The lookup lists offer the file and section already in the
                                   // script; with no key or value given, the line holds just these
                                   // two.
                                   EXPECT_TRUE(ChooseLookupItem(d.edtIniFile(), "{app}\\app.ini"));
                                   EXPECT_TRUE(ChooseLookupItem(d.edtSection(), "Main"));
                               })));
    EXPECT_EQ(Lines().last(), QStringLiteral("filename: {app}\\app.ini; section: Main;"));
    // Row 0 is the first INI entry, found at Lines()[4] after the two [Setup] lines, the blank and
    // the header. Its Flags are appended and the line then ends in "; ".
    page.SelectRowList({0});
    EXPECT_TRUE(EditIniEntries(page, m_services, Runner<TfrmIniEdit>([](TfrmIniEdit &d) {
                                   d.FlagBox("uninsdeletesection")->click();
                               })));
    EXPECT_EQ(
        Lines()[4],
        QStringLiteral(
            "filename: {app}\\app.ini; section: Main; key: Run; string: 1; Flags: UninsDeleteSection; "));
}

TEST_F(IniPage, ListsOfFilesAndSections)
{
    // A.ini and a.INI differ only in case, as do Zeta and zeta, and the first file name is quoted.
    LoadAll({"[INI]", "Filename: \"{app}\\z.ini\"; Section: Zeta", "Filename: {app}\\A.ini; Section: Alpha",
             "Filename: {app}\\a.INI; Section: zeta", "Filename: {win}\\m.ini; Section: Mid"});
    auto dialog = Open<TfrmIniEdit>({});
    // On load in entry order, names that differ in case once.
    EXPECT_EQ(dialog->edtIniFile()->Items(), QStringList({"{app}\\z.ini", "{app}\\A.ini", "{win}\\m.ini"}));
    EXPECT_EQ(dialog->edtSection()->Items(), QStringList({"Zeta", "Alpha", "Mid"}));
    // Dropped down, the files are sorted and the sections stay in entry order.
    dialog->edtIniFile()->PrepareDropDown();
    dialog->edtSection()->PrepareDropDown();
    EXPECT_EQ(dialog->edtIniFile()->Items(), QStringList({"{app}\\A.ini", "{app}\\z.ini", "{win}\\m.ini"}));
    EXPECT_EQ(dialog->edtSection()->Items(), QStringList({"Zeta", "Alpha", "Mid"}));
    // Building and sorting these lists does not mark the document changed.
    EXPECT_FALSE(Doc().Changed());
}

TEST_F(IniPage, SeveralEntriesKeepTheirOwnFileAndSectionWhenTheFieldsAreLeftEmpty)
{
    LoadAll({"[INI]", "Filename: a.ini; Section: A; Key: One", "Filename: b.ini; Section: B; Key: Two"});
    auto dialog = Open<TfrmIniEdit>(Entries(Doc().IniEntries(), {0, 1}));
    // The entries differ in both file and section, so both fields show empty and OK keeps each
    // entry's own values.
    EXPECT_TRUE(dialog->edtIniFile()->Text().isEmpty());
    EXPECT_TRUE(dialog->edtSection()->Text().isEmpty());
    dialog->FlagBox("uninsdeleteentry")->click();
    EXPECT_TRUE(dialog->PressOK()) << m_messages.Texts.join(u'|').toStdString();
    EXPECT_EQ(Lines(),
              QStringList({"[INI]", "Filename: a.ini; Section: A; Key: One; Flags: UninsDeleteEntry; ",
                           "Filename: b.ini; Section: B; Key: Two; Flags: UninsDeleteEntry; "}));

    // Blanks typed into a field are no file name, whatever the number of entries; nor is an
    // empty field over entries that share one.
    const struct
    {
        QList<int> Rows;
        const char *File;
        const char *Section;
        const char *Message;
    } refused[] = {
        {{0, 1}, "  ", "", "Please enter a \"Filename\" value"},
        {{0, 1}, "", " ", "Please enter a \"Section\" value"},
        {{0}, "", "S", "Please enter a \"Filename\" value"},
        {{0}, "c.ini", "", "Please enter a \"Section\" value"},
    };
    // Messages are cleared first so that value(0) is this case's first message; a single entry
    // with an emptied field is refused too.
    for (const auto &c : refused) {
        m_messages.Texts.clear();
        auto again = Open<TfrmIniEdit>(Entries(Doc().IniEntries(), c.Rows));
        again->edtIniFile()->SetText(c.File);
        again->edtSection()->SetText(c.Section);
        EXPECT_FALSE(again->PressOK()) << c.Message;
        EXPECT_EQ(m_messages.Texts.value(0), QString::fromLatin1(c.Message));
    }
}

TEST_F(IniPage, DropDownsOfFilesAndSectionsOfferEveryName)
{
    QStringList lines{"[INI]"};
    // Thirty distinct files and sections, numbered with two digits from f00 to f29.
    for (int i = 0; i < 30; ++i)
        lines.append(QStringLiteral("Filename: {app}\\f%1.ini; Section: S%1").arg(i, 2, 10, QChar(u'0')));
    LoadAll(lines);
    auto dialog = Open<TfrmIniEdit>({});
    for (TLookupCombo *lookup : {dialog->edtIniFile(), dialog->edtSection()}) {
        lookup->PrepareDropDown();
        int offered = 0;
        // The drop-down spreads its items over columns; counting across all of them checks that no
        // name is left out.
        for (const QList<QAction *> &column : lookup->MenuColumns())
            offered += int(column.size());
        EXPECT_EQ(offered, 30) << lookup->objectName().toStdString();
    }
}

TEST_F(IniPage, CancelAndEscChangeNothing)
{
    LoadAll({"[INI]", "Filename: a.ini; Section: A"});
    TSectionPage &page = Page(PageIndex::IniFiles);
    // As in the registry test, this runs with the changed flag clear and then set.
    for (bool modified : {false, true}) {
        Doc().SetChanged(modified);
        page.SelectRowList({0});
        EXPECT_FALSE(EditIniEntries(
            page, m_services, Runner<TfrmIniEdit>([](TfrmIniEdit &d) { d.edtKey()->setText("K"); }, false)));
        // A new entry cancelled without input writes nothing either.
        EXPECT_FALSE(NewIniEntry(page, m_services, Runner<TfrmIniEdit>([](TfrmIniEdit &) {}, false)));
        for (const char *name : {"edtIniFile", "edtSection", "edtKey", "edtValue", "cbUninsDeleteEntry"}) {
            auto dialog = Open<TfrmIniEdit>(Entries(Doc().IniEntries(), {0}));
            dialog->show();
            dialog->edtValue()->setText("typed");
            ExpectEscCloses(*dialog, name, TEscFrom::InnerEdit);
        }
        EXPECT_EQ(Lines(), QStringList({"[INI]", "Filename: a.ini; Section: A"}));
        EXPECT_EQ(Doc().Changed(), modified);
    }
}

} // namespace
