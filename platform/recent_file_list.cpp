#include "platform/recent_file_list.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cassert>

namespace {

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// The file a path names, whichever way it is spelt; a file that is gone by its cleaned path.
QString SameFileKey(const std::u16string& path) {
    const QFileInfo info(Q(path));
    // Resolving links needs the file to exist; canonicalFilePath gives an empty text otherwise.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CRecentFileList::CRecentFileList(std::u16string key, int maxFiles)
    : m_strKey(std::move(key)), m_nMaxFiles(maxFiles) {
    assert(maxFiles > 0 && "a list that keeps no file");
}

void CRecentFileList::ReadList(const CSettings& settings) {
    m_files.clear();
    // Added one by one from the oldest, so a list edited by hand still holds each file once.
    std::vector<std::u16string> kept = settings.GetStringList(m_strKey);
    std::reverse(kept.begin(), kept.end());
    // Every entry is written absolute; one that is not was edited by hand, and which folder it
    // was meant from is unknown, so it names no file.
    for (const std::u16string& path : kept) {
        if (QDir::isAbsolutePath(Q(path)))
            Add(path);
    }
}

std::optional<std::u16string> CRecentFileList::WriteList(CSettings& settings) const {
    return settings.SetStringList(m_strKey, m_files);
}

void CRecentFileList::Add(const std::u16string& path) {
    const QString key = SameFileKey(path);
    std::erase_if(m_files, [&key](const std::u16string& kept) { return SameFileKey(kept) == key; });
    m_files.insert(m_files.begin(),
                   QDir::cleanPath(QFileInfo(Q(path)).absoluteFilePath()).toStdU16String());
    if (GetSize() > m_nMaxFiles)
        m_files.resize(static_cast<std::size_t>(m_nMaxFiles));
}

void CRecentFileList::Remove(int index) {
    assert(index >= 0 && index < GetSize() && "no such entry");
    m_files.erase(m_files.begin() + index);
}

// The reference holds only until the list next changes.
const std::u16string& CRecentFileList::operator[](int index) const {
    assert(index >= 0 && index < GetSize() && "no such entry");
    return m_files[static_cast<std::size_t>(index)];
}

// A folder at that path does not count.
bool CRecentFileList::Exists(int index) const {
    return QFileInfo(Q((*this)[index])).isFile();
}

std::u16string FolderOf(const std::u16string& path) {
    return QDir::cleanPath(QFileInfo(Q(path)).absolutePath()).toStdU16String();
}
