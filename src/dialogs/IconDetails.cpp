/*
 * Implements the [Icons] entry dialog and a key-capture field for its hot key. The dialog gathers
 * the files the script installs and offers their paths for the target and the icon file. It reads
 * the icons from the host source of whichever file supplies the shortcut's icon and shows them in
 * a 32-pixel picker. RefreshIconChoices reruns when those fields change, except while LoadForm
 * fills them under FLoading. Saving writes a field only when it differs from what was loaded, and
 * the flag boxes are checked against the Icons section vocabulary.
 */
#include "dialogs/IconDetails.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/FlagLayout.h"
#include "dialogs/InstalledFiles.h"

#include "controls/LookupCombo.h"
#include "platform/IconResources.h"
#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/InnoScript.h"
#include "script/ScriptPaths.h"
#include "script/SourcePaths.h"
#include "script/TextUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Summary and Param keep their defaults, so every box writes to Flags and none shows in a summary.
// Table order is grid order, four boxes to a column.
const TFlagDef IconFlags[] = {
    {"Create only if file exists", "CreateOnlyIfFileExists", "cbCreateOnlyIfFileExists"},
    {"Run minimized", "RunMinimized", "cbRunMinimized"},
    {"Never uninstall", "UninsNeverUninstall", "cbUninsNeverUninstall"},
    {"Use app paths", "UseAppPaths", "cbUseAppPaths"},
    {"Close on exit", "CloseOnExit", "cbCloseOnExit"},
    {"Don't close on exit", "DontCloseOnExit", "cbDontCloseOnExit"},
    {"Run maximized", "RunMaximized", "cbRunMaximized"},
    {"Prevent pinning", "PreventPinning", "cbPreventPinning"},
    {"Not shown as new", "ExcludeFromShowInNewInstall", "cbExcludeFromShowInNewInstall"},
    // Refused by Inno Setup 6: entries of older scripts can drop it, none can gain it.
    {"Folder shortcut", "FolderShortcut", "cbFolderShortcut"},
};

// Key names where the compiler's spelling differs from Qt's portable one.
struct TKeyName
{
    const char *Compiler;
    const char *Qt;
};
// ToText maps the last part from the Qt name to the compiler's name, and FromText maps it back,
// ignoring case.
const TKeyName KeyNames[] = {{"BkSp", "Backspace"}, {"PgDn", "PgDown"}, {"Enter", "Return"}};

QList<QImage> ReadIcons(const QString &AHostPath)
{
    const TIconResources icons = TIconResources::FromFile(AHostPath);
    QList<QImage> images;
    for (int i = 0; i < icons.Count(); ++i) {
        QImage image = icons.Image(i, 32);
        // An icon without a 32-pixel image still gets a 32-pixel picture.
        if (!image.isNull() && image.size() != QSize(32, 32))
            image = image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A null image is still appended, so a picture's position in the list stays equal to its
        // icon index in the file.
        images.append(image);
    }
    return images;
}

} // namespace

THotKeyEdit::THotKeyEdit(QWidget *AParent) : QKeySequenceEdit(AParent)
{
    // The clear button gives a way back to no hot key.
    setClearButtonEnabled(true);
}

bool THotKeyEdit::event(QEvent *AEvent)
{
    // Tab is no shortcut key: it moves on to the next field, as everywhere else in the dialog.
    if (AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        // The keypad flag is masked off, so Tab compares the same however it is reported.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) ||
            (key->key() == Qt::Key_Backtab &&
             (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))) {
            // Tab moves focus forward and Backtab moves it backward; returning true keeps the key
            // out of the sequence.
            focusNextPrevChild(key->key() == Qt::Key_Tab);
            return true;
        }
    }
    return QKeySequenceEdit::event(AEvent);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // A shortcut key is one combination: a new key replaces the last instead of adding a chord.
    switch (AEvent->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_unknown:
        // A modifier alone clears nothing, so pressing Ctrl and then K still builds Ctrl+K.
        break;
    default:
        // Any other key after a recorded combination starts over, so the field holds one
        // combination, not a chord.
        if (!keySequence().isEmpty())
            clear();
    }
    QKeySequenceEdit::keyPressEvent(AEvent);
}

QString THotKeyEdit::ToText(const QKeySequence &AKey)
{
    if (AKey.isEmpty())
        return {};
    // Only the first combination is used. PortableText gives names such as Ctrl+Alt+K, which are
    // split on the plus signs.
    QStringList parts = QKeySequence(AKey[0]).toString(QKeySequence::PortableText).split(u'+');
    // Example: Ctrl++ splits into Ctrl, empty, empty. Dropping the last empty part and setting the
    // new last one to + gives Ctrl, +, which joins back to Ctrl++.
    if (parts.size() > 1 && parts.last().isEmpty()) { // the "+" key itself
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    // Only the key part is renamed: Ctrl+PgDown becomes Ctrl+PgDn.
    for (const TKeyName &name : KeyNames)
        if (parts.last() == QLatin1String(name.Qt))
            parts.last() = QString::fromLatin1(name.Compiler);
    return parts.join(u'+');
}

QKeySequence THotKeyEdit::FromText(const QString &AText)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return {};
    // The last part is the key, unless the key is "+" itself ("Ctrl++").
    const qsizetype cut = text.endsWith(QLatin1String("++")) ? text.size() - 1 : text.lastIndexOf(u'+');
    QString key = cut < 0 ? text : text.mid(cut + 1);
    const QString modifiers = cut < 0 ? QString() : text.left(cut + 1);
    for (const TKeyName &name : KeyNames)
        if (key.compare(QLatin1String(name.Compiler), Qt::CaseInsensitive) == 0)
            key = QString::fromLatin1(name.Qt);
    return QKeySequence::fromString(modifiers + key, QKeySequence::PortableText);
}

TfrmIconDetails::TfrmIconDetails(const QList<TInnoSectionListItem *> &AEntries,
                                 const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent), FIconReader(ReadIcons)
{
    setObjectName(QStringLiteral("frmIconDetails"));
    SetTitles(QStringLiteral("Icon"), QStringLiteral("Icon Details"),
              QStringLiteral("Add/Edit Icon Details"));
    // Each added flag word is looked up in the Icons section's vocabulary, which also marks the
    // words the compiler no longer takes.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Icons"), this);

    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *group = new QGroupBox(QStringLiteral("Details"), details);
    auto *form = new QFormLayout(group);
    FName = new QLineEdit(group);
    FName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("Name:"), FName);
    FFilename = new QComboBox(group);
    FFilename->setObjectName(QStringLiteral("edtFilename"));
    FFilename->setEditable(true);
    FFilename->setInsertPolicy(QComboBox::NoInsert);
    FFilename->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FFilename->setMinimumContentsLength(20);
    form->addRow(QStringLiteral("Filename:"), FFilename);
    FParameters = new QLineEdit(group);
    FParameters->setObjectName(QStringLiteral("edtParameters"));
    form->addRow(QStringLiteral("Parameters:"), FParameters);
    FWorkingDir = NewLookup(QStringLiteral("edtWorkingDir"), popupDirs());
    form->addRow(QStringLiteral("Working dir:"), FWorkingDir);
    FIconFilename = NewLookup(QStringLiteral("edtIconFilename"), nullptr);
    form->addRow(QStringLiteral("Icon filename:"), FIconFilename);
    FIcons = new QComboBox(group);
    FIcons->setObjectName(QStringLiteral("cbIcons"));
    FIcons->setIconSize(QSize(32, 32));
    // The extra height leaves room for the 32-pixel icons.
    FIcons->setMinimumHeight(42);
    form->addRow(QStringLiteral("Icon:"), FIcons);
    FComment = new QLineEdit(group);
    FComment->setObjectName(QStringLiteral("edtComment"));
    form->addRow(QStringLiteral("Comment:"), FComment);
    FHotKey = new THotKeyEdit(group);
    FHotKey->setObjectName(QStringLiteral("edtHotKey"));
    form->addRow(QStringLiteral("Hot key:"), FHotKey);
    layout->addWidget(group);

    layout->addWidget(NewFlagGroup(details, QStringLiteral("Flags"), *FFlags, IconFlags, 4));
    layout->addStretch(1);

    KeepGrayedReachable(*FFlags);
    // Field changes refresh the icon picker only outside LoadForm, which refreshes at its own
    // points.
    auto refresh = [this] {
        if (!FLoading)
            RefreshIconChoices();
    };
    connect(FIconFilename, &TLookupCombo::TextChanged, this, refresh);
    connect(FIconFilename, &TLookupCombo::OnItemSelected, this, refresh);
    // Opening the icon file list offers the installed paths afresh, then refreshes the picker.
    connect(FIconFilename, &TLookupCombo::OnDropDown, this, [this, refresh] {
        QStringList paths;
        for (const TInstalledFile &file : std::as_const(FInstalled))
            paths.append(file.Path);
        OfferItems(FIconFilename, paths);
        refresh();
    });
    // The target supplies the icon when no icon file is named.
    connect(FFilename, &QComboBox::currentTextChanged, this, refresh);
    FinishCreate();
    // Constants make no key: the hot key field keeps no edit menu.
    if (auto *keyEdit = FHotKey->findChild<QLineEdit *>())
        keyEdit->setContextMenuPolicy(Qt::NoContextMenu);
    resize(560, 600);
}

TItemPtr TfrmIconDetails::CreateItem() const
{
    // A new, empty icon entry for the dialog to fill.
    return std::make_unique<TInnoScriptIcon>();
}

QCheckBox *TfrmIconDetails::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmIconDetails::FillInstalledFiles()
{
    // The list is cleared first, so without a script it stays empty, while the combo items are
    // left as they were.
    FInstalled.clear();
    TInnoScript *script = Script();
    if (!script)
        return;
    FInstalled = InstalledFiles(script);
    FScriptFolder = SourceFolder(*script);
    const TNameValueList &defines = script->ISPP_Defines();
    // Defines are expanded once here, so HostSourceOf can resolve each source directly.
    for (TInstalledFile &file : FInstalled)
        file.Source = ExpandFileSource(file.Source, defines);
    QStringList paths;
    paths.reserve(FInstalled.size());
    for (const TInstalledFile &file : std::as_const(FInstalled))
        paths.append(file.Path);
    // The target combo and the icon file lookup list the same installed paths.
    FFilename->clear();
    FFilename->addItems(paths);
    OfferItems(FIconFilename, paths);
}

QString TfrmIconDetails::HostSourceOf(const QString &AInstalledPath) const
{
    if (AInstalledPath.isEmpty())
        return {};
    for (const TInstalledFile &file : FInstalled)
        if (SameText(file.Path, AInstalledPath))
            return ResolveScriptPath(file.Source, FScriptFolder);
    return {};
}

QString TfrmIconDetails::IconSourceFile() const
{
    // The shortcut shows the icon of the icon file when one is named, else of its target.
    const QString iconFile = FIconFilename->Text().trimmed();
    return HostSourceOf(iconFile.isEmpty() ? FFilename->currentText().trimmed() : iconFile);
}

void TfrmIconDetails::RefreshIconChoices()
{
    const QString source = IconSourceFile();
    // The same file returns early, which keeps the user's pick instead of refilling the picker on
    // every keystroke that leaves the source unchanged.
    if (source == FIconsFrom && !source.isEmpty())
        return; // the same file: keep the choice
    FIconsFrom = source;
    FIcons->clear();
    FImageList2.clear();
    // No host file leaves the picker empty.
    if (source.isEmpty())
        return;
    // Without a reader there are no icons to offer.
    FImageList2 = FIconReader ? FIconReader(source) : QList<QImage>();
    for (int i = 0; i < FImageList2.size(); ++i)
        FIcons->addItem(QIcon(QPixmap::fromImage(FImageList2[i])), QStringLiteral("Icon: %1").arg(i));
    // Selects the first icon when adding the items left none selected.
    if (FIcons->currentIndex() < 0 && FIcons->count() > 0)
        FIcons->setCurrentIndex(0);
}

void TfrmIconDetails::LoadIconIndex()
{
    const bool common = Records().IsCommonProperty(u"IconIndex");
    const QString stored = Records().GetCommonPlainValue(u"IconIndex").trimmed();
    bool number = false;
    const int index = stored.toInt(&number);
    // There are three cases. Entries that disagree give no selection and an empty loaded value. A
    // shared value that is no number selects the first icon, recorded as 0. A number selects that
    // icon when it is in range and nothing otherwise, but the loaded value keeps the number: a
    // stored 7 with three icons selects nothing and records 7.
    if (!common) {
        FIcons->setCurrentIndex(-1);
        // With nothing selected and nothing recorded, SaveForm finds no change and leaves each
        // entry's own index.
        FLoadedIconIndex.clear();
    } else if (!number) {
        FIcons->setCurrentIndex(FIcons->count() > 0 ? 0 : -1);
        FLoadedIconIndex = FIcons->currentIndex() < 0 ? QString() : QStringLiteral("0");
    } else {
        FIcons->setCurrentIndex(index >= 0 && index < FIcons->count() ? index : -1);
        FLoadedIconIndex = QString::number(index);
    }
}

void TfrmIconDetails::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLangCompTask::ValidateForm(AMessages);
    // Filename is the only field this dialog requires.
    if (FFilename->currentText().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Filename\" value"));
}

void TfrmIconDetails::LoadForm()
{
    TfrmBaseCommLangCompTask::LoadForm();
    // FLoading keeps the field signals from refreshing the picker while the fields are filled.
    FLoading = true;
    // The installed files must be known before the picker can map a path to its host source.
    FillInstalledFiles();
    RefreshIconChoices();
    LoadText(FName, u"Name");
    LoadText(FFilename->lineEdit(), u"Filename");
    LoadText(FParameters, u"Parameters");
    LoadText(FWorkingDir, u"WorkingDir");
    LoadText(FIconFilename, u"IconFilename");
    // Refreshed again now that the icon file and the target are loaded, so LoadIconIndex picks
    // from the filled picker.
    RefreshIconChoices();
    LoadIconIndex();
    LoadText(FComment, u"Comment");
    // The loaded key is kept so SaveForm writes HotKey only when the field has changed.
    FLoadedHotKey = THotKeyEdit::FromText(Records().GetCommonPlainValue(u"HotKey"));
    FHotKey->setKeySequence(FLoadedHotKey);
    FFlags->Load(Records());
    FLoading = false;
}

void TfrmIconDetails::SaveForm()
{
    SaveText(FName, u"Name");
    SaveText(FFilename->lineEdit(), u"Filename");
    SaveText(FParameters, u"Parameters");
    SaveText(FWorkingDir, u"WorkingDir");
    SaveText(FIconFilename, u"IconFilename");
    // A picker without icons knows nothing of the file: the stored index stays.
    if (FIcons->count() > 0) {
        const int index = FIcons->currentIndex();
        const QString text = index < 0 ? QString() : QString::number(index);
        // Written only when it differs from what LoadIconIndex recorded: no selection saves an
        // empty value, and index 2 saves 2.
        if (text != FLoadedIconIndex)
            Records().SetCommonValue(u"IconIndex", text);
    }
    SaveText(FComment, u"Comment");
    if (FHotKey->keySequence() != FLoadedHotKey)
        Records().SetCommonValue(u"HotKey", FHotKey->HotKeyText());
    // Only the flag boxes changed since loading are written.
    FFlags->Save(Records());
    // The base class saves its fields after this dialog's own.
    TfrmBaseCommLangCompTask::SaveForm();
}

} // namespace varnook
