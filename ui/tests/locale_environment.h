// The locale variables set for one test, and the translations they choose installed; those the
// test found, and their translations, come back afterwards.
#pragma once

#include "ui/language.h"

#include <QByteArray>
#include <QtGlobal>

#include <map>
#include <string>

// Swaps the process-wide locale variables in the constructor and undoes that in the destructor;
// the constructor installs no translations, so a test wanting them calls InstallTranslations while
// the object lives.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(std::map<std::string, std::string> set) {
        for (const char* name : kVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
            // A variable missing from the argument is unset, so given just LANG, a LANGUAGE from
            // the desktop cannot win.
            const auto value = set.find(name);
            if (value != set.end())
                qputenv(name, value->second.c_str());
            else
                qunsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const char* name : kVariables) {
            const auto saved = m_saved.find(name);
            if (saved != m_saved.end())
                qputenv(name, saved->second);
            else
                qunsetenv(name);
        }
        // Has to follow the loop, since the language is chosen from the variables just restored.
        InstallTranslations();
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // A name without an entry was unset before, which differs from empty.
    std::map<std::string, QByteArray> m_saved;
};
