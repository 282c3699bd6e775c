// Keeping the battle for recovery after a step, with fifty units that each have their own
// portrait: a photo's texture at the largest kept size, so that the PNG files are realistic.
//
// Targets: the window's thread spends at most 1 ms on a step (taking the snapshot it already
// made into a state and handing it over); a step after the first writes at most 64 KB, since the
// portraits were written once and only the text changes.
#include "recovery/recovery.h"

#include "roster/roster.h"

#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QImage PhotoPixels(quint32 seed) {
    QImage image(2 * CImage::kLargestDrawWidth, 2 * CImage::kLargestDrawHeight,
                 QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int hue = static_cast<int>(seed * 37 % 256);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(random.bounded(24));
            line[x] = qRgb((hue + x / 2 + grain) % 256, (y * 3 / 4 + grain) % 256,
                           (hue + (x + y) / 3 + grain) % 256);
        }
    }
    return image;
}

BattleSnapshot FullBattle() {
    BattleSnapshot battle;
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitSnapshot unit;
        unit.name = u"Goblin " + QString::number(i + 1).toStdU16String();
        unit.hasPicture = true;
        unit.picture =
            CImage::FromSourceImage(PhotoPixels(static_cast<quint32>(i + 1)), 3000, 4000);
        unit.baseIni = i % 5;
        unit.d20 = i % 20 + 1;
        unit.ini = unit.baseIni + unit.d20;
        unit.tieRank = i % 3;
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(i);
    }
    std::stable_sort(battle.initiativeOrder.begin(), battle.initiativeOrder.end(),
                     [&battle](int a, int b) {
                         return battle.units[static_cast<std::size_t>(a)].ini >
                                battle.units[static_cast<std::size_t>(b)].ini;
                     });
    battle.current = 7;
    return battle;
}

// What the window does after a step: its snapshot of the battle goes into a state with what the
// window shows beside it, and the state to the store.
std::shared_ptr<RecoveryState> StateOf(const BattleSnapshot& battle) {
    auto state = std::make_shared<RecoveryState>();
    state->battle = battle;
    state->filePath = u"/home/gm/Battles/The goblin caves.vornik";
    state->unsavedChanges = true;
    state->firstRow = 2;
    state->entryName = u"Goblin";
    return state;
}

struct KeptBattle {
    QTemporaryDir dir;
    RecoveryStore store{dir.path().toStdU16String()};
    BattleSnapshot battle = FullBattle();

    // The first write, which writes the portraits, happens outside every timed step.
    KeptBattle() {
        store.Start();
        store.Keep(StateOf(battle));
        store.Flush();
    }
};

void BM_KeepOnTheWindowThread(benchmark::State& state) {
    KeptBattle kept;
    int step = 0;
    for (auto _ : state) {
        ++step;
        kept.battle.units[static_cast<std::size_t>(step % kMaxUnits)].damage = step;
        kept.store.Keep(StateOf(kept.battle));
    }
    kept.store.Flush();
    state.counters["writes"] = static_cast<double>(kept.store.WriteCount());
}
BENCHMARK(BM_KeepOnTheWindowThread)->Unit(benchmark::kMicrosecond);

// Each step waits for its write, so that every step is written and measured.
void BM_WrittenStep(benchmark::State& state) {
    KeptBattle kept;
    const std::int64_t firstBytes = kept.store.BytesWritten();
    const long long encodings = CImage::PngEncodeCount();
    int step = 0;
    for (auto _ : state) {
        ++step;
        kept.battle.units[static_cast<std::size_t>(step % kMaxUnits)].damage = step;
        kept.store.Keep(StateOf(kept.battle));
        kept.store.Flush();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["first_write_KB"] = static_cast<double>(firstBytes) / 1024;
    state.counters["KB_per_step"] =
        static_cast<double>(kept.store.BytesWritten() - firstBytes) / 1024 / steps;
    state.counters["encodings_after_first"] =
        static_cast<double>(CImage::PngEncodeCount() - encodings);
    if (kept.store.LastWriteFailure())
        state.SkipWithError(
            QString::fromStdU16String(*kept.store.LastWriteFailure()).toStdString().c_str());
}
BENCHMARK(BM_WrittenStep)->Unit(benchmark::kMillisecond);

} // namespace

// The application object comes first, as in the program: without it the recovery writer's
// thread makes the first use of Qt's image plug-ins, and Qt's static destructors break the heap
// at exit.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
