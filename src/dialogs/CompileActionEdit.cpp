/*
 * Implements the pre- and post-compile action dialogs on one shared base. The base constructor
 * puts the filename with its browse button, the parameters and one check box per CompileFlags row
 * on the Details tab. LoadForm fills these from the records, ValidateForm asks for a filename, and
 * SaveForm writes back the name, the parameters (through StoreWrittenParam) and the flags. Each
 * concrete class only sets its titles, calls FinishCreate once the base's controls exist, and
 * picks the entry type CreateItem returns.
 */
#include "dialogs/CompileActionEdit.h"

#include "dialogs/FlagBoxes.h"

#include "script/Entries.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

struct TCompileFlag
{
    const char *Caption;
    const char *Word;
};

// The order of this table is both the order of the check boxes and the order of FlagWords, which
// SaveForm passes on for storing.
const TCompileFlag CompileFlags[] = {
    {"Run minimized", "RunMinimized"},
    {"Abort on error", "AbortOnError"},
    {"Run in command prompt", "CmdPrompt"},
};

} // namespace

// The text is tried in a scratch entry before the real one is touched. Written "x" makes the probe
// line "Parameters: x; Next: x". Only if that line parses to exactly two parameters, and
// Parameters reads back as "x", is the text appended as written. Otherwise the untrimmed AText
// goes through SetParam, and so does an empty text.
void StoreWrittenParam(TInnoSectionListItem &AItem, QStringView AName, const QString &AText)
{
    const QString written = AText.trimmed();
    const QString assignment = AName.toString() + QStringLiteral(": ") + written;
    // Read back with a parameter after it: an open quote would swallow that one.
    TInnoScriptPreCompileAction probe;
    probe.SetAsText(assignment + QStringLiteral("; Next: x"));
    if (written.isEmpty() || probe.ParamCount() != 2 || probe.ParamText(AName) != written) {
        AItem.SetParam(AName, AText);
        return;
    }
    // An entry that already holds this exact written value is left alone, so its line is not
    // rewritten.
    if (AItem.ParamText(AName) == written)
        return;
    // A later parameter of the same name takes the earlier one's place.
    AItem.SetAsText(AItem.AsText() + assignment);
    AItem.DoChange();
}

const QStringList &TfrmBaseCompileAction::FlagWords()
{
    // Built once, on the first call, from the table's words.
    static const QStringList words = [] {
        QStringList list;
        for (const TCompileFlag &flag : CompileFlags)
            list.append(QString::fromLatin1(flag.Word));
        return list;
    }();
    return words;
}

TfrmBaseCompileAction::TfrmBaseCompileAction(const QList<TInnoSectionListItem *> &AEntries,
                                             const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseEdit(AEntries, AServices, AParent)
{
    FFlags = new TFlagBoxes(this);
    // The whole form sits on the base's Details tab; these dialogs add no tab of their own.
    QWidget *details = tabFlags();
    auto *layout = new QVBoxLayout(details);
    auto *action = new QGroupBox(QStringLiteral("Compile Action"), details);
    action->setObjectName(QStringLiteral("grpCompileAction"));
    auto *form = new QFormLayout(action);

    auto *row = new QWidget(action);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    FFilename = new QLineEdit(row);
    FFilename->setObjectName(QStringLiteral("edtFilename"));
    rowLayout->addWidget(FFilename, 1);
    FBrowse = new QToolButton(row);
    FBrowse->setObjectName(QStringLiteral("edtFilenameBrowse"));
    FBrowse->setText(QStringLiteral("..."));
    FBrowse->setToolTip(QStringLiteral("Browse for a file"));
    rowLayout->addWidget(FBrowse);
    connect(FBrowse, &QToolButton::clicked, this, &TfrmBaseCompileAction::Browse);
    form->addRow(QStringLiteral("Filename:"), row);

    FParameters = new QLineEdit(action);
    FParameters->setObjectName(QStringLiteral("edtParameters"));
    form->addRow(QStringLiteral("Parameters:"), FParameters);

    auto *boxes = new QVBoxLayout;
    for (const TCompileFlag &flag : CompileFlags) {
        const QString word = QString::fromLatin1(flag.Word);
        auto *box = new QCheckBox(QString::fromLatin1(flag.Caption), action);
        box->setObjectName(QStringLiteral("cb") + word);
        boxes->addWidget(box);
        // Each box is tied to the Flags property under its word. FlagBox and FlagWords look boxes
        // up by that word.
        FFlags->Add(box, QStringLiteral("Flags"), word, {});
    }
    // An empty label puts the boxes in the field column, under the edits.
    form->addRow(QString(), boxes);
    layout->addWidget(action);
    layout->addStretch(1);
}

QCheckBox *TfrmBaseCompileAction::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmBaseCompileAction::Browse()
{
    // The action runs on this machine: the path is kept as chosen, without quotes, which the
    // line adds itself where it needs them.
    const QString chosen = Services().BrowseFile
                               ? Services().BrowseFile(this)
                               : QFileDialog::getOpenFileName(this, QString(), FFilename->text());
    if (!chosen.isEmpty())
        FFilename->setText(chosen);
}

void TfrmBaseCompileAction::ValidateForm(QStringList &AMessages)
{
    TfrmBaseEdit::ValidateForm(AMessages);
    // An empty field over actions that run different programs keeps each one's own.
    const QString filename = FFilename->text();
    // Cases: "  " (only spaces) always fails. "" fails only when all entries share one Name. ""
    // over entries with different Names passes, and SaveText then keeps each entry's own.
    if (filename.trimmed().isEmpty() && (!filename.isEmpty() || Records().IsCommonProperty(u"Name")))
        AMessages.append(QStringLiteral("Please enter a \"Filename\" value"));
}

void TfrmBaseCompileAction::LoadForm()
{
    LoadText(FFilename, u"Name");
    // Parameters get the common written value and their own loaded mark, because they are saved by
    // SaveWrittenParameters rather than SaveText.
    FParameters->setText(Records().GetCommonValue(u"Parameters"));
    MarkLoaded(FParameters);
    FFlags->Load(Records());
}

void TfrmBaseCompileAction::SaveWrittenParameters()
{
    if (!IsChanged(FParameters))
        return;
    const QString text = FParameters->text();
    // An emptied field over entries that do not share a Parameters value leaves each entry's
    // parameters as they are.
    if (text.isEmpty() && !Records().IsCommonProperty(u"Parameters"))
        return;
    for (TInnoSectionListItem *item : Records().List())
        StoreWrittenParam(*item, u"Parameters", text);
}

void TfrmBaseCompileAction::SaveForm()
{
    SaveText(FFilename, u"Name");
    SaveWrittenParameters();
    // Passing FlagWords stores the flags in table order.
    FFlags->Save(Records(), FlagWords());
}

// ---------------------------------------------------------------------------------------------

TfrmPreCompileAction::TfrmPreCompileAction(const QList<TInnoSectionListItem *> &AEntries,
                                           const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCompileAction(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmPreCompileAction"));
    SetTitles(QStringLiteral("Compile Action"), QStringLiteral("Pre-Compile Action"),
              QStringLiteral("Edit pre-compile action details..."));
    // Runs last: the base constructors have built every control by now, so the edit menus and Esc
    // handling reach all of them.
    FinishCreate();
    resize(480, 300);
}

TItemPtr TfrmPreCompileAction::CreateItem() const
{
    return std::make_unique<TInnoScriptPreCompileAction>();
}

TfrmPostCompileAction::TfrmPostCompileAction(const QList<TInnoSectionListItem *> &AEntries,
                                             const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCompileAction(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmPostCompileAction"));
    SetTitles(QStringLiteral("Compile Action"), QStringLiteral("Post Compile Action"),
              QStringLiteral("Edit post-compile action details"));
    FinishCreate();
    resize(480, 300);
}

TItemPtr TfrmPostCompileAction::CreateItem() const
{
    return std::make_unique<TInnoScriptPostCompileAction>();
}

} // namespace varnook
