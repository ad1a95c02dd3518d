#include "update/UpdateCheck.h"

#include "app/MessageService.h"
#include "controls/ProgramFolders.h"
#include "update/PrivatePackageFile.h"
#include "update/SignatureCheck.h"
#include "update/UpdateAvailableWindow.h"
#include "update/WebAddresses.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <chrono>

namespace varnook {

namespace {

const QString kQueryFailed =
    QStringLiteral("An error occured...\r\n\r\nPlease check you have an internet connection and try again.");

// The kinds of package the platform's installer takes; a signed name of any other kind is
// refused rather than handed to whatever program its extension opens.
const QStringList kPackageExtensions = {
    QStringLiteral("exe"),      QStringLiteral("msi"),     QStringLiteral("deb"), QStringLiteral("rpm"),
    QStringLiteral("appimage"), QStringLiteral("flatpak"), QStringLiteral("dmg"), QStringLiteral("pkg")};

// The extension of a plain package name, or empty when the name is not one.
QString PackageExtension(const QString &AFile)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]{0,200}$"));
    if (!plainName.match(AFile).hasMatch())
        return {};
    const QString suffix = QFileInfo(AFile).suffix();
    return kPackageExtensions.contains(suffix, Qt::CaseInsensitive) ? suffix : QString();
}

// Shows the busy cursor for as long as it lives.
struct TBusyCursor
{
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

void LetEventsRun(int AMilliseconds)
{
    QCoreApplication::processEvents();
    if (AMilliseconds > 0) {
        QEventLoop loop;
        QTimer::singleShot(AMilliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::processEvents();
    }
}

} // namespace

TUpdateCheck::TUpdateCheck(TUpdateCheckServices AServices) : m_services(std::move(AServices))
{
    Q_ASSERT(m_services.Messages);
    if (m_services.ServiceAddress.isEmpty())
        m_services.ServiceAddress = UpdateServiceAddress();
    if (!m_services.ServiceAddress.endsWith(u'/'))
        m_services.ServiceAddress += u'/';
    if (m_services.PublicKey.isEmpty())
        m_services.PublicKey = ReleasePublicKey();
    if (m_services.Build < 0)
        m_services.Build = AppBuild();
    if (m_services.BuildTime < 0)
        m_services.BuildTime = ThisBuildTime();
    if (m_services.Platform.isEmpty())
        m_services.Platform = ThisUpdatePlatform();
    if (m_services.VersionText.isEmpty())
        m_services.VersionText = QStringLiteral("%1.%2.%3.%4")
                                     .arg(VARNOOK_VERSION_MAJOR)
                                     .arg(VARNOOK_VERSION_MINOR)
                                     .arg(VARNOOK_VERSION_PATCH)
                                     .arg(m_services.Build, 4, 10, QLatin1Char('0'));
    if (!m_services.ShowUpdateAvailable)
        m_services.ShowUpdateAvailable = [this](const QString &current, const QString &latest) {
            TfrmUpdateAvailable window(current, latest, m_services.OpenWebPage, m_services.Parent);
            return window.exec() == QDialog::Accepted;
        };
    if (!m_services.Download)
        m_services.Download = [this](const QUrl &url, qint64 limit) {
            return DownloadToMemory(url, m_services.Proxy, limit, m_services.Parent);
        };
    if (!m_services.StartPackage)
        m_services.StartPackage = StartUpdatePackage;
}

QUrl TUpdateCheck::QueryUrl() const
{
    QUrl url(m_services.ServiceAddress + QStringLiteral("download/version.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("version"), m_services.VersionText);
    query.addQueryItem(QStringLiteral("platform"), m_services.Platform);
    url.setQuery(query);
    return url;
}

TLatestVersion TUpdateCheck::QueryLatestVersion() const
{
    QNetworkAccessManager net;
    ApplyProxy(net, m_services.Proxy);
    QNetworkRequest request(QueryUrl());
    request.setTransferTimeout(m_services.Timeout);
    QNetworkReply *reply = net.get(request);
    // The transfer time-out starts with the transfer; this one also covers a proxy that never
    // accepts the connection. Events are pumped directly, so the wait ends on time even while
    // the application is shutting its event loops down.
    QDeadlineTimer deadline(m_services.Timeout);
    QTimer wake; // ends each wait for events in time to look at the deadline
    wake.start(10);
    while (!reply->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!reply->isFinished())
        reply->abort();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool transferred = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    const QByteArray body = transferred ? reply->readAll() : QByteArray();
    delete reply;

    TLatestVersion latest;
    if (!transferred)
        return latest;
    const std::optional<TUpdateAnswer> answer = ParseUpdateAnswer(body);
    if (!answer)
        return latest;
    latest.Ok = true;
    latest.Version = answer->Version;
    latest.Answer = *answer;
    if (m_services.Build < answer->Build)
        latest.Url = answer->Url;
    return latest;
}

QString TUpdateCheck::VerifyAnswer(const TUpdateAnswer &AAnswer) const
{
    if (AAnswer.Signature.isEmpty())
        return QStringLiteral("The update service's answer carries no signature.");
    const auto signature =
        QByteArray::fromBase64Encoding(AAnswer.Signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !VerifyEd25519(SignedUpdateText(AAnswer), *signature, m_services.PublicKey))
        return QStringLiteral("The update service's answer does not carry a valid signature of the Varnook "
                              "project.");
    // A genuine answer replayed from before this build, or made for another system, is no offer
    // for this one.
    if (AAnswer.Issued < m_services.BuildTime)
        return QStringLiteral(
                   "The update service's answer was issued on %1, before this build was made (%2).")
            .arg(
                QDateTime::fromSecsSinceEpoch(qMax<qint64>(AAnswer.Issued, 0), Qt::UTC).toString(Qt::ISODate),
                QDateTime::fromSecsSinceEpoch(m_services.BuildTime, Qt::UTC).toString(Qt::ISODate));
    if (AAnswer.Platform != m_services.Platform)
        return QStringLiteral("The update service's answer is for %1, not for this system (%2).")
            .arg(AAnswer.Platform.isEmpty() ? QStringLiteral("no named system") : AAnswer.Platform,
                 m_services.Platform);
    // Signed, but still nothing the program takes blindly.
    if (PackageExtension(AAnswer.File).isEmpty())
        return QStringLiteral("The update service names a package the program cannot install: %1")
            .arg(AAnswer.File);
    if (AAnswer.Length <= 0 || AAnswer.Length > TfrmDownload::MaxSize)
        return QStringLiteral("The update service announces a package of %1 bytes.").arg(AAnswer.Length);
    static const QRegularExpression sha256(QStringLiteral("^[0-9a-f]{64}$"));
    if (!sha256.match(AAnswer.Sha256).hasMatch())
        return QStringLiteral("The update service names no valid hash for the package.");
    return {};
}

QString TUpdateCheck::VerifyDownload(const TDownloadResult &ADownload, const TUpdateAnswer &AAnswer) const
{
    if (!ADownload.Error.isEmpty())
        return ADownload.Error;
    if (ADownload.AnnouncedLength < 0)
        return QStringLiteral("The server did not announce the size of the download.");
    if (ADownload.Data.size() != ADownload.AnnouncedLength)
        return QStringLiteral("The download is incomplete: %1 of %2 bytes arrived.")
            .arg(ADownload.Data.size())
            .arg(ADownload.AnnouncedLength);
    if (ADownload.Data.size() != AAnswer.Length)
        return QStringLiteral("The download is %1 bytes long, not the %2 bytes of the signed package.")
            .arg(ADownload.Data.size())
            .arg(AAnswer.Length);
    const QByteArray hash = QCryptographicHash::hash(ADownload.Data, QCryptographicHash::Sha256).toHex();
    if (hash != AAnswer.Sha256.toLatin1())
        return QStringLiteral("The download is not the package the Varnook project signed.");
    return {};
}

QString TUpdateCheck::PackageFileName(const TUpdateAnswer &AAnswer) const
{
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    QString suffix = PackageExtension(AAnswer.File);
    if (suffix.isEmpty())
        suffix = QStringLiteral("exe");
    return QStringLiteral("Varnook_%1.%2").arg(quint64(ticks)).arg(suffix);
}

void TUpdateCheck::Error(const QString &AText) const
{
    m_services.Messages->Show(TMsgIcon::Error, AText, QMessageBox::Ok);
}

TUpdateOutcome TUpdateCheck::CheckForUpdate()
{
    TLatestVersion latest;
    {
        TBusyCursor busy;
        latest = QueryLatestVersion();
    }
    if (!latest.Ok) {
        Error(kQueryFailed);
        return TUpdateOutcome::QueryFailed;
    }
    if (latest.Url.isEmpty()) {
        m_services.Messages->Show(TMsgIcon::Information,
                                  QStringLiteral("You are running the latest version."), QMessageBox::Ok);
        return TUpdateOutcome::UpToDate;
    }
    // Nothing unsigned is offered: an answer could otherwise present an older package as newer.
    if (const QString problem = VerifyAnswer(latest.Answer); !problem.isEmpty()) {
        Error(QStringLiteral("The update could not be verified, so it is not offered.\r\n\r\n") + problem);
        return TUpdateOutcome::VerifyFailed;
    }
    if (!m_services.ShowUpdateAvailable(m_services.VersionText, latest.Version))
        return TUpdateOutcome::Declined;
    if (m_services.QuerySaveChanges && !m_services.QuerySaveChanges())
        return TUpdateOutcome::Declined;

    const QUrl url = QUrl(latest.Url);
    if (!url.isValid() || url.isRelative()) {
        Error(QStringLiteral("The update could not be downloaded...\r\n\r\nThe update service named no valid "
                             "address for it."));
        return TUpdateOutcome::DownloadFailed;
    }
    const TDownloadResult download = m_services.Download(url, latest.Answer.Length);
    if (!download.Error.isEmpty()) {
        Error(QStringLiteral("The update could not be downloaded...\r\n\r\n") + download.Error);
        return TUpdateOutcome::DownloadFailed;
    }
    const QString problem = VerifyDownload(download, latest.Answer);
    if (!problem.isEmpty()) {
        Error(QStringLiteral(
                  "The downloaded update could not be verified, so it has not been started.\r\n\r\n") +
              problem);
        return TUpdateOutcome::VerifyFailed;
    }

    const QString name = PackageFileName(latest.Answer);
    const TPrivatePackageFile saved = SavePackagePrivately(m_services.TempDir, name, download.Data);
    if (saved.Path.isEmpty()) {
        Error(QStringLiteral("The update could not be saved...\r\n\r\n") + name + QStringLiteral("\r\n") +
              saved.Error);
        return TUpdateOutcome::SaveFailed;
    }
    const QString path = saved.Path;
    m_savedPackage = path;

    LetEventsRun(m_services.LaunchPause);
    if (!m_services.StartPackage(path)) {
        Error(QStringLiteral("The update could not be started...\r\n\r\n") + path);
        return TUpdateOutcome::StartFailed;
    }
    if (m_services.CloseMainWindow)
        m_services.CloseMainWindow();
    return TUpdateOutcome::Started;
}

bool StartUpdatePackage(const QString &AFile)
{
#if defined(Q_OS_WIN)
    return QProcess::startDetached(AFile, {QStringLiteral("/SILENT"), QStringLiteral("/autoupdate=1")});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {AFile});
#endif
}

} // namespace varnook
