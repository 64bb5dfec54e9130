// Small books written by the tests (guide, ZIP of JPEGs, WAV track) and a navigator with the reader.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AG/cGlobal.h"
#include "PAGE/uiPageA.h"
#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/nav/Navigator.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

namespace readertest {

using namespace platform;
using moa::uiPageA;

struct PageSpec {
  std::vector<std::pair<int, int>> pictures;  // width, height of each
  std::string sounds;                         // the page's `sounds`; "" leaves it out
};

struct BookSpec {
  std::vector<PageSpec> pages;
  std::string sound;   // meta `sound`; "" for a book without narration
  double trackMs = 0;  // length of the narration track written (0: none)
};

// A JPEG of one colour.
std::vector<uint8_t> jpeg(int width, int height, uint8_t r = 200, uint8_t g = 120, uint8_t b = 40);
// A ZIP of named entries.
std::vector<uint8_t> zip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);
// A silent 16-bit mono WAV of `ms`.
std::vector<uint8_t> wav(double ms);
// The guide text of a spec.
std::string guide(const BookSpec& spec);
// `pages` pages of one 192 x 108 picture; narrated with segments of `segmentMs` each, one after the other.
BookSpec plainBook(int pages, double segmentMs = 0);

// A destination screen that records its arrival.
struct Arrival {
  std::string view;
  NavDataPtr data;
};

class ReaderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:  // tables of cases act through the fixture
  // Writes the book's three files under books/.
  void writeBook(const std::string& name, const BookSpec& spec);
  void writeFile(const std::string& rel, const std::vector<uint8_t>& bytes);
  void writeFile(const std::string& rel, const std::string& text);
  // {from, arg: {url, name}} (and page when given).
  static NavDataPtr record(const std::string& from, const std::string& name, Value page = Value(),
                           const std::string& url = "/assets/books/");
  // Pushes the reader at once; returns its view.
  uiPageA* open(NavDataPtr data);
  // Runs turns until the book shows or the reader is left (bounded; loads decode on workers).
  void waitLoaded();
  // The initial settle: 0.5 s after the book shows.
  void settle() { advance(520); }
  void advance(double ms) { loop.advance(ms); }
  uiPageA* reader() const;
  moa::PgroupA& group() const;

  // Pointer in design units (the stage is 1920 x 1080 at scale 1).
  void press(double x, double y) {
    input->press(x, y);
    loop.runTurn();
  }
  void moveTo(double x, double y) {
    input->move(x, y);
    loop.runTurn();
  }
  void release(double x, double y) {
    input->release(x, y);
    loop.runTurn();
  }
  void tap(double x, double y) {
    press(x, y);
    release(x, y);
  }
  // A drag from (960, 540) by dx, released at the end.
  void swipe(double dx) {
    press(960, 540);
    moveTo(960 + dx / 2, 540);
    moveTo(960 + dx, 540);
    release(960 + dx, 540);
  }
  // The centre of a display object in stage coordinates.
  Point centre(const DisplayObject& obj) const;
  void tapOn(const DisplayObject& obj) {
    Point p = centre(obj);
    tap(p.x, p.y);
  }
  // Screen x of each layer (strip x + layer x).
  std::vector<double> layerXs() const;
  // The page shown by each layer (0 for an empty one).
  std::vector<int> layerPages() const;

  std::filesystem::path root_;
  std::string logs;
  VirtualClock clock;
  Loop loop{clock};
  AppShell shell;
  StagePtr stage = std::make_shared<Stage>(1920, 1080);
  std::unique_ptr<PointerInput> input;
  ViewRegistry registry;
  NavigatorPtr nav = std::make_shared<Navigator>(registry);
  std::vector<Arrival> arrivals;
};

}  // namespace readertest
