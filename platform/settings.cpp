#include "platform/settings.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

// One name for the folder and the file, so the settings sit in ~/.config/vornik/ beside nothing
// else of another program.
constexpr char kSettingsName[] = "vornik";

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

CSettings::CSettings()
    : m_pSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QString::fromLatin1(kSettingsName),
                                              QString::fromLatin1(kSettingsName))) {}

CSettings::~CSettings() = default;

std::u16string CSettings::GetString(const std::u16string& key) const {
    return m_pSettings->value(Q(key)).toString().toStdU16String();
}

std::vector<std::u16string> CSettings::GetStringList(const std::u16string& key) const {
    std::vector<std::u16string> values;
    for (const QString& value : m_pSettings->value(Q(key)).toStringList())
        values.push_back(value.toStdU16String());
    return values;
}

std::optional<std::u16string> CSettings::SetString(const std::u16string& key,
                                                   const std::u16string& value) {
    m_pSettings->setValue(Q(key), Q(value));
    return Write();
}

std::optional<std::u16string> CSettings::SetStringList(const std::u16string& key,
                                                       const std::vector<std::u16string>& values) {
    QStringList list;
    for (const std::u16string& value : values)
        list << Q(value);
    m_pSettings->setValue(Q(key), list);
    return Write();
}

std::u16string CSettings::FileName() const {
    return m_pSettings->fileName().toStdU16String();
}

std::optional<std::u16string> CSettings::Write() {
    m_pSettings->sync();
    switch (m_pSettings->status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::AccessError:
        return QCoreApplication::translate("Settings", "the file or its folder cannot be written")
            .toStdU16String();
    case QSettings::FormatError:
        return QCoreApplication::translate("Settings", "the file there is not a settings file")
            .toStdU16String();
    }
    return QCoreApplication::translate("Settings", "the file cannot be written").toStdU16String();
}
