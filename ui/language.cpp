/*
 * Works out the language to show from the environment and the translation files in the program's
 * resources, then installs the translators for it. InstallTranslations drives the rest:
 * WantedLanguages reads the environment, ShippedLanguages lists the resources and ChooseLanguage
 * matches the two. The installed translators are kept in one function-local static, so that a
 * later call can take out what an earlier one put in.
 */
#include "ui/language.h"

#include "roster/condition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace {

constexpr char kProgramTranslations[] = ":/vornik/translations";

// "de_DE.UTF-8@euro" names the language "de_DE".
QString Bare(QString code) {
    const qsizetype cut = code.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        code.truncate(cut);
    return code.trimmed();
}

// The first variable with a value wins; one that is set but empty counts as unset.
QString MessagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QStringList ShippedLanguages() {
    QStringList shipped;
    const QDir folder(QString::fromLatin1(kProgramTranslations));
    for (const QString& file : folder.entryList({QStringLiteral("vornik_*.qm")}, QDir::Files)) {
        // Strips the 7 characters of "vornik_" and the 3 of ".qm": "vornik_pt_BR.qm" has 15, which
        // leaves 5, "pt_BR". The name filter keeps the plurals file out of the list.
        shipped << file.mid(7, file.size() - 7 - 3);
    }
    return shipped;
}

std::u16string TranslatedConditionOnUnit(const std::u16string& condition,
                                         const std::u16string& unit) {
    // Both texts go into one arg call, so a "%2" inside the condition's own text is not taken for
    // a placeholder.
    return QCoreApplication::translate("Conditions", "%1 on %2")
        .arg(QString::fromStdU16String(condition), QString::fromStdU16String(unit))
        .toStdU16String();
}

// Owns the translators, since QCoreApplication keeps only pointers to them; an installed one has
// to live here until it is removed.
struct Installed {
    std::unique_ptr<QTranslator> plurals;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> toolkit;
};

Installed& CurrentTranslators() {
    static Installed installed;
    return installed;
}

} // namespace

QStringList WantedLanguages() {
    const QString messages = MessagesLocale();
    const QString bareMessages = Bare(messages);
    if (bareMessages == u"C" || bareMessages == u"POSIX")
        return {};
    QStringList wanted;
    // LANGUAGE "de:fr" with LANG "pt_BR.UTF-8" gives de, fr, pt_BR.
    for (const QString& code : qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts)) {
        if (!Bare(code).isEmpty())
            wanted << Bare(code);
    }
    if (!bareMessages.isEmpty())
        wanted << bareMessages;
    return wanted;
}

QString ChooseLanguage(const QStringList& wanted, const QStringList& shipped) {
    for (const QString& code : wanted) {
        // "de_AT" is served by "de" when no translation of its own is shipped.
        const QString language = code.section(u'_', 0, 0);
        // English needs no file, so it ends the search even when a later choice is shipped:
        // "en_GB" before "de" gives empty.
        if (language == u"en")
            return {};
        if (shipped.contains(code))
            return code;
        if (shipped.contains(language))
            return language;
    }
    return {};
}

QString InstallTranslations() {
    Installed& installed = CurrentTranslators();
    for (auto* translator :
         {installed.plurals.get(), installed.program.get(), installed.toolkit.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    installed = {};
    // What the roster reports of conditions ends up in the list's status line and in speech.
    SetConditionOnUnitPhrase(&TranslatedConditionOnUnit);
    // English's own plural forms, under every language: a translation that has the text comes
    // first, as the translator installed last is asked first.
    auto plurals = std::make_unique<QTranslator>();
    if (plurals->load(QStringLiteral("plurals_en"), QString::fromLatin1(kProgramTranslations))) {
        // Moving the unique_ptr afterwards leaves the translator at the same address, so the
        // installed pointer stays good.
        QCoreApplication::installTranslator(plurals.get());
        installed.plurals = std::move(plurals);
    }
    const QString language = ChooseLanguage(WantedLanguages(), ShippedLanguages());
    if (language.isEmpty())
        return {};
    auto program = std::make_unique<QTranslator>();
    if (program->load(QStringLiteral("vornik_") + language,
                      QString::fromLatin1(kProgramTranslations))) {
        QCoreApplication::installTranslator(program.get());
        installed.program = std::move(program);
    }
    // Missing translations of the toolkit leave its buttons in English; nothing else depends on
    // them.
    auto toolkit = std::make_unique<QTranslator>();
    if (toolkit->load(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit.get());
        installed.toolkit = std::move(toolkit);
    }
    return language;
}
