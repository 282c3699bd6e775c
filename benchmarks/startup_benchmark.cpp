// Start-up of vornik to its first painted window, against an empty Qt dialog of the same size
// started the same way in the same run: the machines are shared and noisy, so the two are
// started in turn and only their ratio means much. Targets: at most 1.5 times the empty
// dialog's time, and under 40 MB of peak resident memory at first paint. The ratio of the
// medians is reported beside the ratio of the means, as one stalled start moves a mean far.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Start {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*entry);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen"));
    return env;
}

Start Run(const char* program) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    const long long started = Now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }
    char line[128] = {};
    FILE* reader = fdopen(out[0], "r");
    const bool got = reader && std::fgets(line, sizeof line, reader);
    if (reader)
        std::fclose(reader);
    int status = 0;
    waitpid(pid, &status, 0);
    long long paintedAt = 0;
    long kilobytes = 0;
    if (!got || std::sscanf(line, "%lld %ld", &paintedAt, &kilobytes) != 2)
        return {};
    return {(paintedAt - started) / 1e9, kilobytes / 1024.0, true};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_StartupAgainstEmptyDialog(benchmark::State& state) {
    std::vector<double> vornikRuns;
    std::vector<double> emptyRuns;
    double vornikSeconds = 0;
    double emptySeconds = 0;
    double vornikPeak = 0;
    double emptyPeak = 0;
    for (auto _ : state) {
        const Start empty = Run(VORNIK_STARTUP_PROBE_EMPTY);
        const Start vornik = Run(VORNIK_STARTUP_PROBE_VORNIK);
        if (!empty.ok || !vornik.ok) {
            state.SkipWithError("a probe did not report its first paint");
            return;
        }
        state.SetIterationTime(vornik.seconds);
        vornikSeconds += vornik.seconds;
        emptySeconds += empty.seconds;
        vornikRuns.push_back(vornik.seconds);
        emptyRuns.push_back(empty.seconds);
        vornikPeak = std::max(vornikPeak, vornik.peakMegabytes);
        emptyPeak = std::max(emptyPeak, empty.peakMegabytes);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["vornik_ms"] = vornikSeconds / runs * 1000;
    state.counters["empty_dialog_ms"] = emptySeconds / runs * 1000;
    state.counters["ratio"] = vornikSeconds / emptySeconds;
    state.counters["ratio_of_medians"] = Median(vornikRuns) / Median(emptyRuns);
    state.counters["vornik_peak_MB"] = vornikPeak;
    state.counters["empty_dialog_peak_MB"] = emptyPeak;
}
BENCHMARK(BM_StartupAgainstEmptyDialog)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
