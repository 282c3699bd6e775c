// What one change of the battle costs the window's thread while 32 browsers follow it: the
// players' view filtered from the battle and handed to the share server, whose own thread encodes
// and pushes it. The target is under 1 ms. The browsers are live pushes on loopback, read in a
// thread of their own, so the server's work goes on beside the measured one as it would.
#include "player_view/shown_battle.h"
#include "roster/snapshot.h"
#include "share/share_server.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <QUrl>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr int kBrowsers = 32;
constexpr int kUnits = 50;

// Fifty units with portraits and conditions, a quarter of them hidden.
BattleSnapshot FullBattle() {
    BattleSnapshot battle;
    QImage portrait(274, 338, QImage::Format_RGB32);
    portrait.fill(Qt::darkRed);
    const CImage picture = CImage::FromSourceImage(portrait, 1200, 1600);
    for (int i = 0; i < kUnits; ++i) {
        UnitSnapshot unit;
        unit.name = QStringLiteral("Goblin Archer %1").arg(i + 1).toStdU16String();
        unit.serial = 100 + i;
        unit.hidden = i % 4 == 3;
        unit.hasPicture = true;
        unit.picture = picture;
        ConditionSnapshot condition;
        condition.name = std::u16string(u"Stunned");
        condition.roundsLeft = 2;
        unit.conditions = {condition, condition};
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(i);
    }
    return battle;
}

// The browsers, in a thread of their own.
class Browsers : public QObject {
public:
    void Open(const QString& url) {
        for (int i = 0; i < kBrowsers; ++i) {
            auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(socket, &QWebSocket::textMessageReceived, this, [this] { ++received; });
            connect(socket, &QWebSocket::connected, this, [this] { ++connected; });
            socket->open(QUrl(url));
        }
    }
    std::atomic<int> connected{0};
    std::atomic<long long> received{0};
};

void BM_ChangeWithBrowsersWatching(benchmark::State& state) {
    CShareServer server;
    // Every browser here comes from the one loopback address.
    ShareLimits limits;
    limits.perAddress = kBrowsers;
    const QString error = server.Start(QHostAddress::LocalHost, 0, false, SharePageTexts{}, limits);
    if (!error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QThread thread;
    thread.start();
    Browsers browsers;
    browsers.moveToThread(&thread);
    const QString live = server.Url().replace(QStringLiteral("http:"), QStringLiteral("ws:")) +
                         QStringLiteral("live");
    QMetaObject::invokeMethod(&browsers, [&] { browsers.Open(live); });
    while (server.Watchers() < kBrowsers)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    CShownBattle players;
    BattleSnapshot battle = FullBattle();
    int step = 0;
    for (auto _ : state) {
        // Next Step: the turn passes, the round turns over at the end of the order.
        battle.current = step % kUnits;
        battle.round = 1 + step / kUnits;
        ++step;
        server.Publish(std::make_shared<const ShownBattle>(players.Follow(battle)));
        benchmark::ClobberMemory();
        state.PauseTiming();
        // The window's thread goes back to its events between changes, as the program's does.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["browsers"] = server.Watchers();
    server.Stop();
    QMetaObject::invokeMethod(
        &browsers, [&] { browsers.moveToThread(QCoreApplication::instance()->thread()); },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}
BENCHMARK(BM_ChangeWithBrowsersWatching)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
