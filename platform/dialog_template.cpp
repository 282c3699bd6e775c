/*
 * Scales dialog units to pixels in integer arithmetic, one coordinate or length at a time.
 */
#include "platform/dialog_template.h"

#include <cassert>

int DialogUnitsToPixels(int units, DialogUnit unit) {
    assert(unit.denominator > 0 && "a dialog unit needs a positive denominator");
    const long long twice = 2LL * units * unit.numerator;
    // Adding half the divisor rounds to nearest; negatives are mirrored because integer division
    // truncates towards zero. At 7/4, 2 units give (28 + 4) / 8 = 4, and -2 give -4.
    const long long rounded = twice >= 0
                                  ? (twice + unit.denominator) / (2LL * unit.denominator)
                                  : -((-twice + unit.denominator) / (2LL * unit.denominator));
    return static_cast<int>(rounded);
}

CRect ToPixels(const DialogTemplate& dialog, const ControlTemplate& control) {
    return CRect::FromSize(DialogUnitsToPixels(control.x, dialog.unitX),
                           DialogUnitsToPixels(control.y, dialog.unitY),
                           DialogUnitsToPixels(control.width, dialog.unitX),
                           DialogUnitsToPixels(control.height, dialog.unitY));
}
