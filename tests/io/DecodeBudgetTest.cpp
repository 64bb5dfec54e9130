// The memory budget of pictures decoded at once, with made-up costs: which pictures start when, what
// they hold, and that every picture starts once and the last end is told once, on threads too.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/io/DecodeBudget.h"

using platform::DecodeBudget;

namespace {

using Starts = std::vector<size_t>;

std::vector<DecodeBudget::Cost> costs(size_t n, uint64_t decoding, uint64_t kept) {
  return std::vector<DecodeBudget::Cost>(n, {decoding, kept});
}

// A run of ends, each with the pictures that must start in its place.
struct End {
  size_t picture;
  bool kept;
  Starts starts;
  bool last = false;
};

void play(DecodeBudget& budget, const Starts& first, const std::vector<End>& ends) {
  EXPECT_EQ(budget.start(), first);
  for (const End& e : ends) {
    SCOPED_TRACE("end of picture " + std::to_string(e.picture));
    DecodeBudget::Next next = budget.finish(e.picture, e.kept);
    EXPECT_EQ(next.start, e.starts);
    EXPECT_EQ(next.last, e.last);
  }
  EXPECT_EQ(budget.decoding(), 0u);
}

TEST(DecodeBudget, PicturesStartWhenTheirCostFitsBesideWhatTheOthersHold) {
  // Eight progressive pages of 4096 x 4096 at the 512 MiB limit, in MiB: each holds 160 while it
  // decodes (its pixels and its coefficients) and keeps 64.
  DecodeBudget progressive(512, costs(8, 160, 64), 8);
  play(progressive, {0, 1, 2},
       {
           {0, true, {}},   // 64 held + 320 decoding: 160 more does not fit
           {1, true, {3}},  // 128 + 160 + 160
           {2, true, {4}},  // 192 + 320
           {3, true, {}},   // 256 + 160
           {4, true, {5}},  // 320 + 160
           {5, true, {6}},  // 384 kept and nothing decoding: it starts alone, though over the limit
           {6, true, {7}},  // 448 + 160 alone
           {7, true, {}, true},
       });
  EXPECT_EQ(progressive.peak(), 448u + 160u);
  EXPECT_EQ(progressive.held(), 512u);
  // The same pages in one scan hold only their pixels: all start at once.
  DecodeBudget oneScan(512, costs(8, 64, 64), 8);
  play(oneScan, {0, 1, 2, 3, 4, 5, 6, 7},
       {{3, true, {}},
        {0, true, {}},
        {1, true, {}},
        {2, true, {}},
        {4, true, {}},
        {5, true, {}},
        {6, true, {}},
        {7, true, {}, true}});
  EXPECT_EQ(oneScan.peak(), 512u);
}

TEST(DecodeBudget, OrderCapsFailuresAndStops) {
  {
    SCOPED_TRACE("in order: a small picture does not pass a large one that waits");
    DecodeBudget b(100, {{60, 10}, {60, 10}, {5, 5}}, 4);
    play(b, {0}, {{0, true, {1, 2}}, {1, true, {}}, {2, true, {}, true}});
  }
  {
    SCOPED_TRACE("at most so many at once");
    DecodeBudget b(1000, costs(4, 10, 10), 2);
    play(b, {0, 1}, {{1, true, {2}}, {0, true, {3}}, {2, true, {}}, {3, true, {}, true}});
  }
  {
    SCOPED_TRACE("a picture that failed keeps nothing");
    DecodeBudget b(100, costs(3, 50, 40), 3);
    play(b, {0, 1}, {{0, false, {2}}, {1, true, {}}, {2, true, {}, true}});
    EXPECT_EQ(b.held(), 2u * 40u);
  }
  {
    SCOPED_TRACE("a picture over the limit alone starts once the others are done");
    DecodeBudget b(100, {{30, 30}, {500, 20}, {30, 30}}, 3);
    play(b, {0}, {{0, true, {1}}, {1, true, {2}}, {2, true, {}, true}});
    EXPECT_EQ(b.peak(), 530u);
  }
  {
    SCOPED_TRACE("stopped: nothing more starts and the last end is still told");
    DecodeBudget b(100, costs(5, 40, 10), 5);
    EXPECT_EQ(b.start(), (Starts{0, 1}));
    b.stop();
    EXPECT_FALSE(b.finish(0, true).last);
    DecodeBudget::Next next = b.finish(1, true);
    EXPECT_TRUE(next.start.empty());
    EXPECT_TRUE(next.last);
  }
  {
    SCOPED_TRACE("no pictures");
    DecodeBudget b(100, {}, 4);
    EXPECT_TRUE(b.start().empty());
  }
}

// Workers that take the pictures the budget starts, as the book loader does: every picture is decoded
// once, the last end is told once, and those decoding together never pass the limit.
TEST(DecodeBudget, WorkersOnThreadsDecodeEveryPictureOnce) {
  constexpr size_t kPictures = 200;
  constexpr uint64_t kLimit = 100;
  DecodeBudget budget(kLimit, costs(kPictures, 40, 0), 8);
  std::vector<std::atomic<int>> decoded(kPictures);
  std::atomic<int> lasts{0};
  std::mutex threadsMutex;
  std::vector<std::thread> threads;
  std::function<void(size_t)> work = [&](size_t i) {
    for (;;) {
      ++decoded[i];
      DecodeBudget::Next next = budget.finish(i, true);
      if (next.last) ++lasts;
      if (next.start.empty()) return;
      std::lock_guard<std::mutex> lock(threadsMutex);
      for (size_t k = 1; k < next.start.size(); ++k) threads.emplace_back(work, next.start[k]);
      i = next.start.front();
    }
  };
  {
    const Starts first = budget.start();
    std::lock_guard<std::mutex> lock(threadsMutex);
    for (size_t i : first) threads.emplace_back(work, i);
  }
  for (size_t joined = 0;; ++joined) {
    std::thread t;
    {
      std::lock_guard<std::mutex> lock(threadsMutex);
      if (joined == threads.size()) break;
      t = std::move(threads[joined]);
    }
    t.join();
  }
  for (size_t i = 0; i < kPictures; ++i) EXPECT_EQ(decoded[i], 1) << i;
  EXPECT_EQ(lasts, 1);
  EXPECT_LE(budget.peak(), kLimit);
  EXPECT_EQ(budget.held(), 0u);
}

}  // namespace
