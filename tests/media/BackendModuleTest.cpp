// The stream player and the web view as modules beside the program: what the program links, and what a
// module that cannot be opened leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/media/BackendModule.h"
#include "platform/media/MediaModules.h"
#include "platform/media/mpv/MpvVideoStream.h"
#include "platform/media/webkit/WebKitView.h"
#include "platform/time/Loop.h"
#include "tests/media/StreamRecorder.h"
#include "tests/support/Process.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a search for absent text
// succeeds on it. Callers need another check that there was output.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The shared libraries `file` loads (ldd's list).
std::string librariesOf(const std::string& file, const std::string& logDir) {
  // Each call reuses this file name, so the text is read back before the function returns.
  std::string out = logDir + "/ldd.txt";
  EXPECT_EQ(moa::test::runProgram({"ldd", file}, 30000, out), 0) << file;
  return readAll(out);
}

// Matched as plain substrings of the listing, so version suffixes do not matter. ldd also lists
// indirect dependencies, which means a library pulled in through another one is caught too.
const char* const kMediaLibraries[] = {"libmpv",     "libwebkit2gtk", "libgtk-3", "libjavascriptcore",
                                       "libavcodec", "libsoup"};

}  // namespace

TEST(BackendModules, TheProgramLinksNoMediaLibraryAndTheModulesDo) {
  moa::test::TempDir tmp;
  std::string program = librariesOf(MOA_BINARY_DIR "/hosts/moa", tmp.path());
  // Shows that the listing is real before anything is looked for in vain: an empty one would pass
  // every check of the loop below.
  ASSERT_NE(program.find("libSDL2"), std::string::npos) << program;
  for (const char* lib : kMediaLibraries) EXPECT_EQ(program.find(lib), std::string::npos) << lib;

  std::string mpv = librariesOf(std::string(MOA_MEDIA_MODULE_DIR "/") + kVideoModuleFile, tmp.path());
  EXPECT_NE(mpv.find("libmpv"), std::string::npos) << mpv;
#ifdef MOA_HAVE_WEBKIT
  std::string web = librariesOf(std::string(MOA_MEDIA_MODULE_DIR "/") + kWebModuleFile, tmp.path());
  EXPECT_NE(web.find("libwebkit2gtk"), std::string::npos) << web;
#endif
}

// Each module binds to the program's own platform code: every symbol it needs is exported by `moa`
// (resolved at once, as the program opens them, here by preloading the module into the program).
TEST(BackendModules, TheProgramExportsEverythingTheModulesNeed) {
  moa::test::TempDir tmp;
  std::vector<std::string> files = {kVideoModuleFile};
#ifdef MOA_HAVE_WEBKIT
  files.push_back(kWebModuleFile);
#endif
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    std::string out = tmp.path() + "/" + f + ".txt";
    // LD_BIND_NOW makes the dynamic linker resolve functions at start-up instead of at their first
    // call, so a missing one shows even though --help never uses it. The ASAN options matter in
    // sanitizer builds, where a preloaded library ahead of the runtime would stop the program and
    // a leak report would change the exit code.
    int rc = moa::test::runProgram(
        {"env", "LD_BIND_NOW=1", "LD_PRELOAD=" MOA_MEDIA_MODULE_DIR "/" + f,
         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0", MOA_BINARY_DIR "/hosts/moa", "--help"},
        30000, out);
    EXPECT_EQ(rc, 0) << readAll(out);
    // The linker's complaints about unresolved names contain this word, so the output is searched
    // as well as the exit code.
    EXPECT_EQ(readAll(out).find("symbol"), std::string::npos) << readAll(out);
  }
}

TEST(BackendModules, AModuleThatCannotBeOpenedLeavesStreamsAndViewsThatReportErrors) {
  moa::test::TempDir tmp;
  struct Case {
    const char* name;
    std::string content;  // written as each module file; "" : no file
  } cases[] = {
      {"no module file", ""},
      {"not a shared object", "this is not a library\n"},
      {"a one-byte file", std::string("\0", 1)},
  };
  VirtualClock clock;
  Loop loop(clock);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no file of an earlier case is found by a later one.
    std::string dir = tmp.path() + "/case" + std::to_string(n++);
    fs::create_directories(dir);
    // The one-byte case passes its length explicitly. Built from the bare literal, the string
    // would end at the zero byte and come out empty, which here means that no file is written.
    if (!c.content.empty()) {
      std::ofstream(dir + "/" + kVideoModuleFile) << c.content;
      std::ofstream(dir + "/" + kWebModuleFile) << c.content;
    }
    setBackendModuleDir(dir);
    EXPECT_EQ(openBackendModule(kVideoModuleFile, kVideoModuleEntry), nullptr);

    // The factory still returns an object when its module cannot be opened, so callers handle a
    // failure through the error event and not through a null check.
    auto stream = makeMpvVideoStream(loop, MpvStreamOptions{});
    ASSERT_TRUE(stream);
    moa::test::StreamRecorder rec;
    rec.attach(*stream);
    stream->load("http://127.0.0.1:1/playlist.m3u8");
    stream->play(0);
    loop.advance(10);
    // One error for load() and play() together: the play request adds none of its own.
    EXPECT_EQ(rec.errors, (std::vector<int>{videoerror::kPlaylistLoad}));
    EXPECT_EQ(rec.playlists, 0);
    EXPECT_EQ(mpvFrameStats(*stream).frames, 0u);
    stream->release();

    auto view = makeWebKitView(loop);
    ASSERT_TRUE(view);
    std::vector<int> codes;
    view->on(webevents::kLoadError, [&](Event& e) { codes.push_back(static_cast<WebErrorEvent&>(e).code); });
    view->load("http://127.0.0.1:1/page.html");
    loop.advance(10);
    EXPECT_EQ(codes, (std::vector<int>{0}));
    // Left unset on purpose of the check: the call must return false, and the values are not read.
    int x, y, w, h;
    EXPECT_FALSE(webKitViewScreenRect(*view, x, y, w, h));
    view->release();
  }
  // The module folder is process-wide, so it is put back for later tests. Opening the real module
  // now also shows that the earlier failures were not remembered.
  setBackendModuleDir(MOA_MEDIA_MODULE_DIR);
  EXPECT_NE(openBackendModule(kVideoModuleFile, kVideoModuleEntry), nullptr);
}
