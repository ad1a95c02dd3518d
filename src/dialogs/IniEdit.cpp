/*
 * Edits one or more [Ini] entries through a Details tab that holds lookup fields for the INI file
 * and section, line edits for the key and value, and a grid of flag check boxes registered with a
 * TFlagBoxes under the Flags parameter. LoadForm fills both drop-downs from the script before
 * loading each field from its parameter, and SaveForm writes the fields back in the same order
 * after the base class. Each drop-down also rebuilds its list when it opens, through
 * DistinctValues, which puts the script's changed flag back so that browsing never marks the
 * document modified. ValidateForm adds a message for a missing file or section.
 */
#include "dialogs/IniEdit.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/InstalledFiles.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/InnoScript.h"
#include "script/TextUtils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace varnook {

namespace {

// Caption is the check box text; Word is both the word saved in the Flags parameter and the suffix
// of the box's object name.
struct TIniFlag
{
    const char *Caption;
    const char *Word;
};

// The order here sets the grid: two rows filled column by column, so four flags land at (0,0),
// (1,0), (0,1) and (1,1).
const TIniFlag IniFlags[] = {
    {"Create key if doesn't exist", "CreateKeyIfDoesntExist"},
    {"Delete entry on uninstall", "UninsDeleteEntry"},
    {"Delete section on uninstall", "UninsDeleteSection"},
    {"Delete section if empty on uninstall", "UninsDeleteSectionIfEmpty"},
};

// The dialog names its parameters in lower case, so a parameter it adds is written that way.
constexpr char16_t kFilename[] = u"filename";
constexpr char16_t kSection[] = u"section";
constexpr char16_t kKey[] = u"key";
constexpr char16_t kString[] = u"string";

} // namespace

TfrmIniEdit::TfrmIniEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                         QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmIniEdit"));
    SetTitles(QStringLiteral("Ini File"), QStringLiteral("Ini File Entry"),
              QStringLiteral("Add/Edit Ini File Entry Details"));
    // Created before the loop below so that each check box can be registered with it as it is
    // made.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("INI"), this);

    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *group = new QGroupBox(QStringLiteral("Details"), details);
    auto *form = new QFormLayout(group);
    // The file and section are lookups so their drop-downs can offer names already used in the
    // script.
    FIniFile = NewLookup(QStringLiteral("edtIniFile"), nullptr);
    form->addRow(QStringLiteral("Ini File:"), FIniFile);
    FSection = NewLookup(QStringLiteral("edtSection"), nullptr);
    form->addRow(QStringLiteral("Section:"), FSection);
    FKey = new QLineEdit(group);
    FKey->setObjectName(QStringLiteral("edtKey"));
    form->addRow(QStringLiteral("Key:"), FKey);
    FValue = new QLineEdit(group);
    FValue->setObjectName(QStringLiteral("edtValue"));
    form->addRow(QStringLiteral("Value:"), FValue);
    layout->addWidget(group);

    auto *flags = new QGroupBox(QStringLiteral("Flags"), details);
    auto *grid = new QGridLayout(flags);
    int n = 0;
    for (const TIniFlag &flag : IniFlags) {
        auto *box = new QCheckBox(QString::fromLatin1(flag.Caption), flags);
        box->setObjectName(QStringLiteral("cb") + QString::fromLatin1(flag.Word));
        // Row n % 2 and column n / 2: the third flag (n = 2) goes to row 0, column 1.
        grid->addWidget(box, n % 2, n / 2);
        ++n;
        // Ties the box to its word under the Flags parameter; FFlags->Load and Save later set and
        // read every registered box from the records.
        FFlags->Add(box, QStringLiteral("Flags"), QString::fromLatin1(flag.Word), {});
    }
    layout->addWidget(flags);
    layout->addStretch(1);

    // The lists are read when a drop-down opens, so they show the script as it is at that moment
    // rather than at LoadForm.
    connect(FIniFile, &TLookupCombo::OnDropDown, this, &TfrmIniEdit::FillIniFiles);
    connect(FSection, &TLookupCombo::OnDropDown, this, &TfrmIniEdit::FillSections);
    FinishCreate();
    resize(540, 440);
}

TItemPtr TfrmIniEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptIniEntry>();
}

QCheckBox *TfrmIniEdit::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

QStringList TfrmIniEdit::DistinctValues(QStringView AName) const
{
    QStringList values;
    // With no script, the result is empty and the drop-downs offer nothing.
    TInnoScript *script = Script();
    if (!script)
        return values;
    // Reading the entries may parse [Ini], which must not count as a change.
    const bool changed = script->Changed();
    const TInnoScriptIniEntries &entries = script->IniEntries();
    QSet<QString> seen; // lower-cased: names that differ only in case are one file
    for (int i = 0; i < entries.Count(); ++i) {
        const QString value = UnquoteValue(entries.Items(i)->ParamText(AName));
        // Entries without the parameter, or with an empty value, add nothing.
        if (value.isEmpty())
            continue;
        // With "Setup.ini" then "SETUP.INI", the first is kept as written and the second is
        // dropped as the same file.
        const QString key = AsciiLowerCase(value);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        values.append(value);
    }
    // Restores the flag read before the entries were parsed, whatever parsing did to it.
    script->SetChanged(changed);
    return values;
}

void TfrmIniEdit::FillIniFiles()
{
    QStringList names = DistinctValues(kFilename);
    // Only file names are sorted, comparing ASCII-lowered text; sections keep the order of their
    // entries.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return AsciiLowerCase(a) < AsciiLowerCase(b); });
    OfferItems(FIniFile, names);
}

void TfrmIniEdit::FillSections()
{
    OfferItems(FSection, DistinctValues(kSection));
}

void TfrmIniEdit::ValidateForm(QStringList &AMessages)
{
    // The base class checks come first, so its messages come before these.
    TfrmBaseCommLangCompTask::ValidateForm(AMessages);
    // An empty field over entries of different files or sections keeps each one's own.
    const auto missing = [this](const TLookupCombo *AField, QStringView AName) {
        const QString text = AField->Text();
        // Whitespace-only text is always missing, while an empty field is missing only when the
        // parameter is common to all edited records; "" over entries with different files passes.
        return text.trimmed().isEmpty() && (!text.isEmpty() || Records().IsCommonProperty(AName));
    };
    if (missing(FIniFile, kFilename))
        AMessages.append(QStringLiteral("Please enter a \"Filename\" value"));
    if (missing(FSection, kSection))
        AMessages.append(QStringLiteral("Please enter a \"Section\" value"));
}

void TfrmIniEdit::LoadForm()
{
    TfrmBaseCommLangCompTask::LoadForm();
    // The lists are filled before the texts are loaded into the same lookups.
    OfferItems(FIniFile, DistinctValues(kFilename));
    OfferItems(FSection, DistinctValues(kSection));
    LoadText(FIniFile, kFilename);
    LoadText(FSection, kSection);
    LoadText(FKey, kKey);
    LoadText(FValue, kString);
    // Sets each flag box from all edited records at once.
    FFlags->Load(Records());
}

void TfrmIniEdit::SaveForm()
{
    TfrmBaseCommLangCompTask::SaveForm();
    // The base class saves first, then each field goes to the same parameter it was loaded from.
    SaveText(FIniFile, kFilename);
    SaveText(FSection, kSection);
    SaveText(FKey, kKey);
    SaveText(FValue, kString);
    FFlags->Save(Records());
}

} // namespace varnook
