// Picture files that tests write for themselves: a PNG whose header claims any size, and every
// kind of file a user can hand the program as a picture that must fail to load.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

inline quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    const quint32 n = static_cast<quint32>(data.size());
    chunk.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    const QByteArray body = QByteArray(type) + data;
    const quint32 crc = Crc32(body);
    chunk.append(body);
    chunk.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return chunk;
}

// A small PNG whose header claims the given size, with a real compressed run of zeros behind it.
inline QByteArray PngClaiming(quint32 w, quint32 h) {
    QByteArray ihdr;
    for (quint32 v : {w, h})
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    const QByteArray zlib = qCompress(QByteArray(1 << 20, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", zlib) +
           PngChunk("IEND", {});
}

inline QString WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A photo of one colour; a size beyond what the toolkit decodes whole by default makes it a
// phone's photo.
inline bool WriteSolidJpeg(const QString& path, QSize size, QColor colour) {
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(colour);
    return photo.save(path, "JPG", 80);
}

struct BadPictureFile {
    const char* what;
    QString path;
};

// Writes into dir one file of every kind that must fail to load, each named by what it shows.
// The file without read permission is left out for root, whom no permission stops.
inline std::vector<BadPictureFile> WriteBadPictureFiles(const QString& dir) {
    const QDir folder(dir);
    const QString whole = folder.filePath("whole.jpg");
    WriteSolidJpeg(whole, QSize(200, 200), Qt::darkGreen);
    QFile wholeFile(whole);
    wholeFile.open(QIODevice::ReadOnly);
    const QByteArray jpeg = wholeFile.readAll();
    QByteArray corrupt = jpeg.left(200) + QByteArray(4000, '\x5a');
    folder.mkdir("folder");
    const QString fifo = folder.filePath("pipe.jpg");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);

    std::vector<BadPictureFile> files = {
        {"missing file", folder.filePath("missing.jpg")},
        {"directory", folder.filePath("folder")},
        {"named pipe", fifo},
        {"device", QStringLiteral("/dev/zero")},
        {"empty file", WriteFileBytes(folder.filePath("empty.jpg"), {})},
        {"truncated jpeg",
         WriteFileBytes(folder.filePath("truncated.jpg"), jpeg.left(jpeg.size() / 3))},
        {"corrupt jpeg", WriteFileBytes(folder.filePath("corrupt.jpg"), corrupt)},
        {"text file",
         WriteFileBytes(folder.filePath("notes.bmp"), "This is not a picture at all.\n")},
        {"decompression bomb",
         WriteFileBytes(folder.filePath("bomb.png"), PngClaiming(40000, 40000))},
    };
    if (::geteuid() != 0) {
        const QString locked = folder.filePath("locked.jpg");
        QFile::copy(whole, locked);
        ::chmod(QFile::encodeName(locked).constData(), 0);
        files.push_back({"no read permission", locked});
    }
    return files;
}
