#pragma once
// Downloads the update package into memory with a progress bar.

#include "update/ProxySettings.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

namespace varnook {

struct TDownloadResult
{
    QByteArray Data;
    qint64 AnnouncedLength = -1; // -1 when the server did not announce one
    QString Error;               // empty when the transfer ended without error
};

class TfrmDownload : public QDialog
{
    Q_OBJECT
public:
    TfrmDownload(const QUrl &AUrl, const TProxySettings &AProxy, QWidget *parent = nullptr);
    ~TfrmDownload() override;

    const TDownloadResult &Result() const { return m_result; }
    QProgressBar *ProgressBar() const { return ProgressBar1; }
    // The most the window keeps in memory; a larger answer ends the transfer with an error.
    void SetSizeLimit(qint64 ABytes) { m_limit = ABytes; }

    // Closing the window stops the transfer.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Start();
    void ReadSome();
    void Progress(qint64 AReceived, qint64 ATotal);
    void Finished();
    void Fail(const QString &AError);

    QUrl m_url;
    QNetworkAccessManager *m_net;
    QPointer<QNetworkReply> m_reply;
    QProgressBar *ProgressBar1;
    TDownloadResult m_result;
    qint64 m_limit = qint64(1) << 30;
    bool m_started = false;
};

// Shows the window modally and returns what came.
TDownloadResult DownloadToMemory(const QUrl &AUrl, const TProxySettings &AProxy, QWidget *AParent);

} // namespace varnook
