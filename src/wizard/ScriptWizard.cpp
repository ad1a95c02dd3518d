#include "wizard/ScriptWizard.h"

#include "controls/MainWindowServices.h"
#include "wizard/WizardPages.h"
#include "wizard/WizardScript.h"

namespace varnook {

TScriptWizard::TScriptWizard(const QString &ACompilerDir, IMessageService *AMessages, TWineDrives ADrives,
                             QWidget *parent)
    : QWizard(parent), FMessages(AMessages), FDrives(std::move(ADrives)), FAppId(NewWizardAppId())
{
    setObjectName(QStringLiteral("ScriptWizard"));
    setWindowTitle(QStringLiteral("Script Wizard"));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    // Every button has its letter, so the wizard can be walked with Alt and a letter.
    setButtonText(QWizard::BackButton, QStringLiteral("< &Back"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Next >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Finish"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancel"));
    setPage(wpApplication, new TApplicationPage(this));
    setPage(wpFolder, new TFolderPage(this));
    setPage(wpFiles, new TFilesPage(FMessages, this));
    setPage(wpAssociation, new TAssociationPage(this));
    setPage(wpShortcuts, new TShortcutsPage(this));
    setPage(wpDocuments, new TDocumentsPage(FMessages, this));
    setPage(wpInstallMode, new TInstallModePage(this));
    setPage(wpLanguages, new TLanguagesPage(AvailableWizardLanguages(ACompilerDir), this));
    setPage(wpOutput, new TOutputPage(FMessages, this));
    setPage(wpPreprocessor, new TPreprocessorPage(this));
    setPage(wpSummary, new TSummaryPage(this));
    setStartId(wpApplication);
    // The page is shown only after the change is announced: its field can take the focus then.
    connect(this, &QWizard::currentIdChanged, this, &TScriptWizard::FocusFirstField, Qt::QueuedConnection);
    resize(640, 520);
}

TWizardAnswers TScriptWizard::Answers() const
{
    TWizardAnswers answers;
    for (const int id : pageIds())
        if (const auto *page = qobject_cast<const TWizardPage *>(this->page(id)))
            page->Store(answers);
    return answers;
}

QString TScriptWizard::ScriptText(bool AMaskPassword) const
{
    TWizardAnswers answers = Answers();
    if (AMaskPassword && !answers.Password.isEmpty())
        answers.Password = QString(answers.Password.size(), u'*');
    return WizardScriptText(answers, FAppId, FDrives);
}

bool TScriptWizard::Filled() const
{
    const TWizardAnswers a = Answers();
    const TWizardAnswers fresh;
    return !(a.AppName.trimmed().isEmpty() && a.AppVersion.trimmed().isEmpty() &&
             a.AppPublisher.trimmed().isEmpty() && a.AppUrl.trimmed().isEmpty() &&
             a.MainProgram.trimmed().isEmpty() && a.OtherFiles.isEmpty() &&
             a.AssocExtension.trimmed().isEmpty() && a.LicenseFile.isEmpty() && a.InfoBeforeFile.isEmpty() &&
             a.InfoAfterFile.isEmpty() && a.OutputDir.isEmpty() && a.SetupIcon.isEmpty() &&
             a.Password.isEmpty() && a.CreateAppDir == fresh.CreateAppDir &&
             a.InstallMode == fresh.InstallMode && a.Use64BitMode == fresh.Use64BitMode &&
             a.CreateGroup == fresh.CreateGroup && a.DesktopIcon == fresh.DesktopIcon &&
             a.UseDefines == fresh.UseDefines);
}

int TScriptWizard::nextId() const
{
    const int id = currentId();
    // Without a folder of its own there is nothing to install into and nothing to start.
    if (id == wpFolder && !Answers().CreateAppDir)
        return wpDocuments;
    return QWizard::nextId();
}

void TScriptWizard::reject()
{
    if (Filled() && FMessages &&
        FMessages->Show(TMsgIcon::Confirmation,
                        QStringLiteral("Close the Script Wizard?\n\nThe answers given so far will be lost."),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QWizard::reject();
}

void TScriptWizard::FocusFirstField(int AId)
{
    if (const auto *page = qobject_cast<const TWizardPage *>(this->page(AId)))
        if (QWidget *field = page->FirstField())
            field->setFocus(Qt::TabFocusReason);
}

} // namespace varnook
