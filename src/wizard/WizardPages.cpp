#include "wizard/WizardPages.h"

#include "controls/MainWindowServices.h"
#include "pages/FilesPageCommands.h"
#include "wizard/ScriptWizard.h"
#include "wizard/WizardScript.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace varnook {

namespace {

constexpr int kHostPathRole = Qt::UserRole;
constexpr int kIsFolderRole = Qt::UserRole + 1;

QLineEdit *Edit(const char *AName, QWidget *AParent)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(QLatin1String(AName));
    return edit;
}

QCheckBox *Check(const char *AName, const QString &AText, QWidget *AParent)
{
    auto *box = new QCheckBox(AText, AParent);
    box->setObjectName(QLatin1String(AName));
    return box;
}

// A name Windows takes for a file or folder; ABackslash lets a folder path through.
QValidator *NameValidator(bool ABackslash, QObject *AParent)
{
    return new QRegularExpressionValidator(QRegularExpression(ABackslash
                                                                  ? QStringLiteral("[^/:*?\"<>|]*")
                                                                  : QStringLiteral("[^\\\\/:*?\"<>|]*")),
                                           AParent);
}

// A line edit with a button that opens a file dialog on it; the edit takes typed paths too.
QWidget *BrowseRow(QLineEdit *AEdit, const QString &AFilter, bool AFolder, QWidget *AParent)
{
    auto *row = new QWidget(AParent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    AEdit->setParent(row);
    layout->addWidget(AEdit);
    auto *button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(AEdit->objectName() + QStringLiteral("Browse"));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) * 2);
    // Typing a path is the keyboard's way; the button is for the mouse.
    button->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, AEdit, [AEdit, AFilter, AFolder] {
        const QString chosen =
            AFolder ? QFileDialog::getExistingDirectory(AEdit->window(), QString(), AEdit->text())
                    : QFileDialog::getOpenFileName(AEdit->window(), QString(), AEdit->text(), AFilter);
        if (!chosen.isEmpty())
            AEdit->setText(QDir::toNativeSeparators(chosen));
    });
    return row;
}

// Fields moved into a row after they were made would otherwise be last in the Tab order.
void TabChain(std::initializer_list<QWidget *> AFields)
{
    QWidget *previous = nullptr;
    for (QWidget *field : AFields) {
        if (previous)
            QWidget::setTabOrder(previous, field);
        previous = field;
    }
}

QString Typed(const QLineEdit *AEdit)
{
    return AEdit->text().trimmed();
}

QString MissingFileMessage(const QString &APath)
{
    return QStringLiteral("The file \"%1\" does not exist.").arg(QDir::toNativeSeparators(APath));
}

QString ForbiddenPathMessage(const QString &APath)
{
    return QStringLiteral("\"%1\" cannot be used: Windows does not allow the characters \\ : * ? \" < > | in "
                          "the name of a file or folder.")
        .arg(QDir::toNativeSeparators(APath));
}

// The message for a file field's path that cannot go into the script; empty when it can.
QString FileFieldProblem(const QString &APath)
{
    if (!QFileInfo(APath).isFile())
        return MissingFileMessage(APath);
    if (HasForbiddenPathCharacter(QFileInfo(APath).absoluteFilePath()))
        return ForbiddenPathMessage(APath);
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------

TWizardPage::TWizardPage(const QString &ATitle, const QString &ASubTitle, QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(ATitle);
    setSubTitle(ASubTitle);
}

TWizardAnswers TWizardPage::CurrentAnswers() const
{
    if (const auto *owner = qobject_cast<const TScriptWizard *>(wizard()))
        return owner->Answers();
    TWizardAnswers answers;
    Store(answers);
    return answers;
}

// ---------------------------------------------------------------------------------------------

TApplicationPage::TApplicationPage(QWidget *parent)
    : TWizardPage(QStringLiteral("Application Information"),
                  QStringLiteral("Please specify some basic information about your application."), parent)
{
    setObjectName(QStringLiteral("wpApplication"));
    auto *form = new QFormLayout(this);
    FName = Edit("edtAppName", this);
    FVersion = Edit("edtAppVersion", this);
    FPublisher = Edit("edtAppPublisher", this);
    FUrl = Edit("edtAppUrl", this);
    form->addRow(QStringLiteral("Application na&me:"), FName);
    form->addRow(QStringLiteral("Application &version:"), FVersion);
    form->addRow(QStringLiteral("Application &publisher:"), FPublisher);
    form->addRow(QStringLiteral("Application &web site:"), FUrl);
    connect(FName, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

void TApplicationPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.AppName = Typed(FName);
    AAnswers.AppVersion = Typed(FVersion);
    AAnswers.AppPublisher = Typed(FPublisher);
    AAnswers.AppUrl = Typed(FUrl);
}

QWidget *TApplicationPage::FirstField() const
{
    return FName;
}

bool TApplicationPage::isComplete() const
{
    return !Typed(FName).isEmpty();
}

// ---------------------------------------------------------------------------------------------

TFolderPage::TFolderPage(QWidget *parent)
    : TWizardPage(QStringLiteral("Application Folder"),
                  QStringLiteral("Please specify folder information about your application."), parent)
{
    setObjectName(QStringLiteral("wpFolder"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(QStringLiteral("{autopf}\\"), row));
    FFolder = Edit("edtAppDirName", row);
    FFolder->setValidator(NameValidator(true, FFolder));
    rowLayout->addWidget(FFolder);
    form->addRow(QStringLiteral("Application &destination folder name:"), row);
    FChangeable = Check("cbAllowDirChange", QStringLiteral("&Allow the user to change the folder"), this);
    FChangeable->setChecked(true);
    FNoFolder = Check("cbNoAppDir", QStringLiteral("&The application does not need a folder"), this);
    layout->addWidget(FChangeable);
    layout->addWidget(FNoFolder);
    layout->addStretch();
    connect(FFolder, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(FNoFolder, &QCheckBox::toggled, this, &TFolderPage::UpdateStates);
}

void TFolderPage::initializePage()
{
    // The folder follows the application's name until the user names it otherwise.
    const QString name = WithoutForbiddenNameCharacters(CurrentAnswers().AppName);
    if (Typed(FFolder).isEmpty() || Typed(FFolder) == FNamedAfter)
        FFolder->setText(name);
    FNamedAfter = name;
}

void TFolderPage::UpdateStates()
{
    FFolder->setEnabled(!FNoFolder->isChecked());
    FChangeable->setEnabled(!FNoFolder->isChecked());
    Q_EMIT completeChanged();
}

void TFolderPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.CreateAppDir = !FNoFolder->isChecked();
    AAnswers.AppDirName = Typed(FFolder);
    AAnswers.AllowDirChange = FChangeable->isChecked();
}

QWidget *TFolderPage::FirstField() const
{
    return FFolder;
}

bool TFolderPage::isComplete() const
{
    return FNoFolder->isChecked() || !Typed(FFolder).isEmpty();
}

// ---------------------------------------------------------------------------------------------

TFilesPage::TFilesPage(IMessageService *AMessages, QWidget *parent)
    : TWizardPage(QStringLiteral("Application Files"),
                  QStringLiteral("Please specify the files that are part of your application."), parent),
      FMessages(AMessages)
{
    setObjectName(QStringLiteral("wpFiles"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Application &main executable file:"), this));
    FMain = Edit("edtMainProgram", this);
    static_cast<QLabel *>(layout->itemAt(0)->widget())->setBuddy(FMain);
    layout->addWidget(BrowseRow(FMain, QStringLiteral("Programs (*.exe);;All files (*)"), false, this));
    FRun = Check("cbRunAfterInstall", QStringLiteral("Allow the user to &start the application after setup"),
                 this);
    layout->addWidget(FRun);

    auto *otherLabel = new QLabel(
        QStringLiteral("&Other application files and folders (a ticked folder brings its sub-folders):"),
        this);
    layout->addWidget(otherLabel);
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("lstOtherFiles"));
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    otherLabel->setBuddy(FList);
    layout->addWidget(FList);
    auto *events = new TFileListEvents(FList);
    connect(events, &TFileListEvents::PathsDropped, this,
            [this](const QStringList &APaths) { AddPaths(APaths); });
    // The list takes Enter for itself; here it moves on as Enter does in every other field.
    connect(events, &TFileListEvents::EnterPressed, this, [this] {
        if (wizard())
            wizard()->next();
    });

    auto *addRow = new QHBoxLayout;
    auto *pathLabel = new QLabel(QStringLiteral("&Path:"), this);
    FPath = Edit("edtAddPath", this);
    pathLabel->setBuddy(FPath);
    FSubFolders = Check("cbSubFolders", QStringLiteral("With s&ub-folders"), this);
    FSubFolders->setChecked(true);
    auto *add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("btnAddPath"));
    addRow->addWidget(pathLabel);
    addRow->addWidget(FPath, 1);
    addRow->addWidget(FSubFolders);
    addRow->addWidget(add);
    layout->addLayout(addRow);

    auto *buttons = new QHBoxLayout;
    auto *addFiles = new QPushButton(QStringLiteral("Add f&ile(s)..."), this);
    auto *addFolder = new QPushButton(QStringLiteral("Add fol&der..."), this);
    auto *remove = new QPushButton(QStringLiteral("&Remove"), this);
    addFiles->setObjectName(QStringLiteral("btnAddFiles"));
    addFolder->setObjectName(QStringLiteral("btnAddFolder"));
    remove->setObjectName(QStringLiteral("btnRemove"));
    buttons->addWidget(addFiles);
    buttons->addWidget(addFolder);
    buttons->addStretch();
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    connect(FMain, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(add, &QPushButton::clicked, this, &TFilesPage::AddTyped);
    connect(addFiles, &QPushButton::clicked, this, &TFilesPage::BrowseFiles);
    connect(addFolder, &QPushButton::clicked, this, &TFilesPage::BrowseFolder);
    connect(remove, &QPushButton::clicked, this, &TFilesPage::RemoveSelected);
}

bool TFilesPage::Refuse(const QString &AText) const
{
    if (FMessages)
        FMessages->Show(TMsgIcon::Error, AText, QMessageBox::Ok);
    return false;
}

bool TFilesPage::AddPaths(const QStringList &AHostPaths)
{
    for (const QString &path : AHostPaths) {
        const QFileInfo info(path);
        if (!info.exists())
            return Refuse(QStringLiteral("The file or folder \"%1\" does not exist.")
                              .arg(QDir::toNativeSeparators(path)));
        if (HasForbiddenPathCharacter(info.absoluteFilePath()))
            return Refuse(ForbiddenPathMessage(path));
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(info.absoluteFilePath()), FList);
        item->setData(kHostPathRole, info.absoluteFilePath());
        item->setData(kIsFolderRole, info.isDir());
        if (info.isDir()) {
            // Checked: the folder's sub-folders are installed too; Space toggles it.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(FSubFolders->isChecked() ? Qt::Checked : Qt::Unchecked);
        }
    }
    return true;
}

void TFilesPage::AddTyped()
{
    const QString path = Typed(FPath);
    // Back to the path for the next one, so a keyboard user adds one path after another.
    if (!path.isEmpty() && AddPaths({QDir::fromNativeSeparators(path)}))
        FPath->clear();
    FPath->setFocus();
}

void TFilesPage::BrowseFiles()
{
    AddPaths(QFileDialog::getOpenFileNames(window(), QStringLiteral("Add File(s)")));
}

void TFilesPage::BrowseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(window(), QStringLiteral("Add Folder"));
    if (!folder.isEmpty())
        AddPaths({folder});
}

void TFilesPage::RemoveSelected()
{
    qDeleteAll(FList->selectedItems());
}

void TFilesPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.MainProgram = QDir::fromNativeSeparators(Typed(FMain));
    AAnswers.RunAfterInstall = FRun->isChecked();
    AAnswers.OtherFiles.clear();
    for (int i = 0; i < FList->count(); ++i) {
        const QListWidgetItem *item = FList->item(i);
        const bool folder = item->data(kIsFolderRole).toBool();
        AAnswers.OtherFiles.append(
            {item->data(kHostPathRole).toString(), folder, folder && item->checkState() == Qt::Checked});
    }
}

QWidget *TFilesPage::FirstField() const
{
    return FMain;
}

bool TFilesPage::isComplete() const
{
    return !Typed(FMain).isEmpty();
}

bool TFilesPage::validatePage()
{
    const QString problem = FileFieldProblem(QDir::fromNativeSeparators(Typed(FMain)));
    return problem.isEmpty() || Refuse(problem);
}

// ---------------------------------------------------------------------------------------------

TAssociationPage::TAssociationPage(QWidget *parent)
    : TWizardPage(QStringLiteral("Application File Association"),
                  QStringLiteral("Leave the extension empty for no file association."), parent)
{
    setObjectName(QStringLiteral("wpAssociation"));
    auto *form = new QFormLayout(this);
    FExtension = Edit("edtAssocExtension", this);
    FExtension->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\.?[A-Za-z0-9_-]*")), FExtension));
    FDescription = Edit("edtAssocDescription", this);
    form->addRow(QStringLiteral("File &extension:"), FExtension);
    form->addRow(QStringLiteral("File type &description:"), FDescription);
    connect(FExtension, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

void TAssociationPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.AssocExtension = Typed(FExtension) == u"." ? QString() : Typed(FExtension);
    AAnswers.AssocDescription = Typed(FDescription);
}

QWidget *TAssociationPage::FirstField() const
{
    return FExtension;
}

bool TAssociationPage::isComplete() const
{
    return Typed(FExtension) != u".";
}

// ---------------------------------------------------------------------------------------------

TShortcutsPage::TShortcutsPage(QWidget *parent)
    : TWizardPage(QStringLiteral("Application Shortcuts"),
                  QStringLiteral("Please specify which shortcuts should be created for your application."),
                  parent)
{
    setObjectName(QStringLiteral("wpShortcuts"));
    auto *layout = new QVBoxLayout(this);
    FGroup = Check("cbCreateGroup", QStringLiteral("&Create a Start menu folder for the application"), this);
    layout->addWidget(FGroup);
    auto *form = new QFormLayout;
    FGroupName = Edit("edtGroupName", this);
    FGroupName->setValidator(NameValidator(true, FGroupName));
    form->addRow(QStringLiteral("Start menu folder na&me:"), FGroupName);
    layout->addLayout(form);
    FUninstall =
        Check("cbUninstallIcon", QStringLiteral("Create an &uninstall shortcut in the folder"), this);
    FAllowNone =
        Check("cbAllowNoIcons", QStringLiteral("Allow the user to &skip the Start menu folder"), this);
    FDesktop = Check("cbDesktopIcon", QStringLiteral("Offer the user a &desktop shortcut"), this);
    layout->addWidget(FUninstall);
    layout->addWidget(FAllowNone);
    layout->addWidget(FDesktop);
    layout->addStretch();
    connect(FGroup, &QCheckBox::toggled, this, &TShortcutsPage::UpdateStates);
    connect(FGroupName, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    UpdateStates();
}

void TShortcutsPage::initializePage()
{
    if (Typed(FGroupName).isEmpty())
        FGroupName->setText(WithoutForbiddenNameCharacters(CurrentAnswers().AppName));
}

void TShortcutsPage::UpdateStates()
{
    const bool group = FGroup->isChecked();
    FGroupName->setEnabled(group);
    FUninstall->setEnabled(group);
    FAllowNone->setEnabled(group);
    Q_EMIT completeChanged();
}

void TShortcutsPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.CreateGroup = FGroup->isChecked();
    AAnswers.GroupName = Typed(FGroupName);
    AAnswers.UninstallIcon = FGroup->isChecked() && FUninstall->isChecked();
    AAnswers.AllowNoIcons = FGroup->isChecked() && FAllowNone->isChecked();
    AAnswers.DesktopIcon = FDesktop->isChecked();
}

QWidget *TShortcutsPage::FirstField() const
{
    return FGroup;
}

bool TShortcutsPage::isComplete() const
{
    return !FGroup->isChecked() || !Typed(FGroupName).isEmpty();
}

// ---------------------------------------------------------------------------------------------

TDocumentsPage::TDocumentsPage(IMessageService *AMessages, QWidget *parent)
    : TWizardPage(QStringLiteral("Application Documentation"),
                  QStringLiteral("Files shown to the user during setup; leave a field empty for none."),
                  parent),
      FMessages(AMessages)
{
    setObjectName(QStringLiteral("wpDocuments"));
    auto *form = new QFormLayout(this);
    const QString filter = QStringLiteral("Documents (*.txt *.rtf);;All files (*)");
    FLicence = Edit("edtLicenseFile", this);
    FBefore = Edit("edtInfoBeforeFile", this);
    FAfter = Edit("edtInfoAfterFile", this);
    form->addRow(QStringLiteral("&Licence file:"), BrowseRow(FLicence, filter, false, this));
    form->addRow(QStringLiteral("Information shown before &installation:"),
                 BrowseRow(FBefore, filter, false, this));
    form->addRow(QStringLiteral("Information shown &after installation:"),
                 BrowseRow(FAfter, filter, false, this));
    TabChain({FLicence, FBefore, FAfter});
}

void TDocumentsPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.LicenseFile = QDir::fromNativeSeparators(Typed(FLicence));
    AAnswers.InfoBeforeFile = QDir::fromNativeSeparators(Typed(FBefore));
    AAnswers.InfoAfterFile = QDir::fromNativeSeparators(Typed(FAfter));
}

QWidget *TDocumentsPage::FirstField() const
{
    return FLicence;
}

bool TDocumentsPage::validatePage()
{
    for (QLineEdit *edit : {FLicence, FBefore, FAfter}) {
        const QString path = QDir::fromNativeSeparators(Typed(edit));
        const QString problem = path.isEmpty() ? QString() : FileFieldProblem(path);
        if (!problem.isEmpty()) {
            if (FMessages)
                FMessages->Show(TMsgIcon::Error, problem, QMessageBox::Ok);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

TInstallModePage::TInstallModePage(QWidget *parent)
    : TWizardPage(QStringLiteral("Setup Install Mode"),
                  QStringLiteral("Please specify in which install mode Setup should run."), parent)
{
    setObjectName(QStringLiteral("wpInstallMode"));
    auto *layout = new QVBoxLayout(this);
    FAdmin = new QRadioButton(QStringLiteral("&Administrative install mode (install for all users)"), this);
    FPerUser =
        new QRadioButton(QStringLiteral("&Per user install mode (install for the current user only)"), this);
    FAsk = new QRadioButton(QStringLiteral("As&k the user which mode to use"), this);
    FAdmin->setObjectName(QStringLiteral("rbAdministrative"));
    FPerUser->setObjectName(QStringLiteral("rbPerUser"));
    FAsk->setObjectName(QStringLiteral("rbAsk"));
    FAdmin->setChecked(true);
    F64Bit = Check("cb64BitMode", QStringLiteral("Install in &64-bit mode on x64-compatible systems"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{FAdmin, FPerUser, FAsk, F64Bit})
        layout->addWidget(w);
    layout->addStretch();
}

void TInstallModePage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.InstallMode = FPerUser->isChecked() ? TWizardInstallMode::PerUser
                           : FAsk->isChecked()   ? TWizardInstallMode::Ask
                                                 : TWizardInstallMode::Administrative;
    AAnswers.Use64BitMode = F64Bit->isChecked();
}

QWidget *TInstallModePage::FirstField() const
{
    return FPerUser->isChecked() ? FPerUser : FAsk->isChecked() ? FAsk : FAdmin;
}

// ---------------------------------------------------------------------------------------------

TLanguagesPage::TLanguagesPage(const QList<TWizardLanguage> &ALanguages, QWidget *parent)
    : TWizardPage(QStringLiteral("Setup Languages"),
                  QStringLiteral("Please specify which Setup languages should be included. Space ticks a "
                                 "language."),
                  parent),
      FLanguages(ALanguages)
{
    setObjectName(QStringLiteral("wpLanguages"));
    auto *layout = new QVBoxLayout(this);
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("lstLanguages"));
    layout->addWidget(FList);
    for (const TWizardLanguage &language : FLanguages) {
        QString caption = language.MessagesFile.section(u'\\', -1).section(u':', -1);
        caption.chop(4); // ".isl"
        if (caption == u"Default")
            caption = QStringLiteral("English");
        auto *item = new QListWidgetItem(caption, FList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(language.Name == u"english" ? Qt::Checked : Qt::Unchecked);
    }
    FList->setCurrentRow(0);
    connect(FList, &QListWidget::itemChanged, this, &QWizardPage::completeChanged);
}

void TLanguagesPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.Languages.clear();
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->checkState() == Qt::Checked)
            AAnswers.Languages.append(FLanguages.value(i));
}

QWidget *TLanguagesPage::FirstField() const
{
    return FList;
}

bool TLanguagesPage::isComplete() const
{
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

TOutputPage::TOutputPage(IMessageService *AMessages, QWidget *parent)
    : TWizardPage(
          QStringLiteral("Compiler Settings"),
          QStringLiteral("Please specify some basic compiler settings; empty fields keep the compiler's "
                         "defaults."),
          parent),
      FMessages(AMessages)
{
    setObjectName(QStringLiteral("wpOutput"));
    auto *form = new QFormLayout(this);
    FFolder = Edit("edtOutputDir", this);
    FBaseName = Edit("edtOutputBaseFilename", this);
    FBaseName->setValidator(NameValidator(false, FBaseName));
    FBaseName->setPlaceholderText(QStringLiteral("mysetup"));
    FIcon = Edit("edtSetupIconFile", this);
    FPassword = Edit("edtPassword", this);
    FPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Output folder:"), BrowseRow(FFolder, QString(), true, this));
    form->addRow(QStringLiteral("Output base file na&me:"), FBaseName);
    form->addRow(QStringLiteral("Setup &icon file:"),
                 BrowseRow(FIcon, QStringLiteral("Icons (*.ico)"), false, this));
    form->addRow(QStringLiteral("Setup pass&word:"), FPassword);
    TabChain({FFolder, FBaseName, FIcon, FPassword});
}

void TOutputPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.OutputDir = QDir::fromNativeSeparators(Typed(FFolder));
    AAnswers.OutputBaseName = Typed(FBaseName);
    AAnswers.SetupIcon = QDir::fromNativeSeparators(Typed(FIcon));
    AAnswers.Password = FPassword->text();
}

QWidget *TOutputPage::FirstField() const
{
    return FFolder;
}

bool TOutputPage::validatePage()
{
    const QString icon = QDir::fromNativeSeparators(Typed(FIcon));
    const QString folder = QDir::fromNativeSeparators(Typed(FFolder));
    QLineEdit *faulty = nullptr;
    QString problem;
    if (!folder.isEmpty() && HasForbiddenPathCharacter(QDir(folder).absolutePath())) {
        faulty = FFolder;
        problem = ForbiddenPathMessage(folder);
    } else if (!icon.isEmpty()) {
        faulty = FIcon;
        problem = FileFieldProblem(icon);
    }
    if (!problem.isEmpty()) {
        if (FMessages)
            FMessages->Show(TMsgIcon::Error, problem, QMessageBox::Ok);
        faulty->setFocus();
        return false;
    }
    // The compiler reads a directive's value trimmed: blanks at either end would not be part of
    // the password the user of the setup has to type.
    if (FPassword->text() != FPassword->text().trimmed()) {
        if (FMessages)
            FMessages->Show(TMsgIcon::Error, QStringLiteral("The password cannot begin or end with a blank."),
                            QMessageBox::Ok);
        FPassword->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

TPreprocessorPage::TPreprocessorPage(QWidget *parent)
    : TWizardPage(QStringLiteral("Inno Setup Preprocessor"),
                  QStringLiteral("Please specify whether Setup should use the preprocessor."), parent)
{
    setObjectName(QStringLiteral("wpPreprocessor"));
    auto *layout = new QVBoxLayout(this);
    FUseDefines =
        Check("cbUseDefines",
              QStringLiteral("&Use #define compiler directives for the application's name, version, "
                             "publisher, web site and main program"),
              this);
    layout->addWidget(FUseDefines);
    layout->addStretch();
}

void TPreprocessorPage::Store(TWizardAnswers &AAnswers) const
{
    AAnswers.UseDefines = FUseDefines->isChecked();
}

QWidget *TPreprocessorPage::FirstField() const
{
    return FUseDefines;
}

// ---------------------------------------------------------------------------------------------

TSummaryPage::TSummaryPage(QWidget *parent)
    : TWizardPage(QStringLiteral("Summary"),
                  QStringLiteral("Finish writes this script into the editor as a new, unsaved script."),
                  parent)
{
    setObjectName(QStringLiteral("wpSummary"));
    auto *layout = new QVBoxLayout(this);
    FText = new QPlainTextEdit(this);
    FText->setObjectName(QStringLiteral("memSummary"));
    FText->setReadOnly(true);
    FText->setLineWrapMode(QPlainTextEdit::NoWrap);
    FText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(FText);
}

void TSummaryPage::initializePage()
{
    if (const auto *owner = qobject_cast<const TScriptWizard *>(wizard()))
        FText->setPlainText(owner->ScriptText(true));
}

QWidget *TSummaryPage::FirstField() const
{
    return FText;
}

} // namespace varnook
