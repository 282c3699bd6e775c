// The program in German and in French: the environment chooses the language, the program's own
// texts and the toolkit's standard buttons follow it, and every translated text of the fixed-size
// dialogs still fits its control.
#include "battle_list/battle_list_window.h"
#include "commands/commands.h"
#include "platform/dialog.h"
#include "ui/language.h"
#include "ui/resources.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace {

constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one test and puts back those it found, and English, afterwards.
class Environment {
public:
    explicit Environment(std::map<std::string, std::string> set) {
        for (const char* name : kLocaleVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
            const auto value = set.find(name);
            if (value != set.end())
                qputenv(name, value->second.c_str());
            else
                qunsetenv(name);
        }
    }
    ~Environment() {
        for (const char* name : kLocaleVariables) {
            const auto saved = m_saved.find(name);
            if (saved != m_saved.end())
                qputenv(name, saved->second);
            else
                qunsetenv(name);
        }
        InstallTranslations();
    }

private:
    std::map<std::string, QByteArray> m_saved;
};

TEST(Language, FollowsTheDesktopsLocaleVariables) {
    const QStringList shipped = {QStringLiteral("de"), QStringLiteral("fr")};
    struct Row {
        std::map<std::string, std::string> env;
        const char* chosen;
    };
    const Row rows[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_AT.UTF-8@euro"}}, "de"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        // A language not shipped is passed over for the next one asked for.
        {{{"LANGUAGE", "es:fr"}, {"LANG", "es_ES.UTF-8"}}, "fr"},
        // English asked for before a shipped language wins.
        {{{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANGUAGE", "de"}}, "de"},
        // C and POSIX ask for the untranslated texts, whatever LANGUAGE says.
        {{{"LANGUAGE", "de"}, {"LANG", "C"}}, ""},
        {{{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}, {"LANG", "fr_FR.UTF-8"}}, ""},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, ""},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "fr"},
        {{{"LC_MESSAGES", "fr_CA.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
    };
    for (const Row& row : rows) {
        Environment env(row.env);
        std::string described;
        for (const auto& [name, value] : row.env)
            described += name + "=" + value + " ";
        EXPECT_EQ(ChooseLanguage(WantedLanguages(), shipped).toStdString(), row.chosen)
            << described;
    }
}

struct Expected {
    const char* language;
    const char* add; // the main window's Add button
    const char* propertiesTitle;
    const char* damageLabel; // the Properties dialog's Damage: label
    const char* nextStep;    // the command, as the menus show it
    const char* battleMenu;  // the battle list's first menu
    const char* save;        // the toolkit's own standard buttons
    const char* cancel;
};

const Expected kLanguages[] = {
    {"de", "Hinzufügen", "Eigenschaften", "Schad.:", "Nächster Schritt", "&Kampf", "Speichern",
     "Abbrechen"},
    {"fr", "Ajouter", "Propriétés", "Dégâts :", "Étape suivante", "&Combat", "Enregistrer",
     "Annuler"},
};

QStringList TextsOf(QWidget* window) {
    QStringList texts;
    for (auto* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    for (auto* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST(Language, TheProgramAndTheToolkitSpeakTheChosenLanguage) {
    RegisterResources();
    for (const Expected& expected : kLanguages) {
        SCOPED_TRACE(expected.language);
        Environment env({{"LANGUAGE", expected.language}, {"LANG", "en_US.UTF-8"}});
        ASSERT_EQ(InstallTranslations().toStdString(), expected.language);

        CDialog main(VornikTemplate());
        ASSERT_TRUE(main.Create());
        EXPECT_TRUE(TextsOf(main.Widget()).contains(QString::fromUtf8(expected.add)))
            << TextsOf(main.Widget()).join(u'|').toStdString();

        CDialog properties(UnitInfoTemplate());
        ASSERT_TRUE(properties.Create());
        EXPECT_EQ(properties.Widget()->windowTitle(), QString::fromUtf8(expected.propertiesTitle));
        EXPECT_TRUE(TextsOf(properties.Widget()).contains(QString::fromUtf8(expected.damageLabel)))
            << TextsOf(properties.Widget()).join(u'|').toStdString();

        CCommands commands([](Command, bool) {});
        EXPECT_EQ(commands.Action(Command::NextStep)->text(), QString::fromUtf8(expected.nextStep));

        BattleListHandlers handlers;
        handlers.commands = &commands;
        CBattleListWindow list(nullptr, handlers);
        auto* bar = list.findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        ASSERT_FALSE(bar->actions().isEmpty());
        EXPECT_EQ(bar->actions().front()->text(), QString::fromUtf8(expected.battleMenu));
        EXPECT_NE(list.windowTitle(), QStringLiteral("Vornik - Battle List"));

        QMessageBox box;
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Save)->text().remove(u'&'),
                  QString::fromUtf8(expected.save));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'),
                  QString::fromUtf8(expected.cancel));
    }
    // Back in English, the same windows show their texts as written.
    CDialog main(VornikTemplate());
    ASSERT_TRUE(main.Create());
    EXPECT_TRUE(TextsOf(main.Widget()).contains(QStringLiteral("Add")));
}

// The main window and the Properties dialog are laid out in fixed pixels: a translation has to be
// short enough for its control.
TEST(Language, EveryTranslatedTextFitsItsFixedControl) {
    RegisterResources();
    for (const Expected& expected : kLanguages) {
        Environment env({{"LANGUAGE", expected.language}, {"LANG", "en_US.UTF-8"}});
        ASSERT_EQ(InstallTranslations().toStdString(), expected.language);
        for (const DialogTemplate* dialogTemplate :
             {&VornikTemplate(), &UnitInfoTemplate(), &AboutTemplate()}) {
            CDialog dialog(*dialogTemplate);
            ASSERT_TRUE(dialog.Create());
            QWidget* window = dialog.Widget();
            const auto tooWide = [&](QWidget* widget, const QString& text, int room) {
                const int needed = widget->fontMetrics().horizontalAdvance(text);
                EXPECT_LE(needed, room)
                    << expected.language << " in " << window->windowTitle().toStdString() << ": \""
                    << text.toStdString() << "\" needs " << needed << " pixels";
            };
            for (auto* label : window->findChildren<QLabel*>()) {
                if (label->isHidden())
                    continue;
                if (label->wordWrap()) {
                    // A wrapped text has to fit its lines.
                    const QRect needed = label->fontMetrics().boundingRect(
                        QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
                    EXPECT_LE(needed.height(), label->height())
                        << expected.language << ": \"" << label->text().toStdString() << "\"";
                } else if (!label->text().isEmpty()) {
                    tooWide(label, label->text(), label->width());
                }
            }
            const int margin = window->style()->pixelMetric(QStyle::PM_ButtonMargin);
            for (auto* button : window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
                if (!button->isHidden())
                    tooWide(button, QString(button->text()).remove(u'&'), button->width() - margin);
            for (auto* box : window->findChildren<QCheckBox*>()) {
                // The player-character box is never shown.
                if (box->isHidden())
                    continue;
                const int indicator =
                    box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                    box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
                tooWide(box, box->text(), box->width() - indicator);
            }
            for (auto* group : window->findChildren<QGroupBox*>())
                tooWide(group, group->title(), group->width() - 16);
        }
    }
}

} // namespace
