/*
 * Drives the application from a text script on a virtual clock. run() reads and parses the whole
 * script, starts the application, then hands the commands to runScript, which calls back into the
 * methods here. The input methods pass their event to the session and then step() one frame, so a
 * command sees what the one before it caused. Failures are thrown as runtime_error; runScript adds
 * the script line and run() turns the result into exit code 2.
 */
#include "hosts/headless/HeadlessHost.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "hosts/headless/TreeTools.h"
#include "platform/log/Log.h"
#include "platform/media/Media.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/WorkerPool.h"

namespace moa::host {

namespace {
// A script is a few hundred lines of text.
constexpr std::size_t kMaxScriptBytes = 16 << 20;

// Reads a script file (a pipe such as /dev/stdin too); the reason it cannot, or empty.
std::string readScript(const std::string& file, std::string& text) {
  std::error_code ec;
  // On Linux a folder opens as a stream and fails only when read, so it is caught first. The
  // error_code form does not throw on a missing path; the open below then gives the reason.
  if (std::filesystem::is_directory(file, ec)) return "is a folder, not a file";
  try {
    std::ifstream in(file, std::ios::binary);
    // errno is read at once, before another library call can change it.
    if (!in) return std::strerror(errno);
    char buf[65536];
    // The last block is usually short, which makes read() fail although bytes arrived; gcount()
    // keeps them. A file of 70000 bytes gives 65536, then 4464 with a failed read, then 0, which
    // ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
      text.append(buf, static_cast<std::size_t>(in.gcount()));
      // Tested after each block, so an endless pipe is given up at most one block past the limit.
      if (text.size() > kMaxScriptBytes) return "more than " + std::to_string(kMaxScriptBytes) + " bytes";
    }
    // Plain end of file sets the eof and fail bits but not bad, so this tells a real read error
    // from the normal end.
    if (in.bad()) return "read failed";
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
}  // namespace

HeadlessHost::HeadlessHost(const Options& options) {
  session_ = std::make_unique<Session>(clock_, options, kWidth, kHeight, options.dpi.value_or(kDpi));
  platform::sound::initialise(platform::sound::Backend::Headless);
  // Streams play on the virtual clock; web views record what they are asked.
  platform::installMediaBackend(platform::fakeMediaBackend());
}

HeadlessHost::~HeadlessHost() {
  // The session goes first, while the sound system it was started with is still up.
  session_.reset();
  platform::sound::shutdown();
}

int HeadlessHost::run() {
  std::string text;
  const std::string& file = session_->options().script;
  if (file.empty()) {
    // Standard input is read to its end before anything runs, so typed commands wait until the
    // input is closed.
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::string why = readScript(file, text);
    if (!why.empty()) {
      reportError("cannot read the script " + file + ": " + why);
      return 2;
    }
  }
  try {
    // Parsing comes before the start: a mistake on the last line ends the run before the
    // application has done anything.
    auto commands = parseScript(text);
    session_->startApplication();
    session_->loop().runTurn();
    // Only ScriptError is handled below. Other exceptions, such as one from startApplication(),
    // leave run() and end in main with exit code 1.
    runScript(commands, *this);
  } catch (const ScriptError& e) {
    reportError((file.empty() ? std::string("script") : file) + ": " + e.message());
    return 2;
  }
  return 0;
}

void HeadlessHost::step() {
  platform::WorkerPool::waitAllIdle();
  session_->loop().advance(session_->loop().frameInterval());
}

void HeadlessHost::press(double x, double y) {
  session_->press(x, y);
  step();
}
void HeadlessHost::move(double x, double y) {
  session_->move(x, y);
  step();
}
void HeadlessHost::release(double x, double y) {
  session_->release(x, y);
  step();
}
void HeadlessHost::back() {
  session_->backKey();
  step();
}
// Background decoding (book pictures and tracks) takes no virtual time: each frame step first lets the
// worker threads finish, so that a script sees the same turns however fast the machine is.
void HeadlessHost::wait(double ms) {
  platform::Loop& loop = session_->loop();
  const double end = loop.now() + ms;
  while (loop.now() < end) {
    platform::WorkerPool::waitAllIdle();
    // The last advance is cut to what is left, so the wait ends on time: with a 40 ms frame, 100
    // ms goes as 40, 40 and 20. A wait of 0 advances nothing.
    loop.advance(std::min(loop.frameInterval(), end - loop.now()));
  }
}

platform::StageRenderer& HeadlessHost::renderer() {
  if (!renderer_) renderer_ = platform::StageRenderer::createSoftware(kWidth, kHeight);
  return *renderer_;
}

void HeadlessHost::shot(const std::string& file) {
  // There is no step() here: the picture shows the stage as the previous command left it.
  renderer().render(session_->stage());
  if (!renderer().savePng(file)) throw std::runtime_error("cannot write " + file);
}

void HeadlessHost::setActive(bool active) {
  session_->setActive(active);
  step();
}

void HeadlessHost::tapOn(const std::string& path) {
  platform::DisplayObject* obj = findByPath(session_->searchRoot(), path);
  if (!obj) throw std::runtime_error("no visible object at " + path);
  platform::Rect b = obj->getBounds(&session_->stage());
  if (b.isEmpty()) throw std::runtime_error("the object at " + path + " has no size");
  // The tap goes to the centre in stage coordinates, not to the object itself: x 100 and width 50
  // give 125. Both numbers are taken before press(), whose frame may change or remove the object.
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  press(x, y);
  release(x, y);
}

void HeadlessHost::tapText(const std::string& text) {
  platform::DisplayObject* obj = findByText(session_->searchRoot(), text);
  if (!obj) throw std::runtime_error("no visible text field shows \"" + text + "\"");
  platform::Rect b = obj->getBounds(&session_->stage());
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  press(x, y);
  release(x, y);
}

void HeadlessHost::dump(const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << dumpTree(session_->stage(), &session_->stage(), 1);
  // A stream that failed to open ignores the write and stays failed, so this one test also covers
  // a bad path.
  if (!out) throw std::runtime_error("cannot write " + file);
}

void HeadlessHost::push(const std::string& view,
                        const std::vector<std::pair<std::string, std::string>>& fields) {
  // Without fields the data stays null; the loop below then has no passes and never touches it.
  platform::NavDataPtr data = fields.empty() ? nullptr : std::make_shared<platform::NavData>();
  for (const auto& [key, text] : fields) {
    // A whole number is a number ("page=2"), anything else text.
    platform::Value value(text);
    char* end = nullptr;
    const double n = std::strtod(text.c_str(), &end);
    // strtod must use up the whole text and the result must be whole: "2" becomes a number, while
    // "2a" and "2.5" stay text.
    if (!text.empty() && end == text.c_str() + text.size() && n == static_cast<long>(n))
      value = platform::Value(n);
    platform::NavData* record = data.get();
    std::size_t from = 0;
    // Walks down the dotted key, one record for each part before the last dot: "book.page=7" goes
    // into the record "book" and sets "page" there. A key without a dot skips the loop.
    for (std::size_t dot; (dot = key.find('.', from)) != std::string::npos; from = dot + 1) {
      const std::string part = key.substr(from, dot - from);
      platform::NavDataPtr inner = record->record(part);
      // A record already there is used again, so "a.b=1" and "a.c=2" land in the same "a".
      if (!inner) {
        inner = std::make_shared<platform::NavData>();
        record->set(part, platform::Value(inner));
      }
      record = inner.get();
    }
    record->set(key.substr(from), value);
  }
  if (!session_->navigator().push(view, data, 0)) throw std::runtime_error("no view " + view + " to push");
  step();
}

std::string HeadlessHost::activeView() {
  return session_->activeViewName();
}

bool HeadlessHost::running() {
  return !session_->exitRequested();
}

}  // namespace moa::host
