#include "ui/resources.h"

#include "platform/icon.h"
#include "platform/message.h"
#include "ui/resource.h"

#ifndef VORNIK_CONTACT_EMAIL
#error "the build gives the maintainer's contact address as VORNIK_CONTACT_EMAIL"
#endif

namespace {

// The metrics of the main window's 9-point font at 96 dots per inch; the board's pixel constants
// hold for exactly these.
constexpr DialogUnit kMainUnitX{7, 4};
constexpr DialogUnit kMainUnitY{15, 8};
// The metrics of the About box's 8-point shell font.
constexpr DialogUnit kShellUnitX{3, 2};
constexpr DialogUnit kShellUnitY{13, 8};

} // namespace

std::u16string ContactLine() {
    return u"Если вы нашли ошибку в программе или у вас есть идеи по ее развитию сообщите мне "
           u"на: " VORNIK_CONTACT_EMAIL;
}

const DialogTemplate& AboutTemplate() {
    static const DialogTemplate dialog{
        u"About Vornik",
        u"MS Shell Dlg",
        8,
        224,
        105,
        kSysMenu | kModalFrame,
        kShellUnitX,
        kShellUnitY,
        {
            {IDC_STATIC, ControlKind::StaticIcon, 0, u"", 11, 11, 21, 20, IDR_MAINFRAME},
            {IDC_STATIC, ControlKind::StaticText, kCentre | kNoPrefix | kGroup,
             u"Vornik Version 1.03", 35, 10, 155, 8},
            {IDOK, ControlKind::PushButton, kDefaultButton | kTabStop | kGroup, u"OK", 167, 82, 50,
             16},
            {IDC_STATIC, ControlKind::StaticText, kWordWrap | kGroup, ContactLine(), 7, 41, 210,
             18},
        },
    };
    return dialog;
}

const DialogTemplate& VornikTemplate() {
    static const DialogTemplate dialog{
        u"Vornik",
        u"Courier New",
        9,
        478,
        252,
        kSysMenu | kMinimizeBox | kMaximizeBox,
        kMainUnitX,
        kMainUnitY,
        {
            {IDC_ENTRY_NAME, ControlKind::Edit, kBorder | kCentre | kAutoHScroll | kTabStop, u"",
             28, 2, 53, 13},
            {IDC_ENTRY_PC, ControlKind::AutoCheckBox, kTabStop | kHidden, u"PC   ", 3, 111, 21, 11},
            {IDC_ENTRY_INI, ControlKind::Edit, kBorder | kDigitsOnly | kAutoHScroll | kTabStop, u"",
             53, 111, 22, 13},
            {IDC_ADD, ControlKind::PushButton, kTabStop, u"Add", 12, 142, 60, 18},
            {IDC_NEXT_STEP, ControlKind::PushButton, kTabStop, u"Next Step", 12, 174, 60, 18},
            {IDC_NEW_BATTLE, ControlKind::PushButton, kTabStop, u"New Battle", 12, 198, 60, 18},
            {IDC_BOARD, ControlKind::StaticFrame, 0, u"", 84, 2, 381, 248},
            {IDC_STATIC, ControlKind::StaticText, kGroup, u"Iniciative:", 7, 113, 44, 14},
            {IDC_PREVIEW, ControlKind::StaticFrame, kCentreImage, u"", 3, 17, 79, 91},
            {IDC_STATIC, ControlKind::StaticEtchedLine, 0, u"", 2, 167, 81, 2},
            {IDC_STATIC, ControlKind::StaticEtchedLine, 0, u"", 2, 222, 81, 2},
            {IDC_STATIC, ControlKind::StaticText, kGroup, u"Name:", 4, 3, 22, 12},
            {IDC_ADD_D20, ControlKind::AutoCheckBox, kTabStop, u"add d20 to inic", 6, 127, 72, 8},
            {IDC_BOARD_SCROLL, ControlKind::VerticalScrollBar, 0, u"", 465, 2, 10, 248},
        },
    };
    return dialog;
}

void RegisterResources() {
    RegisterIconResource(IDR_MAINFRAME,
                         {u":/vornik/icons/vornik-16.png", u":/vornik/icons/vornik-32.png",
                          u":/vornik/icons/vornik-48.png"});
}

bool LoadStringResource(int id, std::u16string& text) {
    switch (id) {
    case IDS_ABOUTBOX:
        text = u"&About Vornik...";
        return true;
    default:
        text.clear();
        return false;
    }
}
