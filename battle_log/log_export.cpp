/*
 * Renders a battle's log as text and puts it on disk. The ending of the path chooses the format,
 * LogText builds the whole content in memory, and only then is a file opened, so nothing is
 * written piecemeal. Sentences pass through OneLine in both formats, and in Markdown through
 * MarkdownCell as well, which keeps one entry on one line.
 */
#include "battle_log/log_export.h"

#include "picture/regular_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>

namespace {

QString Round(int round) {
    return QCoreApplication::translate("BattleLog", "Round %1").arg(round);
}

// A sentence is one line of the file whatever it holds; in Markdown a bar would end its cell
// and a backslash or a leading sign could start a markup of its own.
QString OneLine(QString text) {
    // Each character is replaced on its own, so "\r\n" becomes two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString MarkdownCell(const QString& text) {
    QString cell;
    cell.reserve(text.size());
    // Line breaks go first, then a backslash is put before each special character: "a|b" becomes
    // "a\|b", which Markdown shows as a bar inside the cell.
    for (const QChar c : OneLine(text)) {
        if (QStringLiteral("\\|*_`[]<>#~").contains(c))
            cell += QLatin1Char('\\');
        cell += c;
    }
    return cell;
}

} // namespace

LogFormat LogFormatFor(const std::u16string& path) {
    // Only the part after the last dot counts, in any case: "notes.MD" is Markdown, "notes.md.txt"
    // is plain text.
    const QString suffix = QFileInfo(QString::fromStdU16String(path)).suffix().toLower();
    return suffix == QLatin1String("md") || suffix == QLatin1String("markdown")
               ? LogFormat::Markdown
               : LogFormat::PlainText;
}

std::u16string LogTime(std::int64_t msecsSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch)
        .toLocalTime()
        .toString(QStringLiteral("HH:mm:ss"))
        .toStdU16String();
}

std::string LogText(const BattleLog& log, LogFormat format) {
    const QString title = QCoreApplication::translate("BattleLog", "Battle Log");
    QString text;
    if (format == LogFormat::Markdown) {
        text += QStringLiteral("# ") + title + QStringLiteral("\n\n");
        text += QStringLiteral("| %1 | %2 | %3 |\n|---|---|---|\n")
                    .arg(MarkdownCell(QCoreApplication::translate("BattleLog", "Round")),
                         MarkdownCell(QCoreApplication::translate("BattleLog", "Time")),
                         MarkdownCell(QCoreApplication::translate("BattleLog", "What happened")));
        for (std::size_t i = 0; i < log.size(); ++i) {
            const BattleLogEntry& entry = log[i];
            // All three values go into one arg call, which fills the places in a single pass; with
            // chained calls, a "%1" inside a sentence could be taken for a place to fill.
            text += QStringLiteral("| %1 | %2 | %3 |\n")
                        .arg(QString::number(entry.round),
                             QString::fromStdU16String(LogTime(entry.msecsSinceEpoch)),
                             MarkdownCell(QString::fromStdU16String(entry.sentence)));
        }
    } else {
        text += title + QStringLiteral("\n\n");
        for (std::size_t i = 0; i < log.size(); ++i) {
            const BattleLogEntry& entry = log[i];
            text +=
                QStringLiteral("%1  %2  %3\n")
                    .arg(QString::fromStdU16String(LogTime(entry.msecsSinceEpoch)),
                         Round(entry.round), OneLine(QString::fromStdU16String(entry.sentence)));
        }
    }
    return text.toStdString();
}

std::optional<std::u16string> WriteLogFile(const std::u16string& path, const BattleLog& log) {
    const QString name = QString::fromStdU16String(path);
    const QFileInfo target(name);
    // A directory or device of that name is refused before anything is opened; a name that does
    // not exist yet passes.
    if (target.exists() && !target.isFile())
        return QCoreApplication::translate("Files", "it is not a regular file").toStdU16String();
    const std::string text = LogText(log, LogFormatFor(path));
    QSaveFile file(name);
    // errno is cleared before each step so that a failure which does not set it is not explained
    // by an older error.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return WriteErrorReason(errno, file.errorString()).toStdU16String();
    errno = 0;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        // The error is kept first, as cancelWriting may change errno.
        const int error = errno;
        file.cancelWriting();
        return WriteErrorReason(error, file.errorString()).toStdU16String();
    }
    errno = 0;
    // Until commit succeeds the text is in a temporary file, so a failure before this point leaves
    // an earlier export as it was.
    if (!file.commit())
        return WriteErrorReason(errno, file.errorString()).toStdU16String();
    return std::nullopt;
}
