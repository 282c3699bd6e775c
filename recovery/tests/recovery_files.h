// What the tests of the recovery store share: a folder of its own for each test, and the files
// they read and write in it.
#pragma once

#include "recovery/recovery.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// The store, spoken to in the toolkit's strings that the tests build paths with.
class TestStore : public RecoveryStore {
public:
    explicit TestStore(const QString& folder) : RecoveryStore(folder.toStdU16String()) {}
    std::optional<QString> Start() { return Q(RecoveryStore::Start()); }
    std::optional<QString> LastWriteFailure() const { return Q(RecoveryStore::LastWriteFailure()); }
    RecoveryRead Read(const QString& path) const {
        return RecoveryStore::Read(path.toStdU16String());
    }
    void Discard(const QString& path) { RecoveryStore::Discard(path.toStdU16String()); }
    QString MoveAside(const QString& path) {
        return QString::fromStdU16String(RecoveryStore::MoveAside(path.toStdU16String()));
    }
    QString OwnFilePath() const { return QString::fromStdU16String(RecoveryStore::OwnFilePath()); }

private:
    static std::optional<QString> Q(const std::optional<std::u16string>& text) {
        if (!text)
            return std::nullopt;
        return QString::fromStdU16String(*text);
    }
};

inline std::string Utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

inline std::shared_ptr<RecoveryState> Shared(const RecoveryState& state) {
    return std::make_shared<RecoveryState>(state);
}

inline QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class RecoveryFolderTest : public ::testing::Test {
protected:
    // Not yet there, so that Start makes it.
    QString Folder() const { return m_dir.filePath(QStringLiteral("state/vornik")); }
    QString PortraitsFolder() const { return Folder() + QStringLiteral("/portraits"); }
    QStringList Portraits() const {
        return QDir(PortraitsFolder()).entryList({QStringLiteral("*.png")}, QDir::Files);
    }
    // Everything in the folder but the portraits' own folder.
    QStringList Entries() const {
        return QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString PortraitName(const CImage& picture) const {
        return QString::fromLatin1(picture.PixelHash().toHex()) + QStringLiteral(".png");
    }

    QTemporaryDir m_dir;
};
