// Each ease against the textbook formula written out independently, at a few points of progress.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/tween/Ease.h"

using namespace platform::tween;

namespace {
// Compares the library's easing functions with reference formulas built here from standard maths
// functions alone. One table pairs each ease with its reference, and two tests walk it: the first
// compares values along the curve within a tiny tolerance, the second demands exactly 0 and 1 at
// the ends. Two further tests call the eases directly, for the overshoot of back and elastic and
// for the lookup by name. A row added to the table is picked up by both table tests.
constexpr double kPi = std::numbers::pi;
constexpr double s = 1.70158;

// Four parabolas that touch 1 where they meet; at x = 1/2.75 the first gives 7.5625 / (2.75 *
// 2.75) = 1. For x = 0.5 the second applies: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
double bounceOutRef(double x) {
  const double n1 = 7.5625, d1 = 2.75;
  if (x < 1 / d1) return n1 * x * x;
  if (x < 2 / d1) return n1 * std::pow(x - 1.5 / d1, 2) + 0.75;
  if (x < 2.5 / d1) return n1 * std::pow(x - 2.25 / d1, 2) + 0.9375;
  return n1 * std::pow(x - 2.625 / d1, 2) + 0.984375;
}

// The reference is a std::function so that a row can hold either a lambda or the plain function
// bounceOutRef.
struct Case {
  const char* name;
  Ease ease;
  std::function<double(double)> ref;
};

const Case kCases[] = {
    {"linear", ease::linear, [](double x) { return x; }},
    {"quadIn", ease::quadIn, [](double x) { return x * x; }},
    {"quadOut", ease::quadOut, [](double x) { return -x * (x - 2); }},
    {"quadInOut", ease::quadInOut,
     [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {"cubicIn", ease::cubicIn, [](double x) { return x * x * x; }},
    {"cubicOut", ease::cubicOut, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {"cubicInOut", ease::cubicInOut,
     [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {"quartIn", ease::quartIn, [](double x) { return std::pow(x, 4); }},
    {"quartOut", ease::quartOut, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {"quartInOut", ease::quartInOut,
     [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {"quintIn", ease::quintIn, [](double x) { return std::pow(x, 5); }},
    {"quintOut", ease::quintOut, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {"quintInOut", ease::quintInOut,
     [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {"sineIn", ease::sineIn, [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {"sineOut", ease::sineOut, [](double x) { return std::sin(x * kPi / 2); }},
    {"sineInOut", ease::sineInOut, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {"expoIn", ease::expoIn, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {"expoOut", ease::expoOut, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {"expoInOut", ease::expoInOut,
     [](double x) {
       // The powers never reach the ends by themselves: at x = 0 the next line would give 2^-10 /
       // 2, about 0.0005, far outside the tolerance.
       if (x == 0 || x == 1) return x;
       return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {"circIn", ease::circIn, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {"circOut", ease::circOut, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
    {"circInOut", ease::circInOut,
     [](double x) {
       return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {"backIn", ease::backIn, [](double x) { return (s + 1) * x * x * x - s * x * x; }},
    {"backOut", ease::backOut,
     [](double x) { return 1 + (s + 1) * std::pow(x - 1, 3) + s * std::pow(x - 1, 2); }},
    {"backInOut", ease::backInOut,
     [](double x) {
       // Each half is drawn at half height, which would also halve the dip; the larger constant
       // brings it back to about 0.1.
       const double c = s * 1.525;
       return x < 0.5 ? (std::pow(2 * x, 2) * ((c + 1) * 2 * x - c)) / 2
                      : (std::pow(2 * x - 2, 2) * ((c + 1) * (x * 2 - 2) + c) + 2) / 2;
     }},
    {"elasticIn", ease::elasticIn,
     [](double x) {
       // At x = 0 the formula leaves about -0.0005 instead of 0, so the ends are returned as they
       // are.
       if (x == 0 || x == 1) return x;
       return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * (2 * kPi / 3));
     }},
    {"elasticOut", ease::elasticOut,
     [](double x) {
       // Here the far end needs it: at x = 1 the formula gives about 1.0005.
       if (x == 0 || x == 1) return x;
       return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * (2 * kPi / 3)) + 1;
     }},
    {"elasticInOut", ease::elasticInOut,
     [](double x) {
       if (x == 0 || x == 1) return x;
       const double c5 = 2 * kPi / 4.5;
       return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                      : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {"bounceIn", ease::bounceIn, [](double x) { return 1 - bounceOutRef(1 - x); }},
    {"bounceOut", ease::bounceOut, bounceOutRef},
    {"bounceInOut", ease::bounceInOut,
     [](double x) {
       // Two half-size bounces joined at 0.5, the first one mirrored: x = 0.25 gives (1 -
       // 0.765625) / 2 = 0.1171875.
       return x < 0.5 ? (1 - bounceOutRef(1 - 2 * x)) / 2 : (1 + bounceOutRef(2 * x - 1)) / 2;
     }},
};
}  // namespace

TEST(Ease, EachFamilyFollowsItsFormula) {
  // Includes both ends and 0.5, where the in-out formulas change branch.
  const double points[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
  for (const auto& c : kCases) {
    for (double t : points) {
      EXPECT_NEAR(c.ease(t), c.ref(t), 1e-12) << c.name << " at " << t;
    }
  }
}

TEST(Ease, StartsAtZeroAndEndsAtOneExactly) {
  for (const auto& c : kCases) {
    // No tolerance here, so an ease that ends a rounding error away from 0 or 1 fails even though
    // it passes the comparison above.
    EXPECT_EQ(c.ease(0.0), 0.0) << c.name;
    EXPECT_EQ(c.ease(1.0), 1.0) << c.name;
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  // Back overshoots by about 10 % (the minimum of backIn is -0.1).
  double lowest = 0;
  // The steps of 0.001 come close enough to the minimum, which lies near x = 0.42.
  for (int i = 0; i <= 1000; ++i) lowest = std::min(lowest, ease::backIn(i / 1000.0));
  EXPECT_NEAR(lowest, -0.100, 0.001);
  EXPECT_GT(ease::backOut(0.6), 1.0);
  // At 0.1 the sine is taken at 30 degrees: 0.5 * 0.5 + 1 = 1.25.
  EXPECT_GT(ease::elasticOut(0.1), 1.0);
}

TEST(Ease, ByName) {
  EXPECT_EQ(ease::byName("easeOutBack"), &ease::backOut);
  // Letter case does not matter in the lookup.
  EXPECT_EQ(ease::byName("easeinoutquad"), &ease::quadInOut);
  EXPECT_EQ(ease::byName("easeInBounce"), &ease::bounceIn);
  EXPECT_EQ(ease::byName("linear"), &ease::linear);
  // An unknown or empty name gives a null pointer, so a caller has to check before calling the
  // result.
  EXPECT_EQ(ease::byName("easeOutWobble"), nullptr);
  EXPECT_EQ(ease::byName(""), nullptr);
}
