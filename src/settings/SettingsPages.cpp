// The thirteen pages of the settings dialog: each control, the directive it edits and its default.

#include "settings/ColourCombo.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsValues.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {
// Directives Inno Setup 6 no longer reads; their controls stay for older scripts.
const char *const ObsoleteNote =
    "Inno Setup 6 no longer supports this directive: it is written only when you change it.";

QString Tip(const char *ANote)
{
    return QString::fromLatin1(ANote);
}
} // namespace

// Lays out one page: group boxes whose rows are label and control pairs, filled row by row over
// one or more columns.
class TSettingsPageBuilder
{
public:
    TSettingsPageBuilder(TfrmSettings &ADialog, QWidget *APage)
        : m_dialog(ADialog), m_page(APage), m_pageLayout(new QVBoxLayout(APage))
    {
        m_pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    ~TSettingsPageBuilder() { m_pageLayout->addStretch(1); }
    TSettingsPageBuilder(const TSettingsPageBuilder &) = delete;
    TSettingsPageBuilder &operator=(const TSettingsPageBuilder &) = delete;

    void Group(const QString &ATitle, int AColumns = 1)
    {
        auto *box = new QGroupBox(ATitle, m_page);
        m_grid = new QGridLayout(box);
        m_grid->setHorizontalSpacing(8);
        m_grid->setVerticalSpacing(4);
        m_columns = AColumns;
        m_cell = 0;
        m_pageLayout->addWidget(box);
    }
    QGridLayout *Grid() const { return m_grid; }
    QWidget *GroupBox() const { return m_grid->parentWidget(); }

    // A whole row for a control without a separate label.
    void Wide(QWidget *AControl)
    {
        if (m_cell % m_columns != 0)
            m_cell += m_columns - m_cell % m_columns;
        m_grid->addWidget(AControl, m_cell / m_columns, 0, 1, m_columns * 2);
        m_cell += m_columns;
    }

    // ABuddy: the control inside AControl that the label stands for, when AControl holds several.
    void Row(const QString &ALabel, QWidget *AControl, QWidget *ABuddy = nullptr)
    {
        const int row = m_cell / m_columns;
        const int column = (m_cell % m_columns) * 2;
        if (ALabel.isEmpty()) {
            m_grid->addWidget(AControl, row, column, 1, 2);
        } else {
            auto *label = new QLabel(ALabel, GroupBox());
            label->setBuddy(ABuddy ? ABuddy : AControl);
            m_grid->addWidget(label, row, column);
            m_grid->addWidget(AControl, row, column + 1);
        }
        ++m_cell;
    }

    template <typename T> T *Named(T *AControl, const QString &AName)
    {
        AControl->setObjectName(AName);
        m_dialog.m_controls.insert(AName, AControl);
        m_dialog.m_pageControls.last().append(AName);
        return AControl;
    }

    QCheckBox *Check(const QString &ALabel, const QString &AName, const QString &ADirective, bool ADefault,
                     const char *ATip = nullptr)
    {
        // A label ending in ":" stands beside the box; otherwise it is the box's own text.
        const bool beside = ALabel.endsWith(u':');
        auto *box = Named(new QCheckBox(beside ? QString() : ALabel, GroupBox()), AName);
        box->setChecked(ADefault);
        Row(beside ? ALabel : QString(), box);
        auto &b = Bind(ADirective, {box}, ATip);
        b.Load = [box](const QString &AValue) {
            const std::optional<bool> on = BoolFromValue(AValue);
            box->setChecked(on.value_or(false));
            return on.has_value();
        };
        b.Store = [box] { return BoolToValue(box->isChecked()); };
        b.Clear = [box] { box->setChecked(false); };
        return box;
    }

    QLineEdit *Text(const QString &ALabel, const QString &AName, const QString &ADirective,
                    const QString &ADefault = {})
    {
        auto *edit = Named(new QLineEdit(ADefault, GroupBox()), AName);
        Row(ALabel, edit);
        BindText(ADirective, edit);
        return edit;
    }

    // A text field with a button that picks a file or a folder.
    QLineEdit *Path(const QString &ALabel, const QString &AName, const QString &ADirective, bool AFolder,
                    const QString &ADefault = {})
    {
        auto *holder = new QWidget(GroupBox());
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto *edit = Named(new QLineEdit(ADefault, holder), AName);
        auto *browse = new QToolButton(holder);
        browse->setText(QStringLiteral("..."));
        browse->setObjectName(AName + QStringLiteral("Browse"));
        row->addWidget(edit, 1);
        row->addWidget(browse);
        Row(ALabel, holder, edit);
        m_dialog.m_companions.insert(edit, browse);
        QObject::connect(browse, &QToolButton::clicked, edit, [edit, AFolder] {
            const QString chosen = AFolder ? QFileDialog::getExistingDirectory(edit, QString(), edit->text())
                                           : QFileDialog::getOpenFileName(edit, QString(), edit->text());
            if (!chosen.isEmpty())
                edit->setText(chosen);
        });
        BindText(ADirective, edit);
        return edit;
    }

    QDoubleSpinBox *Number(const QString &ALabel, const QString &AName, const QString &ADirective,
                           double ADefault, double AMinimum = 0)
    {
        // Whole numbers beyond the range of int: extra disk space is counted in bytes.
        auto *spin = Named(new QDoubleSpinBox(GroupBox()), AName);
        spin->setLocale(QLocale::c());
        spin->setDecimals(0);
        spin->setRange(AMinimum, 9.0e15);
        spin->setValue(ADefault);
        Row(ALabel, spin);
        auto &b = Bind(ADirective, {spin});
        b.Load = [spin](const QString &AValue) {
            bool ok = false;
            const qlonglong number = AValue.toLongLong(&ok);
            if (ok)
                spin->setValue(double(number));
            return ok;
        };
        b.Store = [spin] {
            return spin->text().isEmpty() ? QString() : QString::number(qlonglong(spin->value()));
        };
        b.Clear = [spin] { spin->clear(); };
        return spin;
    }

    QComboBox *Choice(const QString &ALabel, const QString &AName, const QString &ADirective,
                      const QStringList &AItems, const QString &ADefault)
    {
        auto *combo = Named(new QComboBox(GroupBox()), AName);
        combo->addItems(AItems);
        combo->setCurrentIndex(int(AItems.indexOf(ADefault)));
        Row(ALabel, combo);
        BindChoice(ADirective, combo);
        return combo;
    }

    TColourCombo *Colour(const QString &ALabel, const QString &AName, const QString &ADirective,
                         quint32 ADefault, const char *ATip)
    {
        auto *combo = Named(new TColourCombo(GroupBox()), AName);
        combo->SetValue(ADefault);
        Row(ALabel, combo);
        auto &b = Bind(ADirective, {combo}, ATip);
        b.Load = [combo](const QString &AValue) {
            const std::optional<quint32> colour = ColourFromValue(AValue);
            if (colour)
                combo->SetValue(*colour);
            else
                combo->ClearValue();
            return colour.has_value();
        };
        b.Store = [combo] {
            const std::optional<quint32> colour = combo->Value();
            return colour ? ColourToValue(*colour) : QString();
        };
        b.Clear = [combo] { combo->ClearValue(); };
        return combo;
    }

    TfrmSettings::TBinding &Bind(const QString &ADirective, QList<QWidget *> AControls,
                                 const char *ATip = nullptr)
    {
        TfrmSettings::TBinding &b = m_dialog.Bind(ADirective, std::move(AControls));
        if (ATip) {
            b.Obsolete = true;
            for (QWidget *w : b.Controls)
                w->setToolTip(Tip(ATip));
        }
        return b;
    }

    void BindText(const QString &ADirective, QLineEdit *AEdit)
    {
        auto &b = Bind(ADirective, {AEdit});
        b.Load = [AEdit](const QString &AValue) {
            AEdit->setText(AValue);
            return true;
        };
        b.Store = [AEdit] { return AEdit->text(); };
        b.Clear = [AEdit] { AEdit->clear(); };
    }

    void BindChoice(const QString &ADirective, QComboBox *ACombo)
    {
        auto &b = Bind(ADirective, {ACombo});
        b.Load = [ACombo](const QString &AValue) {
            const int found = ACombo->findText(AValue, Qt::MatchFixedString);
            ACombo->setCurrentIndex(found);
            return found >= 0;
        };
        b.Store = [ACombo] { return ACombo->currentIndex() < 0 ? QString() : ACombo->currentText(); };
        b.Clear = [ACombo] { ACombo->setCurrentIndex(-1); };
    }

private:
    TfrmSettings &m_dialog;
    QWidget *m_page;
    QVBoxLayout *m_pageLayout;
    QGridLayout *m_grid = nullptr;
    int m_columns = 1;
    int m_cell = 0;
};

namespace {
const QStringList YesNoAuto = {QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("auto")};
} // namespace

void TfrmSettings::CreateAppearancePage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Appearance")));
    p.Group(QStringLiteral("Wizard Window"));
    p.Path(QStringLiteral("Normal image:"), QStringLiteral("edtAppearenceNormalImage"),
           QStringLiteral("WizardImageFile"), false, QStringLiteral("compiler:wizmodernimage.bmp"));
    p.Path(QStringLiteral("Small image:"), QStringLiteral("edtAppearenceSmallImage"),
           QStringLiteral("WizardSmallImageFile"), false, QStringLiteral("compiler:wizmodernsmallimage.bmp"));
    p.Colour(QStringLiteral("Background colour:"), QStringLiteral("edtAppearenceBackgroundColour"),
             QStringLiteral("WizardImageBackColor"), 0x400000, ObsoleteNote);
    p.Check(QStringLiteral("Stretch wizard image:"), QStringLiteral("cbAppearenceStretchImage"),
            QStringLiteral("WizardImageStretch"), true);

    p.Group(QStringLiteral("Background Window"), 2);
    p.Check(QStringLiteral("Show window caption:"), QStringLiteral("cbAppearenceShowWindowCaption"),
            QStringLiteral("WindowShowCaption"), true, ObsoleteNote);
    p.Check(QStringLiteral("Start maximized:"), QStringLiteral("cbAppearenceStartMaximized"),
            QStringLiteral("WindowStartMaximized"), true, ObsoleteNote);
    p.Check(QStringLiteral("Resizable window:"), QStringLiteral("cbAppearenceResizableWindow"),
            QStringLiteral("WindowResizable"), true, ObsoleteNote);
    p.Check(QStringLiteral("Window visible:"), QStringLiteral("cbAppearenceWindowVisible"),
            QStringLiteral("WindowVisible"), false, ObsoleteNote);
    auto *direction = p.Named(new TLookupCombo(p.GroupBox()), QStringLiteral("edtAppearenceDirection"));
    direction->SetItems({QStringLiteral("Top to bottom"), QStringLiteral("Left to right")});
    direction->SetItemIndex(0);
    p.Row(QStringLiteral("Direction:"), direction);
    {
        auto &b = p.Bind(QStringLiteral("BackColorDirection"), {direction}, ObsoleteNote);
        b.Load = [direction](const QString &AValue) {
            const QString value = AValue.toLower();
            const int index = value == QLatin1String("toptobottom")   ? 0
                              : value == QLatin1String("lefttoright") ? 1
                                                                      : -1;
            direction->SetItemIndex(index);
            return index >= 0;
        };
        b.Store = [direction] { return direction->Text().remove(u' ').toLower(); };
        b.Clear = [direction] { direction->SetItemIndex(-1); };
    }
    p.Colour(QStringLiteral("Color 1:"), QStringLiteral("edtColor1"), QStringLiteral("BackColor"), 0xFF0000,
             ObsoleteNote);
    p.Colour(QStringLiteral("Color 2:"), QStringLiteral("edtColor2"), QStringLiteral("BackColor2"), 0x000000,
             ObsoleteNote);

    p.Group(QStringLiteral("Icons"));
    p.Path(QStringLiteral("Installation Icon:"), QStringLiteral("edtAppearenceIcon"),
           QStringLiteral("SetupIconFile"), false);
}

void TfrmSettings::CreateDetailsPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Application Details")));
    p.Group(QStringLiteral("Main Details"));
    p.Text(QStringLiteral("Application copyright:"), QStringLiteral("edtAppDetailsCopyright"),
           QStringLiteral("AppCopyright"));
    p.Text(QStringLiteral("Application name:"), QStringLiteral("edtAppDetailsAppName"),
           QStringLiteral("AppName"));
    p.Text(QStringLiteral("Version:"), QStringLiteral("edtAppDetailsVersion"), QStringLiteral("AppVerName"));
    p.Check(QStringLiteral("Changes associations"), QStringLiteral("cbAppDetailsChangesAssociations"),
            QStringLiteral("ChangesAssociations"), false);

    p.Group(QStringLiteral("Extra Settings"), 2);
    p.Text(QStringLiteral("Password:"), QStringLiteral("edtAppDetailsPassword"), QStringLiteral("Password"));
    p.Text(QStringLiteral("Application mutex:"), QStringLiteral("edtAppDetailsMutex"),
           QStringLiteral("AppMutex"));
    p.Number(QStringLiteral("Extra space required:"), QStringLiteral("edtAppDetailsExtraSpace"),
             QStringLiteral("ExtraDiskSpaceRequired"), 0);
    p.Check(QStringLiteral("Always restart"), QStringLiteral("cbAppDetailsAlwaysRestart"),
            QStringLiteral("AlwaysRestart"), false);
    p.Check(QStringLiteral("Restart if needed by Run"), QStringLiteral("cbAppDetailsRestartIfNeededByRun"),
            QStringLiteral("RestartIfNeededByRun"), true);
    p.Choice(QStringLiteral("Privileges required:"), QStringLiteral("edtAppDetailsPrivileges"),
             QStringLiteral("PrivilegesRequired"),
             {QStringLiteral("none"), QStringLiteral("poweruser"), QStringLiteral("admin")},
             QStringLiteral("admin"));
    p.Check(QStringLiteral("Allow cancel during install"), QStringLiteral("cbAppDetailsAllowCancel"),
            QStringLiteral("AllowCancelDuringInstall"), true);
    p.Check(QStringLiteral("Time stamps in UTC"), QStringLiteral("cbAppDetailsUTCTimes"),
            QStringLiteral("TimeStampsInUTC"), false);
    p.Number(QStringLiteral("Time stamp rounding:"), QStringLiteral("edtAppDetailsTimeRounding"),
             QStringLiteral("TimeStampRounding"), 2);
    p.Text(QStringLiteral("Touch date:"), QStringLiteral("edtAppDetailsTouchDate"),
           QStringLiteral("TouchDate"), QStringLiteral("current"));
    p.Text(QStringLiteral("Touch time:"), QStringLiteral("edtAppDetailsTouchTime"),
           QStringLiteral("TouchTime"), QStringLiteral("current"));
    p.Check(QStringLiteral("Changes environment variables"), QStringLiteral("cbAppDetailsChangesEnvVars"),
            QStringLiteral("ChangesEnvironment"), false);
}

void TfrmSettings::CreateDirectoryPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Application Directory")));
    p.Group(QStringLiteral("Application Directory Settings"));
    p.Check(QStringLiteral("Create directory:"), QStringLiteral("cbAppDirCreateDir"),
            QStringLiteral("CreateAppDir"), true);
    p.Check(QStringLiteral("Use previous directory:"), QStringLiteral("cbAppDirUsePrevDir"),
            QStringLiteral("UsePreviousAppDir"), true);
    p.Choice(QStringLiteral("Disable directory page:"), QStringLiteral("cbAppDirDisableDirPage"),
             QStringLiteral("DisableDirPage"), YesNoAuto, QStringLiteral("no"));
    auto *dirName = p.Named(new TLookupCombo(p.GroupBox()), QStringLiteral("edtAppDirDirectoryName"));
    dirName->SetAllowInput(true);
    dirName->SetCustomMenu(m_base->popupEditWithDirs());
    dirName->SetText(QStringLiteral("{pf}\\"));
    p.Row(QStringLiteral("Default directory name:"), dirName);
    {
        auto &b = p.Bind(QStringLiteral("DefaultDirName"), {dirName});
        b.Load = [dirName](const QString &AValue) {
            dirName->SetText(AValue);
            return true;
        };
        b.Store = [dirName] { return dirName->Text(); };
        b.Clear = [dirName] { dirName->SetText(QString()); };
    }
    p.Check(QStringLiteral("Dir doesn't exist warning:"), QStringLiteral("cbAppDirDoesntExistWarning"),
            QStringLiteral("EnableDirDoesntExistWarning"), false);
    p.Check(QStringLiteral("Allow root directory:"), QStringLiteral("cbAppDirAllowRootDir"),
            QStringLiteral("AllowRootDirectory"), false);
    p.Choice(QStringLiteral("Directory exists warning:"), QStringLiteral("edtAppDirExistsWarning"),
             QStringLiteral("DirExistsWarning"), YesNoAuto, QStringLiteral("auto"));
    p.Check(QStringLiteral("Allow UNC path:"), QStringLiteral("cbAppDirAllowUncPath"),
            QStringLiteral("AllowUNCPath"), true);
    p.Check(QStringLiteral("Append default dir name:"), QStringLiteral("cbAppDirAppendDirName"),
            QStringLiteral("AppendDefaultDirName"), true);
}

void TfrmSettings::CreateCompilerPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Compiler Settings")));
    p.Group(QStringLiteral("Compiler Settings"));
    p.Check(QStringLiteral("Use setup loader:"), QStringLiteral("cbCompilerUseLoader"),
            QStringLiteral("UseSetupLdr"), true);
    p.Check(QStringLiteral("Encryption:"), QStringLiteral("cbCompilerEncryption"),
            QStringLiteral("Encryption"), false);
    p.Path(QStringLiteral("Output directory:"), QStringLiteral("edtCompilerOutputDir"),
           QStringLiteral("OutputDir"), true);
    p.Path(QStringLiteral("Source directory:"), QStringLiteral("edtCompilerSourceDir"),
           QStringLiteral("SourceDir"), true);
    p.Text(QStringLiteral("Output base filename:"), QStringLiteral("edtCompilerOutputFilename"),
           QStringLiteral("OutputBaseFilename"), QStringLiteral("setup"));
    p.Check(QStringLiteral("Merge duplicate files:"), QStringLiteral("cbCompilerMergeFiles"),
            QStringLiteral("MergeDuplicateFiles"), true);
    p.Path(QStringLiteral("Output manifest file:"), QStringLiteral("edtCompilerOutputManifest"),
           QStringLiteral("OutputManifestFile"), false);
    p.Check(QStringLiteral("Setup Logging:"), QStringLiteral("cbCompilerLogging"),
            QStringLiteral("SetupLogging"), false);
    p.Text(QStringLiteral("Sign Tool:"), QStringLiteral("edtCompilerSignTool"), QStringLiteral("SignTool"));

    p.Group(QStringLiteral("Application ID"));
    auto *holder = new QWidget(p.GroupBox());
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *appId = p.Named(new QLineEdit(holder), QStringLiteral("edtCompilerAppID"));
    auto *generate = new QPushButton(QStringLiteral("Generate"), holder);
    generate->setObjectName(QStringLiteral("Button1"));
    row->addWidget(appId, 1);
    row->addWidget(generate);
    p.Row(QStringLiteral("Application ID Value:"), holder, appId);
    m_companions.insert(appId, generate);
    connect(generate, &QPushButton::clicked, this, &TfrmSettings::Button1Click);
    p.BindText(QStringLiteral("AppID"), appId);
}

void TfrmSettings::CreateCompressionPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Compression")));
    p.Group(QStringLiteral("Compression Settings"));
    p.Check(QStringLiteral("Solid Compression:"), QStringLiteral("cbCompressionSolid"),
            QStringLiteral("SolidCompression"), false);
    auto *method = p.Named(new QComboBox(p.GroupBox()), QStringLiteral("edtCompressionMethod"));
    method->addItems(CompressionMethods());
    p.Row(QStringLiteral("Compression method:"), method);
    auto *levelHolder = new QWidget(p.GroupBox());
    auto *levelRow = new QHBoxLayout(levelHolder);
    levelRow->setContentsMargins(0, 0, 0, 0);
    auto *levelStr = p.Named(new QComboBox(levelHolder), QStringLiteral("edtCompressionLevelStr"));
    levelStr->addItems(CompressionLevels());
    auto *levelInt = p.Named(new QDoubleSpinBox(levelHolder), QStringLiteral("edtCompressionLevelInt"));
    levelInt->setDecimals(0);
    levelInt->setRange(1, 10);
    levelRow->addWidget(levelStr, 1);
    levelRow->addWidget(levelInt, 1);
    p.Row(QStringLiteral("Compression level:"), levelHolder, levelStr);
    method->setCurrentText(QStringLiteral("lzma"));
    levelStr->setCurrentText(QStringLiteral("Max"));
    levelInt->setValue(7);
    {
        auto &b = p.Bind(QStringLiteral("Compression"), {method, levelStr, levelInt});
        b.Load = [this, method, levelStr, levelInt](const QString &AValue) {
            const TCompressionValue value = CompressionFromValue(AValue);
            if (value.Method.isEmpty())
                return false;
            method->setCurrentText(value.Method);
            CompressionMethodChanged();
            if (value.Method == QLatin1String("zip") || value.Method == QLatin1String("bzip"))
                levelInt->setValue(value.Level.toInt());
            else if (!value.Level.isEmpty())
                levelStr->setCurrentText(value.Level);
            return true;
        };
        b.Store = [method, levelStr, levelInt] {
            if (method->currentIndex() < 0)
                return QString();
            const QString m = method->currentText();
            QString level;
            if (m == QLatin1String("zip") || m == QLatin1String("bzip"))
                level = QString::number(int(levelInt->value()));
            else if (m != QLatin1String("none"))
                level = levelStr->currentText();
            return CompressionToValue({m, level});
        };
        b.Clear = [method, levelStr, levelInt] {
            method->setCurrentIndex(-1);
            levelStr->setCurrentIndex(-1);
            levelInt->clear();
        };
    }
    connect(method, &QComboBox::activated, this, [this] { CompressionMethodChanged(); });
    connect(method, &QComboBox::currentIndexChanged, this, [this, method, levelStr, levelInt] {
        const QString m = method->currentText();
        const bool numbered = m == QLatin1String("zip") || m == QLatin1String("bzip");
        levelInt->setVisible(numbered);
        levelStr->setVisible(!numbered && m != QLatin1String("none"));
        UpdateDependentControls();
    });
    levelInt->setVisible(false);
    p.Choice(QStringLiteral("Internal compression:"), QStringLiteral("edtCompressionInternal"),
             QStringLiteral("InternalCompressLevel"), CompressionLevels(), QStringLiteral("Normal"));
    p.Text(QStringLiteral("Compression threads:"), QStringLiteral("edtCompressionThreads"),
           QStringLiteral("CompressionThreads"), QStringLiteral("auto"));
}

void TfrmSettings::CreateSpanningPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Disk Spanning")));
    p.Group(QStringLiteral("Disk Spanning Settings"));
    p.Check(QStringLiteral("Disk Spanning:"), QStringLiteral("cbSpanning"), QStringLiteral("DiskSpanning"),
            false);
    p.Number(QStringLiteral("Disk cluster size:"), QStringLiteral("edtSpanningClusterSize"),
             QStringLiteral("DiskClusterSize"), 512);
    p.Number(QStringLiteral("Reserve bytes:"), QStringLiteral("edtSpanningReserveBytes"),
             QStringLiteral("ReserveBytes"), 0);
    p.Number(QStringLiteral("Disk slice size:"), QStringLiteral("edtSpanningSliceSize"),
             QStringLiteral("DiskSliceSize"), 1457664);
    p.Number(QStringLiteral("Slices per disk:"), QStringLiteral("edtSpanningSlicesPerDisk"),
             QStringLiteral("SlicesPerDisk"), 1);
    auto *presets = new QToolButton(p.GroupBox());
    presets->setObjectName(QStringLiteral("JvSpeedButton1"));
    presets->setText(QStringLiteral("Presets..."));
    presets->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(presets);
    menu->setObjectName(QStringLiteral("popupSpanningPresets"));
    for (const char *preset :
         {"DVD - 4.7 GB", "DVD - 8.5 GB (dual-layer)", "CD - 700 MB (80-minute)", "Floppy Disk - 1.44 MB"}) {
        const QString caption = QString::fromLatin1(preset);
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, caption] { ApplySpanningPreset(caption); });
    }
    presets->setMenu(menu);
    p.Row(QString(), presets);
    p.Grid()->setAlignment(presets, Qt::AlignRight);
    p.Named(presets, presets->objectName());
    Binding(QStringLiteral("DiskSpanning"))->Controls.append(presets);
}

void TfrmSettings::CreateInstallPagesPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Installation Pages")));
    p.Group(QStringLiteral("Installation Page Settings"));
    p.Choice(QStringLiteral("Display language dialog:"), QStringLiteral("edtPagesLanguageDialog"),
             QStringLiteral("ShowLanguageDialog"), YesNoAuto, QStringLiteral("yes"));
    p.Choice(QStringLiteral("Language detection:"), QStringLiteral("edtPagesLanguageDetection"),
             QStringLiteral("LanguageDetectionMethod"),
             {QStringLiteral("uilanguage"), QStringLiteral("locale"), QStringLiteral("none")},
             QStringLiteral("uilanguage"));
    struct TRow
    {
        const char *Label, *Name, *Directive;
        bool Default;
        const char *Tip;
    };
    const TRow rows[] = {
        {"Disable startup prompt:", "cbPagesDisableStartupPrompt", "DisableStartupPrompt", true, nullptr},
        {"Disable welcome page:", "cbPagesDisableWelcomePage", "DisableWelcomePage", false, nullptr},
        {"Disable finished page:", "cbPagesDisableFinished", "DisableFinishedPage", false, nullptr},
        {"Always show components:", "cbPagesShowComponents", "AlwaysShowComponentsList", true, nullptr},
        {"Show component sizes:", "cbPagesShowCompSizes", "ShowComponentSizes", true, nullptr},
        {"Flat components list:", "cbPagesFlatCompList", "FlatComponentsList", true, nullptr},
        {"Use previous setup type:", "cbPagesUsePrevType", "UsePreviousSetupType", true, nullptr},
        {"Use previous tasks:", "cbPagesUsePrevTasks", "UsePreviousTasks", true, nullptr},
        {"Show tasks tree lines:", "cbPagesShowTaskTree", "ShowTasksTreeLines", false, nullptr},
        {"Terminal services aware:", "cbPagesTermServAware", "TerminalServicesAware", true, nullptr},
        {"Undisplayable languages:", "cbPagesUndisplayable", "ShowUndisplayableLanguages", false,
         ObsoleteNote},
        {"Disable ready memo:", "cbPagesDisableReadyMemo", "DisableReadyMemo", false, nullptr},
        {"Disable ready page:", "cbPagesDisableReadyPage", "DisableReadyPage", false, nullptr},
        {"Show dir on ready page:", "cbPagesShowDirOnReady", "AlwaysShowDirOnReadyPage", false, nullptr},
        {"Show group on ready page:", "cbPagesShowGroupOnReady", "AlwaysShowGroupOnReadyPage", false,
         nullptr},
    };
    for (const TRow &r : rows)
        p.Check(QString::fromLatin1(r.Label), QString::fromLatin1(r.Name), QString::fromLatin1(r.Directive),
                r.Default, r.Tip);
}

void TfrmSettings::CreateLogFilePage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Log File")));
    p.Group(QStringLiteral("Project Log File"));
    p.Path(QStringLiteral("Filename:"), QStringLiteral("edtLogFileName"), QStringLiteral("LogFile"), false);
    Binding(QStringLiteral("LogFile"))->Program = true;
    auto *methods = new QWidget(p.GroupBox());
    auto *row = new QHBoxLayout(methods);
    row->setContentsMargins(0, 0, 0, 0);
    auto *overwrite =
        p.Named(new QRadioButton(QStringLiteral("Overwrite"), methods), QStringLiteral("cbLogOverwrite"));
    auto *append =
        p.Named(new QRadioButton(QStringLiteral("Append"), methods), QStringLiteral("cbLogAppend"));
    row->addWidget(overwrite);
    row->addWidget(append);
    row->addStretch(1);
    overwrite->setChecked(true);
    p.Row(QStringLiteral("Log Method:"), methods);
    auto &b = p.Bind(QStringLiteral("LogFileOverwrite"), {overwrite, append});
    b.Program = true;
    b.Load = [overwrite, append](const QString &AValue) {
        (BoolFromValue(AValue).value_or(false) ? overwrite : append)->setChecked(true);
        return true;
    };
    b.Store = [overwrite] { return BoolToValue(overwrite->isChecked()); };
    b.Clear = [] {};
}

void TfrmSettings::CreateGroupPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Program Group")));
    p.Group(QStringLiteral("Program Group Settings"));
    p.Choice(QStringLiteral("Disable program group page:"), QStringLiteral("cbGroupDisableGroup"),
             QStringLiteral("DisableProgramGroupPage"), YesNoAuto, QStringLiteral("no"));
    p.Check(QStringLiteral("Use previous group:"), QStringLiteral("cbGroupUsePrevious"),
            QStringLiteral("UsePreviousGroup"), true);
    p.Check(QStringLiteral("Allow no icons:"), QStringLiteral("cbGroupAllowNoIcons"),
            QStringLiteral("AllowNoIcons"), false);
    p.Check(QStringLiteral("Always use personal group:"), QStringLiteral("cbGroupUsePersonal"),
            QStringLiteral("AlwaysUsePersonalGroup"), false);
    p.Text(QStringLiteral("Default group name:"), QStringLiteral("edtGroupDefaultName"),
           QStringLiteral("DefaultGroupName"));
    p.Check(QStringLiteral("Append default group name:"), QStringLiteral("cbGroupAppendDefaultName"),
            QStringLiteral("AppendDefaultGroupName"), true);
}

void TfrmSettings::CreateRequirementsPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("System Requirements")));
    p.Group(QStringLiteral("Select Windows Requirements"));
    QGridLayout *grid = p.Grid();
    grid->addWidget(new QLabel(QStringLiteral("Minimum Windows version"), p.GroupBox()), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Only below version"), p.GroupBox()), 0, 2);
    auto versionField = [&](const QString &AName, const QString &AButton, QMenu *AMenu, int ARow,
                            int AColumn) {
        auto *holder = new QWidget(p.GroupBox());
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto *edit = p.Named(new QLineEdit(holder), AName);
        auto *button = new QToolButton(holder);
        button->setObjectName(AButton);
        button->setArrowType(Qt::DownArrow);
        row->addWidget(edit, 1);
        row->addWidget(button);
        grid->addWidget(holder, ARow, AColumn);
        m_companions.insert(edit, button);
        p.Named(button, AButton);
        button->setProperty("versionField", QVariant::fromValue(static_cast<QObject *>(edit)));
        connect(button, &QToolButton::clicked, this, [button, AMenu] {
            TfrmInnoBase::PopupMenuFor(AMenu, button, button->mapToGlobal(QPoint(0, button->height())));
        });
        return std::pair{edit, button};
    };
    grid->addWidget(new QLabel(QStringLiteral("Windows:"), p.GroupBox()), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Windows NT:"), p.GroupBox()), 2, 0);
    auto [minWin, minWinButton] = versionField(
        QStringLiteral("cbMinWindows"), QStringLiteral("JvSpeedButton2"), m_base->popupWindows(), 1, 1);
    auto [minNT, minNTButton] = versionField(
        QStringLiteral("cbMinWindowsNT"), QStringLiteral("JvSpeedButton5"), m_base->popupWindowsNT(), 2, 1);
    auto [belowWin, belowWinButton] = versionField(
        QStringLiteral("cbOnlyBelowWindows"), QStringLiteral("JvSpeedButton3"), m_base->popupWindows(), 1, 2);
    auto [belowNT, belowNTButton] =
        versionField(QStringLiteral("cbOnlyBelowWindowsNT"), QStringLiteral("JvSpeedButton4"),
                     m_base->popupWindowsNT(), 2, 2);
    auto bindPair = [&](const QString &ADirective, QLineEdit *AWindows, QLineEdit *ANT, QWidget *AButton1,
                        QWidget *AButton2) {
        auto &b = p.Bind(ADirective, {AWindows, ANT, AButton1, AButton2});
        b.Load = [AWindows, ANT](const QString &AValue) {
            const TVersionPair pair = VersionPairFromValue(AValue);
            AWindows->setText(pair.Windows);
            ANT->setText(pair.WindowsNT);
            return true;
        };
        b.Store = [AWindows, ANT] { return VersionPairToValue({AWindows->text(), ANT->text()}); };
        b.Clear = [AWindows, ANT] {
            AWindows->clear();
            ANT->clear();
        };
    };
    bindPair(QStringLiteral("MinVersion"), minWin, minNT, minWinButton, minNTButton);
    bindPair(QStringLiteral("OnlyBelowVersion"), belowWin, belowNT, belowWinButton, belowNTButton);

    p.Group(QStringLiteral("Architectures Allowed"));
    p.Text(QStringLiteral("Architectures allowed:"), QStringLiteral("Edit1"),
           QStringLiteral("ArchitecturesAllowed"));
    p.Text(QStringLiteral("Architectures install in 64bit mode:"), QStringLiteral("Edit2"),
           QStringLiteral("ArchitecturesInstallIn64BitMode"));
}

void TfrmSettings::CreateUninstallPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Uninstall")));
    p.Group(QStringLiteral("Uninstall Settings"), 2);
    p.Check(QStringLiteral("Uninstallable:"), QStringLiteral("cbUninsEnabled"),
            QStringLiteral("Uninstallable"), true);
    p.Check(QStringLiteral("Create uninstall registry key"), QStringLiteral("cbUninsCreateRegKey"),
            QStringLiteral("CreateUninstallRegKey"), true);
    p.Choice(QStringLiteral("Log mode:"), QStringLiteral("edtUninsLogMode"),
             QStringLiteral("UninstallLogMode"),
             {QStringLiteral("append"), QStringLiteral("new"), QStringLiteral("overwrite")}, QString());
    p.Text(QStringLiteral("Uninstall files dir:"), QStringLiteral("edtUninsFilesDir"),
           QStringLiteral("UninstallFilesDir"));
    p.Check(QStringLiteral("Update uninstall log AppName:"), QStringLiteral("cbUninsUpdateLogAppName"),
            QStringLiteral("UpdateUninstallLogAppName"), true);
    p.Check(QStringLiteral("Restart computer:"), QStringLiteral("cbUninsRestart"),
            QStringLiteral("UninstallRestartComputer"), false);
    struct TRow
    {
        const char *Label, *Name, *Directive;
    };
    const TRow rows[] = {
        {"Display name:", "edtUninsDisplayName", "UninstallDisplayName"},
        {"Publisher:", "edtUninsPublisher", "AppPublisher"},
        {"Publisher URL:", "edtUninsPublisherURL", "AppPublisherURL"},
        {"Support URL:", "edtUninsSupportURL", "AppSupportURL"},
        {"Updates URL:", "edtUninsUpdatesURL", "AppUpdatesURL"},
        {"Version:", "edtUninsVersion", "AppVersion"},
        {"Modify path", "edtUninsModifyPath", "AppModifyPath"},
        {"Comments:", "edtUninsComments", "AppComments"},
        {"Contact:", "edtUninsContact", "AppContact"},
        {"Readme file:", "edtUninsReadme", "AppReadmeFile"},
        {"Phone:", "edtUninsPhone", "AppSupportPhone"},
    };
    for (const TRow &r : rows)
        p.Text(QString::fromLatin1(r.Label), QString::fromLatin1(r.Name), QString::fromLatin1(r.Directive));

    p.Group(QStringLiteral("Uninstall Icon"));
    auto *icon = p.Named(new QComboBox(p.GroupBox()), QStringLiteral("edtUninsIcon"));
    // Every [Files] entry is offered: a model keeps a long list cheap.
    icon->setModel(new QStringListModel(icon));
    icon->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    icon->setMinimumContentsLength(20);
    p.Row(QStringLiteral("Icon:"), icon);
    auto *index = p.Named(new QComboBox(p.GroupBox()), QStringLiteral("edtUninsIconIndex"));
    index->setIconSize(QSize(32, 32));
    p.Row(QStringLiteral("Display icon index:"), index);
    connect(icon, &QComboBox::currentIndexChanged, this, &TfrmSettings::UninstallIconChanged);
    auto &b = p.Bind(QStringLiteral("UninstallDisplayIcon"), {icon, index});
    b.Load = [this, icon, index](const QString &AValue) {
        const TDisplayIcon value = DisplayIconFromValue(AValue);
        int found = icon->findText(value.File, Qt::MatchFixedString);
        if (found < 0 && value.Index > 0)
            found = icon->findText(AValue, Qt::MatchFixedString);
        icon->setCurrentIndex(found);
        if (found >= 0 && icon->currentText().compare(value.File, Qt::CaseInsensitive) == 0)
            m_pendingIconIndex = value.Index;
        return found >= 0 && value.Index <= MaxKeptIconIndex;
    };
    b.Store = [icon, index] {
        if (icon->currentIndex() < 0)
            return QString();
        return DisplayIconToValue({icon->currentText(), std::max(0, index->currentIndex())});
    };
    b.Clear = [icon, index] {
        icon->setCurrentIndex(-1);
        index->clear();
    };
}

void TfrmSettings::CreateUserInfoPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("User Information")));
    p.Group(QStringLiteral("User Information Settings"));
    p.Check(QStringLiteral("User info page:"), QStringLiteral("cbUserInfoPage"),
            QStringLiteral("UserInfoPage"), false);
    p.Check(QStringLiteral("Use previous user info:"), QStringLiteral("cbUserUsePrevInfo"),
            QStringLiteral("UsePreviousUserInfo"), true);
    p.Text(QStringLiteral("Default user info name:"), QStringLiteral("edtUserDefaultName"),
           QStringLiteral("DefaultUserInfoName"), QStringLiteral("{sysuserinfoname}"));
    p.Text(QStringLiteral("Default user info organisation:"), QStringLiteral("edtUserDefaultOrg"),
           QStringLiteral("DefaultUserInfoOrg"), QStringLiteral("{sysuserinfoorg}"));
    p.Text(QStringLiteral("Default user info serial:"), QStringLiteral("edtUserDefaultSerial"),
           QStringLiteral("DefaultUserInfoSerial"));
}

void TfrmSettings::CreateVersionPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Version Information")));
    p.Group(QStringLiteral("Version Information Settings"));
    const char *const rows[][3] = {
        {"Version:", "edtVersionVersion", "VersionInfoVersion"},
        {"Company:", "edtVersionCompany", "VersionInfoCompany"},
        {"Description:", "edtVersionDescription", "VersionInfoDescription"},
        {"Text version:", "edtVersionTextVersion", "VersionInfoTextVersion"},
        {"Copyright:", "edtVersionCopyright", "VersionInfoCopyright"},
        {"Product name:", "edtVersionProduct", "VersionInfoProductName"},
        {"Product version:", "edtVersionProductVersion", "VersionInfoProductVersion"},
    };
    for (const auto &r : rows)
        p.Text(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]));
}

void TfrmSettings::CreateControls()
{
    CreateAppearancePage();
    CreateDetailsPage();
    CreateDirectoryPage();
    CreateCompilerPage();
    CreateCompressionPage();
    CreateSpanningPage();
    CreateInstallPagesPage();
    CreateLogFilePage();
    CreateGroupPage();
    CreateRequirementsPage();
    CreateUninstallPage();
    CreateUserInfoPage();
    CreateVersionPage();
}

} // namespace varnook
