#pragma once
// Starting programs, documents and web pages the way the desktop would, with or without waiting.
// Arguments travel as a list straight to the program, never through a command interpreter, so
// a file name cannot change what runs.

#include <QString>
#include <QStringList>

#include <functional>

namespace varnook {

// How a target is started.
struct TShellCommand
{
    enum class TKind
    {
        Program, // runs itself (a native program or script)
        Wine,    // a Windows program, run through Wine
        Desktop  // a document, folder or web address, handed to the desktop
    };
    TKind Kind = TKind::Desktop;
    QString Program;       // what is started; for Desktop, the target
    QStringList Arguments; // for Wine, the Windows program first
};

// True when the file starts like a Windows program image.
bool IsWindowsImage(const QString &AFileName);

// Expands %NAME%, $NAME and ${NAME} from the environment; unknown names stay as they are.
QString ExpandEnvironment(const QString &ATarget);

// The command for a target: web addresses and documents go to the desktop, Windows programs to
// Wine (off Windows) and executable files run themselves.
TShellCommand ShellCommandFor(const QString &ATarget, const QStringList &AParameters);

// The wine launcher, or empty when Wine is not installed.
QString WineProgram();

// Starts the target without waiting. Failures are silent; returns whether it started.
bool OpenThroughShell(const QString &ATarget, const QStringList &AParameters = {});

// Starts the target and waits for it to end, letting the calling thread's events run every
// 10 ms so windows repaint. Returns whether it started. A document has no process to wait for:
// it is handed to the desktop and the call returns at once.
bool RunThroughShellAndWait(const QString &ATarget, const QStringList &AParameters = {});

// Help files: the desktop's viewer when one is registered for the file's type, else Wine's
// hh.exe for a compiled help file. A missing file opens nothing. ATopic, a page inside a compiled
// help file ("topic_setup_appname.htm"), opens the file at that page where the viewer is hh.exe.
bool OpenHelpFile(const QString &AFileName, const QString &AWinePrefix, const QString &ATopic = {});

// The argument hh.exe opens a page of a compiled help file with: "file.chm::/topic.htm".
QString HelpTopicArgument(const QString &AFileName, const QString &ATopic);

// The shell as a service, so windows can be tested without starting anything.
class IShell
{
public:
    virtual ~IShell() = default;
    virtual bool Open(const QString &ATarget, const QStringList &AParameters) = 0;
    virtual bool RunAndWait(const QString &ATarget, const QStringList &AParameters) = 0;
    virtual bool OpenHelp(const QString &AFileName) = 0;
    // Opens a compiled help file at a page; a shell that knows no pages opens the page's
    // "file::/topic" form.
    virtual bool OpenHelpTopic(const QString &AFileName, const QString &ATopic)
    {
        return OpenHelp(HelpTopicArgument(AFileName, ATopic));
    }
};

class TDesktopShell final : public IShell
{
public:
    explicit TDesktopShell(QString winePrefix = {}) : m_winePrefix(std::move(winePrefix)) {}
    bool Open(const QString &ATarget, const QStringList &AParameters) override
    {
        return OpenThroughShell(ATarget, AParameters);
    }
    bool RunAndWait(const QString &ATarget, const QStringList &AParameters) override
    {
        return RunThroughShellAndWait(ATarget, AParameters);
    }
    bool OpenHelp(const QString &AFileName) override { return OpenHelpFile(AFileName, m_winePrefix); }
    bool OpenHelpTopic(const QString &AFileName, const QString &ATopic) override
    {
        return OpenHelpFile(AFileName, m_winePrefix, ATopic);
    }

private:
    QString m_winePrefix;
};

} // namespace varnook
