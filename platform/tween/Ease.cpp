/*
 * Computes easing curves as stateless functions and finds them by name. Most families define only
 * the in form and get the others by mirroring it through outOf and inOutOf; bounce starts from its
 * out form, while sine, expo and elastic write some forms out directly. Several curves return
 * their end values explicitly, because the formula alone would miss them. byName() ties the curves
 * together in one table of families.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace platform::tween::ease {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Mirrors an in-ease into the out and in-out forms.
template <Ease In>
double outOf(double t) {
  // Turns the curve by half a turn about its centre: quadOut(0.25) = 1 - 0.75 * 0.75 = 0.4375.
  return 1.0 - In(1.0 - t);
}
// Squeezes the in form into the first half and its mirror image into the second; both give In(1) /
// 2 = 0.5 in the middle. For example quadInOut(0.25) = 0.25 / 2 = 0.125 and quadInOut(0.75) = 1 -
// 0.125 = 0.875.
template <Ease In>
double inOutOf(double t) {
  return t < 0.5 ? In(2.0 * t) / 2.0 : 1.0 - In(2.0 - 2.0 * t) / 2.0;
}
}  // namespace

double linear(double t) {
  return t;
}

double quadIn(double t) {
  return t * t;
}
double quadOut(double t) {
  return outOf<quadIn>(t);
}
double quadInOut(double t) {
  return inOutOf<quadIn>(t);
}
double cubicIn(double t) {
  return t * t * t;
}
double cubicOut(double t) {
  return outOf<cubicIn>(t);
}
double cubicInOut(double t) {
  return inOutOf<cubicIn>(t);
}
double quartIn(double t) {
  return t * t * t * t;
}
double quartOut(double t) {
  return outOf<quartIn>(t);
}
double quartInOut(double t) {
  return inOutOf<quartIn>(t);
}
double quintIn(double t) {
  return t * t * t * t * t;
}
double quintOut(double t) {
  return outOf<quintIn>(t);
}
double quintInOut(double t) {
  return inOutOf<quintIn>(t);
}

double sineIn(double t) {
  // The cosine of a rounded pi / 2 is not exactly 0, so the end value is returned directly.
  return t >= 1.0 ? 1.0 : 1.0 - std::cos(t * kPi / 2.0);
}
double sineOut(double t) {
  return std::sin(t * kPi / 2.0);
}
double sineInOut(double t) {
  return -(std::cos(kPi * t) - 1.0) / 2.0;
}

// Exact at both ends (the plain power formula misses 0 by 2^-10).
double expoIn(double t) {
  return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
}
double expoOut(double t) {
  return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
}
double expoInOut(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  return inOutOf<expoIn>(t);
}

double circIn(double t) {
  // The clamp keeps the square root from yielding NaN when t lies slightly above 1.
  return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
}
double circOut(double t) {
  return outOf<circIn>(t);
}
double circInOut(double t) {
  return inOutOf<circIn>(t);
}

// Exact at 1, where the two terms would leave a rounding error.
double backIn(double t) {
  return t >= 1.0 ? 1.0 : t * t * ((kBack + 1.0) * t - kBack);
}
double backOut(double t) {
  return outOf<backIn>(t);
}
double backInOut(double t) {
  // Repeats the shape of backIn with the larger overshoot, since inOutOf<backIn> would use kBack.
  // The last factor is negative for small u, which makes the curve dip below 0 first.
  auto in = [](double u) { return u >= 1.0 ? 1.0 : u * u * ((kBackInOut + 1.0) * u - kBackInOut); };
  return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

double elasticIn(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  constexpr double period = 0.3;
  // At t = 1 the sine's argument is -pi / 2, so the wave peaks exactly where the power reaches 1
  // and the result joins the end value.
  return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - period / 4.0) * 2.0 * kPi / period);
}
double elasticOut(double t) {
  return outOf<elasticIn>(t);
}
double elasticInOut(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  constexpr double period = 0.45;
  // u runs from -1 to 1 with the middle at 0, where the wave is -1 and both branches give 0.5. The
  // power shrinks away from the middle, so the swing is widest there.
  double u = 2.0 * t - 1.0;
  double wave = std::sin((u - period / 4.0) * 2.0 * kPi / period);
  return u < 0.0 ? -0.5 * std::pow(2.0, 10.0 * u) * wave : 0.5 * std::pow(2.0, -10.0 * u) * wave + 1.0;
}

// Four parabola pieces that meet at 1. Subtracting the piece's lowest point and adding its height
// gives each later bounce: t = 0.5 falls in the second piece, becomes about -0.0455 and yields
// 0.0156 + 0.75 = 0.7656.
double bounceOut(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
double bounceIn(double t) {
  return 1.0 - bounceOut(1.0 - t);
}
double bounceInOut(double t) {
  return inOutOf<bounceIn>(t);
}

Ease byName(std::string_view name) {
  std::string key;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (key == "linear" || key == "easenone" || key == "none") return linear;
  struct Family {
    const char* name;
    Ease in, out, inOut;
  };
  static const Family families[] = {
      {"quad", quadIn, quadOut, quadInOut},
      {"cubic", cubicIn, cubicOut, cubicInOut},
      {"quart", quartIn, quartOut, quartInOut},
      {"quint", quintIn, quintOut, quintInOut},
      {"sine", sineIn, sineOut, sineInOut},
      {"expo", expoIn, expoOut, expoInOut},
      {"circ", circIn, circOut, circInOut},
      {"back", backIn, backOut, backInOut},
      {"elastic", elasticIn, elasticOut, elasticInOut},
      {"bounce", bounceIn, bounceOut, bounceInOut},
  };
  for (const auto& f : families) {
    std::string fam = f.name;
    // Whole keys are compared, so "easeInOutQuad" cannot match the in form; "quadInOut" works too,
    // but a bare "quad" finds nothing and ends in null.
    if (key == "easein" + fam || key == fam + "in") return f.in;
    if (key == "easeout" + fam || key == fam + "out") return f.out;
    if (key == "easeinout" + fam || key == fam + "inout") return f.inOut;
  }
  return nullptr;
}

}  // namespace platform::tween::ease
