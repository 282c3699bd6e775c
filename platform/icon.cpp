#include "platform/icon.h"

#include "platform/icon_data.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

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

// An icon whose image files are read when it is first drawn or measured. The main window sets
// its icon before it first shows, and the first image read of a run costs a millisecond (the
// toolkit looks over its image plug-ins then); the first paint need not wait for that on a
// desktop that asks for the icon later or never.
class ImageFilesIconEngine : public QIconEngine {
public:
    explicit ImageFilesIconEngine(QStringList files) : m_files(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The toolkit asks in device pixels already, so the images are not scaled again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    bool isNull() override { return m_loaded ? m_loaded->isNull() : m_files.isEmpty(); }
    QString key() const override { return QStringLiteral("platform-image-files"); }
    QIconEngine* clone() const override { return new ImageFilesIconEngine(*this); }

private:
    const QIcon& Loaded() {
        if (!m_loaded) {
            m_loaded.emplace();
            for (const QString& file : m_files) {
                // Naming the format, and forbidding the guess, spares loading every image
                // plug-in to find the decoder that is built in.
                QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
                reader.setAutoDetectImageFormat(false);
                const QImage image = reader.read();
                if (!image.isNull())
                    m_loaded->addPixmap(QPixmap::fromImage(image));
            }
        }
        return *m_loaded;
    }

    QStringList m_files;
    std::optional<QIcon> m_loaded;
};

} // namespace

void RegisterIconResource(int resourceId, const std::vector<std::u16string>& imagePaths) {
    if (Registry().empty())
        qAddPostRoutine(ClearRegistry);
    // Registering again replaces the images but keeps the handle, which windows may hold.
    std::unique_ptr<IconData>& data = Registry()[resourceId];
    if (!data)
        data = std::make_unique<IconData>();
    QStringList files;
    for (const std::u16string& path : imagePaths)
        files.append(QString::fromStdU16String(path));
    data->icon = QIcon(new ImageFilesIconEngine(std::move(files)));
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
