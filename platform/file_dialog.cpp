/*
 * Asks the user for one file to open or save, and turns the program's bar-separated filter text
 * into the toolkit's form. The constructor parses the filter into entries; DoModal then either
 * hands them to an installed answer function or converts each one for a QFileDialog. The answer
 * function is shared by the whole process, so one that is installed stays in force for later
 * dialogs until it is replaced.
 */
#include "platform/file_dialog.h"

#include "platform/message.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <utility>

namespace {

FileDialogAnswer& Answer() {
    static FileDialogAnswer answer;
    return answer;
}

std::u16string Trimmed(const std::u16string& text) {
    return QString::fromStdU16String(text).trimmed().toStdU16String();
}

} // namespace

// The toolkit reads the patterns from the parentheses at the end of each entry; a description
// that already ends with its own parenthesised patterns loses them, so they are not shown twice.
std::u16string ToolkitNameFilter(const FileFilterEntry& entry) {
    QString description = QString::fromStdU16String(entry.description).trimmed();
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // At 0 the description is nothing but the parenthesis and is kept, so the entry still has
        // a name. "Text (*.txt)" is cut to "Text" and gets its pattern back below.
        if (open > 0)
            description = description.left(open).trimmed();
    }
    // "*.*" is every file where the filter was written; here it would miss names without a dot.
    QString pattern = QString::fromStdU16String(entry.pattern);
    if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    return (description + QStringLiteral(" (") + pattern + QLatin1Char(')')).toStdU16String();
}

std::vector<FileFilterEntry> ParseFileFilter(const std::u16string& filter) {
    std::vector<FileFilterEntry> entries;
    std::vector<std::u16string> parts;
    std::u16string part;
    // Only a bar completes a part, so text after the last bar is dropped: "Text|*.txt|" gives one
    // entry, "Text|*.txt" gives none.
    for (char16_t c : filter) {
        if (c != u'|') {
            part += c;
            continue;
        }
        parts.push_back(std::exchange(part, {}));
    }
    // The text ends with an empty pair ("||"); a pair without a pattern ends it as well.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilterEntry entry{parts[i], Trimmed(parts[i + 1])};
        if (entry.description.empty() || entry.pattern.empty())
            break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Setting an empty answer brings the real dialog back.
void SetFileDialogAnswer(FileDialogAnswer answer) {
    Answer() = std::move(answer);
}

// Null strings are taken as empty. The parent is only pointed to, so it must still exist when
// DoModal runs.
CFileDialog::CFileDialog(bool openFileDialog, const char16_t* defaultExtension,
                         const char16_t* fileName, unsigned flags, const char16_t* filter,
                         CWnd* parent)
    : m_bOpen(openFileDialog), m_strDefaultExtension(defaultExtension ? defaultExtension : u""),
      m_strFileName(fileName ? fileName : u""), m_nFlags(flags),
      m_filters(ParseFileFilter(filter ? filter : u"")), m_pParent(parent) {}

int CFileDialog::DoModal() {
    // A cancelled run must not leave the path of an earlier one behind.
    m_strPath.clear();
    if (Answer()) {
        const std::optional<std::u16string> path =
            Answer()({m_bOpen, m_filters, m_nFlags, m_strDefaultExtension, m_strInitialFolder});
        if (!path)
            return IDCANCEL;
        m_strPath = *path;
        return IDOK;
    }
    QWidget* parent = m_pParent ? m_pParent->Widget() : nullptr;
    // An open modal dialog is preferred to the active window, so that the file dialog belongs to
    // the window now holding the input.
    if (!parent)
        parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilterEntry& entry : m_filters)
        filters << QString::fromStdU16String(ToolkitNameFilter(entry));
    dialog.setNameFilters(filters);
    if (!m_strDefaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdU16String(m_strDefaultExtension));
    const QString folder = QString::fromStdU16String(m_strInitialFolder);
    // A folder that does not exist is passed over, which leaves the toolkit's own starting
    // directory.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    if (!m_strFileName.empty())
        dialog.selectFile(QString::fromStdU16String(m_strFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_strPath = dialog.selectedFiles().constFirst().toStdU16String();
    return IDOK;
}
