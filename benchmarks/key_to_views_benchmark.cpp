// From a key to every view repainted, with the player view full-screen on a 4K table screen, the
// battle list open and fifty units with portraits: Next Step, Undo and New Battle on the real main
// window, each followed by the event loop until nothing is left to paint. Target: at most 10 ms
// each (the median of 5 runs of 100 presses: --benchmark_repetitions=5), so the table's screen
// keeps 60 frames a second.
#include "player_view/player_view.h"
#include "roster/roster.h"
#include "ui/resources.h"
#include "ui/vornik_dlg.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kPresses = 100;

void FillRoster(const QTemporaryDir& dir) {
    for (int i = 0; i < kMaxUnits; ++i) {
        CUnit* u = AppendUnit();
        u->m_strName = u"Skeleton " + std::u16string(1, char16_t(u'A' + i % 26));
        u->m_nBaseIni = i % 7;
        u->m_nD20 = RollD20();
        u->m_nIni = u->m_nBaseIni + u->m_nD20;
        BreakTies(u);
        SortByInitiative();
        QImage portrait(274, 338, QImage::Format_RGB32);
        portrait.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
        const QString path = dir.filePath(QString("portrait%1.png").arg(i));
        portrait.save(path);
        u->SetPicture(path.toStdU16String());
    }
    g_pCurrent = g_byIni[0];
}

void ClearRoster() {
    g_pCurrent = nullptr;
    while (g_nUnits > 0)
        RemoveUnit(0, [] {});
}

// Everything the change asked to be painted is painted before the next key.
void PaintEverything() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

enum class Press { NextStep, Undo, NewBattle };

void RunPresses(benchmark::State& state, Press press) {
    QTemporaryDir dir;
    RegisterResources();
    SeedRandom(7);
    auto dlg = std::make_unique<CVornikDlg>();
    dlg->Create();
    FillRoster(dir);
    dlg->PaintBoard(0);
    dlg->OpenPlayerView();
    dlg->OpenBattleList(/*takeKeyboard=*/false);
    CPlayerView* view = dlg->PlayerView().View();
    if (!view || !QTest::qWaitForWindowExposed(view)) {
        state.SkipWithError("the player view did not open");
        return;
    }
    if (view->size() != QSize(3840, 2160)) {
        state.SkipWithError("the player view is not full-screen on the 4K screen");
        return;
    }
    PaintEverything();
    std::chrono::duration<double> pressed{};
    for (auto _ : state) {
        state.PauseTiming();
        if (press == Press::Undo) {
            for (int i = 0; i < kPresses; ++i)
                dlg->OnNextStep();
            PaintEverything();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPresses; ++i) {
            switch (press) {
            case Press::NextStep:
                dlg->OnNextStep();
                break;
            case Press::Undo:
                dlg->Undo();
                break;
            case Press::NewBattle:
                dlg->OnNewBattle();
                break;
            }
            PaintEverything();
        }
        pressed += std::chrono::steady_clock::now() - start;
    }
    state.counters["ms_per_press"] =
        pressed.count() * 1000.0 / static_cast<double>(state.iterations() * kPresses);
    dlg->DestroyWindow();
    dlg.reset();
    ClearRoster();
}

void BM_NextStepToEveryViewAt4K(benchmark::State& state) {
    RunPresses(state, Press::NextStep);
}
void BM_UndoToEveryViewAt4K(benchmark::State& state) {
    RunPresses(state, Press::Undo);
}
void BM_NewBattleToEveryViewAt4K(benchmark::State& state) {
    RunPresses(state, Press::NewBattle);
}
BENCHMARK(BM_NextStepToEveryViewAt4K)->Iterations(1);
BENCHMARK(BM_UndoToEveryViewAt4K)->Iterations(1);
BENCHMARK(BM_NewBattleToEveryViewAt4K)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // A desk screen and a 4K table screen beside it, as the player view's own tests lay them out.
    QTemporaryDir config;
    const QString screens = config.filePath("screens.json");
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "table", "x": 1920, "y": 0, "width": 3840, "height": 2160,
         "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
