#include "AG/cGlobal.h"

#include <cctype>

#include "DB/tMaster.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"

namespace moa {

namespace {

struct PageName {
  unsigned code;
  const char* name;
};

// The order in which clear() stores the records.
constexpr PageName kPages[] = {
    {cGlobal::_MA, "MA"}, {cGlobal::_MB, "MB"}, {cGlobal::_MC, "MC"}, {cGlobal::_MD, "MD"},
    {cGlobal::_ME, "ME"}, {cGlobal::_MF, "MF"}, {cGlobal::_KA, "KA"}, {cGlobal::_LL, "LL"},
    {cGlobal::_LR, "LR"}, {cGlobal::_LA, "LA"}, {cGlobal::_LB, "LB"}, {cGlobal::_LC, "LC"},
    {cGlobal::_LD, "LD"}, {cGlobal::_LE, "LE"}, {cGlobal::_LF, "LF"}, {cGlobal::_LG, "LG"},
    {cGlobal::_LH, "LH"},
};

}  // namespace

void cGlobal::firstUse() {
  if (used_) return;
  used_ = true;
  table.page.reset();
  beep.create();
}

void cGlobal::setSize(double width, double height) {
  firstUse();
  modeW = width;
  modeH = height;
}

void cGlobal::setScale(double dpi) {
  firstUse();
  modeDPI = dpi;
  if (modeDPI != ruleDPI) {
    scaleX = modeW / ruleW;
    scaleY = modeH / ruleH;
  }
  platform::log::info("global", "size ", modeW, " x ", modeH, " at ", modeDPI, " dpi: scale ", scaleX, " x ",
                      scaleY);
}

void cGlobal::init() {
  firstUse();
  clear();
  tMaster::create();
}

void cGlobal::clear() {
  for (const PageName& p : kPages) table.page.set(rPage(p.code, p.name, false));
}

unsigned cGlobal::editionOf(std::string_view ageText) {
  if (ageText.empty() || ageText.size() > 9) return _PRIMARY;
  unsigned value = 0;
  for (char c : ageText) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return _PRIMARY;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 7 ? _INFANT : _PRIMARY;
}

void cGlobal::restoreMasterVolume() {
  if (background_) {
    platform::log::debug("global", "master volume stays muted until the application is in the foreground");
    return;
  }
  platform::Mixer::setMasterVolume(1);
}

void cGlobal::reset() {
  entry = _INFANT;
  name = "박새롬";
  age = "6";
  area = "03";
  effect = 1;
  table.page.reset();
  modeW = modeH = modeDPI = 0;
  scaleX = scaleY = 1;
  beep.reset();
  used_ = false;
  background_ = false;
}

}  // namespace moa
