// Repaints of the player view with fifty units, each with its own portrait and some with
// conditions, against a plain copy of that many screen pixels (width x height x 4 bytes) timed in
// the same run: a full repaint on a full-HD screen (target: at most 10 times the copy) and on a
// 4K one (at most 3 times), and a turn change on a 4K screen, which repaints only the cards whose
// look changed (at most once the copy). The two are timed in turn in every iteration, as the
// machines are shared and noisy. The ratio of the medians is reported beside the ratio of the
// means, as one stalled repaint moves a mean far; each benchmark runs 5 times, and the median of
// those runs is the figure to hold against its target.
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
        if (i % 5 == 1) {
            Condition blessed;
            blessed.name = u"Blessed";
            AddCondition(*u, blessed);
        }
    }
    SortByInitiative();
    g_pCurrent = g_byIni[4];
}

// Times `repaint` against a copy of the view's pixels, `prepare` (untimed) coming before each.
template <typename Prepare, typename Repaint>
void TimeAgainstCopy(benchmark::State& state, QSize size, Prepare prepare, Repaint repaint) {
    QTemporaryDir dir;
    FillRoster(dir);
    QWidget main;
    main.show();
    auto* view = new CPlayerView(&main);
    view->ShowFor(&main);
    view->resize(size);
    QApplication::processEvents();
    view->repaint(); // the portraits and texts are made once, at the first paint of this size

    std::vector<unsigned char> from(std::size_t(size.width()) * size.height() * 4, 1);
    std::vector<unsigned char> to(from.size());
    std::vector<double> repaints;
    std::vector<double> copies;
    for (auto _ : state) {
        prepare();
        const double seconds = SecondsOf([&] { repaint(*view); });
        const double copy = SecondsOf([&] {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
        state.SetIterationTime(seconds);
        repaints.push_back(seconds);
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
    state.counters["texts_drawn_afresh"] = static_cast<double>(view->Texts().DrawnAfresh());
    while (g_nUnits > 0)
        RemoveUnit(0, [] { NextTurn(); });
    g_pCurrent = nullptr;
}

void FullRepaint(benchmark::State& state, QSize size) {
    const auto nothing = [] {};
    const auto repaintAll = [](CPlayerView& view) { view.repaint(); };
    TimeAgainstCopy(state, size, nothing, repaintAll);
}

void BM_RepaintFiftyPortraitsAtFullHd(benchmark::State& state) {
    FullRepaint(state, QSize(1920, 1080));
}
BENCHMARK(BM_RepaintFiftyPortraitsAtFullHd)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_RepaintFiftyPortraitsAt4K(benchmark::State& state) {
    FullRepaint(state, QSize(3840, 2160));
}
BENCHMARK(BM_RepaintFiftyPortraitsAt4K)
    ->UseManualTime()
    ->Iterations(100)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The step is taken outside the timing, after the event loop has had its turn as it has between
// two presses of a key; what the view does once told of the step is timed.
void BM_TurnChangeOfFiftyPortraitsAt4K(benchmark::State& state) {
    TimeAgainstCopy(
        state, QSize(3840, 2160),
        [] {
            QApplication::processEvents();
            NextTurn();
        },
        [](CPlayerView& view) { view.BattleChanged(); });
}
BENCHMARK(BM_TurnChangeOfFiftyPortraitsAt4K)
    ->UseManualTime()
    ->Iterations(100)
    ->Repetitions(5)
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
