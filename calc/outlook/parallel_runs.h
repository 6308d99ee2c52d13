// Work shared out over threads by index: each thread takes the next chunk
// of indices from a shared counter until none is left. Whatever a body
// computes it writes by index, so no result depends on the number of
// threads or on which thread played what.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tarvela {

// The threads to use: `wanted`, or one per core for 0; never more than there
// are chunks of work; one where the platform has no threads.
inline unsigned ThreadsFor(unsigned wanted, uint64_t chunks) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // WebAssembly built without threads: no helper could ever start.
  (void)wanted;
  (void)chunks;
  return 1;
#else
  unsigned threads = wanted != 0 ? wanted : std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max<uint64_t>(1, std::min<uint64_t>(threads, chunks)));
#endif
}

// Starts a helper thread; a test puts in one that refuses.
struct StartStdThread {
  template <typename Work>
  std::thread operator()(Work&& work) const {
    return std::thread(std::forward<Work>(work));
  }
};

// Calls body(worker, index) for every index in [0, count), worker being the
// number (0 … threads − 1) of the thread that runs it; the calling thread is
// worker 0. Once *cancel is set no further chunk is started, and the result
// is false. Each finished chunk raises *done by its size. An exception that
// leaves a body stops every thread and is rethrown here. A helper thread
// that cannot start is done without: the threads that did start share the
// work.
template <typename Body, typename StartThread = StartStdThread>
bool ForEachIndex(uint32_t count, unsigned wanted_threads, uint32_t chunk, const std::atomic<bool>* cancel,
                  std::atomic<uint32_t>* done, Body&& body, StartThread start_thread = {}) {
  const uint64_t chunks = (static_cast<uint64_t>(count) + chunk - 1) / chunk;
  const unsigned threads = ThreadsFor(wanted_threads, chunks);
  std::atomic<uint64_t> next{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> cancelled{false};
  std::exception_ptr failure;
  std::mutex failure_lock;

  auto work = [&](unsigned worker) {
    try {
      while (!stop.load(std::memory_order_relaxed)) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
          cancelled = true;
          return;
        }
        const uint64_t first = next.fetch_add(chunk, std::memory_order_relaxed);
        if (first >= count) return;
        const auto last = static_cast<uint32_t>(std::min<uint64_t>(first + chunk, count));
        for (auto i = static_cast<uint32_t>(first); i < last; ++i) body(worker, i);
        if (done != nullptr) done->fetch_add(last - static_cast<uint32_t>(first), std::memory_order_relaxed);
      }
    } catch (...) {
      // Carried to the calling thread, which rethrows it.
      const std::lock_guard<std::mutex> hold(failure_lock);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
  };

  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  try {
    for (unsigned worker = 1; worker < threads; ++worker) {
      helpers.push_back(start_thread([&work, worker] { work(worker); }));
    }
  } catch (const std::system_error&) {
    // Out of threads (or memory for one): those that started go on, and
    // the calling thread takes its share as always.
  }
  work(0);
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  return !cancelled;
}

}  // namespace tarvela
