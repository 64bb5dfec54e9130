// The shell's process-wide state for one run: edition, learner, sound setting, page flags, scale.
#pragma once

namespace moa {

class cGlobal {
 public:
  static double getRuleW() { return ruleW; }
  static double getRuleH() { return ruleH; }
  static double getScaleX() { return scaleX; }
  static double getScaleY() { return scaleY; }

  static inline double ruleW = 1920;
  static inline double ruleH = 1080;
  static inline double scaleX = 1;
  static inline double scaleY = 1;
};

}  // namespace moa
