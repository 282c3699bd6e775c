// The language of the program's texts and of the toolkit's own (its standard buttons and file
// dialogs): the first the user's environment names that the program speaks.
#pragma once

#include <QString>
#include <QStringList>

// The languages the environment asks for, most wanted first, as gettext reads them: LANGUAGE's
// list, then the messages locale of LC_ALL, LC_MESSAGES or LANG. A messages locale of C or POSIX
// asks for the untranslated texts and silences LANGUAGE; unlike gettext, no locale at all leaves
// LANGUAGE heard, as a bare session that names only a language means it. Codes come bare ("de",
// "pt_BR").
QStringList WantedLanguages();

// The language to show: the first wanted that is English or has a translation among `shipped`;
// empty for English.
QString ChooseLanguage(const QStringList& wanted, const QStringList& shipped);

// Replaces whatever translations are installed with those of the chosen language, the program's
// from its resources and the toolkit's from its installation; returns that language, empty for
// English.
QString InstallTranslations();
