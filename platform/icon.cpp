#include "platform/icon.h"

#include "platform/icon_data.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <map>
#include <memory>

namespace {

// Icons stay registered while the application object lives, so handles given out never dangle;
// they are freed with it, since their pixmaps belong to the window system.
std::map<int, std::unique_ptr<IconData>>& Registry() {
    static std::map<int, std::unique_ptr<IconData>> registry;
    return registry;
}

void ClearRegistry() {
    Registry().clear();
}

// The size of a big icon on a desktop at 96 dots per inch.
constexpr int kBigIconSize = 32;

} // namespace

void RegisterIconResource(int resourceId, const std::vector<std::u16string>& imagePaths) {
    if (Registry().empty())
        qAddPostRoutine(ClearRegistry);
    // Registering again replaces the images but keeps the handle, which windows may hold.
    std::unique_ptr<IconData>& data = Registry()[resourceId];
    if (!data)
        data = std::make_unique<IconData>();
    data->icon = QIcon();
    for (const std::u16string& path : imagePaths) {
        // Naming the format, and forbidding the guess, spares the start of the program from
        // loading every image plugin to find the decoder it already has.
        const QString file = QString::fromStdU16String(path);
        QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            data->icon.addPixmap(QPixmap::fromImage(image));
    }
}

HICON LoadIconResource(int resourceId) {
    const auto found = Registry().find(resourceId);
    return found == Registry().end() ? nullptr : found->second.get();
}

int GetSystemMetric(SysMetric which) {
    switch (which) {
    case SysMetric::IconWidth:
    case SysMetric::IconHeight:
        return kBigIconSize;
    }
    return kBigIconSize;
}
