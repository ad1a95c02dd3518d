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
    // The largest package the program takes at all.
    static constexpr qint64 MaxSize = qint64(1) << 30;

    // The most the window takes: a larger announced length ends the transfer before the body
    // arrives, and a body that grows past it ends the transfer too.
    void SetSizeLimit(qint64 ABytes) { m_limit = qMin(ABytes, MaxSize); }

    // Closing the window stops the transfer.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Start();
    void CheckAnnouncedLength();
    void ReadSome();
    void Progress(qint64 AReceived, qint64 ATotal);
    void Finished();
    void Fail(const QString &AError);

    QUrl m_url;
    QNetworkAccessManager *m_net;
    QPointer<QNetworkReply> m_reply;
    QProgressBar *ProgressBar1;
    TDownloadResult m_result;
    qint64 m_limit = MaxSize;
    bool m_started = false;
};

// Shows the window modally and returns what came, taking at most ALimit bytes.
TDownloadResult DownloadToMemory(const QUrl &AUrl, const TProxySettings &AProxy, qint64 ALimit,
                                 QWidget *AParent);

} // namespace varnook
