// The share server's side in its own thread: the HTTP server, its connections, the pushes and the
// portraits. Only CShareServer makes one, and calls it only through queued calls.
#pragma once

#include "share/share_server.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QWebSocket>

#include <map>
#include <vector>

class QTcpSocket;

// Takes connections for the HTTP server within the limits, and lets none stay idle for long.
class CGuardedTcpServer : public QTcpServer {
    Q_OBJECT

public:
    CGuardedTcpServer(const ShareLimits& limits, QObject* parent);
    void CloseAll();
    // The connection from that peer became a live push, which the idle limit leaves alone.
    void MarkLive(const QHostAddress& peer, quint16 port);

protected:
    void incomingConnection(qintptr handle) override;

private:
    ShareLimits m_limits;
    std::vector<QPointer<QTcpSocket>> m_sockets;
    std::vector<std::pair<QHostAddress, quint16>> m_live;
};

class CShareWorker : public QAbstractHttpServer {
    Q_OBJECT

public:
    CShareWorker(const QString& token, const SharePageTexts& texts, const ShareLimits& limits);

    // Run in the worker's thread.
    QString Listen(const QHostAddress& address, quint16 port, bool fallBack, quint16& listening);
    void Close();
    void Publish(const std::shared_ptr<const ShownBattle>& shown);

signals:
    void watchersChanged(int watchers);

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) override;
    void missingHandler(const QHttpServerRequest& request,
                        QHttpServerResponder& responder) override;
#else
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;
#endif

private:
    struct Reply {
        int status = 404;
        QByteArray type;
        QByteArray body;
    };
    Reply Answer(const QHttpServerRequest& request);
    void Respond(const QHttpServerRequest& request, QHttpServerResponder& responder);
    QByteArray Portrait(const QString& key, int size);
    void TakeWebSockets();
    void Push(QWebSocket& socket);
    void CountWatchers();

    const QString m_token;
    const SharePageTexts m_texts;
    const ShareLimits m_limits;
    CGuardedTcpServer* m_tcp = nullptr;
    QByteArray m_policy;
    QByteArray m_page;
    QByteArray m_message; // the last state as the browsers receive it
    qint64 m_sequence = 0;
    QHash<QString, QImage> m_portraits; // by the opaque key the page names them by
    std::map<std::pair<QString, int>, QByteArray> m_scaled;
    struct Watcher {
        QWebSocket* socket = nullptr;
        qint64 unsent = 0;
        qint64 written = 0;
        qint64 writtenBefore = 0; // at the last look for browsers that stopped reading
    };
    std::vector<Watcher> m_watchers;
    int m_counted = -1;
};
