// Work for later on the user-interface thread.
//
// Services:
//   - RunEvery: runs `tick` every `ms` milliseconds on the user-interface thread, also inside
//     modal runs, until it returns false.
#pragma once

#include <functional>

void RunEvery(int ms, std::function<bool()> tick);
