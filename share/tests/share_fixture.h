// A share server on loopback with a battle of marked secrets, and raw clients of it: requests
// written byte by byte as the test chooses, and live pushes read frame by frame.
#pragma once

#include "player_view/shown_battle.h"
#include "roster/snapshot.h"
#include "share/share_server.h"

#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebSocket>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the players must never learn, each a text no other part of the battle holds.
inline const QByteArray kSecretMarkers[] = {"HIDDENGOBLINX", "SECRETCURSEX", "987654", "876543",
                                            "765432"};

// Fighter, the hidden goblin, Wizard; the fighter blessed for 3 rounds and secretly cursed.
inline BattleSnapshot MarkedBattle(int current = -1, int round = 1) {
    BattleSnapshot battle;
    const char16_t* names[] = {u"Fighter", u"HIDDENGOBLINX", u"Wizard"};
    for (int i = 0; i < 3; ++i) {
        UnitSnapshot unit;
        unit.name = std::u16string(names[i]);
        unit.serial = 10 + i;
        unit.hidden = i == 1;
        unit.damage = 987654;
        unit.maxDamage = 876543;
        unit.ini = 765432;
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(i);
    }
    ConditionSnapshot blessed;
    blessed.name = std::u16string(u"Blessed");
    blessed.roundsLeft = 3;
    ConditionSnapshot cursed;
    cursed.name = std::u16string(u"SECRETCURSEX");
    cursed.secret = true;
    battle.units[0].conditions = {blessed, cursed};
    battle.current = current;
    battle.round = round;
    return battle;
}

inline SharePageTexts EnglishTexts() {
    return {"en",      "Vornik - Player View", "Round %1", "%1's turn", "Next", "Dead",
            "Waiting", "Connection lost"};
}

struct HttpReply {
    int status = 0;
    QByteArray head;
    QByteArray body;
    bool closed = false; // the server closed without a reply
};

// One request as written, the reply as read until the server closes or the body is whole.
inline HttpReply RawRequest(quint16 port, const QByteArray& request,
                            const QHostAddress& from = QHostAddress::LocalHost) {
    QTcpSocket socket;
    if (from != QHostAddress::LocalHost)
        socket.bind(from);
    socket.connectToHost(QHostAddress::LocalHost, port);
    HttpReply reply;
    if (!socket.waitForConnected(3000)) {
        reply.closed = true;
        return reply;
    }
    socket.write(request);
    QByteArray all;
    while (socket.state() == QAbstractSocket::ConnectedState) {
        const int end = all.indexOf("\r\n\r\n");
        if (end >= 0) {
            const QByteArray head = all.left(end);
            const int at = head.toLower().indexOf("content-length:");
            const qsizetype length =
                at < 0 ? 0 : head.mid(at + 15).split('\r').first().trimmed().toLongLong();
            if (all.size() >= end + 4 + length)
                break;
        }
        if (!socket.waitForReadyRead(3000))
            break;
        all += socket.readAll();
    }
    all += socket.readAll();
    const int end = all.indexOf("\r\n\r\n");
    if (end < 0) {
        reply.closed = true;
        return reply;
    }
    reply.head = all.left(end);
    reply.body = all.mid(end + 4);
    reply.status = reply.head.split(' ').value(1).toInt();
    return reply;
}

inline QByteArray Get(const QByteArray& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// A browser's live push, with every text it received, in order.
class LiveClient {
public:
    explicit LiveClient(const QString& url) {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { received.push_back(text.toUtf8()); });
        m_socket.open(QUrl(url));
    }
    bool WaitConnected() {
        return QTest::qWaitFor(
            [this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    bool WaitFor(std::size_t count, int ms = 5000) {
        return QTest::qWaitFor([&] { return received.size() >= count; }, ms);
    }
    QWebSocket& Socket() { return m_socket; }
    std::vector<QByteArray> received;

private:
    QWebSocket m_socket;
};

class ShareServerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start().isEmpty()); }

    QString Start(const ShareLimits& limits = {}) {
        return server.Start(QHostAddress::LocalHost, 0, false, EnglishTexts(), limits);
    }
    QByteArray Path(const QByteArray& rest = "") const {
        return QUrl(server.Url()).path().toLatin1() + rest;
    }
    QString LiveUrl() const {
        QString url = server.Url();
        return url.replace("http://", "ws://") + "live";
    }
    void Publish(const BattleSnapshot& battle) {
        server.Publish(std::make_shared<const ShownBattle>(players.Follow(battle)));
    }

    CShareServer server;
    CShownBattle players;
};
