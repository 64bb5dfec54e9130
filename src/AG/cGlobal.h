// The shell's process-wide state for one run: edition, learner, sound setting, page flags, scale.
#pragma once

#include <string>
#include <string_view>

#include "DB/tPage.h"
#include "RSC/RcomSND.h"

namespace moa {

// Every member is class-level. Nothing of it is stored; each run starts from the defaults below.
class cGlobal {
 public:
  static inline const std::string _TITLE = "모아책숲";

  // Editions.
  static constexpr unsigned _INFANT = 1;
  static constexpr unsigned _PRIMARY = 2;

  // Page codes.
  static constexpr unsigned _MA = 1, _MB = 2, _MC = 3, _MD = 4, _ME = 5, _MF = 6;
  static constexpr unsigned _KA = 11;
  static constexpr unsigned _LL = 21, _LR = 22;
  static constexpr unsigned _LA = 31, _LB = 32, _LC = 33, _LD = 34, _LE = 35, _LF = 36, _LG = 37, _LH = 38;

  // Sound setting values of `effect`.
  static constexpr unsigned _EFFECT_ON = 1;
  static constexpr unsigned _EFFECT_OFF = 2;

  // The page flags: `table.page`.
  struct Table {
    tPage page;
  };

  // The learner and the run's settings.
  static inline unsigned entry = _INFANT;
  static inline std::string name = "박새롬";
  static inline std::string age = "6";
  static inline std::string area = "03";
  static inline unsigned effect = 1;
  static inline Table table;

  // The design space and the scale that fits it to the device.
  static inline double ruleW = 1920;
  static inline double ruleH = 1080;
  static inline double ruleDPI = 240;
  static inline double modeW = 0;  // unset until setSize
  static inline double modeH = 0;
  static inline double modeDPI = 0;  // unset until setScale
  static inline double scaleX = 1;
  static inline double scaleY = 1;

  // The two transitions, in milliseconds of cross-fade: `cross` for ordinary pushes, `change` for
  // instant ones (navigator()->push(name, data, cGlobal::cross)).
  static constexpr double cross = 500;
  static constexpr double change = 0;

  // The common sound table (cGlobal::beep.getSound(1) is the button click).
  static inline RcomSND beep;

  // Records the application's width and height in design units (the first use of the global state:
  // the common sounds are made here).
  static void setSize(double width, double height);
  // Records the reported density and applies the scale rule: exactly 240 dpi keeps both factors at 1,
  // any other density gives modeW / 1920 and modeH / 1080, each axis on its own.
  static void setScale(double dpi);

  static double getRuleW() { return ruleW; }
  static double getRuleH() { return ruleH; }
  static double getScaleX() { return scaleX; }
  static double getScaleY() { return scaleY; }

  // At start: clear(), then the profile table is created if missing (the first database call opens
  // the profile database).
  static void init();
  // Resets all 17 page flags ("MA" 1 .. "LH" 38, each stat false).
  static void clear();

  // The edition rule: the age read as a decimal integer (leading zeros allowed, digits only); 7 or less
  // is _INFANT; anything greater, and a text that is not all digits (empty, "abc", "-1", " 7"), _PRIMARY.
  static unsigned editionOf(std::string_view ageText);

  // Foreground state, kept by the application's activation and deactivation handlers. The application
  // counts as in the foreground until its first deactivation.
  static bool isForeground() { return !background_; }
  static void setForeground(bool foreground) { background_ = !foreground; }
  // For a module host releasing a module: sets the master volume back to 1, unless the application is
  // in the background (then the next activation sets it to 1 anyway, and the mute stays until then).
  static void restoreMasterVolume();

  // Back to the defaults of a fresh start (tests).
  static void reset();

 private:
  static void firstUse();
  static inline bool used_ = false;
  static inline bool background_ = false;
};

}  // namespace moa
