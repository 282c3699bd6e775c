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
