// Saving and opening a full battle: fifty units, each with its own portrait or all with one.
//
// The portraits are kept copies at the largest size (274 x 338) with a photo's texture: smooth
// gradients under random grain, so the PNG encoder cannot shrink them to nothing. Each figure
// reports the file's size beside the time. The first save of a battle encodes its portraits; a
// later save, like a save of an opened battle, only writes what the pictures keep.
//
// The floor is a plain write and fsync of the same bytes to a file beside it, timed in turn with
// the save in every iteration, as the machines are shared and noisy; the ratio of the medians of
// five is what the targets hold. Targets, with fifty portraits: a later save at most 3 times the
// floor, the first save at most 10 times, an open at most 40 ms; the file under 12 MB with fifty
// portraits and under 1 MB with one.
#include "battle_file/battle_file.h"

#include "battle_file/battle_format.h"
#include "roster/roster.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least any save of these bytes costs: one write and one flush of a file, no rename.
bool WriteAndSync(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        data += written;
        left -= written;
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Times the work and the floor in turn, once each per iteration, and reports both medians and
// their ratio.
template <typename Work>
void AgainstFloor(benchmark::State& state, const QString& floorPath, const QByteArray& bytes,
                  Work work) {
    std::vector<double> works;
    std::vector<double> floors;
    for (auto _ : state) {
        const double seconds = work();
        const double floor = SecondsOf([&] {
            if (!WriteAndSync(floorPath, bytes))
                state.SkipWithError("the floor's file was not written");
        });
        state.SetIterationTime(seconds);
        works.push_back(seconds);
        floors.push_back(floor);
    }
    state.counters["median_ms"] = Median(works) * 1000;
    state.counters["floor_ms"] = Median(floors) * 1000;
    state.counters["ratio_of_medians"] = Median(works) / Median(floors);
}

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

// The pixels of every portrait the battle shows, made once: a battle built from them holds
// pictures that no save has encoded yet.
std::vector<QImage> PortraitPixels(bool sharedPortrait) {
    std::vector<QImage> pixels;
    const int count = sharedPortrait ? 1 : kMaxUnits;
    for (int i = 0; i < count; ++i)
        pixels.push_back(PhotoPixels(static_cast<quint32>(i + 1)));
    return pixels;
}

BattleSnapshot FullBattle(const std::vector<QImage>& pixels) {
    BattleSnapshot battle;
    std::vector<CImage> portraits;
    for (const QImage& image : pixels)
        portraits.push_back(CImage::FromSourceImage(image, 3000, 4000));
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitSnapshot unit;
        unit.name = u"Goblin " + QString::number(i + 1).toStdU16String();
        unit.hasPicture = true;
        unit.picture = portraits[static_cast<std::size_t>(i) % portraits.size()];
        unit.baseIni = i % 5;
        unit.d20 = i % 20 + 1;
        unit.ini = unit.baseIni + unit.d20;
        unit.tieRank = i % 3;
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(i);
    }
    // The reader refuses an order that puts a lower initiative ahead of a higher one.
    std::stable_sort(battle.initiativeOrder.begin(), battle.initiativeOrder.end(),
                     [&battle](int a, int b) {
                         return battle.units[static_cast<std::size_t>(a)].ini >
                                battle.units[static_cast<std::size_t>(b)].ini;
                     });
    battle.current = 7;
    return battle;
}

void ReportSize(benchmark::State& state, const std::u16string& path) {
    state.counters["file_MB"] =
        static_cast<double>(QFileInfo(QString::fromStdU16String(path)).size()) / (1024 * 1024);
}

void BM_FirstSave(benchmark::State& state) {
    const std::vector<QImage> pixels = PortraitPixels(/*sharedPortrait=*/state.range(0) != 0);
    QTemporaryDir dir;
    const std::u16string path = dir.filePath("battle.vornik").toStdU16String();
    const QByteArray bytes = SerializeBattle(FullBattle(pixels)).value_or(QByteArray());
    BattleSnapshot battle;
    AgainstFloor(state, dir.filePath("floor"), bytes, [&] {
        // The last battle lets its pictures go, and the next is made, out of the time.
        battle = FullBattle(pixels);
        return SecondsOf([&] {
            if (WriteBattleFile(path, battle))
                state.SkipWithError("the battle was not saved");
        });
    });
    ReportSize(state, path);
}

void BM_LaterSave(benchmark::State& state) {
    const BattleSnapshot battle =
        FullBattle(PortraitPixels(/*sharedPortrait=*/state.range(0) != 0));
    QTemporaryDir dir;
    const std::u16string path = dir.filePath("battle.vornik").toStdU16String();
    if (WriteBattleFile(path, battle))
        state.SkipWithError("the battle was not saved");
    const QByteArray bytes = SerializeBattle(battle).value_or(QByteArray());
    AgainstFloor(state, dir.filePath("floor"), bytes, [&] {
        return SecondsOf([&] {
            if (WriteBattleFile(path, battle))
                state.SkipWithError("the battle was not saved");
        });
    });
    ReportSize(state, path);
}

void BM_Open(benchmark::State& state) {
    QTemporaryDir dir;
    const std::u16string path = dir.filePath("battle.vornik").toStdU16String();
    const BattleSnapshot battle =
        FullBattle(PortraitPixels(/*sharedPortrait=*/state.range(0) != 0));
    if (WriteBattleFile(path, battle))
        state.SkipWithError("the battle was not saved");
    const QByteArray bytes = SerializeBattle(battle).value_or(QByteArray());
    AgainstFloor(state, dir.filePath("floor"), bytes, [&] {
        return SecondsOf([&] {
            BattleFileRead read = ReadBattleFile(path);
            if (!read.battle)
                state.SkipWithError("the battle was not opened");
            benchmark::DoNotOptimize(read);
        });
    });
    ReportSize(state, path);
}

// Argument 0: fifty different portraits; 1: one portrait shared by all fifty units.
BENCHMARK(BM_FirstSave)
    ->ArgName("shared")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterSave)
    ->ArgName("shared")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->ArgName("shared")->Arg(0)->Arg(1)->UseManualTime()->Iterations(kRuns)->Unit(
    benchmark::kMillisecond);

} // namespace

// The application object comes first, as in the program: without it the encoder's threads make
// the first use of Qt's image plug-ins, and Qt's static destructors break the heap at exit.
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
