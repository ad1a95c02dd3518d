/*
 * Hands the main window's work to Inno Setup's programs, its help files and web pages, using the
 * host's callbacks, message service and shell. Program and help paths are built from the host's
 * compiler folder, and when the IDE is a Windows image on another system, paths handed to it are
 * turned into Wine's form through the host's prefix. Each launch of an Inno Setup program or help
 * file first refuses paths holding a double quote. Launches that wait disable the host window
 * through a scoped guard. The wizard command picks Inno Setup's wizard or the program's own, and
 * either result replaces the script only after ResetScriptAsking agrees.
 */
#include "app/ExternalTools.h"

#include "app/MessageService.h"
#include "platform/RegistryStore.h"
#include "platform/Shell.h"
#include "platform/WinePrefix.h"
#include "script/TextCodec.h"
#include "update/WebAddresses.h"
#include "wizard/ScriptWizard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

namespace varnook {

namespace {

// Passed to the IDE after "/wizard" as the title it shows for the wizard.
const QString kWizardTitle = QStringLiteral("Inno Setup Script Wizard");
// The file the IDE's wizard writes its script into, inside the private folder made for each run.
const QString kWizardResultName = QStringLiteral("Varnook.tmp");
// Tried in this order, the 32-bit program view of the registry first; the first key with a
// non-blank InstallLocation is used.
const QStringList kInnoToolsKeys = {
    QStringLiteral(
        "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\InnoTools Downloader_is1"),
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\InnoTools Downloader_is1"),
};

// A blank folder or a bare root ("\" or "/") gives an empty path, which every caller takes as "not
// installed"; otherwise the name is joined to the folder.
QString InFolder(const QString &folder, const QString &name)
{
    if (folder.trimmed().isEmpty() || folder == u"\\" || folder == u"/")
        return {};
    return QDir(folder).filePath(name);
}

// Disables a window for as long as it lives, however the command ends.
class TDisabledWindow
{
public:
    explicit TDisabledWindow(QWidget *window) : m_window(window)
    {
        if (m_window)
            m_window->setEnabled(false);
    }
    ~TDisabledWindow()
    {
        if (m_window)
            m_window->setEnabled(true);
    }
    TDisabledWindow(const TDisabledWindow &) = delete;
    TDisabledWindow &operator=(const TDisabledWindow &) = delete;

private:
    QWidget *m_window;
};

// Shows the wait cursor for its lifetime; Qt stacks override cursors, so each constructor is
// paired with exactly one restore.
class TBusyCursor
{
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

} // namespace

// The first path holding a double quote decides the message, shown with native separators; no
// quoted path gives an empty string.
QString QuotedPathProblem(const QStringList &APaths)
{
    for (const QString &path : APaths)
        if (path.contains(u'"'))
            return QStringLiteral(
                       "Inno Setup cannot be given this path, as it holds a double quote (\"):\n\n%1\n\n"
                       "Rename or move the file or folder, then try again.")
                .arg(QDir::toNativeSeparators(path));
    return {};
}

// True after the error has been shown, so each caller simply returns; false when every path can be
// passed.
bool TExternalTools::RefuseQuotedPaths(const QStringList &APaths) const
{
    const QString problem = QuotedPathProblem(APaths);
    if (problem.isEmpty())
        return false;
    m_host.Messages->Show(TMsgIcon::Error, problem, QMessageBox::Ok);
    return true;
}

TExternalTools::TExternalTools(TExternalToolsHost AHost, QObject *parent)
    : QObject(parent), m_host(std::move(AHost))
{
    setObjectName(QStringLiteral("ExternalTools"));
}

QString TExternalTools::InnoSetupIde() const
{
    return InFolder(m_host.CompilerDir(), QStringLiteral("Compil32.exe"));
}

QString TExternalTools::InnoSetupHelp() const
{
    return InFolder(m_host.CompilerDir(), QStringLiteral("ISetup.chm"));
}

QString TExternalTools::PreprocessorHelp() const
{
    return InFolder(m_host.CompilerDir(), QStringLiteral("ISPP.chm"));
}

QString TExternalTools::InnoToolsHelp() const
{
    return m_host.InnoToolsDir ? InFolder(m_host.InnoToolsDir(), QStringLiteral("ITDHelp.chm")) : QString();
}

// On Windows the IDE always runs natively; elsewhere it counts as run through Wine only when the
// file at InnoSetupIde is a Windows image.
bool TExternalTools::IdeRunsUnderWine() const
{
#if defined(Q_OS_WIN)
    return false;
#else
    return IsWindowsImage(InnoSetupIde());
#endif
}

QString TExternalTools::PathForIde(const QString &AHostPath) const
{
    if (!IdeRunsUnderWine())
        return QDir::toNativeSeparators(AHostPath);
    // Made absolute first so the prefix mapping receives a full host path; without Wine,
    // "/tmp/a/b.iss" only gets native separators.
    return HostPathToWine(m_host.WinePrefix, QFileInfo(AHostPath).absoluteFilePath());
}

QStringList TExternalTools::WizardArguments(const QString &AResultFile) const
{
    return {QStringLiteral("/wizard"), kWizardTitle, PathForIde(AResultFile)};
}

// All of these must hold: the host's preference is set and true, the IDE file exists, and under
// Wine a Wine program is found.
bool TExternalTools::InnoSetupWizardChosen() const
{
    if (!m_host.UseInnoSetupWizard || !m_host.UseInnoSetupWizard())
        return false;
    const QString ide = InnoSetupIde();
    if (ide.isEmpty() || !QFileInfo(ide).isFile())
        return false;
    return !IdeRunsUnderWine() || !WineProgram().isEmpty();
}

void TExternalTools::actWizardExecute()
{
    // Cancelling the save question stops the command before either wizard opens.
    if (m_host.QuerySaveChanges && !m_host.QuerySaveChanges())
        return;
    if (InnoSetupWizardChosen())
        RunInnoSetupWizard();
    else
        RunProgramsWizard();
}

void TExternalTools::RunProgramsWizard()
{
    QString text;
    // A host-supplied wizard replaces the dialog; otherwise the dialog is built from the compiler
    // folder, the Wine drives of the prefix and the host window.
    if (m_host.RunOwnWizard) {
        text = m_host.RunOwnWizard();
    } else {
        TScriptWizard wizard(m_host.CompilerDir ? m_host.CompilerDir() : QString(), m_host.Messages,
                             TWineDrives::FromPrefix(m_host.WinePrefix), m_host.Window);
        if (wizard.exec() == QDialog::Accepted)
            text = wizard.ScriptText();
    }
    // The wizard's script replaces the old one only once the user has let the old one go.
    if (text.isEmpty() || !m_host.ResetScriptAsking())
        return;
    m_host.LoadWizardScript(text);
}

void TExternalTools::RunInnoSetupWizard()
{
    // Made with owner-only access under a name no one can guess; removed with all it holds.
    const QTemporaryDir folder(QDir(m_host.TempDir()).filePath(QStringLiteral("Varnook-wizard-XXXXXX")));
    if (!folder.isValid()) {
        m_host.Messages->Show(TMsgIcon::Error,
                              QStringLiteral("Unable to start the script wizard...\n\nNo private temporary "
                                             "folder could be made in %1\n%2")
                                  .arg(QDir::toNativeSeparators(m_host.TempDir()), folder.errorString()),
                              QMessageBox::Ok);
        return;
    }
    const QString resultFile = folder.filePath(kWizardResultName);
    if (RefuseQuotedPaths({InnoSetupIde(), resultFile}))
        return;
    // Declared before the busy cursor, so on return the cursor is restored first and the window
    // enabled last.
    TDisabledWindow disabled(m_host.Window);
    // Blocks until the IDE exits; only then can its result file be looked at.
    m_host.Shell->RunAndWait(InnoSetupIde(), WizardArguments(resultFile));
    TBusyCursor busy;
    QCoreApplication::processEvents();
    // A cancelled wizard writes nothing; an empty file is no script either.
    QFile file(resultFile);
    if (!QFileInfo(resultFile).isFile() || file.size() == 0)
        return;
    // The wizard's output replaces the script only once the user has let the old one go.
    if (!m_host.ResetScriptAsking())
        return;
    // The file's bytes go through DecodeText, so its text encoding is detected rather than
    // assumed.
    if (file.open(QIODevice::ReadOnly))
        m_host.LoadWizardScript(DecodeText(file.readAll()).Text);
}

// Does nothing when the IDE is missing; unsaved changes stop it, as the IDE is given the path of
// the file on disk.
void TExternalTools::actOpenInInnoSetupExecute()
{
    const QString ide = InnoSetupIde();
    if (ide.isEmpty() || !QFileInfo(ide).isFile())
        return;
    if (m_host.ScriptChanged()) {
        m_host.Messages->Show(
            TMsgIcon::Information,
            QStringLiteral("The script has been modified since it was last saved...\n\nYou will "
                           "need to save the changes before you can open it within Inno Setup"),
            QMessageBox::Ok);
        return;
    }
    const QString script = m_host.ScriptFileName();
    if (RefuseQuotedPaths({ide, script}))
        return;
    // An untitled script opens the IDE with no file; this launch does not disable the window,
    // unlike the command below.
    m_host.Shell->Open(ide, script.isEmpty() ? QStringList() : QStringList{PathForIde(script)});
}

// Needs a saved script file on disk, then a settled save question, then waits for the IDE with the
// window disabled.
void TExternalTools::actOpenInnoSetupExecute()
{
    const QString script = m_host.ScriptFileName();
    if (script.isEmpty() || !QFileInfo(script).isFile()) {
        m_host.Messages->Show(
            TMsgIcon::Information,
            QStringLiteral("The script must first be saved before you can open it in InnoSetup"),
            QMessageBox::Ok);
        return;
    }
    if (m_host.QuerySaveChanges && !m_host.QuerySaveChanges())
        return;
    if (RefuseQuotedPaths({InnoSetupIde(), script}))
        return;
    TDisabledWindow disabled(m_host.Window);
    m_host.Shell->RunAndWait(InnoSetupIde(), {PathForIde(script)});
}

void TExternalTools::OpenHelp(const QString &AFile)
{
    // A missing help file opens nothing and says nothing.
    if (!AFile.isEmpty() && QFileInfo(AFile).isFile() && !RefuseQuotedPaths({AFile}))
        m_host.Shell->OpenHelp(AFile);
}

void TExternalTools::actInnoSetupHelpExecute()
{
    OpenHelp(InnoSetupHelp());
}

// True whenever the help file exists, even when its path was refused for a double quote, so the
// caller does not fall back to the plain help command.
bool TExternalTools::OpenInnoSetupHelpTopic(const QString &ATopic)
{
    const QString help = InnoSetupHelp();
    if (help.isEmpty() || !QFileInfo(help).isFile())
        return false;
    if (!RefuseQuotedPaths({help}))
        m_host.Shell->OpenHelpTopic(help, ATopic);
    return true;
}

void TExternalTools::actISPPHelpExecute()
{
    OpenHelp(PreprocessorHelp());
}

void TExternalTools::actInnoToolsHelpExecute()
{
    OpenHelp(InnoToolsHelp());
}

// The web commands pass no arguments and no path checks, as their addresses come from the program
// itself.
void TExternalTools::actInnoSetupExtensionsKBExecute()
{
    m_host.Shell->Open(IsxKnowledgeBaseAddress(), {});
}

void TExternalTools::actFacebookExecute()
{
    m_host.Shell->Open(SocialPageAddress(), {});
}

void TExternalTools::actVisitWebsiteExecute()
{
    m_host.Shell->Open(ProductWebSite(), {});
}

// For example, with a prefix set, "C:\Tools\ITD" becomes a host path through WinePathToHost; a
// conversion that gives nothing skips to the next key, and a separator is appended when the folder
// lacks one.
QString InnoToolsDirFromRegistry(const TRegistryStore &ARegistry, const QString &AWinePrefix)
{
    for (const QString &key : kInnoToolsKeys) {
        const std::optional<QString> value =
            ARegistry.ReadString(TRegistryRoot::LocalMachine, key, QStringLiteral("InstallLocation"));
        if (!value || value->trimmed().isEmpty())
            continue;
        QString dir = *value;
        if (!AWinePrefix.isEmpty() && dir.size() > 1 && dir[1] == u':')
            dir = WinePathToHost(AWinePrefix, dir);
        if (dir.isEmpty())
            continue;
        if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
            dir += QDir::separator();
        return dir;
    }
    return {};
}

} // namespace varnook
