// Fifty clicks on Add in the real main window, each case against its reference in the same run,
// since these machines are shared:
//   - a 12-megapixel JPEG in the preview box, against an empty preview box: time per Add (target
//     at most 1.2 times) and the heap the fifty units add (target at most 4 MB);
//   - another photo chosen before every Add (two 12-megapixel photos in turn, so every choice
//     decodes anew and every unit holds a load of its own): time per Add, the choice not counted,
//     against an Add with an empty preview plus one decode of the photo, which is what such an Add
//     cost when every Add decoded the file (target at most 1x); and the heap per unit (target no
//     more than the 0.46 MB that a unit's own decoded and drawn copies take).
// Each Add is timed until the window has processed what it posted, as a user would see it.
#include "board/geometry.h"
#include "picture/image.h"
#include "platform/file_dialog.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

CVornikDlg* g_dlg = nullptr;
QString g_photos[2];

// A photo-like 12-megapixel JPEG: smooth gradients with fine texture, so the decoder works as hard
// as it does on a real photo; shift makes a second photo with other pixels.
QString WritePhoto(const QTemporaryDir& dir, int shift) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = (x * 7 + y * 13 + (x * y) % 31) % 40;
            line[x] =
                qRgb((x / 16 + grain + shift) % 256, (y / 12 + grain) % 256, (x + y) / 28 % 256);
        }
    }
    const QString file = dir.filePath(QString("photo%1.jpg").arg(shift));
    photo.save(file, "JPG", 90);
    return file;
}

// Bytes the heap hands out now, large blocks (which malloc maps on their own) included.
double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / kMegabyte;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The processor time of this thread, which other programs on a busy machine do not inflate.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void ChoosePreview(const QString& path) {
    SetFileDialogAnswer([path](const FileDialogRequest&) { return path.toStdU16String(); });
    g_dlg->PickPreviewPicture();
    SetFileDialogAnswer({});
    // The box shows the new picture before the next Add, so that Add is not charged with it.
    QApplication::processEvents();
}

void ClearBoard() {
    g_pCurrent = nullptr;
    while (g_nUnits > 0)
        RemoveUnit(0, [] {});
    g_dlg->UpdateScrollRange();
    g_dlg->UpdateData(true);
    g_dlg->PaintBoard(g_dlg->m_nFirstRow);
    QApplication::processEvents();
}

struct Adds {
    double secondsPerAdd = 0;
    double cpuSecondsPerAdd = 0;
    double addedMegabytes = 0;
    bool allHavePictures = true;
};

// Fifty Adds on an empty board; before runs ahead of each, outside the clock. The heap is taken
// once the first before has run, so the preview's own picture is not counted as the units'.
Adds FiftyAdds(const std::function<void(int)>& before) {
    ClearBoard();
    auto* add = qobject_cast<QAbstractButton*>(g_dlg->GetDlgItem(IDC_ADD)->Widget());
    std::chrono::steady_clock::duration spent{};
    double cpuSpent = 0;
    double heapBefore = 0;
    for (int i = 0; i < kMaxUnits; ++i) {
        before(i);
        if (i == 0)
            heapBefore = HeapMegabytes();
        const auto started = std::chrono::steady_clock::now();
        const double cpuStarted = ThreadSeconds();
        add->click();
        QApplication::processEvents();
        cpuSpent += ThreadSeconds() - cpuStarted;
        spent += std::chrono::steady_clock::now() - started;
    }
    Adds adds;
    adds.secondsPerAdd = Seconds(spent) / kMaxUnits;
    adds.cpuSecondsPerAdd = cpuSpent / kMaxUnits;
    adds.addedMegabytes = HeapMegabytes() - heapBefore;
    for (int i = 0; i < g_nUnits; ++i)
        adds.allHavePictures = adds.allHavePictures && g_bySlot[i]->m_bHasPicture;
    ClearBoard();
    return adds;
}

void NoPreview(int /*i*/) {
    g_dlg->ClearPreviewPicture();
    QApplication::processEvents();
}

// Sums of the seconds per Add over the runs, by the clock on the wall and by processor time.
struct Totals {
    double wall = 0;
    double cpu = 0;

    void Add(const Adds& adds) {
        wall += adds.secondsPerAdd;
        cpu += adds.cpuSecondsPerAdd;
    }
};

void BM_FiftyAddsWithAPhotoPreviewAgainstAnEmptyOne(benchmark::State& state) {
    Totals photo;
    Totals empty;
    double addedMegabytes = 0;
    for (auto _ : state) {
        empty.Add(FiftyAdds(NoPreview));
        const Adds adds = FiftyAdds([](int i) {
            if (i == 0)
                ChoosePreview(g_photos[0]);
        });
        if (!adds.allHavePictures) {
            state.SkipWithError("a unit was added without the preview's picture");
            return;
        }
        photo.Add(adds);
        addedMegabytes = std::max(addedMegabytes, adds.addedMegabytes);
        state.SetIterationTime(adds.secondsPerAdd * kMaxUnits);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["photo_ms_per_add"] = photo.wall / runs * 1000;
    state.counters["empty_ms_per_add"] = empty.wall / runs * 1000;
    state.counters["ratio"] = photo.wall / empty.wall;
    state.counters["photo_cpu_ms_per_add"] = photo.cpu / runs * 1000;
    state.counters["empty_cpu_ms_per_add"] = empty.cpu / runs * 1000;
    state.counters["cpu_ratio"] = photo.cpu / empty.cpu;
    state.counters["photo_added_MB"] = addedMegabytes;
}
BENCHMARK(BM_FiftyAddsWithAPhotoPreviewAgainstAnEmptyOne)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FiftyAddsEachAfterChoosingAnotherPhoto(benchmark::State& state) {
    Totals photo;
    Totals decoding;
    double addedMegabytes = 0;
    for (auto _ : state) {
        decoding.Add(FiftyAdds(NoPreview));
        const auto started = std::chrono::steady_clock::now();
        const double cpuStarted = ThreadSeconds();
        CImage decoded;
        decoded.Load(g_photos[1].toStdU16String());
        decoding.cpu += ThreadSeconds() - cpuStarted;
        decoding.wall += Seconds(std::chrono::steady_clock::now() - started);

        const Adds adds = FiftyAdds([](int i) { ChoosePreview(g_photos[i % 2]); });
        if (!adds.allHavePictures) {
            state.SkipWithError("a unit was added without the preview's picture");
            return;
        }
        photo.Add(adds);
        addedMegabytes = std::max(addedMegabytes, adds.addedMegabytes);
        state.SetIterationTime(adds.secondsPerAdd * kMaxUnits);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["photo_ms_per_add"] = photo.wall / runs * 1000;
    state.counters["decoding_add_ms"] = decoding.wall / runs * 1000;
    state.counters["ratio"] = photo.wall / decoding.wall;
    state.counters["photo_cpu_ms_per_add"] = photo.cpu / runs * 1000;
    state.counters["decoding_add_cpu_ms"] = decoding.cpu / runs * 1000;
    state.counters["cpu_ratio"] = photo.cpu / decoding.cpu;
    state.counters["MB_per_unit"] = addedMegabytes / kMaxUnits;
}
BENCHMARK(BM_FiftyAddsEachAfterChoosingAnotherPhoto)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterResources();
    QTemporaryDir dir;
    g_photos[0] = WritePhoto(dir, 0);
    g_photos[1] = WritePhoto(dir, 97);

    CVornikDlg dlg;
    theApp.m_pMainWnd = &dlg;
    if (!dlg.Create() || !QTest::qWaitForWindowExposed(dlg.Widget()))
        return 1;
    g_dlg = &dlg;
    // Fonts, surfaces and the toolkit's caches are made by the first Adds, not by the measured
    // ones.
    FiftyAdds(NoPreview);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearBoard();
    g_preview.Destroy();
    g_bHasPreview = 0;
    theApp.m_pMainWnd = nullptr;
    return 0;
}
