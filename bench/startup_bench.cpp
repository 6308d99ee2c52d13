// Start-up cost of the program: wall time and peak resident memory of a
// process that creates the main window and the About window and quits after
// the first paint, next to one that shows an empty QMainWindow. Both run on
// Qt's offscreen platform. Run: build/bench/startup_bench
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the probe once; returns its peak resident memory in kilobytes.
long RunProbe(const char* mode) {
  std::string program = STARTUP_PROBE_PATH;
  std::vector<char*> args = {program.data(), const_cast<char*>(mode), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void Probe(benchmark::State& state, const char* mode) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  long rss_total = 0;
  for (auto _ : state) {
    const long rss = RunProbe(mode);
    if (rss < 0) {
      state.SkipWithError("the probe failed");
      return;
    }
    rss_total += rss;
  }
  state.counters["peak_rss_kb"] = static_cast<double>(rss_total) / static_cast<double>(state.iterations());
}

void BM_EmptyMainWindowProcess(benchmark::State& state) { Probe(state, "empty"); }
void BM_TarvelaWindowsProcess(benchmark::State& state) { Probe(state, "tarvela"); }

BENCHMARK(BM_EmptyMainWindowProcess)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TarvelaWindowsProcess)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
