#include "battle_file/parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

void ForEachInParallel(int count, const std::function<void(int)>& work) {
    const int threads =
        std::min(count, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    // A helper that cannot be started leaves its share to the others and to this thread.
    try {
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(run);
    } catch (const std::system_error&) {
    }
    run();
    for (std::thread& helper : helpers)
        helper.join();
}
