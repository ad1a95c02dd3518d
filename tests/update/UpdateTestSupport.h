#pragma once
// A local HTTP server, throw-away signing keys and scripted message boxes for the update tests.

#include "app/MessageService.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <deque>
#include <functional>
#include <memory>

namespace varnook::test {

using TRecordedMessages = TScriptedMessages;


struct TRequest
{
    QByteArray Line;                       // "GET /path HTTP/1.1"
    QHash<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Target() const { return Line.split(' ').value(1); }
};

// What the server does with a request.
struct TResponse
{
    QByteArray Raw;        // written as it stands, then the connection closes
    bool Hang = false;     // never answer
    bool KeepOpen = false; // write Raw but keep the connection open, as a body still coming

    static TResponse Ok(const QByteArray &body, const QByteArray &type = "text/plain")
    {
        return {"HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
                false};
    }
    static TResponse Status(int code, const QByteArray &reason, const QByteArray &extraHeaders = {})
    {
        return {"HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n" + extraHeaders +
                    "Content-Length: 0\r\nConnection: close\r\n\r\n",
                false};
    }
    // Announces the whole body but sends only the first part of it.
    static TResponse Truncated(const QByteArray &body, qsizetype sent)
    {
        return {"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body.left(sent),
                false};
    }
    static TResponse Never() { return {{}, true}; }
    // Announces a length, sends the first bytes of the body and then nothing more.
    static TResponse Announcing(qint64 length, const QByteArray &start)
    {
        return {"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n" + start,
                false, true};
    }
};

// Answers each request on 127.0.0.1 from the handler and keeps every request.
class THttpTestServer : public QObject
{
public:
    using THandler = std::function<TResponse(const TRequest &)>;

    explicit THttpTestServer(THandler handler) : m_handler(std::move(handler))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(Port()); }
    QList<TRequest> Requests;

private:
    void Read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        TRequest request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        request.Line = lines.value(0).trimmed();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.Headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        Requests.append(request);
        const TResponse response = m_handler(request);
        if (response.Hang)
            return;
        socket->write(response.Raw);
        if (!response.KeepOpen)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    THandler m_handler;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// An Ed25519 key pair made for one test.
class TSigningKey
{
public:
    TSigningKey()
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TSigningKey() { EVP_PKEY_free(m_key); }
    TSigningKey(const TSigningKey &) = delete;
    TSigningKey &operator=(const TSigningKey &) = delete;

    QByteArray PublicPem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_key);
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray pem(data, size);
        BIO_free(bio);
        return pem;
    }
    QByteArray Sign(const QByteArray &data) const
    {
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        size_t size = 64;
        QByteArray signature(64, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY *m_key = nullptr;
};

} // namespace varnook::test
