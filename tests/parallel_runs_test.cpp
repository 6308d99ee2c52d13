// Work shared over threads when the system refuses a thread.
#include "calc/outlook/parallel_runs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tarvela {
namespace {

// Starts the first helper thread, refuses every later one.
struct RefuseAfterFirst {
  // A pointer, so that copies of this functor still count against the one counter the test owns.
  std::atomic<int>* started;
  template <typename Work>
  std::thread operator()(Work&& work) const {
    // fetch_add returns the count before the increment: the first call sees 0 and starts a thread,
    // the second sees 1 and throws, as does each later one.
    if (started->fetch_add(1) >= 1) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::forward<Work>(work));
  }
};

TEST(ForEachIndex, ARefusedThreadLeavesTheWorkToThoseThatStarted) {
  std::atomic<int> started{0};
  std::vector<std::atomic<int>> visits(10000);
  std::atomic<uint32_t> done{0};
  std::vector<bool> workers(4, false);
  std::mutex lock;
  const bool finished = ForEachIndex(
      10000, 4, 7, nullptr, &done,
      [&](unsigned worker, uint32_t i) {
        ++visits[i];
        // vector<bool> packs its flags into shared words, so even writes to different workers'
        // flags would race without the lock; the visit counts are atomic and need none.
        const std::lock_guard<std::mutex> hold(lock);
        workers[worker] = true;
      },
      RefuseAfterFirst{&started});
  EXPECT_TRUE(finished);
  EXPECT_EQ(done.load(), 10000u);
  // The total alone could hide one index skipped and another run twice; each must stand at exactly
  // 1.
  for (const auto& v : visits) ASSERT_EQ(v.load(), 1);
  EXPECT_FALSE(workers[2]);
  EXPECT_FALSE(workers[3]);
}

TEST(ForEachIndex, AFailingBodyIsRethrownAfterARefusedThread) {
  std::atomic<int> started{0};
  EXPECT_THROW(ForEachIndex(
                   1000, 3, 1, nullptr, nullptr,
                   [](unsigned, uint32_t i) {
                     if (i == 500) throw std::runtime_error("body");
                   },
                   RefuseAfterFirst{&started}),
               std::runtime_error);
}

}  // namespace
}  // namespace tarvela
