/*
 * Holds the layouts of the program's dialogs as data, registers its icon and looks up its strings
 * by number. A template lists controls in dialog units, together with the two ratios that turn
 * those units into pixels. Its texts stay in the language they were written in and go with a
 * translation context for the dialog to use; the contact line of the About box is the exception
 * and is put in already translated. The templates are function-local statics, built on the first
 * call and shared by later callers through a const reference.
 */
#include "ui/resources.h"

#include "platform/icon.h"
#include "platform/message.h"
#include "roster/unit.h"
#include "ui/resource.h"

#include <QCoreApplication>
#include <QString>

#ifndef VORNIK_CONTACT_EMAIL
#error "the build gives the maintainer's contact address as VORNIK_CONTACT_EMAIL"
#endif

namespace {

// The metrics of the main window's 9-point font at 96 dots per inch; the board's pixel constants
// hold for exactly these.
constexpr DialogUnit kMainUnitX{7, 4};
// Each pair is pixels over dialog units, 7 pixels to 4 units across and 15 to 8 down. A button 60
// units wide is thus 105 pixels, and the board, 248 units high, is 465. Changing a ratio moves and
// resizes the whole main window.
constexpr DialogUnit kMainUnitY{15, 8};
// The metrics of the 8-point shell font of the About box and the Properties dialog: a character
// cell of 6 x 13 pixels. They are fixed rather than measured from the face that stands in for it,
// whose shorter cell would crop the Properties portrait, which is drawn at a fixed pixel size.
constexpr DialogUnit kShellUnitX{3, 2};
// A quarter of the cell's width and an eighth of its height make one unit: 6/4 is 3/2, and 13/8
// stays. The About box's OK button of 50 by 16 units comes to 75 by 26 pixels.
constexpr DialogUnit kShellUnitY{13, 8};

// A text of a template in the language it is written in; the dialog translates it when it is
// shown, so lupdate has to find it here, in a plain literal.
std::u16string Source(const char* utf8) {
    // QT_TRANSLATE_NOOP only marks a text for lupdate and yields the literal itself, so what
    // arrives here is the untranslated source. That source is also the key of its translation:
    // altering a letter or a blank in it parts it from the translations already made.
    return QString::fromUtf8(utf8).toStdU16String();
}

} // namespace

// The Russian sentence is the source text, so it is what shows when no installed translator has
// this entry. The address is put in for %1 after the lookup, which keeps it out of the translation
// files; a translation has to keep the %1. VORNIK_CONTACT_EMAIL must expand to a quoted string
// literal, as QStringLiteral accepts nothing else.
std::u16string ContactLine() {
    return QCoreApplication::translate("About",
                                       "Если вы нашли ошибку в программе или у вас есть идеи по ее "
                                       "развитию сообщите мне на: %1")
        .arg(QStringLiteral(VORNIK_CONTACT_EMAIL))
        .toStdU16String();
}

const DialogTemplate& AboutTemplate() {
    // Not const, unlike the other templates, because the contact line is written anew on each
    // call. That line is reached as the last control, so a control added to the list has to go
    // before it. Callers share one object: a reference kept from an earlier call shows the text of
    // the latest one.
    static DialogTemplate dialog{
        Source(QT_TRANSLATE_NOOP("About", "About Vornik")),
        u"MS Shell Dlg",
        8,
        224,
        105,
        kSysMenu | kModalFrame,
        kShellUnitX,
        kShellUnitY,
        {
            {IDC_STATIC, ControlKind::StaticIcon, 0, u"", 11, 11, 21, 20, IDR_MAINFRAME, u"Vornik"},
            {IDC_STATIC, ControlKind::StaticText, kCentre | kNoPrefix | kGroup,
             Source(QT_TRANSLATE_NOOP("About", "Vornik Version 1.03")), 35, 10, 155, 8},
            {IDOK, ControlKind::PushButton, kDefaultButton | kTabStop | kGroup,
             Source(QT_TRANSLATE_NOOP("About", "OK")), 167, 82, 50, 16},
            {IDC_STATIC, ControlKind::StaticText, kWordWrap | kGroup, ContactLine(), 7, 41, 210,
             18},
        },
        "About",
    };
    // The contact line carries the address, so it is translated whole, in the language of the
    // moment, rather than by the dialog.
    dialog.controls.back().text = ContactLine();
    return dialog;
}

const DialogTemplate& VornikTemplate() {
    // The texts are sources rather than translations, so this object can stay const and serve
    // after a change of language. The context named at the end has to match the one in the
    // QT_TRANSLATE_NOOP marks, or the lookups find nothing. The board and its scroll bar are
    // placed to touch: the board starts at 84 and is 381 wide, so the bar begins at 465, with the
    // same top and height. A change to one needs the same change to the other.
    static const DialogTemplate dialog{
        Source(QT_TRANSLATE_NOOP("MainWindow", "Vornik")),
        u"Courier New",
        9,
        478,
        252,
        kSysMenu | kMinimizeBox | kMaximizeBox,
        kMainUnitX,
        kMainUnitY,
        {
            {IDC_ENTRY_NAME, ControlKind::Edit, kBorder | kCentre | kAutoHScroll | kTabStop, u"",
             28, 2, 53, 13, 0, Source(QT_TRANSLATE_NOOP("MainWindow", "Name")), kMaxKeptNameLength},
            {IDC_ENTRY_PC, ControlKind::AutoCheckBox, kTabStop | kHidden,
             Source(QT_TRANSLATE_NOOP("MainWindow", "PC   ")), 3, 111, 21, 11},
            {IDC_ENTRY_INI, ControlKind::Edit, kBorder | kDigitsOnly | kAutoHScroll | kTabStop, u"",
             53, 111, 22, 13, 0, Source(QT_TRANSLATE_NOOP("MainWindow", "Initiative"))},
            {IDC_ADD, ControlKind::PushButton, kTabStop,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Add")), 12, 142, 60, 18},
            {IDC_NEXT_STEP, ControlKind::PushButton, kTabStop,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Next Step")), 12, 174, 60, 18},
            {IDC_NEW_BATTLE, ControlKind::PushButton, kTabStop,
             Source(QT_TRANSLATE_NOOP("MainWindow", "New Battle")), 12, 198, 60, 18},
            {IDC_BOARD, ControlKind::StaticFrame, 0, u"", 84, 2, 381, 248, 0,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Board"))},
            {IDC_STATIC, ControlKind::StaticText, kGroup,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Iniciative:")), 7, 113, 44, 14, 0,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Initiative:"))},
            {IDC_PREVIEW, ControlKind::StaticFrame, kCentreImage, u"", 3, 17, 79, 91, 0,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Portrait for new units"))},
            {IDC_STATIC, ControlKind::StaticEtchedLine, 0, u"", 2, 167, 81, 2},
            {IDC_STATIC, ControlKind::StaticEtchedLine, 0, u"", 2, 222, 81, 2},
            {IDC_STATIC, ControlKind::StaticText, kGroup,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Name:")), 4, 3, 22, 12},
            {IDC_ADD_D20, ControlKind::AutoCheckBox, kTabStop,
             Source(QT_TRANSLATE_NOOP("MainWindow", "add d20 to inic")), 6, 127, 72, 8, 0,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Add a d20 roll to the initiative"))},
            {IDC_BOARD_SCROLL, ControlKind::VerticalScrollBar, 0, u"", 465, 2, 10, 248, 0,
             Source(QT_TRANSLATE_NOOP("MainWindow", "Board rows"))},
        },
        "MainWindow",
    };
    return dialog;
}

const DialogTemplate& UnitInfoTemplate() {
    // The boxes the user types numbers into. The amount is entered as plain digits, and the add
    // and sub buttons beside it give the direction.
    constexpr unsigned kNumberBox = kBorder | kTabStop | kDigitsOnly | kAutoHScroll;
    constexpr unsigned kCentredNumberBox = kNumberBox | kCentre;
    // For numbers that are shown and not typed, the result and the place in the order: read-only,
    // and without a tab stop.
    constexpr unsigned kShownNumber = kBorder | kReadOnly | kDigitsOnly | kCentre | kAutoHScroll;
    constexpr unsigned kLabel = kGroup;
    constexpr unsigned kCentredLabel = kGroup | kCentre;
    // The initiative row reads as a sum, Base + d20 = Result. The signs sit in the gaps between
    // the boxes: "+" takes 155 to 163, between the base box that ends at 147 and the d20 box that
    // starts at 169. Each box shares its centre, to within half a unit, with the caption below it,
    // so a box and its caption have to move together. The picture frame, 92 units wide, comes to
    // 138 pixels.
    static const DialogTemplate dialog{
        Source(QT_TRANSLATE_NOOP("Properties", "Properties")),
        u"MS Shell Dlg",
        8,
        260,
        161,
        kSysMenu | kModalFrame,
        kShellUnitX,
        kShellUnitY,
        {
            {IDC_UNIT_AMOUNT, ControlKind::Edit, kNumberBox, u"", 153, 113, 26, 12, 0,
             Source(
                 QT_TRANSLATE_NOOP("Properties", "Amount to add to or subtract from the damage"))},
            {IDOK, ControlKind::PushButton, kTabStop, Source(QT_TRANSLATE_NOOP("Properties", "OK")),
             108, 140, 50, 14},
            {IDCANCEL, ControlKind::PushButton, kTabStop,
             Source(QT_TRANSLATE_NOOP("Properties", "Cancel")), 203, 140, 50, 14},
            {IDC_UNIT_NAME, ControlKind::Edit, kBorder | kTabStop | kCentre | kAutoHScroll, u"", 35,
             7, 64, 14, 0, Source(QT_TRANSLATE_NOOP("Properties", "Name")), kMaxKeptNameLength},
            {IDC_UNIT_BASE, ControlKind::Edit, kCentredNumberBox, u"", 121, 35, 26, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Base"))},
            {IDC_UNIT_D20, ControlKind::Edit, kCentredNumberBox, u"", 169, 35, 26, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "d20"))},
            {IDC_UNIT_DAMAGE, ControlKind::Edit, kNumberBox, u"", 153, 94, 26, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Damage"))},
            {IDC_UNIT_MAX, ControlKind::Edit, kNumberBox, u"", 219, 94, 26, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Max"))},
            {IDC_UNIT_ADD, ControlKind::PushButton, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "add")), 186, 113, 28, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Add the amount to the damage"))},
            {IDC_UNIT_SUB, ControlKind::PushButton, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "sub")), 218, 113, 28, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Subtract the amount from the damage"))},
            {IDC_UNIT_LOAD_IMAGE, ControlKind::PushButton, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "load new image")), 7, 140, 61, 14},
            {IDC_UNIT_DETACH, ControlKind::PushButton, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "detach")), 71, 140, 29, 14, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Detach the portrait"))},
            {IDC_UNIT_RESULT, ControlKind::Edit, kShownNumber, u"", 219, 35, 26, 12, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Result"))},
            {IDC_UNIT_REROLL, ControlKind::PushButton, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Reroll d20")), 157, 62, 49, 12},
            {IDC_STATIC, ControlKind::StaticText, kCentredLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "Num by Iniciative:")), 173, 9, 61, 8, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Place in the initiative order:"))},
            {IDC_UNIT_PICTURE, ControlKind::StaticFrame, kCentreImage, u"", 7, 27, 92, 105, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Portrait"))},
            {IDC_STATIC, ControlKind::GroupBox, 0,
             Source(QT_TRANSLATE_NOOP("Properties", " Iniciative ")), 109, 24, 144, 56, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Initiative"))},
            {IDC_STATIC, ControlKind::StaticText, kLabel, u"+", 155, 37, 8, 8},
            {IDC_STATIC, ControlKind::StaticText, kLabel, u"=", 205, 37, 8, 8},
            {IDC_STATIC, ControlKind::StaticText, kCentredLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "Result")), 221, 50, 21, 8},
            {IDC_STATIC, ControlKind::StaticText, kCentredLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "d20")), 171, 50, 21, 8},
            {IDC_STATIC, ControlKind::StaticText, kCentredLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "Base")), 123, 50, 21, 8},
            {IDC_STATIC, ControlKind::StaticText, kLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "Name:")), 7, 10, 23, 8},
            {IDC_STATIC, ControlKind::GroupBox, 0,
             Source(QT_TRANSLATE_NOOP("Properties", " Damage ")), 109, 83, 144, 49},
            {IDC_STATIC, ControlKind::StaticText, kLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "Damage:")), 121, 96, 30, 8},
            {IDC_STATIC, ControlKind::StaticText, kLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "Max:")), 199, 96, 18, 8},
            {IDC_UNIT_ORDER, ControlKind::Edit, kShownNumber, u"", 237, 7, 16, 14, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Place in the initiative order"))},
            {IDC_STATIC, ControlKind::StaticText, kLabel,
             Source(QT_TRANSLATE_NOOP("Properties", "add/sub:")), 121, 115, 30, 8, 0,
             Source(QT_TRANSLATE_NOOP("Properties", "Amount:"))},
        },
        "Properties",
    };
    return dialog;
}

void RegisterResources() {
    // One icon number stands for three pictures of different sizes, read from the program's
    // resources. The About template's icon control refers to the same number.
    RegisterIconResource(IDR_MAINFRAME,
                         {u":/vornik/icons/vornik-16.png", u":/vornik/icons/vornik-32.png",
                          u":/vornik/icons/vornik-48.png"});
}

// The text is looked up on each call, so it follows the translators installed at that moment.
bool LoadStringResource(int id, std::u16string& text) {
    switch (id) {
    case IDS_ABOUTBOX:
        text = QCoreApplication::translate("Commands", "&About Vornik...").toStdU16String();
        return true;
    default:
        // An unknown number empties the caller's text as well as returning false, so no earlier
        // content is left to be mistaken for the result.
        text.clear();
        return false;
    }
}
