/*
 * Downloads a URL into memory inside a modal dialog that shows a progress bar. The first show
 * schedules Start, which sends a GET and wires the reply's signals. Headers and each chunk of body
 * are checked against the size limit, progress drives the bar, and Finished turns network or HTTP
 * failures into Error before accepting or rejecting. Fail aborts the reply and rejects, and
 * closing the window goes through Fail. DownloadToMemory runs the dialog and hands back its
 * Result.
 */
#include "update/DownloadWindow.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

namespace varnook {

namespace {
constexpr int kStartDelay = 100; // ms: the window is on screen before the transfer starts
}

TfrmDownload::TfrmDownload(const QUrl &AUrl, const TProxySettings &AProxy, QWidget *parent)
    : QDialog(parent), m_url(AUrl), m_net(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Downloading... Please wait..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The proxy is set on the manager before Start issues any request through it.
    ApplyProxy(*m_net, AProxy);
    auto *layout = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedSize(363, 32);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    // Together with the bar's fixed size, this keeps the dialog exactly the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmDownload::~TfrmDownload()
{
    if (m_reply) {
        // Disconnecting first keeps the signals that abort may emit from reaching this window
        // while it is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TfrmDownload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show starts a transfer; showing the window again does not start a second one.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(kStartDelay, this, &TfrmDownload::Start);
    }
}

void TfrmDownload::Start()
{
    QNetworkRequest request(m_url);
    // m_reply is a QPointer, so it reads as null once the reply object is deleted.
    m_reply = m_net->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &TfrmDownload::CheckAnnouncedLength);
    connect(m_reply, &QNetworkReply::readyRead, this, &TfrmDownload::ReadSome);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &TfrmDownload::Progress);
    connect(m_reply, &QNetworkReply::finished, this, &TfrmDownload::Finished);
}

void TfrmDownload::CheckAnnouncedLength()
{
    if (!m_reply)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    // Stays -1 when the server sends no Content-Length.
    m_result.AnnouncedLength = length.toLongLong();
    // Refused on the headers alone: nothing of a body this large is waited for or kept.
    if (m_result.AnnouncedLength > m_limit)
        Fail(QStringLiteral("The download is larger than expected (%1 bytes announced, at most %2).")
                 .arg(m_result.AnnouncedLength)
                 .arg(m_limit));
}

void TfrmDownload::ReadSome()
{
    if (!m_reply)
        return;
    // A chunk can arrive before the headers were checked. Fail inside CheckAnnouncedLength clears
    // m_reply, hence the second test.
    if (m_result.AnnouncedLength < 0)
        CheckAnnouncedLength();
    if (!m_reply)
        return;
    m_result.Data += m_reply->readAll();
    // The limit is tested after the chunk is appended.
    if (m_result.Data.size() > m_limit)
        Fail(QStringLiteral("The download is larger than expected."));
}

void TfrmDownload::Progress(qint64 AReceived, qint64 ATotal)
{
    // QProgressBar works in int, so totals are capped at INT_MAX; a 3 GiB total gets maximum
    // INT_MAX. An unknown total (0 or -1) keeps the bar's current maximum, and the value is always
    // clamped to it.
    if (ATotal > 0 && ProgressBar1->maximum() != int(qMin<qint64>(ATotal, INT_MAX))) {
        ProgressBar1->setMaximum(int(qMin<qint64>(ATotal, INT_MAX)));
        ProgressBar1->setValue(0);
    }
    ProgressBar1->setValue(int(qMin<qint64>(AReceived, ProgressBar1->maximum())));
}

void TfrmDownload::Finished()
{
    if (!m_reply)
        return;
    // Takes in bytes still buffered in the reply before it is released.
    ReadSome();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // deleteLater keeps the reply alive for the rest of this call, so its status and error are
    // still readable below.
    reply->deleteLater();
    // An error already set by Fail stands; the dialog was rejected there.
    if (!m_result.Error.isEmpty())
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP status was reported and counts as success; 204 is accepted, 404
    // becomes "status 404".
    if (reply->error() != QNetworkReply::NoError)
        m_result.Error = reply->errorString();
    else if (status != 0 && (status < 200 || status > 299))
        m_result.Error = QStringLiteral("The server answered with status %1.").arg(status);
    // The base reject is called directly, because the overridden reject would replace this error
    // with the cancellation message.
    if (m_result.Error.isEmpty())
        accept();
    else
        QDialog::reject();
}

void TfrmDownload::Fail(const QString &AError)
{
    m_result.Error = AError;
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        // Disconnected before abort, so Finished does not run for the aborted reply.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    QDialog::reject();
}

void TfrmDownload::reject()
{
    // Escape or closing the window lands here and records a cancellation.
    Fail(QStringLiteral("The download was cancelled."));
}

TDownloadResult DownloadToMemory(const QUrl &AUrl, const TProxySettings &AProxy, qint64 ALimit,
                                 QWidget *AParent)
{
    TfrmDownload window(AUrl, AProxy, AParent);
    // SetSizeLimit never lets ALimit exceed MaxSize.
    window.SetSizeLimit(ALimit);
    window.exec();
    return window.Result();
}

} // namespace varnook
