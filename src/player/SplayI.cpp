/*
 * Runs the intro page: setUp looks up the stored profile and tells the page through its url
 * whether one was found, and close takes the page's answer and picks a home. The global age, area
 * and edition are filled from the table in setUp or from a valid answer in close.
 */
#include "player/SplayI.h"

#include "AG/cAlert.h"
#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "AG/wPlayerI.h"
#include "DB/tMaster.h"
#include "platform/loader/HostEvent.h"
#include "platform/log/Log.h"

namespace moa {

platform::NavDataPtr SplayI::fixedRecord() {
  return platform::NavData::make({{"arg", platform::NavData::make({{"url", cPath::entry()}})}});
}

std::shared_ptr<wPlayer> SplayI::makeGroup() {
  return std::make_shared<wPlayerI>();
}

void SplayI::setUp() {
  if (!data) data = fixedRecord();
  platform::NavDataPtr arg = data->record("arg");
  if (!arg) {
    arg = platform::NavData::make({{"url", cPath::entry()}});
    data->set("arg", arg);
  }
  std::optional<eMaster> row = tMaster::get("0");
  profileFound_ = row.has_value();
  if (row) {
    cGlobal::age = row->age;
    cGlobal::area = row->area;
    cGlobal::entry = cGlobal::editionOf(cGlobal::age);
  }
  // Written back into the record because init reads the url from there next. A second run on the
  // same record would append the query again.
  arg->set("url", arg->text("url") + "?" + cPath::surveyQuery(profileFound_));
}

void SplayI::close(platform::Event& event) {
  clear();
  if (platform::HostEvent::Param param = platform::HostEvent::paramOf(event)) {
    const std::string result = param->get("data").text();
    // For "01#02#" `first` is 2, so age is "01", and area is the 5 - 2 - 1 = 2 characters from
    // index 3, "02". Without a second '#' the area runs to the end of the text.
    const std::size_t first = result.find('#');
    const std::string age = result.substr(0, first);
    const std::string area = first == std::string::npos
                                 ? std::string()
                                 : result.substr(first + 1, result.find('#', first + 1) - first - 1);
    if (profileFound_ || tMaster::get("0")) {
      platform::log::warn("intro",
                          "an intro result came although a profile is stored; it is not stored again");
    } else if (!tMaster::validAnswer(age, area)) {
      platform::log::warn("intro", "the intro result \"", result,
                          "\" is not an age 01..13 and a choice 01/02; ", "nothing is stored");
    } else {
      cGlobal::age = age;
      cGlobal::area = area;
      cGlobal::entry = cGlobal::editionOf(age);
      tMaster::insert(eMaster("0", cGlobal::name, age, area, 0));
    }
  }
  // Without a valid answer the edition already in the global state decides.
  push(cGlobal::entry == cGlobal::_PRIMARY ? "uiHomeB" : "uiHomeA", nullptr, cGlobal::cross);
}

void SplayI::back() {
  cAlert::alertConfirm(cGlobal::_TITLE + "을 종료하시겠습니까?", "종료", [this] { exit(); });
}

}  // namespace moa
