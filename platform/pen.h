// Pens: solid lines one pixel wide.
//
// Services:
//   - CPen: the colour of a solid one-pixel pen. A pen is a plain value; selecting it into a
//     surface copies it, so a pen may go out of scope while the surface still draws with it.
#pragma once

#include "platform/colour.h"

struct CPen {
    Colour colour = Rgb(0, 0, 0);

    friend bool operator==(const CPen&, const CPen&) = default;
};
