// A full repaint of a page of eight cards whose portraits come from 12-megapixel photos, against
// a plain copy of the board's pixels in the same run (target: at most 15 times the copy); and a
// repaint of a card whose name has 100,000 characters, against one with a short name (target: at
// most twice its time).
#include "board/geometry.h"
#include "board/painting.h"

#include "platform/app.h"
#include "platform/dc.h"
#include "roster/roster.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

QString g_photoPath;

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
        CUnit* u = AppendUnit();
        u->m_strName = u"Orc" + std::u16string(1, char16_t(u'1' + i));
        u->m_nIni = 10 + i;
        u->m_nDamage = i * 3;
        u->SetPicture(g_photoPath.toStdU16String());
        SortByInitiative();
    }
    g_pCurrent = g_bySlot[3];
    ComposeBoard(0); // fonts and portrait copies are made once, at the first paint
    for (auto _ : state) {
        ComposeBoard(0);
        benchmark::DoNotOptimize(pixels.bits());
    }
    while (g_nUnits > 0)
        RemoveUnit(0, [] { NextTurn(); });
    g_pCurrent = nullptr;
}
BENCHMARK(BM_RepaintPageOfEightPortraits)->Unit(benchmark::kMicrosecond);

void RepaintCardNamed(benchmark::State& state, const std::u16string& name) {
    QImage pixels(667, 465, QImage::Format_RGB32);
    CDC board(&pixels);
    SetUpBoard(pixels, board);
    CUnit* u = AppendUnit();
    u->m_strName = name;
    SortByInitiative();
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir dir;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x / 16 % 256, y / 12 % 256, (x + y) / 28 % 256);
    }
    g_photoPath = dir.filePath("photo.jpg");
    photo.save(g_photoPath, "JPG", 90);
    photo = QImage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
