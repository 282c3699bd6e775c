// The program's resources: its three dialog templates, its icon and its string table.
//
// RegisterResources makes the icon known to the platform under IDR_MAINFRAME; the application
// object calls it before any window opens.
#pragma once

#include "platform/dialog_template.h"

#include <string>

const DialogTemplate& AboutTemplate();
const DialogTemplate& VornikTemplate();
const DialogTemplate& UnitInfoTemplate();

void RegisterResources();

// The string with that number, empty when there is none; false when there is none.
bool LoadStringResource(int id, std::u16string& text);

// The contact line of the About box, with the maintainer's address that the build was given.
std::u16string ContactLine();
