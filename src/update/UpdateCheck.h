#pragma once
// "Check For Update": asks the update service for the latest build, checks that the release key
// signed what the answer says about it (build, version, file name, length, hash), offers it,
// downloads it, checks its length and hash against the signed ones, and only then hands it to
// the system.

#include "update/DownloadWindow.h"
#include "update/ProxySettings.h"
#include "update/UpdateAnswer.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace varnook {

class IMessageService;

struct TUpdateCheckServices
{
    IMessageService *Messages = nullptr;
    QWidget *Parent = nullptr;
    TProxySettings Proxy;
    QString TempDir;                        // holds the private folder of the verified package
    QString ServiceAddress;                 // empty: UpdateServiceAddress()
    QByteArray PublicKey;                   // empty: the release key
    int Build = -1;                         // -1: this program's build
    qint64 BuildTime = -1;                  // -1: when this build was made (ThisBuildTime)
    QString Platform;                       // empty: this build's system (ThisUpdatePlatform)
    QString VersionText;                    // empty: this program's version with Build as its last part
    int Timeout = 3000;                     // ms the query may take
    int LaunchPause = 2000;                 // ms between saving the package and starting it
    std::function<bool()> QuerySaveChanges; // false stops the update
    std::function<void()> CloseMainWindow;  // the normal close path
    std::function<void(const QString &)> OpenWebPage; // the version history link
    // Stand-ins for tests; the real windows and the desktop when unset.
    std::function<bool(const QString &ACurrent, const QString &ALatest)> ShowUpdateAvailable;
    // Fetches the address, taking at most ALimit bytes.
    std::function<TDownloadResult(const QUrl &, qint64 ALimit)> Download;
    std::function<bool(const QString &AFile)> StartPackage;
};

struct TLatestVersion
{
    bool Ok = false;      // the service answered with its INI text
    QString Version;      // the latest version text
    QString Url;          // set only when the latest build is newer than this one
    TUpdateAnswer Answer; // the whole answer, for its signature
};

enum class TUpdateOutcome
{
    QueryFailed,
    UpToDate,
    Declined,
    DownloadFailed,
    VerifyFailed,
    SaveFailed,
    StartFailed,
    Started
};

class TUpdateCheck
{
public:
    explicit TUpdateCheck(TUpdateCheckServices AServices);

    QUrl QueryUrl() const;
    TLatestVersion QueryLatestVersion() const;
    // The whole command; says what happened and leaves the program open unless it started the
    // package.
    TUpdateOutcome CheckForUpdate();
    // Why the answer's offer may not be taken, or empty when the release key signed it, it is no
    // older than this build, it is for this system and it names a package the program can take.
    QString VerifyAnswer(const TUpdateAnswer &AAnswer) const;
    // Why the download may not be run, or empty when it is the package the answer signed.
    QString VerifyDownload(const TDownloadResult &ADownload, const TUpdateAnswer &AAnswer) const;
    // The saved package's name, always the program's own: "Varnook_" + the tick count + the
    // extension of the signed file name. It is saved in a folder made for it (SavedPackage).
    QString PackageFileName(const TUpdateAnswer &AAnswer) const;
    const QString &SavedPackage() const { return m_savedPackage; }

private:
    void Error(const QString &AText) const;

    TUpdateCheckServices m_services;
    QString m_savedPackage;
};

// The platform's way of installing a verified package: on Windows the installer runs silently,
// elsewhere the desktop opens the package.
bool StartUpdatePackage(const QString &AFile);

} // namespace varnook
