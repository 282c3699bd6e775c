// The user's settings.
//
// Services:
//   - CSettings: named texts and lists of texts kept for the user between runs, in the user's
//     configuration folder: $XDG_CONFIG_HOME/ORGANIZATION/APPLICATION.conf, else
//     ~/.config/ORGANIZATION/APPLICATION.conf, with the names the program gave its application
//     (QCoreApplication::setOrganizationName and setApplicationName). Every write goes to disk
//     at once and returns why it could not, if it could not.
//
// The file is input like any other: a link there (or a link for its folder) is never followed,
// a named pipe, a device or a folder in its place is never opened, and it is written through a
// new file that is renamed over it once it is on the disk, so a crash or a full disk leaves the
// old file whole. Two programs writing at once take turns, and neither undoes the other's keys.
//
// Nothing here tells the user anything: the program decides what a failure means to them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>

class QSettings;
class QTemporaryDir;

class CSettings {
public:
    CSettings();
    ~CSettings();

    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    std::u16string GetString(const std::u16string& key) const;
    std::vector<std::u16string> GetStringList(const std::u16string& key) const;
    // Each returns why the settings could not be kept, or nothing once they are on disk. A file
    // that could not be read is never written over.
    std::optional<std::u16string> SetString(const std::u16string& key, const std::u16string& value);
    std::optional<std::u16string> SetStringList(const std::u16string& key,
                                                const std::vector<std::u16string>& values);
    // Why the settings on disk could not be read, if they could not; none are given then. A file
    // that does not exist yet is no reason.
    std::optional<std::u16string> ReadProblem() const;
    // The file the settings are kept in.
    std::u16string FileName() const;

private:
    std::optional<std::u16string> Set(const QString& key, const QVariant& value);
    std::optional<std::u16string> Write();
    // Parses the file's bytes into the values shown, through a private copy in m_scratch.
    bool Load(const QByteArray& bytes);

    QString m_folder;
    QString m_name;
    std::optional<QString> m_readProblem;
    std::unique_ptr<QTemporaryDir> m_scratch;
    int m_loads = 0;
    std::unique_ptr<QSettings> m_values;
    // What this object set, laid over the file as it is at the write.
    std::map<QString, QVariant> m_changed;
};
