// The user's settings.
//
// Services:
//   - CSettings: named texts and lists of texts kept for the user between runs, in the user's
//     configuration folder ($XDG_CONFIG_HOME/vornik/vornik.conf, else
//     ~/.config/vornik/vornik.conf). Every write goes to disk at once and returns why it could
//     not, if it could not.
//
// Nothing here tells the user anything: the program decides what a failure means to them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

class CSettings {
public:
    CSettings();
    ~CSettings();

    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    std::u16string GetString(const std::u16string& key) const;
    std::vector<std::u16string> GetStringList(const std::u16string& key) const;
    // Each returns why the settings could not be kept, or nothing once they are on disk.
    std::optional<std::u16string> SetString(const std::u16string& key, const std::u16string& value);
    std::optional<std::u16string> SetStringList(const std::u16string& key,
                                                const std::vector<std::u16string>& values);
    // The file the settings are kept in.
    std::u16string FileName() const;

private:
    std::optional<std::u16string> Write();

    std::unique_ptr<QSettings> m_pSettings;
};
