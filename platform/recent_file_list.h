// The files last used.
//
// Services:
//   - CRecentFileList: the files last used, most recent first, at most a given number, kept under
//     one key of the settings. A file appears once however its path is spelt (a link, "..").
//   - FolderOf: the folder that holds a file.
#pragma once

#include "platform/settings.h"

#include <optional>
#include <string>
#include <vector>

class CRecentFileList {
public:
    CRecentFileList(std::u16string key, int maxFiles);

    // Reads the list the settings keep.
    void ReadList(const CSettings& settings);
    std::optional<std::u16string> WriteList(CSettings& settings) const;

    // Puts the file first, dropping an older entry for the same file and the oldest beyond the
    // maximum.
    void Add(const std::u16string& path);
    void Remove(int index);
    int GetSize() const { return static_cast<int>(m_files.size()); }
    const std::u16string& operator[](int index) const;
    // Whether the entry's file is still there.
    bool Exists(int index) const;

private:
    std::u16string m_strKey;
    int m_nMaxFiles;
    std::vector<std::u16string> m_files;
};

// The folder that holds the file, as an absolute path.
std::u16string FolderOf(const std::u16string& path);
