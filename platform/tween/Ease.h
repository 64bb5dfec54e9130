// Easing curves: pure functions from progress t in [0, 1] to eased progress (0 at 0, 1 at 1).
#pragma once

#include <string_view>

namespace platform::tween {

// An ease maps progress t in [0, 1] to eased progress; back and elastic eases leave [0, 1] on the way.
using Ease = double (*)(double t);

namespace ease {

double linear(double t);

double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
// Overshoot 1.70158 (about 10 %); the in-out form scales it by 1.525.
double backIn(double t);
double backOut(double t);
double backInOut(double t);
// Amplitude 1, period 0.3 (0.45 for the in-out form).
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

// The ease of a name such as "easeOutBack", "easeInOutQuad" or "linear" (case ignored), else null.
Ease byName(std::string_view name);

}  // namespace ease
}  // namespace platform::tween
