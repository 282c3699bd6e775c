#include "share/share_worker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHttpHeaders>
#include <QHttpServerWebSocketUpgradeResponse>
#endif

#include <algorithm>

namespace {

// The sizes a portrait is scaled to, in device pixels: the page asks for the least that is not
// smaller than it shows, so a browser cannot make the worker scale to any size it likes.
constexpr int kPortraitSizes[] = {48, 64, 96, 128, 192, 256, 384, 512, 768};
// Frames from a browser: it has nothing to say to a read-only page beyond a ping.
constexpr int kLargestFrame = 1024;
// A burst of changes is sent before the socket reports what it wrote, so the limit on what a
// browser has not taken yet holds once the burst is out; within one, a share of it more.
constexpr int kBurstShare = 16;
constexpr int kStallCheckMs = 1000;

QByteArray Resource(const QString& name) {
    QFile file(QStringLiteral(":/share/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString HtmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Equal texts, compared in a time that does not tell how much of a guessed token was right.
bool SameToken(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    int differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differ |= a[i].unicode() ^ b[i].unicode();
    return differ == 0;
}

} // namespace

CGuardedTcpServer::CGuardedTcpServer(const ShareLimits& limits, QObject* parent)
    : QTcpServer(parent), m_limits(limits) {}

void CGuardedTcpServer::CloseAll() {
    for (const QPointer<QTcpSocket>& socket : m_sockets) {
        if (socket)
            socket->abort();
    }
    m_sockets.clear();
    close();
}

void CGuardedTcpServer::MarkLive(const QHostAddress& peer, quint16 port) {
    m_live.emplace_back(peer, port);
}

void CGuardedTcpServer::incomingConnection(qintptr handle) {
    m_sockets.erase(std::remove_if(m_sockets.begin(), m_sockets.end(),
                                   [](const QPointer<QTcpSocket>& socket) {
                                       return !socket ||
                                              socket->state() == QAbstractSocket::UnconnectedState;
                                   }),
                    m_sockets.end());
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(),
                                [this](const std::pair<QHostAddress, quint16>& live) {
                                    return std::none_of(
                                        m_sockets.begin(), m_sockets.end(),
                                        [&live](const QPointer<QTcpSocket>& socket) {
                                            return socket->peerPort() == live.second &&
                                                   socket->peerAddress().isEqual(live.first);
                                        });
                                }),
                 m_live.end());
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    const QHostAddress peer = socket->peerAddress();
    const auto fromPeer = std::count_if(
        m_sockets.begin(), m_sockets.end(),
        [&peer](const QPointer<QTcpSocket>& other) { return other->peerAddress().isEqual(peer); });
    if (static_cast<int>(m_sockets.size()) >= m_limits.connections ||
        fromPeer >= m_limits.perAddress) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_sockets.emplace_back(socket);
    // Bytes a request holds wait in the socket until it is whole: more than a request may hold is
    // no request of a browser's. Connected ahead of the HTTP server's own reading, and let go with
    // every other connection once the socket becomes a live push.
    socket->setReadBufferSize(m_limits.requestBytes * 2);
    const int most = m_limits.requestBytes;
    const auto reading = std::make_shared<QMetaObject::Connection>(
        connect(socket, &QTcpSocket::readyRead, socket, [socket, most] {
            if (socket->bytesAvailable() > most)
                socket->abort();
        }));
    // A connection that only loads the page, or never finishes a request, ends after a while; one
    // that became a live push is the push's (this Qt lets go of the connections made to it, too).
    QTimer::singleShot(m_limits.idleMs, socket, [this, socket, reading] {
        const bool live = std::any_of(m_live.begin(), m_live.end(), [socket](const auto& peer) {
            return socket->peerPort() == peer.second && socket->peerAddress().isEqual(peer.first);
        });
        if (*reading && !live)
            socket->abort();
    });
    addPendingConnection(socket);
}

CShareWorker::CShareWorker(const QString& token, const SharePageTexts& texts,
                           const ShareLimits& limits)
    : m_token(token), m_texts(texts), m_limits(limits) {
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this,
            &CShareWorker::TakeWebSockets);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    addWebSocketUpgradeVerifier(this, [this](const QHttpServerRequest& request) {
        return request.url().path() == QStringLiteral("/%1/live").arg(m_token)
                   ? QHttpServerWebSocketUpgradeResponse::accept()
                   : QHttpServerWebSocketUpgradeResponse::deny(404, QByteArrayLiteral("Not found"));
    });
#endif
    QString page = QString::fromUtf8(Resource(QStringLiteral("index.html")));
    page.replace(QStringLiteral("{{LANG}}"), HtmlEscaped(m_texts.language));
    page.replace(QStringLiteral("{{TITLE}}"), HtmlEscaped(m_texts.title));
    page.replace(QStringLiteral("{{ROUND}}"), HtmlEscaped(m_texts.round));
    page.replace(QStringLiteral("{{TURN}}"), HtmlEscaped(m_texts.turn));
    page.replace(QStringLiteral("{{NEXT}}"), HtmlEscaped(m_texts.next));
    page.replace(QStringLiteral("{{DEAD}}"), HtmlEscaped(m_texts.dead));
    page.replace(QStringLiteral("{{WAITING}}"), HtmlEscaped(m_texts.waiting));
    page.replace(QStringLiteral("{{LOST}}"), HtmlEscaped(m_texts.lost));
    m_page = page.toUtf8();
}

QString CShareWorker::Listen(const QHostAddress& address, quint16 port, bool fallBack,
                             quint16& listening) {
    m_tcp = new CGuardedTcpServer(m_limits, this);
    m_tcp->setMaxPendingConnections(m_limits.connections);
    if (!m_tcp->listen(address, port)) {
        const QString taken = m_tcp->errorString();
        if (!fallBack || !m_tcp->listen(address, 0)) {
            const QString error = m_tcp->errorString();
            delete m_tcp;
            m_tcp = nullptr;
            return error.isEmpty() ? taken : error;
        }
    }
    listening = m_tcp->serverPort();
    // A browser that has taken nothing since the last look while more than the limit waits for it
    // has stopped reading: it is let go, and the others are not held up by it.
    auto* stalls = new QTimer(this);
    connect(stalls, &QTimer::timeout, this, [this] {
        std::vector<QPointer<QWebSocket>> stalled;
        for (Watcher& watcher : m_watchers) {
            if (watcher.unsent > m_limits.unsentBytes && watcher.written == watcher.writtenBefore)
                stalled.emplace_back(watcher.socket);
            watcher.writtenBefore = watcher.written;
        }
        // Each one's end takes it out of the watchers.
        for (const QPointer<QWebSocket>& socket : stalled) {
            if (socket)
                socket->abort();
        }
    });
    stalls->start(kStallCheckMs);
    const QString origin = QStringLiteral("%1:%2").arg(address.toString()).arg(listening);
    // Only the page's own script, style, portraits and live push; nothing from elsewhere.
    m_policy = QStringLiteral("default-src 'none'; script-src 'self'; style-src 'self'; "
                              "img-src 'self'; connect-src 'self' ws://%1; base-uri 'none'; "
                              "form-action 'none'; frame-ancestors 'none'")
                   .arg(origin)
                   .toLatin1();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!bind(m_tcp)) {
        delete m_tcp;
        m_tcp = nullptr;
        return QStringLiteral("the HTTP server did not take the listening socket");
    }
#else
    bind(m_tcp);
#endif
    return {};
}

void CShareWorker::Close() {
    const std::vector<Watcher> watchers = std::move(m_watchers);
    m_watchers.clear();
    for (const Watcher& watcher : watchers) {
        watcher.socket->abort();
        watcher.socket->deleteLater();
    }
    if (m_tcp)
        m_tcp->CloseAll();
    CountWatchers();
}

void CShareWorker::Publish(const std::shared_ptr<const ShownBattle>& shown) {
    QJsonArray units;
    QHash<QString, QImage> portraits;
    for (const ShownUnit& unit : shown->order) {
        QJsonObject entry;
        entry[QStringLiteral("name")] = unit.name;
        entry[QStringLiteral("dead")] = unit.dead;
        if (unit.hasPicture) {
            const QImage source = unit.picture.SourceImage();
            // Opaque: the serials would tell how many units there are, hidden ones too.
            const QByteArray key = QCryptographicHash::hash(
                m_token.toLatin1() + QByteArray::number(static_cast<qulonglong>(unit.serial)) +
                    '-' + QByteArray::number(source.cacheKey()),
                QCryptographicHash::Sha256);
            const QString name = QString::fromLatin1(key.left(12).toHex());
            portraits.insert(name, source);
            entry[QStringLiteral("portrait")] = name;
        }
        QJsonArray conditions;
        for (const ShownCondition& condition : unit.conditions)
            conditions.append(QJsonArray{condition.name, condition.roundsLeft});
        entry[QStringLiteral("conditions")] = conditions;
        units.append(entry);
    }
    QJsonObject state;
    state[QStringLiteral("seq")] = ++m_sequence;
    state[QStringLiteral("round")] = shown->round;
    state[QStringLiteral("current")] = shown->current;
    state[QStringLiteral("next")] = shown->next;
    state[QStringLiteral("units")] = units;
    m_message = QJsonDocument(state).toJson(QJsonDocument::Compact);
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        it = portraits.contains(it->first.first) ? std::next(it) : m_scaled.erase(it);
    }
    m_portraits = std::move(portraits);
    std::vector<QPointer<QWebSocket>> sockets;
    for (const Watcher& watcher : m_watchers)
        sockets.emplace_back(watcher.socket);
    // A push may let its browser go, which takes it out of the watchers.
    for (const QPointer<QWebSocket>& socket : sockets) {
        if (socket)
            Push(*socket);
    }
}

void CShareWorker::Push(QWebSocket& socket) {
    auto watcher = std::find_if(m_watchers.begin(), m_watchers.end(),
                                [&socket](const Watcher& w) { return w.socket == &socket; });
    if (watcher == m_watchers.end() || m_message.isEmpty())
        return;
    // However fast the changes come, no browser holds more than this; one that comes back
    // catches up with the newest state.
    if (watcher->unsent > kBurstShare * m_limits.unsentBytes) {
        socket.abort();
        return;
    }
    watcher->unsent += socket.sendTextMessage(QString::fromUtf8(m_message));
}

void CShareWorker::TakeWebSockets() {
    while (hasPendingWebSocketConnections()) {
        QWebSocket* socket = nextPendingWebSocketConnection().release();
        socket->setParent(this);
        if (socket->requestUrl().path() != QStringLiteral("/%1/live").arg(m_token)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_tcp)
            m_tcp->MarkLive(socket->peerAddress(), socket->peerPort());
        socket->setMaxAllowedIncomingFrameSize(kLargestFrame);
        socket->setMaxAllowedIncomingMessageSize(kLargestFrame);
        m_watchers.push_back({socket});
        connect(socket, &QWebSocket::bytesWritten, this, [this, socket](qint64 written) {
            for (Watcher& watcher : m_watchers) {
                if (watcher.socket == socket) {
                    watcher.unsent = std::max<qint64>(0, watcher.unsent - written);
                    watcher.written += written;
                }
            }
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_watchers.erase(
                std::remove_if(m_watchers.begin(), m_watchers.end(),
                               [socket](const Watcher& w) { return w.socket == socket; }),
                m_watchers.end());
            socket->deleteLater();
            CountWatchers();
        });
        Push(*socket);
    }
    CountWatchers();
}

void CShareWorker::CountWatchers() {
    const int count = static_cast<int>(m_watchers.size());
    if (count != m_counted) {
        m_counted = count;
        emit watchersChanged(count);
    }
}

QByteArray CShareWorker::Portrait(const QString& key, int size) {
    const auto kept = m_scaled.find({key, size});
    if (kept != m_scaled.end())
        return kept->second;
    const auto source = m_portraits.constFind(key);
    if (source == m_portraits.constEnd() || source->isNull())
        return {};
    const QImage scaled =
        source->scaled(QSize(size, size), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "PNG");
    m_scaled[{key, size}] = png;
    return png;
}

CShareWorker::Reply CShareWorker::Answer(const QHttpServerRequest& request) {
    Reply notFound{404, QByteArrayLiteral("text/plain; charset=utf-8"),
                   QByteArrayLiteral("Not found\n")};
    if (request.method() != QHttpServerRequest::Method::Get || !m_tcp)
        return notFound;
    // The path as sent: no decoding, so no "%2e%2e" becomes anything but a wrong path.
    const QString path = request.url().path(QUrl::FullyEncoded);
    const QStringList parts = path.split(u'/');
    if (parts.size() < 3 || !parts[0].isEmpty() || !SameToken(parts[1], m_token))
        return notFound;
    const QStringList rest = parts.mid(2);
    if (rest == QStringList{QString()})
        return {200, QByteArrayLiteral("text/html; charset=utf-8"), m_page};
    if (rest == QStringList{QStringLiteral("page.js")})
        return {200, QByteArrayLiteral("text/javascript; charset=utf-8"),
                Resource(QStringLiteral("page.js"))};
    if (rest == QStringList{QStringLiteral("page.css")})
        return {200, QByteArrayLiteral("text/css; charset=utf-8"),
                Resource(QStringLiteral("page.css"))};
    if (rest.size() == 3 && rest[0] == QStringLiteral("portrait")) {
        bool number = false;
        const int size = rest[2].toInt(&number);
        if (number && std::find(std::begin(kPortraitSizes), std::end(kPortraitSizes), size) !=
                          std::end(kPortraitSizes)) {
            const QByteArray png = Portrait(rest[1], size);
            if (!png.isEmpty())
                return {200, QByteArrayLiteral("image/png"), png};
        }
    }
    return notFound;
}

void CShareWorker::Respond(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    const Reply reply = Answer(request);
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QHttpHeaders headers;
    headers.append(QHttpHeaders::WellKnownHeader::ContentType, reply.type);
    headers.append(QByteArrayLiteral("Content-Security-Policy"), m_policy);
    headers.append(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    headers.append(QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("no-referrer"));
    headers.append(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    responder.write(reply.body, headers, status);
#else
    responder.write(reply.body,
                    {{QByteArrayLiteral("Content-Type"), reply.type},
                     {QByteArrayLiteral("Content-Security-Policy"), m_policy},
                     {QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff")},
                     {QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("no-referrer")},
                     {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")}},
                    status);
#endif
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
bool CShareWorker::handleRequest(const QHttpServerRequest& request,
                                 QHttpServerResponder& responder) {
    Respond(request, responder);
    return true;
}

void CShareWorker::missingHandler(const QHttpServerRequest& request,
                                  QHttpServerResponder& responder) {
    Respond(request, responder);
}
#else
bool CShareWorker::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // This Qt hands a request for a live push here before it upgrades the connection itself:
    // the upgrade is the answer.
    if (request.value(QByteArrayLiteral("upgrade")).compare("websocket", Qt::CaseInsensitive) ==
            0 &&
        request.url().path() == QStringLiteral("/%1/live").arg(m_token))
        return true;
    QHttpServerResponder responder = makeResponder(request, socket);
    Respond(request, responder);
    return true;
}

void CShareWorker::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    Respond(request, responder);
}
#endif
