// The players' page in a real browser: Debian's chromium, headless, driven over its DevTools
// protocol, at a phone's size and a TV's. The real main window shares a battle with a hidden unit,
// a secret condition and damage, each a unique marker: the page shows the order, Next Step reaches
// it within 250 ms, a lost connection says so and catches up, and nothing the browser receives
// holds a marker. Run in a network of its own with nothing but loopback.
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "share/share_link.h"
#include "share/share_server.h"
#include "share/share_window.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <gtest/gtest.h>

#include <map>

namespace {

// These are the hidden unit's name, the secret condition's name, the damage, the maximum damage
// and the fighter's initiative. None contains another, so a failed check points to one field.
const QByteArray kMarkers[] = {"HIDDENGOBLINX", "SECRETCURSEX", "98765", "876543", "765432"};

// A headless chromium and one page of it, over the DevTools protocol.
class Chromium {
public:
    // The order matters: the browser must have ended before its profile is made writable, and the
    // profile must be writable before m_profile deletes it, which happens after this body.
    ~Chromium() {
        m_socket.close();
        m_process.kill();
        m_process.waitForFinished(5000);
        // Chromium leaves files of its profile read-only.
        QProcess::execute("chmod", {"-R", "u+w", m_profile.path()});
    }

    // Launches the browser, learns its address from its error output, connects, and attaches to
    // the blank page. False means that a step failed; the caller should not go on, since m_session
    // may be empty.
    bool Start(const QSize& size, bool mobile) {
        const QString program = QStandardPaths::findExecutable("chromium");
        if (program.isEmpty())
            return false;
        m_process.setProgram(program);
        // Port 0 lets the browser pick a free port, so the address is known only from what it
        // prints. The profile folder is its own, so nothing carries over from another run.
        m_process.setArguments({"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                "--disable-extensions", "--user-data-dir=" + m_profile.path(),
                                "--remote-debugging-port=0", "about:blank"});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        QByteArray err;
        QString url;
        const bool listening = QTest::qWaitFor(
            [&] {
                // Output can arrive in pieces, so it is collected and the whole of it searched
                // again at each poll.
                err += m_process.readAllStandardError();
                const auto match = QRegularExpression("DevTools listening on (ws://\\S+)")
                                       .match(QString::fromUtf8(err));
                url = match.captured(1);
                return match.hasMatch();
            },
            30000);
        if (!listening)
            return false;
        // A reply carries the id of its call and is filed for Call to pick up. A message without
        // an id is an event and is kept in order for Received. The connection is made before the
        // socket opens so that no message is missed.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.contains("id"))
                m_replies[message["id"].toInt()] = message;
            else
                events.push_back(message);
        });
        // 256 << 20 is 268435456 bytes, or 256 MiB. A response body comes back inside a single
        // message, so the limit has to leave room for large ones.
        m_socket.setMaxAllowedIncomingMessageSize(256 << 20);
        m_socket.open(QUrl(url));
        if (!QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; },
                             10000))
            return false;
        QString target;
        for (const QJsonValue info : Call("Target.getTargets")["targetInfos"].toArray()) {
            if (info["type"].toString() == "page")
                target = info["targetId"].toString();
        }
        // With flatten set, the page's messages travel over this same socket and are told apart by
        // the session id, which Call adds when onPage is true.
        m_session =
            Call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}})["sessionId"]
                .toString();
        // Network events are reported only once this is enabled, so it has to come before the
        // first navigation or Received would miss the page's first requests.
        Call("Network.enable", {}, true);
        Call("Page.enable", {}, true);
        // A phone gets three device pixels to each CSS pixel, so a width of 390 is 1170 device
        // pixels; a TV gets one. The portrait check depends on this ratio.
        Call("Emulation.setDeviceMetricsOverride",
             {{"width", size.width()},
              {"height", size.height()},
              {"deviceScaleFactor", mobile ? 3 : 1},
              {"mobile", mobile}},
             true);
        // A call that failed above gives an empty object and so an empty session id, which makes
        // this one check cover finding the page and attaching to it.
        return !m_session.isEmpty();
    }

    // Sends a command and waits up to ten seconds for the reply with the same id, running the
    // event loop so that the socket can deliver it. A timeout and a reply without a result both
    // give an empty object. With onPage the command goes to the attached page, otherwise to the
    // browser.
    QJsonObject Call(const QString& method, const QJsonObject& params = {}, bool onPage = false) {
        const int id = ++m_id;
        QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
        if (onPage)
            message["sessionId"] = m_session;
        m_socket.sendTextMessage(QJsonDocument(message).toJson(QJsonDocument::Compact));
        if (!QTest::qWaitFor([&] { return m_replies.count(id) > 0; }, 10000))
            return {};
        const QJsonObject reply = m_replies[id];
        m_replies.erase(id);
        return reply["result"].toObject();
    }

    QJsonValue Evaluate(const QString& expression) {
        // returnByValue brings back the value itself instead of a handle to an object in the page.
        // If the call times out the value is undefined, which reads as an empty string, 0 or
        // false.
        const QJsonObject result =
            Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, true);
        return result["result"].toObject()["value"];
    }

    // Every byte the page received: the bodies of the responses and the pushed frames.
    QByteArray Received() {
        QByteArray all;
        for (const QJsonObject& event : events) {
            const QString method = event["method"].toString();
            const QJsonObject params = event["params"].toObject();
            // The line break keeps the end of one frame and the start of the next from forming a
            // marker that neither contains.
            if (method == "Network.webSocketFrameReceived")
                all += params["response"].toObject()["payloadData"].toString().toUtf8() + '\n';
            if (method == "Network.responseReceived" || method == "Network.loadingFinished") {
                const QJsonObject body =
                    Call("Network.getResponseBody", {{"requestId", params["requestId"]}}, true);
                // Binary bodies such as images arrive in base64 and are decoded first, because a
                // marker would not be recognisable in its encoded form.
                all += body["base64Encoded"].toBool()
                           ? QByteArray::fromBase64(body["body"].toString().toLatin1())
                           : body["body"].toString().toUtf8();
                all += QJsonDocument(params["response"].toObject()["headers"].toObject()).toJson();
            }
        }
        return all;
    }

    std::vector<QJsonObject> events;

private:
    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    QString m_session;
    int m_id = 0;
    // Replies wait here under their call's id until Call takes them out, so one that comes while
    // another call is waiting is not mistaken for its answer.
    std::map<int, QJsonObject> m_replies;
};

QByteArray PortraitPng() {
    QImage image(270, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class ShareBrowserTest : public MainWindowFixture, public testing::WithParamInterface<QSize> {
protected:
    // Opens the marked battle as Ctrl+O opens a file, and shares it.
    QString ShareMarkedBattle() {
        // This condition is public and has three rounds left, which the page has to show as
        // "Blessed 3". The one below is secret, and neither its name nor a trace of a second tag
        // may appear.
        const QJsonObject blessed{
            {"name", "Blessed"}, {"rounds", 3}, {"timing", "end"}, {"timer", 0}};
        const QJsonObject cursed{{"name", "SECRETCURSEX"}, {"secret", 1}};
        // Every unit carries both damage markers, so a leak from any of them is caught. With a d20
        // of 0 the total equals the base, for example 15 + 0 = 15 for the goblin.
        const auto unit = [](const char* name, int ini, bool hidden) {
            return QJsonObject{{"name", name},
                               {"damage", 98765},
                               {"maxDamage", 876543},
                               {"dead", 0},
                               {"baseIni", ini},
                               {"d20", 0},
                               {"ini", ini},
                               {"tieRank", 0},
                               {"pc", 0},
                               {"hidden", hidden ? 1 : 0}};
        };
        // Its initiative is a marker too, and large enough to keep the fighter ahead of 15 and 10.
        // Portrait 0 is an index into the portraits array below.
        QJsonObject fighter = unit("Fighter", 765432, false);
        fighter["portrait"] = 0;
        fighter["conditions"] = QJsonArray{blessed, cursed};
        // The order lists indexes into units: fighter, goblin, wizard. A current of -1 means that
        // nobody has the turn yet, so the first Next Step reaches the fighter.
        const QJsonObject battle{
            {"format", "vornik-battle"},
            {"version", 1},
            {"units",
             QJsonArray{fighter, unit("HIDDENGOBLINX", 15, true), unit("Wizard", 10, false)}},
            {"initiativeOrder", QJsonArray{0, 1, 2}},
            {"current", -1},
            {"portraits",
             QJsonArray{QJsonObject{{"width", 640},
                                    {"height", 480},
                                    {"png", QString::fromLatin1(PortraitPng().toBase64())}}}}};
        const QString path = m_dir.filePath("marked.vornik");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(battle).toJson());
        file.close();
        SetFileDialogAnswer([path](const FileDialogRequest&) { return path.toStdU16String(); });
        // No box is expected while the file opens. If one appears the test fails with its text,
        // and the escape button closes it so that the run goes on instead of waiting.
        SetMessageBoxAnswer([](const MessageBoxRequest& request) {
            ADD_FAILURE() << QString::fromStdU16String(request.text).toStdString();
            return request.escapeButton;
        });
        QTest::keyClick(Item(IDC_ENTRY_NAME), Qt::Key_O, Qt::ControlModifier);
        SetFileDialogAnswer({});
        SetMessageBoxAnswer({});
        QTest::keyClick(Item(IDC_ENTRY_NAME), Qt::Key_F5, Qt::ControlModifier);
        return m_dlg.Share().Window()->findChild<QLineEdit*>()->text();
    }
    void NextStep() { QTest::mouseClick(Item(IDC_NEXT_STEP), Qt::LeftButton); }
    // How long until the page's current card is that unit's; -1 when it never is.
    qint64 UntilShownNow(Chromium& browser, const QString& name) {
        // The clock starts after the step was clicked and includes the round trips to the browser,
        // so it measures the page's update as polled from here.
        QElapsedTimer timer;
        timer.start();
        // Before anyone has the turn there is no li.now; the empty object makes the script give an
        // empty string then instead of throwing.
        const QString query = "(document.querySelector('li.now .name') || {}).textContent || ''";
        if (!QTest::qWaitFor([&] { return browser.Evaluate(query).toString() == name; }, 3000))
            return -1;
        return timer.elapsed();
    }

    QTemporaryDir m_dir;
};

TEST_P(ShareBrowserTest, ThePageFollowsTheBattleLiveAndLearnsNoSecret) {
    const QSize size = GetParam();
    const QString url = ShareMarkedBattle();
    ASSERT_FALSE(url.isEmpty());
    Chromium browser;
    // The width decides the kind of screen: 390 is below 600 and runs as a phone, 1920 as a
    // desktop page.
    ASSERT_TRUE(browser.Start(size, size.width() < 600)) << "chromium did not start";
    browser.Call("Page.navigate", {{"url", url}}, true);
    const QString names =
        "[...document.querySelectorAll('#order .name')].map(e => e.textContent).join('|')";
    // The exact list shows that the hidden goblin is left out altogether, without a blank card in
    // its place.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return browser.Evaluate(names).toString() == "Fighter|Wizard"; }, 10000))
        << browser.Evaluate(names).toString().toStdString();
    EXPECT_EQ(browser.Evaluate("document.querySelector('li .tags').textContent").toString(),
              "Blessed 3");
    EXPECT_TRUE(
        browser.Evaluate("document.documentElement.scrollWidth <= window.innerWidth").toBool())
        << "no sideways scrolling";
    // The portrait as the page shows it, scaled by Vornik to about the size it is drawn at.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return browser.Evaluate("document.querySelector('li img').complete").toBool(); },
        5000));
    const int natural = browser.Evaluate("document.querySelector('li img').naturalWidth").toInt();
    const double drawn =
        browser.Evaluate("document.querySelector('li img').clientWidth * devicePixelRatio")
            .toDouble();
    // Both widths are in device pixels. If the image were 80 CSS pixels wide at a ratio of 3,
    // drawn would be 240 and the natural width would have to lie between 237.6 and 528.
    EXPECT_GE(natural, drawn * 0.99);
    EXPECT_LE(natural, drawn * 2 + 48) << "never the original file's size";

    // Next Step, and the hidden goblin's turn that changes nothing for the players.
    NextStep();
    const qint64 fighter = UntilShownNow(browser, "Fighter");
    // Both checks are needed: -1 means the card never came, and it would pass the limit of 250 on
    // its own.
    EXPECT_GE(fighter, 0);
    EXPECT_LT(fighter, 250);
    EXPECT_EQ(browser.Evaluate("document.getElementById('turn').textContent").toString(),
              "Fighter's turn");
    EXPECT_EQ(
        browser.Evaluate("document.getElementById('turn').getAttribute('aria-live')").toString(),
        "polite");
    NextStep(); // the goblin
    // Nothing should change on the page, so there is no event to wait for. The pause gives a wrong
    // update time to arrive before the card is checked.
    QTest::qWait(300);
    EXPECT_EQ(UntilShownNow(browser, "Fighter") >= 0, true);
    NextStep();
    const qint64 wizard = UntilShownNow(browser, "Wizard");
    EXPECT_GE(wizard, 0);
    EXPECT_LT(wizard, 250);

    // The connection lost, as when a phone leaves the network: its end of every connection to
    // the server cut (this network is the test's own). The page says so, and once back it catches
    // up with what it missed.
    const QString port = QString::number(m_dlg.Share().Server().Port());
    QProcess cut;
    // The filter takes sockets whose destination is the server's port, which are the browser's
    // ends. The exit code is checked because the rest means nothing if the command itself failed.
    cut.start("ss", {"-K", "dst", "127.0.0.1", "dport", "=", ":" + port});
    ASSERT_TRUE(cut.waitForFinished(5000));
    ASSERT_EQ(cut.exitCode(), 0);
    NextStep(); // the fighter's turn of round 2, while the page is away
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !browser.Evaluate("document.getElementById('lost').hidden").toBool(); }, 1000))
        << "the page says the connection is lost";
    // The page gets no help from the test here: it has to reconnect by itself within five seconds
    // and show the round that began while it was away.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return browser.Evaluate("document.getElementById('round').textContent").toString() ==
                   "Round 2";
        },
        5000));
    EXPECT_GE(UntilShownNow(browser, "Fighter"), 0);
    EXPECT_TRUE(browser.Evaluate("document.getElementById('lost').hidden").toBool());

    // A server started again has a new address; the old one gives nothing, the new one the
    // battle as it stands.
    m_dlg.Share().Toggle(m_dlg);
    ASSERT_FALSE(m_dlg.Share().IsSharing());
    m_dlg.Share().Toggle(m_dlg);
    ASSERT_TRUE(m_dlg.Share().IsSharing());
    browser.Call("Page.navigate", {{"url", url}}, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return browser.Evaluate("document.querySelectorAll('#order li').length").toInt() == 0;
        },
        5000));
    // The link is read again because the second Toggle started a new server with a new address;
    // url still holds the old one.
    const QString again = m_dlg.Share().Window()->findChild<QLineEdit*>()->text();
    browser.Call("Page.navigate", {{"url", again}}, true);
    // The battle went on in the window while sharing stopped, and it is still the fighter's turn
    // of round 2. Two steps therefore lead past the goblin to the wizard.
    NextStep(); // the goblin
    NextStep(); // the wizard
    EXPECT_GE(UntilShownNow(browser, "Wizard"), 0);

    const QByteArray received = browser.Received();
    // This guards the checks below: had nothing been recorded, no marker would be found and they
    // would pass without meaning anything.
    EXPECT_TRUE(received.contains("Fighter"));
    for (const QByteArray& marker : kMarkers)
        EXPECT_FALSE(received.contains(marker)) << marker.constData();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShareBrowserTest,
                         testing::Values(QSize(390, 844), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined with an x, as in 390x844.
                             return QStringLiteral("%1x%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });

} // namespace
