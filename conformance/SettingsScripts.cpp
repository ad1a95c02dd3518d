// For each page of the settings dialog: a script with every control of the page changed away
// from what it showed, and one with every control changed and then put back, as a user who
// tries a page and thinks better of it.

#include "Scripts.h"
#include "Workbench.h"

#include "controls/LookupCombo.h"
#include "script/InnoScript.h"
#include "settings/SettingsDialog.h"
#include "settings/ShowSettings.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <functional>

namespace varnook::conformance {

namespace {

// Values a user would type into the page's text fields; other fields get kOtherText.
const QHash<QString, QString> &TypedValues()
{
    // The table is built once, on first use, and looked up by control object name. A missing name
    // gives an empty string, which callers turn into kOtherText or a list item.
    static const QHash<QString, QString> values = {
        {QStringLiteral("edtAppearenceNormalImage"), QStringLiteral("files\\wizard.bmp")},
        {QStringLiteral("edtAppearenceSmallImage"), QStringLiteral("files\\small.bmp")},
        {QStringLiteral("edtAppearenceIcon"), QStringLiteral("files\\setup.ico")},
        {QStringLiteral("edtAppearenceSizePercent"), QStringLiteral("120")},
        {QStringLiteral("edtPagesLicenseFile"), QStringLiteral("files\\license.txt")},
        {QStringLiteral("edtPagesInfoBeforeFile"), QStringLiteral("files\\before.txt")},
        {QStringLiteral("edtPagesInfoAfterFile"), QStringLiteral("files\\after.txt")},
        {QStringLiteral("edtAppDetailsCopyright"), QStringLiteral("(c) 2024 \"Quoted\", Inc.")},
        {QStringLiteral("edtAppDetailsAppName"), QStringLiteral("Other {#MyAppName}")},
        {QStringLiteral("edtAppDetailsVersion"), QStringLiteral("Other version 2.0")},
        {QStringLiteral("edtAppDetailsPassword"), QStringLiteral("secret")},
        {QStringLiteral("edtAppDetailsMutex"), QStringLiteral("ConformanceMutex,Other Mutex")},
        {QStringLiteral("edtAppDetailsTouchDate"), QStringLiteral("2024-01-31")},
        {QStringLiteral("edtAppDetailsTouchTime"), QStringLiteral("12:30")},
        {QStringLiteral("edtAppDirDirectoryName"), QStringLiteral("{autopf}\\Other Dir, {#MyAppName}")},
        {QStringLiteral("edtCompilerOutputDir"), QStringLiteral("output dir")},
        {QStringLiteral("edtCompilerSourceDir"), QStringLiteral("files")},
        {QStringLiteral("edtCompilerOutputFilename"), QStringLiteral("other setup")},
        {QStringLiteral("edtCompilerOutputManifest"), QStringLiteral("manifest.txt")},
        {QStringLiteral("edtCompilerAppID"), QStringLiteral("{{6B8E0F4C-2C7A-4C64-9A3B-8E2E4D2F7B10}")},
        {QStringLiteral("edtCompressionThreads"), QStringLiteral("2")},
        {QStringLiteral("edtLogFileName"), QStringLiteral("{app}\\install.log")},
        {QStringLiteral("edtGroupDefaultName"), QStringLiteral("Other Group, {#MyAppName}")},
        {QStringLiteral("cbMinWindowsNT"), QStringLiteral("6.1")},
        {QStringLiteral("cbOnlyBelowWindowsNT"), QStringLiteral("10.0")},
        {QStringLiteral("Edit1"), QStringLiteral("x64compatible")},
        {QStringLiteral("Edit2"), QStringLiteral("x64compatible")},
        {QStringLiteral("edtUninsFilesDir"), QStringLiteral("{app}\\uninst")},
        {QStringLiteral("edtUninsVersion"), QStringLiteral("1.0.1")},
        {QStringLiteral("edtUninsModifyPath"), QStringLiteral("\"{app}\\modify.exe\" /modify")},
        {QStringLiteral("edtUninsReadme"), QStringLiteral("{app}\\readme.txt")},
        {QStringLiteral("edtVersionVersion"), QStringLiteral("1.2.3.4")},
        {QStringLiteral("edtVersionProductVersion"), QStringLiteral("1.2.3.4")},
        {QStringLiteral("edtVersionTextVersion"), QStringLiteral("1.2 beta")},
    };
    // The image and text paths named here are the files WriteImages writes.
    return values;
}
// The fallback text holds quotes, a comma and a define, to test how each setting is quoted when
// written.
const QString kOtherText = QStringLiteral("Conformance \"value\", {#MyAppName}");

// Numbers a user would give; others go to one past their minimum, or to the minimum.
const QHash<QString, double> &TypedNumbers()
{
    // A value of 0 counts as typed, because ChangePage tests typed >= 0 and uses -1 to mean "not
    // listed".
    static const QHash<QString, double> values = {
        {QStringLiteral("edtSpanningClusterSize"), 4096},
        {QStringLiteral("edtSpanningReserveBytes"), 1024},
        {QStringLiteral("edtSpanningSliceSize"), 1457664},
        {QStringLiteral("edtSpanningSlicesPerDisk"), 2},
        {QStringLiteral("edtAppDetailsExtraSpace"), 1048576},
        {QStringLiteral("edtAppDetailsTimeRounding"), 0},
    };
    return values;
}

// Left as they are: the compiler refuses them without a setting of another page (encryption
// needs a password), or they name something only the user's machine has (a sign tool).
const QStringList kLeftAlone = {QStringLiteral("cbCompilerEncryption"), QStringLiteral("edtCompilerSignTool"),
                                QStringLiteral("cbMinWindows"), QStringLiteral("cbOnlyBelowWindows")};

// A control of the page changed away from what it showed, and how to put it back.
struct TChange
{
    // The control that was changed. It also marks the control as done, so a later ChangePage pass
    // or call skips it.
    QWidget *Control;
    // The closure holds the control's old value and puts it back.
    std::function<void()> Restore;
};

// Line edits that live inside spin boxes or combo boxes are those controls' inner editors. They
// are changed through their owner, so the search walks every ancestor.
bool InsideAnotherControl(QWidget *AEdit)
{
    for (QWidget *p = AEdit->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) ||
            qobject_cast<TLookupCombo *>(p))
            return true;
    return false;
}

// Changes what is enabled and not changed yet; a control that a change enables is taken on the
// next pass.
void ChangePage(QWidget *APage, QList<TChange> &AChanges)
{
    // Controls already in AChanges are marked done first, so a repeated call changes only what is
    // new.
    QSet<QWidget *> done;
    for (const TChange &c : AChanges)
        done.insert(c.Control);
    // There are three passes: a control enabled by a change on one pass is reached on the next. A
    // control that only becomes enabled after a fourth change would not be reached.
    for (int pass = 0; pass < 3; ++pass)
        for (QWidget *w : APage->findChildren<QWidget *>()) {
            // Unnamed widgets are skipped, which also passes over inner parts that carry no object
            // name.
            if (done.contains(w) || !w->isEnabled() || kLeftAlone.contains(w->objectName()) ||
                w->objectName().isEmpty())
                continue;
            // A checked radio stays as it is. For an unchecked one, every radio checked under the
            // same parent is recorded before this one is checked, and restoring checks those
            // again. All radios under that parent are then marked done, so each group changes
            // once.
            if (auto *radio = qobject_cast<QRadioButton *>(w)) {
                if (radio->isChecked())
                    continue;
                QList<QRadioButton *> group;
                for (QRadioButton *r : radio->parentWidget()->findChildren<QRadioButton *>())
                    if (r->isChecked())
                        group.append(r);
                radio->setChecked(true);
                AChanges.append({w, [group] {
                                     for (QRadioButton *r : group)
                                         r->setChecked(true);
                                 }});
                for (QRadioButton *r : radio->parentWidget()->findChildren<QRadioButton *>())
                    done.insert(r);
            } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
                // The old check state is saved and put back through setCheckState, so a partly
                // checked box returns to partly checked. Unchecked or partly checked boxes become
                // checked, and checked boxes become unchecked.
                const Qt::CheckState was = box->checkState();
                box->setChecked(was != Qt::Checked);
                AChanges.append({w, [box, was] { box->setCheckState(was); }});
            } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w)) {
                const double was = spin->value();
                const double typed = TypedNumbers().value(w->objectName(), -1);
                // A listed number wins. Otherwise, with a minimum of 0, a box showing 0 goes to 1
                // and a box showing 5 goes to 0, so the value always differs from what was shown.
                spin->setValue(typed >= 0               ? typed
                               : was == spin->minimum() ? spin->minimum() + 1
                                                        : spin->minimum());
                AChanges.append({w, [spin, was] { spin->setValue(was); }});
            } else if (auto *lookup = qobject_cast<TLookupCombo *>(w)) {
                const QString was = lookup->Text();
                // A lookup takes its listed value if there is one. Otherwise it takes the display
                // text of its last item, and with an empty list it takes kOtherText.
                QString typed = TypedValues().value(w->objectName());
                if (typed.isEmpty() && !lookup->Items().isEmpty())
                    typed = TLookupCombo::DisplayText(lookup->Items().constLast());
                lookup->SetText(typed.isEmpty() ? kOtherText : typed);
                AChanges.append({w, [lookup, was] { lookup->SetText(was); }});
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                // A combo box with fewer than two items has nothing to change to, so it is not
                // marked done.
                if (combo->count() < 2)
                    continue;
                const int was = combo->currentIndex();
                // The next index wraps around, so with three items an index of 2 becomes 0.
                combo->setCurrentIndex((was + 1) % combo->count());
                AChanges.append({w, [combo, was] { combo->setCurrentIndex(was); }});
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                // Read-only fields and inner editors are skipped, and so is any widget not handled
                // above. None of them is marked done.
                if (edit->isReadOnly() || InsideAnotherControl(edit))
                    continue;
                const QString was = edit->text();
                edit->setText(TypedValues().value(w->objectName(), kOtherText));
                AChanges.append({w, [edit, was] { edit->setText(was); }});
            } else {
                continue;
            }
            done.insert(w);
        }
}

void WriteImages(const QDir &ADir)
{
    // The source folder is created first, so the files and images below can be written into it.
    ADir.mkpath(kSourceFolder);
    for (const char *file : {"license.txt", "before.txt", "after.txt"})
        WriteSourceFile(ADir, kSourceFolder + u'/' + QString::fromLatin1(file));
    // The bitmaps are written so the image fields' typed file names exist when the script is
    // compiled.
    QImage large(164, 314, QImage::Format_RGB888);
    large.fill(Qt::darkBlue);
    large.save(ADir.filePath(kSourceFolder + QStringLiteral("/wizard.bmp")), "BMP");
    QImage small(55, 58, QImage::Format_RGB888);
    small.fill(Qt::white);
    small.save(ADir.filePath(kSourceFolder + QStringLiteral("/small.bmp")), "BMP");
    const QString icon = ADir.filePath(kSourceFolder + QStringLiteral("/setup.ico"));
    // QFile::copy does not overwrite an existing file, so any old icon is removed first.
    QFile::remove(icon);
    QFile::copy(QStringLiteral(VARNOOK_TEST_DATA "/icons/blue.ico"), icon);
}

void PageScript(TOutput &AOut, int APage, bool APutBack)
{
    // The caption becomes part of the script name. A caption "Compiler Output", for example, gives
    // "settings-compiler-output-changed" or "settings-compiler-output-restored".
    const QString caption = TfrmSettings::PageCaptions().at(APage);
    QString slug = caption.toLower();
    slug.replace(u' ', u'-');
    TWorkbench work(AOut, QStringLiteral("settings-%1-%2").arg(slug, APutBack ? u"restored" : u"changed"));
    TfrmSettings dialog(nullptr, &work.Messages());
    dialog.SetScript(&work.Doc());
    // The dialog is loaded from the [Setup] and [Varnook_Settings] lines of the workbench's
    // document before the page is shown.
    dialog.SetCurrentSettings(SectionLines(work.Doc(), QStringLiteral("[Setup]")));
    dialog.SetVarnookSettings(SectionLines(work.Doc(), QStringLiteral("[Varnook_Settings]")));
    dialog.SelectTab(caption);
    dialog.PrepareShow();
    // The page index APage selects both the caption above and this stack's widget.
    auto *pages = dialog.findChild<QStackedWidget *>();
    QList<TChange> changes;
    ChangePage(pages->widget(APage), changes);
    // A page with no changeable control is noted, and its script is still written.
    if (changes.isEmpty())
        work.Note(QStringLiteral("no control of page \"%1\" could be changed").arg(caption));
    // Changes are undone in reverse order, so a control that an earlier change enabled is put back
    // before that earlier control.
    if (APutBack)
        for (auto it = changes.crbegin(); it != changes.crend(); ++it)
            it->Restore();
    // The count is taken before OK, so only messages raised by the OK click are noted.
    const int before = work.Messages().Texts.size();
    dialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    // If OK was refused, the page's script is not saved.
    if (dialog.result() != QDialog::Accepted) {
        work.Note(QStringLiteral("settings OK refused: ") + work.Messages().Texts.mid(before).join(u" / "));
        return;
    }
    // Both the setup changes and the program changes the dialog collected are written into the
    // document, and then it is saved.
    StoreSettingsInScript(work.Doc(), {dialog.SetupChanges(), dialog.ProgramChanges()});
    work.Save();
}

} // namespace

void WriteSettingsScripts(TOutput &AOut)
{
    // The source files and images are written first, so the settings that name them point at files
    // that exist.
    WriteImages(AOut.Dir);
    // Each page gets two scripts, one changed and one changed and put back.
    for (int page = 0; page < TfrmSettings::PageCaptions().size(); ++page) {
        PageScript(AOut, page, false);
        PageScript(AOut, page, true);
    }
}

} // namespace varnook::conformance
