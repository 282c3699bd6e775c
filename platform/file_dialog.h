// The open-file dialog.
//
// Services:
//   - CFileDialog: the toolkit's file dialog in open mode, made from a filter text of
//     description and pattern pairs ("desc|pattern|desc|pattern||"), run modally over the active
//     window; DoModal returns IDOK with the chosen file's full path in GetPathName, or IDCANCEL.
//     Blanks around the patterns are dropped, and the pattern "*.*" means every file, also a file
//     whose name has no dot. SetInitialFolder names the folder it starts in (a file name that is
//     a full path starts it in that file's folder instead); a folder that is gone is passed over.
//   - ParseFileFilter, ToolkitNameFilter: the entries of a filter text, and each as the dialog
//     shows it.
//   - SetFileDialogAnswer: a seam for tests: while set, every file dialog takes its answer from it
//     (a path, or nothing for a cancelled dialog) and shows nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CWnd;

constexpr unsigned kOfnOverwritePrompt = 0x0002;
constexpr unsigned kOfnHideReadOnly = 0x0004;

struct FileFilterEntry {
    std::u16string description;
    std::u16string pattern;

    friend bool operator==(const FileFilterEntry&, const FileFilterEntry&) = default;
};

std::vector<FileFilterEntry> ParseFileFilter(const std::u16string& filter);

// An entry as the toolkit's dialog takes it: "description (pattern)".
std::u16string ToolkitNameFilter(const FileFilterEntry& entry);

struct FileDialogRequest {
    bool openMode;
    std::vector<FileFilterEntry> filters;
    unsigned flags;
    // Added by the toolkit's dialog to a name typed without an extension; empty for none.
    std::u16string defaultExtension;
    // Where the dialog starts; empty for the toolkit's choice.
    std::u16string initialFolder;
};

using FileDialogAnswer = std::function<std::optional<std::u16string>(const FileDialogRequest&)>;
void SetFileDialogAnswer(FileDialogAnswer answer);

class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const char16_t* defaultExtension, const char16_t* fileName,
                unsigned flags, const char16_t* filter, CWnd* parent = nullptr);

    void SetInitialFolder(const std::u16string& folder) { m_strInitialFolder = folder; }
    int DoModal();
    std::u16string GetPathName() const { return m_strPath; }

private:
    bool m_bOpen;
    std::u16string m_strDefaultExtension;
    std::u16string m_strFileName;
    std::u16string m_strInitialFolder;
    unsigned m_nFlags;
    std::vector<FileFilterEntry> m_filters;
    CWnd* m_pParent;
    std::u16string m_strPath;
};
