// The program in German and in French: the environment chooses the language, the program's own
// texts and the toolkit's standard buttons follow it, and every translated text of the fixed-size
// dialogs still fits its control.
#include "battle_file/battle_file.h"
#include "battle_file/tests/battle_files.h"
#include "battle_list/battle_list_window.h"
#include "battle_list/conditions_editor.h"
#include "commands/commands.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "roster/roster.h"
#include "ui/language.h"
#include "ui/resources.h"
#include "ui/tests/locale_environment.h"
#include "ui/tests/roster_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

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
        LocaleEnvironment env(row.env);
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
        LocaleEnvironment env({{"LANGUAGE", expected.language}, {"LANG", "en_US.UTF-8"}});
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

// The texts that reach the user from below the windows: why a battle file is refused, pieced
// together from its parts; what the roster says of a condition that ended; the window menu.
TEST(Language, RefusalsConditionsAndTheWindowMenuFollowTheChosenLanguage) {
    RegisterResources();
    struct Row {
        const char* language;
        const char* notABattle;
        const char* spoiltDamage; // the second unit's damage is not a number
        const char* ended;
        const char* close; // the window menu's last item
        const char* typed; // the start of a common condition, in other letters
        const char* completed;
        const char* counts; // 0, 1 and 2 units, by the language's own plural forms
    };
    const Row rows[] = {
        {"de", "es ist keine Vornik-Kampfdatei",
         "„damage“ von Einheit 2 fehlt oder ist keine ganze Zahl im 32-Bit-Bereich",
         "Stunned bei Orc", "&Schließen", "bet", "Betäubt", "0 Einheiten, 1 Einheit, 2 Einheiten"},
        {"fr", "ce n’est pas un fichier de combat Vornik",
         "« damage » de l’unité 2 manque ou n’est pas un nombre entier sur 32 bits",
         "Stunned sur Orc", "&Fermer", "entr", "Entravé", "0 unité, 1 unité, 2 unités"},
        {"en", "it is not a Vornik battle file",
         "unit 2's \"damage\" is missing or not a whole number within 32 bits", "Stunned on Orc",
         "&Close", "stu", "Stunned", "0 units, 1 unit, 2 units"},
    };
    QJsonObject spoilt = SampleJson();
    QJsonArray units = spoilt[u"units"].toArray();
    QJsonObject second = units[1].toObject();
    second[u"damage"] = QStringLiteral("three");
    units[1] = second;
    spoilt[u"units"] = units;
    const QByteArray spoiltBytes = QJsonDocument(spoilt).toJson();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        LocaleEnvironment env({{"LANGUAGE", row.language}, {"LANG", "en_US.UTF-8"}});
        InstallTranslations();

        EXPECT_EQ(QString::fromStdU16String(ParseBattle("[]").reason).toStdString(),
                  row.notABattle);
        EXPECT_EQ(QString::fromStdU16String(
                      ParseBattle(std::string_view(spoiltBytes.constData(),
                                                   static_cast<std::size_t>(spoiltBytes.size())))
                          .reason)
                      .toStdString(),
                  row.spoiltDamage);

        CUnit* orc = AddTestUnit(u"Orc", 5, 5);
        Condition stunned;
        stunned.name = std::u16string(u"Stunned");
        stunned.roundsLeft = 1;
        AddCondition(*orc, stunned);
        NextTurn(); // the orc acts
        // Its turn ends, and the condition with it.
        EXPECT_EQ(NextTurn(),
                  std::vector<std::u16string>{QString::fromUtf8(row.ended).toStdU16String()});

        // A common condition is completed, and taken, in the language of the table; typed in
        // plain letters, as the key presses the test can make are.
        {
            CConditionsEditor editor(nullptr, {orc}, BattleListHandlers());
            editor.show();
            editor.windowHandle()->requestActivate();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == editor.windowHandle(); }));
            editor.NameBox()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(editor.NameBox(), QString::fromUtf8(row.typed));
            QTest::keyClick(editor.NameBox(), Qt::Key_Return);
            EXPECT_EQ(editor.NameBox()->text().toStdString(), row.completed);
        }
        ClearRoster();

        QStringList counts;
        for (int n = 0; n < 3; ++n)
            counts << QCoreApplication::translate("BattleList", "%n units", nullptr, n);
        EXPECT_EQ(counts.join(QStringLiteral(", ")).toStdString(), row.counts);

        CDialog main(VornikTemplate());
        ASSERT_TRUE(main.Create());
        CMenu* windowMenu = main.GetSystemMenu(false);
        ASSERT_NE(windowMenu, nullptr);
        ASSERT_NE(windowMenu->Menu(), nullptr);
        ASSERT_FALSE(windowMenu->Menu()->actions().isEmpty());
        EXPECT_EQ(windowMenu->Menu()->actions().back()->text().toStdString(), row.close);
    }
}

// The main window and the Properties dialog are laid out in fixed pixels: a translation has to be
// short enough for its control.
TEST(Language, EveryTranslatedTextFitsItsFixedControl) {
    RegisterResources();
    for (const Expected& expected : kLanguages) {
        LocaleEnvironment env({{"LANGUAGE", expected.language}, {"LANG", "en_US.UTF-8"}});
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
        // The card's texts are counted at 8 pixels a character, each in the room of its English
        // text.
        for (const char* text : {"Dam:", "Inic:", "    dead    ", " dead (-%1) "}) {
            EXPECT_LE(QCoreApplication::translate("Board", text).size(),
                      static_cast<qsizetype>(std::strlen(text)))
                << expected.language << ": \"" << text << "\"";
        }
    }
}

} // namespace
