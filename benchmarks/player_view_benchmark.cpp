// One repaint of the player view on a full-HD screen with fifty units, each with its own
// portrait, against a plain copy of that many screen pixels (1920 x 1080 x 4 bytes) in the same
// run. The two are timed in turn in every iteration, as the machines are shared and noisy; the
// target is at most 10 times the copy. The ratio of the medians is reported beside the ratio of
// the means, as one stalled repaint moves a mean far.
#include "platform/app.h"
#include "player_view/player_view.h"
#include "roster/roster.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FillRoster(const QTemporaryDir& dir) {
    for (int i = 0; i < kMaxUnits; ++i) {
        CUnit* u = AppendUnit();
        u->m_strName = u"Skeleton " + std::u16string(1, char16_t(u'A' + i % 26));
        u->m_nIni = 100 - i;
        QImage portrait(274, 338, QImage::Format_RGB32);
        for (int y = 0; y < portrait.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(portrait.scanLine(y));
            for (int x = 0; x < portrait.width(); ++x)
                line[x] = qRgb((x + 5 * i) % 256, (y + 3 * i) % 256, (x + y + 40 * i) % 256);
        }
        const QString path = dir.filePath(QString("portrait%1.png").arg(i));
        portrait.save(path);
        u->SetPicture(path.toStdU16String());
        u->m_bDead = i % 7 == 3;
    }
    SortByInitiative();
    g_pCurrent = g_byIni[4];
}

void BM_RepaintFiftyPortraitsAtFullHd(benchmark::State& state) {
    QTemporaryDir dir;
    FillRoster(dir);
    QWidget main;
    main.show();
    auto* view = new CPlayerView(&main);
    view->ShowFor(&main);
    view->resize(kWidth, kHeight);
    QApplication::processEvents();
    view->BattleChanged(); // the portraits are scaled once, at the first paint of this size

    std::vector<unsigned char> from(std::size_t(kWidth) * kHeight * 4, 1);
    std::vector<unsigned char> to(from.size());
    std::vector<double> repaints;
    std::vector<double> copies;
    for (auto _ : state) {
        const double repaint = SecondsOf([&] { view->BattleChanged(); });
        const double copy = SecondsOf([&] {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
        state.SetIterationTime(repaint);
        repaints.push_back(repaint);
        copies.push_back(copy);
    }
    double repaintSum = 0;
    double copySum = 0;
    for (std::size_t i = 0; i < repaints.size(); ++i) {
        repaintSum += repaints[i];
        copySum += copies[i];
    }
    const double runs = static_cast<double>(repaints.size());
    state.counters["repaint_ms"] = repaintSum / runs * 1000;
    state.counters["memcpy_ms"] = copySum / runs * 1000;
    state.counters["ratio"] = repaintSum / copySum;
    state.counters["ratio_of_medians"] = Median(repaints) / Median(copies);
    state.counters["cached_portraits"] = static_cast<double>(view->Portraits().Size());
    while (g_nUnits > 0)
        RemoveUnit(0, [] { NextTurn(); });
    g_pCurrent = nullptr;
}
BENCHMARK(BM_RepaintFiftyPortraitsAtFullHd)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
