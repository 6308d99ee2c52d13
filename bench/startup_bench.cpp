// Start-up cost of the program next to a plain Qt window: the two probes run
// in pairs (the plain window, then the program), each on Qt's offscreen
// platform with a home and settings folder of its own, fresh for every run,
// so no user settings are read. Reports the median wall time and peak
// resident memory of each and the median of the per-pair ratios.
// Run: build/bench/startup_bench [--pairs=N] [--program=PROBE] [--plain=PROBE]
// (20 pairs and the probes built beside it unless told).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double ms = 0;
  double rss_mib = 0;
};

struct Probes {
  std::filesystem::path home;
  std::vector<std::string> environment;

  Probes() {
    std::string pattern = (std::filesystem::temp_directory_path() / "startup_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    home = pattern;
    // The caller's environment, less what would point the probes at the
    // user's settings or screen.
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string variable = *entry;
      const std::string name = variable.substr(0, variable.find('='));
      if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "QT_QPA_PLATFORM") environment.push_back(variable);
    }
    environment.push_back("HOME=" + (home / "home").string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "home" / ".config").string());
    environment.push_back("QT_QPA_PLATFORM=offscreen");
  }
  ~Probes() { std::filesystem::remove_all(home); }

  // Runs a probe in a fresh home; an empty result when it failed.
  std::optional<Run> RunProbe(const char* program) {
    std::filesystem::remove_all(home / "home");
    std::filesystem::create_directories(home / "home" / ".config");
    std::vector<char*> env;
    for (std::string& variable : environment) env.push_back(variable.data());
    env.push_back(nullptr);
    std::string path = program;
    std::vector<char*> args = {path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, args.data(), env.data()) != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Run{std::chrono::duration<double, std::milli>(end - start).count(),
               static_cast<double>(usage.ru_maxrss) / 1024.0};
  }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Summary {
  std::vector<double> plain_ms, program_ms, ratio, plain_rss, program_rss;
};
Summary summary;
const char* plain_probe = PLAIN_WINDOW_PROBE_PATH;
const char* program_probe = STARTUP_PROBE_PATH;

// One iteration is one pair.
void BM_ProgramAgainstPlainWindow(benchmark::State& state) {
  Probes probes;
  summary = {};
  for (auto _ : state) {
    const auto plain = probes.RunProbe(plain_probe);
    const auto program = probes.RunProbe(program_probe);
    if (!plain || !program) {
      state.SkipWithError("a probe failed");
      return;
    }
    summary.plain_ms.push_back(plain->ms);
    summary.program_ms.push_back(program->ms);
    summary.ratio.push_back(program->ms / plain->ms);
    summary.plain_rss.push_back(plain->rss_mib);
    summary.program_rss.push_back(program->rss_mib);
  }
  state.counters["plain_ms"] = Median(summary.plain_ms);
  state.counters["program_ms"] = Median(summary.program_ms);
  state.counters["ratio"] = Median(summary.ratio);
  state.counters["plain_rss_MiB"] = Median(summary.plain_rss);
  state.counters["program_rss_MiB"] = Median(summary.program_rss);
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 20;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--pairs=", 8) == 0) {
      pairs = std::max(1, std::atoi(argv[i] + 8));
    } else if (std::strncmp(argv[i], "--program=", 10) == 0) {
      program_probe = argv[i] + 10;
    } else if (std::strncmp(argv[i], "--plain=", 8) == 0) {
      plain_probe = argv[i] + 8;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::RegisterBenchmark("BM_ProgramAgainstPlainWindow", BM_ProgramAgainstPlainWindow)
      ->Iterations(pairs)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&rest_count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (summary.ratio.empty()) return 1;
  std::printf("%zu pairs, medians: plain window %.1f ms, %.1f MiB; program %.1f ms, %.1f MiB; ratio %.2f\n",
              summary.ratio.size(), Median(summary.plain_ms), Median(summary.plain_rss), Median(summary.program_ms),
              Median(summary.program_rss), Median(summary.ratio));
  return 0;
}
