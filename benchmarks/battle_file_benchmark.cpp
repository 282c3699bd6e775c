// Saving and opening a full battle: fifty units, each with its own portrait or all with one.
//
// The portraits are kept copies at the largest size (274 x 338) with a photo's texture: smooth
// gradients under random grain, so the PNG encoder cannot shrink them to nothing. Each figure
// reports the file's size beside the time. Targets: save and open each under 150 ms; the file
// under 12 MB with fifty portraits and under 1 MB with one.
#include "battle_file/battle_file.h"

#include "roster/roster.h"

#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

CImage PhotoPortrait(quint32 seed) {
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
    return CImage::FromSourceImage(image, 3000, 4000);
}

BattleSnapshot FullBattle(bool sharedPortrait) {
    BattleSnapshot battle;
    const CImage shared = PhotoPortrait(0);
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitSnapshot unit;
        unit.name = u"Goblin " + QString::number(i + 1).toStdU16String();
        unit.hasPicture = true;
        unit.picture = sharedPortrait ? shared : PhotoPortrait(static_cast<quint32>(i + 1));
        unit.baseIni = i % 5;
        unit.d20 = i % 20 + 1;
        unit.ini = unit.baseIni + unit.d20;
        unit.tieRank = i % 3;
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(kMaxUnits - 1 - i);
    }
    battle.current = 7;
    return battle;
}

void ReportSize(benchmark::State& state, const std::u16string& path) {
    state.counters["file_MB"] =
        static_cast<double>(QFileInfo(QString::fromStdU16String(path)).size()) / (1024 * 1024);
}

void BM_Save(benchmark::State& state) {
    const BattleSnapshot battle = FullBattle(/*sharedPortrait=*/state.range(0) != 0);
    QTemporaryDir dir;
    const std::u16string path = dir.filePath("battle.vornik").toStdU16String();
    for (auto _ : state) {
        if (WriteBattleFile(path, battle))
            state.SkipWithError("the battle was not saved");
    }
    ReportSize(state, path);
}

void BM_Open(benchmark::State& state) {
    QTemporaryDir dir;
    const std::u16string path = dir.filePath("battle.vornik").toStdU16String();
    if (WriteBattleFile(path, FullBattle(/*sharedPortrait=*/state.range(0) != 0)))
        state.SkipWithError("the battle was not saved");
    for (auto _ : state) {
        const BattleFileRead read = ReadBattleFile(path);
        if (!read.battle)
            state.SkipWithError("the battle was not opened");
        benchmark::DoNotOptimize(read);
    }
    ReportSize(state, path);
}

// Argument 0: fifty different portraits; 1: one portrait shared by all fifty units.
BENCHMARK(BM_Save)->ArgName("shared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->ArgName("shared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
