/*
 * Builds the project settings dialog: a category list whose rows switch the pages of a stack, and
 * one binding per [Setup] directive or program setting that ties the name to its controls and can
 * store, load, clear and check the value. On first show the dialog fills the destination lists,
 * loads FCurrentSettings and FVarnookSettings, disables directives given more than once, and
 * snapshots every binding. OK validates only bindings changed since that snapshot, and then
 * StoreSettings turns the changes into edits of both line lists.
 */
#include "settings/SettingsDialog.h"

#include "settings/SettingsValues.h"

#include "app/MessageService.h"
#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "platform/IconResources.h"
#include "script/Entries.h"
#include "script/InnoScript.h"
#include "script/ScriptPaths.h"
#include "script/SourcePaths.h"
#include "script/vocabulary/SetupDirectives.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStringListModel>
#include <QUuid>
#include <QVBoxLayout>

namespace varnook {

namespace {
// Shown by lblDisabledSettingsClick when the user follows the link that DisableDuplicates makes
// visible.
const QString DisabledMessage = QStringLiteral(
    "Some of the settings are disabled because they appear more than once in your [Setup] section.\r\n\r\n"
    "This is likely due to the use of conditional defines. For example...\r\n\r\n"
    "[Setup]\r\n#if DEMO_VERSION\r\nAppName={#MyAppName} "
    "Demo\r\n#else\r\nAppName={#MyAppName}\r\n#endif\r\n\r\n"
    "Varnook is unable to parse the conditional defines before compilation and therefore it thinks you have "
    "two values for the AppName setting.\r\n\r\n"
    "For this reason, Varnook will disable the controls on the Settings screen and not alter these values.");

// Asked by Button1Click only when the ID field already holds text.
const QString GenerateQuestion =
    QStringLiteral("An Application ID already exists... \r\n\r\nAre you sure you wish to generate a new ID?");

// The size the display icon index choice draws each icon at.
constexpr int UninstallIconSize = 32;
} // namespace

// The position of a caption is the page index. Category rows switch pages by index, and
// UpdateDependentControls uses pages 2, 10 and 11 for Application Directory, Uninstall and User
// Information.
const QStringList &TfrmSettings::PageCaptions()
{
    static const QStringList captions = {QStringLiteral("Appearance"),
                                         QStringLiteral("Application Details"),
                                         QStringLiteral("Application Directory"),
                                         QStringLiteral("Compiler Settings"),
                                         QStringLiteral("Compression"),
                                         QStringLiteral("Disk Spanning"),
                                         QStringLiteral("Installation Pages"),
                                         QStringLiteral("Log File"),
                                         QStringLiteral("Program Group"),
                                         QStringLiteral("System Requirements"),
                                         QStringLiteral("Uninstall"),
                                         QStringLiteral("User Information"),
                                         QStringLiteral("Version Information")};
    return captions;
}

TfrmSettings::TfrmSettings(QWidget *parent, IMessageService *AMessages)
    : QDialog(parent), m_messages(AMessages), m_base(new TfrmInnoBase(this))
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Project Settings"));
    setFixedSize(689, 559);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);

    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("pnlTitle"));
    title->setAutoFillBackground(true);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::Window, Qt::white);
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    title->setPalette(titlePalette);
    auto *titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(12, 8, 12, 8);
    auto *heading = new QLabel(QStringLiteral("Installation Setup Options"), title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    titleLayout->addWidget(heading);
    titleLayout->addWidget(new QLabel(QStringLiteral("Specify the project setup options"), title));
    outer->addWidget(title);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    m_categories = new QListWidget(this);
    m_categories->setObjectName(QStringLiteral("listCategories"));
    m_categories->setFixedWidth(150);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcSettings"));
    body->addWidget(m_categories);
    body->addWidget(m_pages, 1);
    outer->addLayout(body, 1);

    // The signal hookups and the defaults loop below read m_bindings and look controls up by name,
    // so they come after this call.
    CreateControls();

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    m_disabledLink = new QLabel(
        QStringLiteral("<a href=\"why\">[Click here to find out why some of the settings are disabled]</a>"),
        this);
    m_disabledLink->setObjectName(QStringLiteral("lblDisabledSettings"));
    m_disabledLink->setVisible(false);
    connect(m_disabledLink, &QLabel::linkActivated, this, &TfrmSettings::lblDisabledSettingsClick);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Button3"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    // The bool from Button3Click is dropped. On a failed check the dialog simply stays open.
    connect(ok, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_disabledLink);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    outer->addLayout(bottom);

    // Rows are added in PageCaptions order, so row i shows page i through the connection below.
    for (const QString &caption : PageCaptions())
        m_categories->addItem(caption);
    connect(m_categories, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_base->SetOnWindowsVersionChosen([this](QAction *a, QWidget *o) { WindowsVersionChosen(a, o); });
    m_base->SetOnWindowsNTVersionChosen([this](QAction *a, QWidget *o) { WindowsNTVersionChosen(a, o); });
    m_base->InstallEditMenus();

    // Governing controls re-apply the dependent rules whenever they change.
    for (const char *name :
         {"cbAppearenceWindowVisible", "cbAppDirCreateDir", "cbSpanning", "cbPagesDisableReadyPage",
          "cbPagesDisableReadyMemo", "cbUninsEnabled", "cbUserInfoPage"})
        connect(ControlAs<QCheckBox>(QString::fromLatin1(name)), &QCheckBox::toggled, this,
                &TfrmSettings::UpdateDependentControls);
    connect(ControlAs<QComboBox>(QStringLiteral("cbGroupDisableGroup")), &QComboBox::currentIndexChanged,
            this, &TfrmSettings::UpdateDependentControls);

    // The defaults are what the controls hold before anything is loaded: [Setup] first.
    for (bool program : {false, true})
        for (const TBinding &b : m_bindings)
            if (b.Program == program)
                FDefaults.append(b.Name + u'=' + b.Store());
    // Until PrepareShow loads the script, the snapshot is the defaults, so Changes compares
    // against them.
    TakeLoadedValues();

    UpdateDependentControls();
    // Page Up and Page Down step through the categories from any control.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    m_categories->setCurrentRow(0);
}

TfrmSettings::~TfrmSettings() = default;

// The object name drops spaces, so "Application Details" becomes "tabApplicationDetails". The
// empty list appended to m_pageControls keeps that list's index equal to the page index that
// setPage reads.
QWidget *TfrmSettings::CreatePage(const QString &ACaption)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("tab") + QString(ACaption).remove(u' '));
    m_pages->addWidget(page);
    m_pageControls.append(QStringList());
    return page;
}

// The name map keeps an index rather than a pointer, so it stays valid as m_bindings grows. The
// stored name takes the vocabulary's spelling when the directive is known, and the map key is the
// lowercased name.
TfrmSettings::TBinding &TfrmSettings::Bind(const QString &AName, QList<QWidget *> AControls)
{
    const int index = int(m_bindings.size());
    TBinding b;
    b.Directive = FindSetupDirective(AName);
    b.Name = b.Directive ? b.Directive->NameText() : AName;
    b.Controls = std::move(AControls);
    m_bindings.push_back(std::move(b));
    m_bindingByName.insert(AName.toLower(), index);
    return m_bindings.back();
}

// After this, Changes and ValidateSettings see only edits made later.
void TfrmSettings::TakeLoadedValues()
{
    for (TBinding &b : m_bindings)
        b.Loaded = b.Store();
}

TfrmSettings::TBinding *TfrmSettings::Binding(const QString &AName)
{
    const auto it = m_bindingByName.constFind(AName.toLower());
    return it == m_bindingByName.constEnd() ? nullptr : &m_bindings[size_t(*it)];
}

// Returns null for a name with no control, which SetEnabledUnlessDuplicate relies on to skip it.
QWidget *TfrmSettings::Control(const QString &AObjectName) const
{
    return m_controls.value(AObjectName);
}

// An unknown caption selects the first page.
void TfrmSettings::SelectTab(const QString &ATab)
{
    const int index = int(PageCaptions().indexOf(ATab));
    m_categories->setCurrentRow(index < 0 ? 0 : index);
}

// An out-of-range page gives an empty caption.
QString TfrmSettings::CurrentTab() const
{
    return PageCaptions().value(m_pages->currentIndex());
}

void TfrmSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PrepareShow();
}

// Runs once, on the first show. The lists must be filled before LoadSettings so loaded values can
// select items in them. DisableDuplicates comes after loading so it can clear what was loaded. The
// snapshot comes last, so neither the load nor the clearing counts as a change.
void TfrmSettings::PrepareShow()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_base->FillSetupDirectories();
    FillUninstallIcons();
    LoadSettings();
    DisableDuplicates();
    TakeLoadedValues();
}

void TfrmSettings::FillUninstallIcons()
{
    // The dialog's own script takes precedence over the base form's.
    TInnoScript *script = m_script ? m_script : m_base->Script();
    // destinations and m_iconSources stay parallel: item i of the icon list came from source i.
    QStringList destinations;
    m_iconSources.clear();
    if (script) {
        // Parsed here rather than through the document's [Files] list, whose entries the open
        // page may be showing.
        TNumberedLines lines;
        script->SectionStrings(u"[Files]", lines);
        destinations.reserve(lines.size());
        m_iconSources.reserve(lines.size());
        TInnoScriptFile file;
        for (const TNumberedLine &line : lines) {
            if (!IsFileLine(line.Text))
                continue;
            file.SetAsText(line.Text);
            const QString name = file.DestName().isEmpty() ? file.FileName() : file.DestName();
            // A directory "{app}" and a name "App.exe" give "{app}\App.exe". A directory already
            // ending in a backslash gets no second one, and an empty directory leaves just the
            // name.
            QString dir = file.DisplayDir();
            if (!dir.isEmpty() && !dir.endsWith(u'\\'))
                dir += u'\\';
            destinations.append(dir + name);
            m_iconSources.append(file.Source());
        }
    }
    auto *icon = ControlAs<QComboBox>(QStringLiteral("edtUninsIcon"));
    // Restoring the earlier value, rather than clearing the flag, keeps it raised when this runs
    // during a load.
    const bool wasLoading = m_loading;
    m_loading = true;
    qobject_cast<QStringListModel *>(icon->model())->setStringList(destinations);
    // No destination is selected until LoadSettings picks one.
    icon->setCurrentIndex(-1);
    m_loading = wasLoading;
}

void TfrmSettings::UninstallIconChanged()
{
    auto *icon = ControlAs<QComboBox>(QStringLiteral("edtUninsIcon"));
    auto *index = ControlAs<QComboBox>(QStringLiteral("edtUninsIconIndex"));
    index->clear();
    const int chosen = icon->currentIndex();
    // A negative index, or no source for it, leaves the index list empty.
    if (chosen >= 0 && chosen < m_iconSources.size()) {
        TInnoScript *script = m_script ? m_script : m_base->Script();
        const QString source = script ? FileSourceHostPath(*script, m_iconSources[chosen])
                                      : ResolveScriptPath(m_iconSources[chosen], {});
        // An empty path or an unreadable file yields no icons.
        const TIconResources icons = source.isEmpty() ? TIconResources() : TIconResources::FromFile(source);
        for (int i = 0; i < icons.Count(); ++i) {
            const QImage image = icons.Image(i, UninstallIconSize);
            index->addItem(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)),
                           QStringLiteral("Icon: %1").arg(i));
        }
        if (index->currentIndex() < 0 && index->count() > 0)
            index->setCurrentIndex(0);
    }
    // The index list depends on an icon being chosen, so enabling is derived again.
    UpdateDependentControls();
}

void TfrmSettings::LoadSettings()
{
    m_loading = true;
    // UninstallIconIndex is held aside because its list exists only once the icon file is chosen.
    // A non-number or negative value is ignored.
    m_pendingIconIndex = -1;
    QSet<const TBinding *> loadedOnce;
    auto load = [this, &loadedOnce](const QStringList &ALines, bool AProgram) {
        for (const QString &line : ALines) {
            // [Setup] lines as 6.4 reads them; the program's own settings by their exact names.
            const QString name = AProgram ? DirectiveName(line) : SetupDirectiveName(line).toString();
            if (name.isEmpty())
                continue;
            const QString value = AProgram ? DirectiveValue(line) : SetupDirectiveValue(line);
            if (!AProgram && name.compare(QLatin1String("UninstallIconIndex"), Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (ok && index >= 0)
                    m_pendingIconIndex = index;
                continue;
            }
            // A name whose binding is of the other kind, or that has no binding, is skipped.
            TBinding *b = Binding(name);
            if (!b || b->Program != AProgram)
                continue;
            // A directive that may repeat shows its first line, the one the field edits.
            if (b->Directive && b->Directive->MayRepeat && loadedOnce.contains(b))
                continue;
            // A directive that may not repeat is loaded again from each of its lines, so the last
            // line wins until DisableDuplicates clears it.
            loadedOnce.insert(b);
            // A value the controls cannot take resets them rather than leaving the defaults.
            if (!b->Load(value))
                b->Clear();
        }
    };
    load(FCurrentSettings, false);
    load(FVarnookSettings, true);
    auto *index = ControlAs<QComboBox>(QStringLiteral("edtUninsIconIndex"));
    // An index the file does not hold (or a file that cannot be read here) is kept as written.
    const bool iconChosen = ControlAs<QComboBox>(QStringLiteral("edtUninsIcon"))->currentIndex() >= 0;
    // The index is applied only when a destination is selected and the index is no more than
    // MaxKeptIconIndex. If a file holds 2 icons and the index is 5, placeholder items "Icon: 2" to
    // "Icon: 5" are added and item 5 is selected.
    if (m_pendingIconIndex >= 0 && iconChosen && m_pendingIconIndex <= MaxKeptIconIndex) {
        while (index->count() <= m_pendingIconIndex)
            index->addItem(QStringLiteral("Icon: %1").arg(index->count()));
        index->setCurrentIndex(m_pendingIconIndex);
    }
    m_loading = false;
    UpdateDependentControls();
}

void TfrmSettings::DisableDuplicates()
{
    // Counts are by lowercased [Setup] name, so "AppName" and "appname" are the same directive.
    FDisabledControls.clear();
    m_duplicateControls.clear();
    QHash<QString, int> counts;
    for (const QString &line : FCurrentSettings) {
        const QStringView name = SetupDirectiveName(line);
        if (!name.isEmpty())
            ++counts[name.toString().toLower()];
    }
    m_loading = true;
    for (TBinding &b : m_bindings) {
        // Program settings and directives allowed to repeat are never disabled. Any other
        // directive counted more than once is.
        if (b.Program || counts.value(b.Name.toLower()) <= 1 || (b.Directive && b.Directive->MayRepeat))
            continue;
        // Its lowercased name keeps Changes and ValidateSettings away from it, so its lines are
        // left as written.
        FDisabledControls.append(b.Name.toLower());
        b.Clear();
        for (QWidget *control : b.Controls) {
            control->setEnabled(false);
            m_duplicateControls.append(control);
        }
    }
    m_loading = false;
    m_disabledLink->setVisible(!FDisabledControls.isEmpty());
    UpdateDependentControls();
}

bool TfrmSettings::IsDuplicate(QWidget *AControl) const
{
    return m_duplicateControls.contains(AControl);
}

// A duplicate control stays disabled whatever the rule says.
void TfrmSettings::SetEnabledUnlessDuplicate(const QString &AObjectName, bool AEnabled)
{
    if (QWidget *control = Control(AObjectName))
        control->setEnabled(AEnabled && !IsDuplicate(control));
}

void TfrmSettings::UpdateDependentControls()
{
    auto checked = [this](const char *AName) {
        return ControlAs<QAbstractButton>(QString::fromLatin1(AName))->isChecked();
    };
    auto setAll = [this](std::initializer_list<const char *> ANames, bool AEnabled) {
        for (const char *name : ANames)
            SetEnabledUnlessDuplicate(QString::fromLatin1(name), AEnabled);
    };
    // The governing checkbox is left out so the user can still check it again.
    auto setPage = [this](int APage, const QString &AGoverning, bool AEnabled) {
        for (const QString &name : m_pageControls.value(APage))
            if (name != AGoverning)
                SetEnabledUnlessDuplicate(name, AEnabled);
    };

    setAll({"cbAppearenceShowWindowCaption", "cbAppearenceStartMaximized", "cbAppearenceResizableWindow",
            "edtColor1", "edtColor2", "edtAppearenceDirection"},
           checked("cbAppearenceWindowVisible"));
    // Page 2 is Application Directory in PageCaptions.
    setPage(2, QStringLiteral("cbAppDirCreateDir"), checked("cbAppDirCreateDir"));
    const QString method = ControlAs<QComboBox>(QStringLiteral("edtCompressionMethod"))->currentText();
    setAll({"cbCompressionSolid", "edtCompressionLevelStr", "edtCompressionLevelInt",
            "edtCompressionInternal", "edtCompressionThreads"},
           method != QLatin1String("none"));
    setAll({"edtSpanningClusterSize", "edtSpanningReserveBytes", "edtSpanningSliceSize",
            "edtSpanningSlicesPerDisk", "JvSpeedButton1"},
           checked("cbSpanning"));
    const bool readyPage = checked("cbPagesDisableReadyPage");
    // The ready memo needs the ready page, and the directory and group lines need the memo too.
    setAll({"cbPagesDisableReadyMemo"}, !readyPage);
    setAll({"cbPagesShowDirOnReady", "cbPagesShowGroupOnReady"},
           !readyPage && !checked("cbPagesDisableReadyMemo"));
    setAll({"cbGroupAllowNoIcons", "cbGroupUsePersonal", "edtGroupDefaultName", "cbGroupAppendDefaultName"},
           ControlAs<QComboBox>(QStringLiteral("cbGroupDisableGroup"))->currentText() !=
               QLatin1String("yes"));
    const bool uninstallable = checked("cbUninsEnabled");
    setPage(10, QStringLiteral("cbUninsEnabled"), uninstallable);
    // This follows setPage for page 10, which also enables the index list, so the order matters:
    // the index list additionally needs a chosen icon.
    setAll({"edtUninsIconIndex"},
           uninstallable && ControlAs<QComboBox>(QStringLiteral("edtUninsIcon"))->currentIndex() >= 0);
    setPage(11, QStringLiteral("cbUserInfoPage"), checked("cbUserInfoPage"));

    // Labels and the buttons of a field follow the field.
    for (QLabel *label : findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy())
            label->setEnabled(buddy->isEnabled());
    // m_companions maps a field to a companion widget, which takes the field's enabled state. An
    // empty entry is skipped.
    for (auto it = m_companions.constBegin(); it != m_companions.constEnd(); ++it)
        if (it.value())
            it.value()->setEnabled(it.key()->isEnabled());
}

void TfrmSettings::CompressionMethodChanged()
{
    const QString method = ControlAs<QComboBox>(QStringLiteral("edtCompressionMethod"))->currentText();
    const QString level = DefaultCompressionLevel(method);
    // Numbered methods set the spin box. Other methods set the text level only when a default
    // exists for them.
    if (IsNumberedCompression(method))
        ControlAs<QDoubleSpinBox>(QStringLiteral("edtCompressionLevelInt"))->setValue(level.toInt());
    else if (!level.isEmpty())
        ControlAs<QComboBox>(QStringLiteral("edtCompressionLevelStr"))->setCurrentText(level);
}

// A binding counts as changed when its stored value differs from the snapshot. Disabled duplicates
// never count.
TSettingChanges TfrmSettings::Changes(bool AProgramSettings) const
{
    TSettingChanges changes;
    for (const TBinding &b : m_bindings) {
        if (b.Program != AProgramSettings || FDisabledControls.contains(b.Name.toLower()))
            continue;
        const QString value = b.Store();
        if (value != b.Loaded)
            changes.append({b.Name, value});
    }
    return changes;
}

void TfrmSettings::StoreSettings()
{
    auto store = [this](bool AProgram, QStringList &ALines, TSettingChanges &AChanges) {
        AChanges = Changes(AProgram);
        // FSettings is cleared on each pass, so after both passes it holds the program changes as
        // "Name=value" lines.
        FSettings.clear();
        for (const TSettingChange &change : std::as_const(AChanges))
            FSettings.append(change.Name + u'=' + change.Value);
        ApplyLineEdits(PlanSettingEdits(ALines, SettingsInsertPoint(ALines), AChanges,
                                        AProgram ? TSettingRules::Program : TSettingRules::Setup),
                       ALines);
    };
    // [Setup] lines are edited before the program's own settings.
    store(false, FCurrentSettings, m_setupChanges);
    store(true, FVarnookSettings, m_programChanges);
}

QString TfrmSettings::ValidateSettings(QWidget **AControl) const
{
    for (const TBinding &b : m_bindings) {
        // Only bindings with a check, not disabled, and changed since the snapshot are validated.
        // The first error stops the loop.
        if (!b.Validate || FDisabledControls.contains(b.Name.toLower()) || b.Store() == b.Loaded)
            continue;
        const QString error = b.Validate();
        if (!error.isEmpty()) {
            // The binding's first control is reported, or null when it has none.
            if (AControl)
                *AControl = b.Controls.value(0);
            return error;
        }
    }
    return {};
}

bool TfrmSettings::Button3Click()
{
    QWidget *control = nullptr;
    const QString error = ValidateSettings(&control);
    if (!error.isEmpty()) {
        if (control) {
            // The category switches to the page holding the control before focusing it, so the
            // field is visible.
            for (int page = 0; page < m_pages->count(); ++page)
                if (m_pages->widget(page)->isAncestorOf(control))
                    m_categories->setCurrentRow(page);
            control->setFocus();
        }
        if (m_messages)
            m_messages->Show(TMsgIcon::Error, error, QMessageBox::Ok);
        else
            QMessageBox::critical(this, QStringLiteral("Varnook"), error);
        return false;
    }
    StoreSettings();
    accept();
    return true;
}

void TfrmSettings::ShowInformation(const QString &AText)
{
    if (m_messages)
        m_messages->Show(TMsgIcon::Information, AText, QMessageBox::Ok);
    else
        QMessageBox::information(this, QStringLiteral("Varnook"), AText);
}

void TfrmSettings::lblDisabledSettingsClick()
{
    ShowInformation(DisabledMessage);
}

void TfrmSettings::Button1Click()
{
    auto *appId = ControlAs<QLineEdit>(QStringLiteral("edtCompilerAppID"));
    // Whitespace alone counts as empty and skips the question.
    if (!appId->text().trimmed().isEmpty()) {
        const QMessageBox::StandardButton answer =
            m_messages ? m_messages->Show(TMsgIcon::Confirmation, GenerateQuestion,
                                          QMessageBox::Yes | QMessageBox::No)
                       : QMessageBox::question(this, QStringLiteral("Varnook"), GenerateQuestion,
                                               QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // The doubled brace is how a literal "{" is written in Inno Setup.
    appId->setText(u'{' + QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

void TfrmSettings::ApplySpanningPreset(const QString &APreset)
{
    struct TPreset
    {
        const char *Name;
        qint64 SliceSize;
        double SlicesPerDisk;
    };
    static const TPreset presets[] = {
        {"DVD - 4.7 GB", 1566000000, 3},
        {"DVD - 8.5 GB (dual-layer)", 1708200000, 5},
        {"CD - 700 MB (80-minute)", 736000000, 1},
        {"Floppy Disk - 1.44 MB", 1457664, 1},
    };
    // An unknown preset name writes nothing.
    for (const TPreset &p : presets)
        if (APreset == QLatin1String(p.Name)) {
            ControlAs<QComboBox>(QStringLiteral("edtSpanningSliceSize"))
                ->setEditText(QString::number(p.SliceSize));
            ControlAs<QDoubleSpinBox>(QStringLiteral("edtSpanningSlicesPerDisk"))->setValue(p.SlicesPerDisk);
        }
}

void TfrmSettings::WindowsVersionChosen(QAction *AChosen, QWidget *AOpener)
{
    if (!AChosen || !AOpener)
        return;
    // The opener carries a "versionField" property naming the line edit to fill. The action's data
    // is the text written into it.
    if (auto *field = qobject_cast<QLineEdit *>(AOpener->property("versionField").value<QObject *>()))
        field->setText(AChosen->data().toString());
}

void TfrmSettings::WindowsNTVersionChosen(QAction *AChosen, QWidget *AOpener)
{
    WindowsVersionChosen(AChosen, AOpener);
}

void TfrmSettings::StepCategory(int ADelta)
{
    // Page Up on the first row, or Page Down on the last, stays put.
    const int row = std::clamp(m_categories->currentRow() + ADelta, 0, m_categories->count() - 1);
    m_categories->setCurrentRow(row);
}

bool TfrmSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            StepCategory(key == Qt::Key_PageUp ? -1 : 1);
            // Consuming the key keeps child controls such as lists and edits from handling it
            // themselves.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSettings::keyPressEvent(QKeyEvent *event)
{
    // Covers key presses that reach the dialog itself rather than a filtered child.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        StepCategory(event->key() == Qt::Key_PageUp ? -1 : 1);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnook
