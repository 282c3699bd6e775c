// Running independent pieces of work, such as encoding or decoding each portrait, on every core.
#pragma once

#include <functional>

// Calls work(i) once for every i from 0 to count - 1, spread over the machine's cores, and
// returns when all have finished. The calls must not depend on each other, nor throw.
void ForEachInParallel(int count, const std::function<void(int)>& work);
