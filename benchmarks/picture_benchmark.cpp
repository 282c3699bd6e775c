// Loading and drawing portraits from phone-sized photos.
//
// Each figure comes with its reference from the same run, since these machines are shared:
//   - loading a 12-megapixel JPEG as a portrait, against a plain full QImage load (target 0.3x);
//   - drawing a portrait into a card's 137 x 169, against drawing a 274 x 338 image (target 1x);
//   - the memory 50 portraits add, and the peak while loading them (targets 32 MB and 100 MB).
#include "picture/image.h"

#include "platform/dc.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

QTemporaryDir* g_dir = nullptr;

// A photo-like 12-megapixel JPEG: smooth gradients with fine texture, so the decoder works as hard
// as it does on a real photo.
const QString& PhotoPath() {
    static const QString path = [] {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const int grain = (x * 7 + y * 13 + (x * y) % 31) % 40;
                line[x] = qRgb((x / 16 + grain) % 256, (y / 12 + grain) % 256, (x + y) / 28 % 256);
            }
        }
        const QString file = g_dir->filePath("photo.jpg");
        photo.save(file, "JPG", 90);
        return file;
    }();
    return path;
}

long ReadStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Lets VmHWM start again from the current resident size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_LoadPortrait(benchmark::State& state) {
    const std::u16string path = PhotoPath().toStdU16String();
    for (auto _ : state) {
        CImage picture;
        benchmark::DoNotOptimize(picture.Load(path));
    }
}
BENCHMARK(BM_LoadPortrait)->Unit(benchmark::kMillisecond);

void BM_LoadFullQImage(benchmark::State& state) {
    const QString path = PhotoPath();
    for (auto _ : state) {
        QImage image(path);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LoadFullQImage)->Unit(benchmark::kMillisecond);

void BM_DrawPortrait(benchmark::State& state) {
    CImage picture;
    picture.Load(PhotoPath().toStdU16String());
    QImage pixels(667, 465, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    CDC dc(&pixels);
    for (auto _ : state)
        picture.Draw(&dc, 16, 16, 137, 169);
}
BENCHMARK(BM_DrawPortrait)->Unit(benchmark::kMicrosecond);

void BM_Draw274x338Image(benchmark::State& state) {
    QImage source(274, 338, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    QImage pixels(667, 465, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    CDC dc(&pixels);
    for (auto _ : state)
        dc.DrawImage(16, 16, 137, 169, source);
}
BENCHMARK(BM_Draw274x338Image)->Unit(benchmark::kMicrosecond);

void BM_FiftyPortraitsMemory(benchmark::State& state) {
    const std::u16string path = PhotoPath().toStdU16String();
    for (auto _ : state) {
        const long before = ReadStatusKb("VmRSS");
        ResetPeak();
        auto portraits = std::make_unique<std::vector<CImage>>(50);
        for (CImage& picture : *portraits)
            picture.Load(path);
        state.counters["added_MB"] = (ReadStatusKb("VmRSS") - before) / 1024.0;
        state.counters["peak_added_MB"] = (ReadStatusKb("VmHWM") - before) / 1024.0;
    }
}
BENCHMARK(BM_FiftyPortraitsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    PhotoPath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
