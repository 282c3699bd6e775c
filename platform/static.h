// Static controls: texts, etched lines, icons and the black frames that the program draws in.
//
// Services:
//   - CStatic: the program's object for a static control. A framed static keeps retained pixels
//     (CWnd::GetDC draws on them) and reports no clicks: they reach the dialog beneath it.
#pragma once

#include "platform/wnd.h"

class CStatic : public CWnd {};
