// Timing the program against a peer doing the same work: the two run one after the other, pair by pair,
// and the ratio of each pair (ours / peer) is reported as min / median / max.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace moa::bench {

inline double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Milliseconds taken by f().
template <class F>
double timeMs(F&& f) {
  const double t0 = nowMs();
  f();
  return nowMs() - t0;
}

inline double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Pairs of measures (ours, the peer's), one pair a run.
struct PeerRuns {
  std::vector<double> ours, peer;

  void add(double o, double p) {
    ours.push_back(o);
    peer.push_back(p);
  }
  std::vector<double> ratios() const {
    std::vector<double> r;
    for (std::size_t i = 0; i < ours.size() && i < peer.size(); ++i) r.push_back(peer[i] > 0 ? ours[i] / peer[i] : 0);
    std::sort(r.begin(), r.end());
    return r;
  }
  double minRatio() const { return ratios().empty() ? 0 : ratios().front(); }
  double medianRatio() const { return medianOf(ratios()); }
  double maxRatio() const { return ratios().empty() ? 0 : ratios().back(); }

  // One line: "WHAT: ratio MIN / MEDIAN / MAX (ours M unit, PEER M unit, medians of N pairs)".
  void print(const std::string& what, const std::string& peerName, const std::string& unit = "ms") const {
    std::printf("%s: ratio %.2f / %.2f / %.2f (ours %.4g %s, %s %.4g %s, medians of %zu pairs)\n", what.c_str(),
                minRatio(), medianRatio(), maxRatio(), medianOf(ours), unit.c_str(), peerName.c_str(),
                medianOf(peer), unit.c_str(), ours.size());
    std::fflush(stdout);
  }
};

// Runs ours() and peer() alternately `pairs` times (after one unmeasured warm-up of each), each returning
// its measure (milliseconds unless told), and prints the ratio.
template <class Ours, class Peer>
PeerRuns interleave(int pairs, Ours&& ours, Peer&& peer) {
  ours();
  peer();
  PeerRuns runs;
  for (int i = 0; i < pairs; ++i) {
    // Each pair starts with the other side, so that neither always runs on the other's warm caches.
    if (i % 2) {
      const double p = peer();
      runs.add(ours(), p);
    } else {
      const double o = ours();
      runs.add(o, peer());
    }
  }
  return runs;
}

// A bench's main: Google Benchmark's own runs, then `compare`'s side-by-side rows under the heading
// "Side by side, interleaved: `what`".
template <class F>
int benchMain(int argc, char** argv, const char* what, F&& compare) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nSide by side, interleaved: %s\n", what);
  compare();
  benchmark::Shutdown();
  return 0;
}

}  // namespace moa::bench
