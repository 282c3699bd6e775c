// The share server over loopback, as browsers and misbehaving clients reach it: what it serves and
// to whom, that nothing secret ever leaves it, its limits, and that Stop ends everything at once.
#include "share/tests/share_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <vector>

namespace {

void ExpectNoSecret(const QByteArray& bytes, const std::string& what) {
    for (const QByteArray& marker : kSecretMarkers)
        EXPECT_FALSE(bytes.contains(marker)) << what << " holds " << marker.constData();
}

TEST_F(ShareServerTest, TheTokenedPathsServeThePageAndEveryOtherPathNothing) {
    Publish(MarkedBattle(0));
    const QString url = server.Url();
    EXPECT_TRUE(
        QRegularExpression("^http://127\\.0\\.0\\.1:\\d+/[0-9a-f]{32}/$").match(url).hasMatch())
        << url.toStdString();
    const QByteArray token = Path().mid(1, 32);
    QByteArray wrong = token;
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    struct Row {
        QByteArray request;
        int status;
    };
    const Row rows[] = {
        {Get(Path()), 200},
        {Get(Path("page.js")), 200},
        {Get(Path("page.css")), 200},
        {Get("/"), 404},
        {Get("/" + token), 404},
        {Get("/" + wrong + "/"), 404},
        {Get("/" + token.left(31) + "/"), 404},
        {Get(Path("../")), 404},
        {Get(Path("%2e%2e/%2e%2e/etc/passwd")), 404},
        {Get(Path("page.js/../page.js")), 404},
        {Get("/../" + token + "/"), 404},
        {Get(Path("portrait/0123456789abcdef01234567/64")), 404},
        {Get(Path("live")), 404},
        {Get(Path("index.html")), 404},
        {"POST " + Path() +
             " HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc",
         404},
        {"DELETE " + Path() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
    };
    for (const Row& row : rows) {
        const HttpReply reply = RawRequest(server.Port(), row.request);
        const std::string what = row.request.left(row.request.indexOf('\r')).toStdString();
        EXPECT_EQ(reply.status, row.status) << what;
        ExpectNoSecret(reply.head + reply.body, what);
        // A header's name is the same in any case, and Qt 6.8 sends it in lower case.
        EXPECT_TRUE(reply.head.toLower().contains("content-security-policy: default-src 'none'; "
                                                  "script-src 'self'; style-src 'self'; "
                                                  "img-src 'self'"))
            << what;
        if (row.status == 404) {
            EXPECT_FALSE(reply.body.contains("Fighter")) << what;
            EXPECT_FALSE(reply.body.contains("<html")) << what;
        }
    }
}

TEST_F(ShareServerTest, TheLivePushHoldsWhatThePlayersSeeAndNoSecret) {
    LiveClient live(LiveUrl());
    ASSERT_TRUE(live.WaitConnected());
    Publish(MarkedBattle(-1));
    Publish(MarkedBattle(0));
    Publish(MarkedBattle(1)); // the hidden goblin acts: nothing changes for the players
    Publish(MarkedBattle(2));
    ASSERT_TRUE(live.WaitFor(4));
    std::vector<QJsonObject> states;
    for (const QByteArray& message : live.received) {
        ExpectNoSecret(message, message.toStdString());
        states.push_back(QJsonDocument::fromJson(message).object());
    }
    const QJsonArray units = states[1]["units"].toArray();
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].toObject()["name"].toString(), "Fighter");
    EXPECT_EQ(units[0].toObject()["conditions"].toArray(), (QJsonArray{QJsonArray{"Blessed", 3}}));
    EXPECT_EQ(units[1].toObject()["name"].toString(), "Wizard");
    EXPECT_EQ(states[0]["current"].toInt(), -1);
    EXPECT_EQ(states[1]["current"].toInt(), 0);
    EXPECT_EQ(states[1]["next"].toInt(), 1);
    // The goblin's turn reads as the fighter's went on.
    QJsonObject during = states[2];
    QJsonObject before = states[1];
    during.remove("seq");
    before.remove("seq");
    EXPECT_EQ(during, before);
    EXPECT_EQ(states[3]["current"].toInt(), 1);
    EXPECT_EQ(states[3]["round"].toInt(), 1);
    // A live push under another token is closed before it hears anything.
    QString wrongUrl = LiveUrl();
    wrongUrl.replace(wrongUrl.indexOf("/live") - 32, 1,
                     wrongUrl[wrongUrl.indexOf("/live") - 32] == 'a' ? "b" : "a");
    LiveClient wrong(wrongUrl);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return wrong.Socket().state() == QAbstractSocket::UnconnectedState; }, 3000));
    Publish(MarkedBattle(0));
    ASSERT_TRUE(live.WaitFor(5));
    EXPECT_TRUE(wrong.received.empty());
    for (const QByteArray& resource : {Path(), Path("page.js"), Path("page.css")})
        ExpectNoSecret(RawRequest(server.Port(), Get(resource)).body, resource.toStdString());
}

TEST_F(ShareServerTest, StopClosesEveryConnectionAtOnceAndTheAddressGivesNothing) {
    Publish(MarkedBattle(0));
    LiveClient live(LiveUrl());
    ASSERT_TRUE(live.WaitConnected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Watchers() == 1; }, 3000));
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(idle.waitForConnected(3000));
    const quint16 port = server.Port();
    const QByteArray path = Path();
    const QString first = server.Url();
    server.Stop();
    EXPECT_EQ(server.Watchers(), 0);
    EXPECT_TRUE(server.Url().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return live.Socket().state() == QAbstractSocket::UnconnectedState; }, 1000));
    EXPECT_TRUE(idle.state() == QAbstractSocket::UnconnectedState ||
                idle.waitForDisconnected(1000));
    const HttpReply after = RawRequest(port, Get(path));
    EXPECT_TRUE(after.closed);
    EXPECT_EQ(after.status, 0);
    // A new start has a new token.
    ASSERT_TRUE(Start().isEmpty());
    EXPECT_NE(server.Url().section('/', 3), QString(first).section('/', 3));
}

TEST_F(ShareServerTest, AnAddressItCannotListenOnSaysWhy) {
    server.Stop();
    // An address of no interface here (documentation's own range): nothing to listen on.
    const QString error = server.Start(QHostAddress("192.0.2.1"), 47810, true, EnglishTexts());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(server.IsSharing());
    EXPECT_TRUE(server.Url().isEmpty());
    ASSERT_TRUE(Start().isEmpty()) << "and a later start is not held up by it";
}

TEST_F(ShareServerTest, LongHeadersSlowAndIdleClientsAndAHundredConnectionsStopNoOne) {
    server.Stop();
    ShareLimits limits;
    limits.idleMs = 1500;
    ASSERT_TRUE(Start(limits).isEmpty());
    Publish(MarkedBattle(0));
    // A header far beyond what a request may hold: the connection ends without a page.
    const QByteArray longHeader =
        "GET " + Path() + " HTTP/1.1\r\nHost: x\r\nX-Long: " + QByteArray(200000, 'a') + "\r\n\r\n";
    const HttpReply refused = RawRequest(server.Port(), longHeader);
    EXPECT_NE(refused.status, 200);
    // A hundred connections from one address that send half a request and wait, and clients that
    // ask again and again and never read what they are sent.
    std::vector<std::unique_ptr<QTcpSocket>> hogs;
    for (int i = 0; i < 100; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(QHostAddress("127.0.0.2"));
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        socket->write("GET " + Path() + " HTTP/1.1\r\nHost:");
        hogs.push_back(std::move(socket));
    }
    for (int i = 0; i < 4; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(QHostAddress("127.0.0.3"));
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        for (int n = 0; n < 2000; ++n)
            socket->write("GET " + Path() + " HTTP/1.1\r\nHost: x\r\n\r\n");
        hogs.push_back(std::move(socket));
    }
    QTest::qWait(200);
    // Everyone else is served as ever.
    const HttpReply page = RawRequest(server.Port(), Get(Path()));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("page.js"));
    LiveClient live(LiveUrl());
    ASSERT_TRUE(live.WaitConnected());
    ASSERT_TRUE(live.WaitFor(1));
    // The idle ones are let go; the live push stays past the idle limit and goes on hearing.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(hogs.begin(), hogs.end(), [](const auto& socket) {
                return socket->state() == QAbstractSocket::UnconnectedState;
            });
        },
        5000));
    EXPECT_EQ(live.Socket().state(), QAbstractSocket::ConnectedState);
    Publish(MarkedBattle(2));
    EXPECT_TRUE(live.WaitFor(2));
}

TEST_F(ShareServerTest, ALiveClientThatNeverReadsIsLetGoAndTheOthersHearEverything) {
    server.Stop();
    ShareLimits limits;
    limits.unsentBytes = 2 << 20;
    ASSERT_TRUE(Start(limits).isEmpty());
    // A websocket handshake written by hand, and then nothing read at all.
    QTcpSocket stuck;
    stuck.setReadBufferSize(1);
    stuck.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(stuck.waitForConnected(3000));
    stuck.write("GET " + Path("live") +
                " HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    stuck.flush();
    LiveClient live(LiveUrl());
    ASSERT_TRUE(live.WaitConnected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Watchers() == 2; }, 3000));
    // States large enough to fill every buffer between the server and the stuck client.
    BattleSnapshot battle = MarkedBattle(0);
    battle.units[2].name = std::u16string(60000, u'w');
    for (int i = 0; i < 400; ++i) {
        battle.round = i + 1;
        Publish(battle);
    }
    EXPECT_TRUE(live.WaitFor(400, 20000))
        << live.received.size() << " " << server.Watchers() << " " << int(live.Socket().state());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Watchers() == 1; }, 5000));
}

TEST_F(ShareServerTest, ThirtyTwoBrowsersHearAThousandStepsEachInOrder) {
    // Every browser here comes from the one loopback address.
    server.Stop();
    ShareLimits limits;
    limits.perAddress = 64;
    ASSERT_TRUE(Start(limits).isEmpty());
    std::vector<std::unique_ptr<LiveClient>> browsers;
    for (int i = 0; i < 32; ++i)
        browsers.push_back(std::make_unique<LiveClient>(LiveUrl()));
    for (auto& browser : browsers)
        ASSERT_TRUE(browser->WaitConnected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Watchers() == 32; }, 5000));
    BattleSnapshot battle = MarkedBattle(0);
    for (int step = 1; step <= 1000; ++step) {
        battle.round = step;
        Publish(battle);
    }
    for (auto& browser : browsers) {
        ASSERT_TRUE(browser->WaitFor(1000, 20000));
        qint64 seq = 0;
        int round = 0;
        for (const QByteArray& message : browser->received) {
            const QJsonObject state = QJsonDocument::fromJson(message).object();
            EXPECT_EQ(state["seq"].toInteger(), seq + 1);
            EXPECT_EQ(state["round"].toInt(), round + 1);
            seq = state["seq"].toInteger();
            round = state["round"].toInt();
        }
        EXPECT_EQ(browser->received.size(), 1000u);
    }
}

} // namespace
