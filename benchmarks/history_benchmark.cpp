// The memory and time the battle's history costs: 1000 steps (Next Step and New Battle in turn)
// on the real main window with 50 units that all have portraits. Target: the history grows the
// heap by at most 20 MB, since portraits are shared between the saved battles, never copied.
//
// The second figure has no target: before each step one portrait is drawn at another size, as
// the Properties dialog draws the edited unit's, so every step keeps a new drawn copy of it.
//
// The third: 1000 damage steps on 50 units whose names are 250,000 characters long (a 12.5 MB
// battle file). Target: at most 20 MB, since a step shares every name that did not change.
//
// The last two, with the battle list open: 1000 Next Steps, then the same 1000 undone one by one.
// Target: the undos' median at most the steps' (an undo costs no more than its step), since the
// list keeps its rows and thumbnails and every view hears an undo as it hears a step. Run them
// with --benchmark_repetitions=5 for the medians.
#include "platform/dc.h"
#include "roster/roster.h"
#include "ui/resources.h"
#include "ui/vornik_dlg.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kSteps = 1000;

double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void FillRoster(const std::u16string& portrait) {
    for (int i = 0; i < kMaxUnits; ++i) {
        CUnit* u = AppendUnit();
        u->m_strName = u"Goblin archer";
        u->m_nBaseIni = i % 7;
        u->m_nD20 = RollD20();
        u->m_nIni = u->m_nBaseIni + u->m_nD20;
        BreakTies(u);
        SortByInitiative();
        u->SetPicture(portrait);
    }
}

void ClearRoster() {
    g_pCurrent = nullptr;
    while (g_nUnits > 0)
        RemoveUnit(0, [] {});
}

// Records what the history kept, then closes the window and empties the roster, untimed.
void Report(benchmark::State& state, double heapBefore, std::unique_ptr<CVornikDlg> dlg) {
    state.PauseTiming();
    state.counters["history_MB"] = HeapInUseMb() - heapBefore;
    state.counters["steps_kept"] = dlg->History().Count();
    dlg->DestroyWindow();
    dlg.reset();
    ClearRoster();
    state.ResumeTiming();
}

// One large portrait that every unit shows, in a folder of its own.
struct PortraitFile {
    PortraitFile() {
        QImage photo(800, 1000, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        photo.save(path);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("portrait.png");
};

// The real main window with fifty units showing `portrait`, the board painted.
std::unique_ptr<CVornikDlg> WindowOfFiftyUnits(const QString& portrait) {
    auto dlg = std::make_unique<CVornikDlg>();
    dlg->Create();
    FillRoster(portrait.toStdU16String());
    dlg->PaintBoard(0);
    return dlg;
}

enum class Between { Nothing, RedrawOnePortrait };

void RunThousandSteps(benchmark::State& state, Between between) {
    const PortraitFile portrait;
    RegisterResources();
    SeedRandom(11);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CVornikDlg> dlg = WindowOfFiftyUnits(portrait.path);
        QImage elsewhere(160, 200, QImage::Format_RGB32);
        CDC dc(&elsewhere);
        const double before = HeapInUseMb();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            if (between == Between::RedrawOnePortrait)
                g_bySlot[i % kMaxUnits]->m_picture.Draw(&dc, 0, 0, 120, 150);
            if (i % 2 == 0)
                dlg->OnNextStep();
            else
                dlg->OnNewBattle();
        }
        Report(state, before, std::move(dlg));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
void BM_ThousandStepsOfFiftyUnitsWithPortraits(benchmark::State& state) {
    RunThousandSteps(state, Between::Nothing);
}
BENCHMARK(BM_ThousandStepsOfFiftyUnitsWithPortraits)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThousandStepsEachAfterAPortraitDrawnElsewhere(benchmark::State& state) {
    RunThousandSteps(state, Between::RedrawOnePortrait);
}
BENCHMARK(BM_ThousandStepsEachAfterAPortraitDrawnElsewhere)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr std::size_t kLongNameLength = 250'000;

void BM_ThousandDamageStepsOnFiftyUnitsWithLongNames(benchmark::State& state) {
    RegisterResources();
    SeedRandom(11);
    for (auto _ : state) {
        state.PauseTiming();
        auto dlg = std::make_unique<CVornikDlg>();
        dlg->Create();
        for (int i = 0; i < kMaxUnits; ++i) {
            CUnit* u = AppendRankedUnit(i % 7, /*rolls=*/true, 0);
            u->m_strName = std::u16string(kLongNameLength, static_cast<char16_t>(u'a' + i % 26));
        }
        dlg->PaintBoard(0);
        const double before = HeapInUseMb();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            // A left click on a damage badge, as the board's click makes it.
            const CVornikDlg::BattleState step = dlg->BeginStep();
            DamageByOne(g_bySlot[i % kMaxUnits]);
            dlg->RecordStep(u"Damage", step);
        }
        Report(state, before, std::move(dlg));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_ThousandDamageStepsOnFiftyUnitsWithLongNames)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 1000 Next Steps on 50 units with portraits, the battle list open; then, as `undo`, each undone.
void RunStepsThenUndos(benchmark::State& state, bool undo) {
    const PortraitFile portrait;
    RegisterResources();
    SeedRandom(11);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CVornikDlg> dlg = WindowOfFiftyUnits(portrait.path);
        dlg->OpenBattleList(/*takeKeyboard=*/false);
        QApplication::processEvents();
        if (undo) {
            for (int i = 0; i < kSteps; ++i)
                dlg->OnNextStep();
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            if (undo)
                dlg->Undo();
            else
                dlg->OnNextStep();
        }
        state.PauseTiming();
        dlg->DestroyWindow();
        dlg.reset();
        ClearRoster();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
void BM_ThousandNextStepsWithTheListOpen(benchmark::State& state) {
    RunStepsThenUndos(state, /*undo=*/false);
}
BENCHMARK(BM_ThousandNextStepsWithTheListOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_ThousandUndosWithTheListOpen(benchmark::State& state) {
    RunStepsThenUndos(state, /*undo=*/true);
}
BENCHMARK(BM_ThousandUndosWithTheListOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
