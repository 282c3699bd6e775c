// A full repaint of a page of eight cards whose portraits come from 12-megapixel photos, against
// a plain copy of the board's pixels timed in turn with it in every iteration (target: at most 3
// times the copy, the median of 5 runs of the ratio of the medians); and a repaint of a card
// whose name has 100,000 characters, against one with a short name (target: at most twice its
// time).
#include "board/geometry.h"
#include "board/painting.h"

#include "platform/app.h"
#include "platform/dc.h"
#include "roster/roster.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

// Empty until main has written the JPEG, so the portrait benchmark may only run after that.
QString g_photoPath;

// Takes its values by copy, so sorting leaves the caller's samples in order. An even count gives
// the upper middle value, index 2500 of 5000. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ComposeBoard is handed no device, so it paints through the globals set here; the image and its
// CDC must outlive every paint.
void SetUpBoard(QImage& pixels, CDC& board) {
    pixels.fill(Qt::lightGray);
    SetUpBoardDrawing(&board);
    g_bFetchFaceColour = false;
    g_nBoardWidth = pixels.width();
    g_nBoardHeight = pixels.height();
    UpdateGrid();
}

void BM_RepaintPageOfEightPortraits(benchmark::State& state) {
    QImage pixels(667, 465, QImage::Format_RGB32);
    CDC board(&pixels);
    SetUpBoard(pixels, board);
    for (int i = 0; i < 8; ++i) {
        // The last pass, i = 7, makes Orc8 with initiative 17 and damage 21.
        CUnit* u = AppendUnit();
        u->m_strName = u"Orc" + std::u16string(1, char16_t(u'1' + i));
        u->m_nIni = 10 + i;
        u->m_nDamage = i * 3;
        u->SetPicture(g_photoPath.toStdU16String());
        SortByInitiative();
    }
    g_pCurrent = g_bySlot[3];
    ComposeBoard(0); // fonts and portrait copies are made once, at the first paint
    // Sized from the image itself: 667 x 465 pixels of 4 bytes are 1,240,620 bytes.
    std::vector<unsigned char> from(std::size_t(pixels.sizeInBytes()), 1);
    std::vector<unsigned char> to(from.size());
    std::vector<double> repaints;
    std::vector<double> copies;
    for (auto _ : state) {
        const double repaint = SecondsOf([&] {
            ComposeBoard(0);
            benchmark::DoNotOptimize(pixels.bits());
        });
        const double copy = SecondsOf([&] {
            std::memcpy(to.data(), from.data(), from.size());
            // Nothing reads the copy, so without these two calls the compiler could drop the
            // memcpy and the floor would shrink to nothing.
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
        // Only the repaint counts as the benchmark's time; the copy shows up in the counters
        // alone.
        state.SetIterationTime(repaint);
        repaints.push_back(repaint);
        copies.push_back(copy);
    }
    state.counters["repaint_us"] = Median(repaints) * 1e6;
    state.counters["memcpy_us"] = Median(copies) * 1e6;
    // A repaint of 600 us against a copy of 200 us gives 3, the most the target allows.
    state.counters["ratio_of_medians"] = Median(repaints) / Median(copies);
    // The roster is global and this function runs again for each repetition, so units left behind
    // would crowd the next run's board.
    while (g_nUnits > 0)
        RemoveUnit(0, [] { NextTurn(); });
    g_pCurrent = nullptr;
}
BENCHMARK(BM_RepaintPageOfEightPortraits)
    ->UseManualTime()
    ->Iterations(5000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

// Both name benchmarks share this body, so their times differ only by the name's length.
void RepaintCardNamed(benchmark::State& state, const std::u16string& name) {
    QImage pixels(667, 465, QImage::Format_RGB32);
    CDC board(&pixels);
    SetUpBoard(pixels, board);
    CUnit* u = AppendUnit();
    u->m_strName = name;
    SortByInitiative();
    // Painted once before the loop, so that first-paint work stays out of the timing.
    ComposeBoard(0);
    for (auto _ : state) {
        ComposeBoard(0);
        benchmark::DoNotOptimize(pixels.bits());
    }
    RemoveUnit(0, [] { NextTurn(); });
}

void BM_RepaintCardWithShortName(benchmark::State& state) {
    RepaintCardNamed(state, u"Orc1");
}
BENCHMARK(BM_RepaintCardWithShortName)->Unit(benchmark::kMicrosecond);

void BM_RepaintCardWith100000CharacterName(benchmark::State& state) {
    RepaintCardNamed(state, std::u16string(100000, u'W'));
}
BENCHMARK(BM_RepaintCardWith100000CharacterName)->Unit(benchmark::kMicrosecond);

// The same byte count as the 667 x 465 board, timed by itself; the ratio above uses its own copies
// instead.
void BM_CopyBoardPixels(benchmark::State& state) {
    std::vector<unsigned char> from(667 * 465 * 4, 1);
    std::vector<unsigned char> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBoardPixels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plug-in while the application object is built, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    // Deletes its folder when main returns, so the photo lasts through all the benchmarks.
    QTemporaryDir dir;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    // Each channel peaks at 249 (3999 / 16, 2999 / 12, 6998 / 28), so the gradients never wrap.
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x / 16 % 256, y / 12 % 256, (x + y) / 28 % 256);
    }
    g_photoPath = dir.filePath("photo.jpg");
    photo.save(g_photoPath, "JPG", 90);
    // Frees the 48 MB of pixels before anything is timed.
    photo = QImage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
