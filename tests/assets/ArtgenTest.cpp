/*
 * Runs the program named by MOA_ARTGEN as a child process on small JSON listings and checks what
 * it leaves behind: pixels of PNG files, lengths of sound files, exit status and error text. A
 * fixture test writes its listing into a scratch folder, hands it to runArtgen with an output
 * folder, then opens the results with SDL_image or libsndfile. The packaged assets test starts no
 * process and looks at files already under MOA_ASSET_DIR. Without MOA_ARTGEN all of this gives way
 * to one skipped test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

#ifdef MOA_ARTGEN

namespace {

// A status of -1 means the child could not be started or was ended by a signal; a normal exit
// gives 0 to 255, so the two cannot be confused.
struct ToolRun {
  int status = -1;
  std::string errors;
};

// Runs the generator with `args`, standard error kept.
ToolRun runArtgen(const std::vector<std::string>& args, const fs::path& errFile) {
  std::vector<std::string> all{MOA_ARTGEN, "--quiet"};
  all.insert(all.end(), args.begin(), args.end());
  // These pointers lead into the strings of `all`, so `all` must stay unchanged and alive until
  // the spawn is done. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens errFile as its standard error. O_TRUNC empties it first, so a later run with
  // the same path reads back only its own messages.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid;
  ToolRun run;
  // posix_spawn returns 0 or an error number, and takes MOA_ARTGEN as a path without searching
  // PATH.
  if (posix_spawn(&pid, MOA_ARTGEN, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The wait has to come before errFile is read: once the child has ended, everything it wrote
    // is in the file.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  std::stringstream text;
  // If the file is empty or was never created, this inserts nothing and `errors` ends up as an
  // empty string.
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

// Length is frames divided by frames per second. A frame holds one sample for every channel, so
// stereo needs no correction: 22050 frames at 44100 Hz give 0.5. The -1 for a file that cannot be
// opened fails the lower bound of the checks below.
double seconds(const fs::path& file) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) return -1;
  sf_close(f);
  return static_cast<double>(info.frames) / info.samplerate;
}

// Tries each folder of PATH in turn and skips empty entries: "/usr/bin::/bin" leads to two
// lookups. An unset PATH finds nothing.
bool hasProgram(const char* name) {
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Gives each test a fresh folder with empty `out` and `real` inside. The process id in its name
// keeps test processes running at the same time apart, while tests in one process use the same
// name one after the other; SetUp therefore clears whatever an interrupted run left there.
class Artgen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("moa_artgen_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "real");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path listing(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path goes to the generator.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir;
};

}  // namespace

TEST_F(Artgen, WritesPicturesOfTheListedSizeWithTheLabel) {
  auto l = listing("pics.json", R"({"bitmaps": [
    {"name": "shell/plain.png", "width": 123, "height": 45, "color": "#204060"},
    {"name": "shell/label.png", "width": 300, "height": 100, "color": "#ffffff", "label": "모아책숲", "labelColor": "#000000"},
    {"name": "shell/ball.png", "width": 64, "height": 64, "color": "#ff0000", "shape": "ellipse"}]})");
  ToolRun run = runArtgen({"--out", (dir / "out").string(), l.string()}, dir / "err.txt");
  ASSERT_EQ(run.status, 0) << run.errors;

  SDL_Surface* plain = IMG_Load((dir / "out/shell/plain.png").c_str());
  ASSERT_TRUE(plain) << IMG_GetError();
  EXPECT_EQ(plain->w, 123);
  EXPECT_EQ(plain->h, 45);
  // Converting to ARGB8888 lets a pixel be compared as 0xAARRGGBB however the PNG stored it. The
  // pitch counts bytes, so pitch / 4 is the step from one row to the next in pixels; the index
  // below is x 60, y 20.
  SDL_Surface* p = SDL_ConvertSurfaceFormat(plain, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(static_cast<uint32_t*>(p->pixels)[20 * (p->pitch / 4) + 60], 0xFF204060u);
  SDL_FreeSurface(p);
  SDL_FreeSurface(plain);

  // The label darkens pixels around the centre only.
  SDL_Surface* labelled = IMG_Load((dir / "out/shell/label.png").c_str());
  ASSERT_TRUE(labelled);
  SDL_Surface* q = SDL_ConvertSurfaceFormat(labelled, SDL_PIXELFORMAT_ARGB8888, 0);
  auto* px = static_cast<uint32_t*>(q->pixels);
  int dark = 0, darkOutside = 0, translucent = 0;
  for (int y = 0; y < q->h; ++y) {
    for (int x = 0; x < q->w; ++x) {
      // The low byte is blue. With black text on white, a value under 0x80 marks a pixel that the
      // label covers by more than about half.
      bool isDark = (px[y * (q->pitch / 4) + x] & 0xFF) < 0x80;
      dark += isDark;
      // The outer 20 columns on either side, 0 to 19 and 280 to 299, must stay free of the label.
      darkOutside += isDark && (x < 20 || x >= 280);
      // The shift binds tighter than the comparison, so this tests the alpha byte alone.
      translucent += px[y * (q->pitch / 4) + x] >> 24 != 0xFF;
    }
  }
  EXPECT_GT(dark, 500);
  EXPECT_EQ(darkOutside, 0);
  EXPECT_EQ(translucent, 0) << "an opaque picture stays opaque under its label";
  SDL_FreeSurface(q);
  SDL_FreeSurface(labelled);

  SDL_Surface* ball = IMG_Load((dir / "out/shell/ball.png").c_str());
  ASSERT_TRUE(ball);
  SDL_Surface* r = SDL_ConvertSurfaceFormat(ball, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(static_cast<uint32_t*>(r->pixels)[0] >> 24, 0u);  // outside the ellipse: clear
  EXPECT_EQ(static_cast<uint32_t*>(r->pixels)[32 * (r->pitch / 4) + 32], 0xFFFF0000u);
  SDL_FreeSurface(r);
  SDL_FreeSurface(ball);
}

// Captions are drawn each in its own box, and only there.
TEST_F(Artgen, CaptionsAreDrawnInTheirBoxes) {
  auto l = listing("captions.json", R"({"bitmaps": [
    {"name": "shell/frame.png", "width": 400, "height": 200, "color": "#ffffff", "captions": [
      {"text": "유아", "x": 20, "y": 20, "width": 160, "height": 60, "color": "#000000"},
      {"text": "소리 끄기", "x": 220, "y": 120, "width": 160, "height": 60, "color": "#000000", "size": 30}]}]})");
  ToolRun run = runArtgen({"--out", (dir / "out").string(), l.string()}, dir / "err.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  SDL_Surface* loaded = IMG_Load((dir / "out/shell/frame.png").c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* q = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  auto* px = static_cast<uint32_t*>(q->pixels);
  int inFirst = 0, inSecond = 0, elsewhere = 0;
  for (int y = 0; y < q->h; ++y) {
    for (int x = 0; x < q->w; ++x) {
      if ((px[y * (q->pitch / 4) + x] & 0xFF) >= 0x80) continue;
      // Boxes are half open: x 20 with width 160 covers columns 20 to 179. A dark pixel in neither
      // box counts as elsewhere, and not one is allowed.
      bool first = x >= 20 && x < 180 && y >= 20 && y < 80;
      bool second = x >= 220 && x < 380 && y >= 120 && y < 180;
      inFirst += first;
      inSecond += second;
      elsewhere += !first && !second;
    }
  }
  EXPECT_GT(inFirst, 100);
  EXPECT_GT(inSecond, 100);
  EXPECT_EQ(elsewhere, 0);
  SDL_FreeSurface(q);
  SDL_FreeSurface(loaded);

  // The caption's box ends at 60 + 60 = 120 in a picture 100 wide, so the listing must be refused.
  auto bad = listing("bad_caption.json", R"({"bitmaps": [
    {"name": "shell/frame.png", "width": 100, "height": 50, "captions": [
      {"text": "넘침", "x": 60, "y": 0, "width": 60, "height": 50}]}]})");
  run = runArtgen({"--out", (dir / "out2").string(), bad.string()}, dir / "err2.txt");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("bad_caption.json"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("inside the picture"), std::string::npos) << run.errors;
}

TEST_F(Artgen, WritesSoundsOfPlausibleDuration) {
  auto l = listing("snd.json", R"({"sounds": [
    {"name": "s/click.wav", "kind": "click"},
    {"name": "s/tone.mp3", "kind": "tone", "duration": 0.75},
    {"name": "s/said.wav", "kind": "narration", "text": "안녕하세요", "duration": 1.5},
    {"name": "s/guessed.mp3", "kind": "narration", "text": "사과를 찾아보세요."},
    {"name": "s/LOUD.MP3", "kind": "tone", "duration": 0.5}]})");
  ToolRun run = runArtgen({"--no-speech", "--out", (dir / "out").string(), l.string()}, dir / "err.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  double click = seconds(dir / "out/s/click.wav");
  EXPECT_GT(click, 0.01);
  EXPECT_LT(click, 0.2);
  // MP3 gets a wider tolerance than WAV because it stores whole blocks of samples, 1152 of them at
  // 44.1 kHz or about 26 ms, and encoders add padding.
  EXPECT_NEAR(seconds(dir / "out/s/tone.mp3"), 0.75, 0.06);
  EXPECT_NEAR(seconds(dir / "out/s/said.wav"), 1.5, 0.01);
  // This entry lists no duration, so only a broad range can be checked.
  double guessed = seconds(dir / "out/s/guessed.mp3");
  EXPECT_GT(guessed, 1.5);  // nine syllables and a stop
  EXPECT_LT(guessed, 4.5);
  // A capital suffix is the same format (the modules ask for "....MP3").
  EXPECT_NEAR(seconds(dir / "out/s/LOUD.MP3"), 0.5, 0.06);
  // libsndfile recognises a format by content, so a WAV named .MP3 would pass the length check
  // too. The first four bytes settle it: a WAV file starts with "RIFF".
  std::ifstream loud(dir / "out/s/LOUD.MP3", std::ios::binary);
  std::string head(4, '\0');
  loud.read(head.data(), 4);
  EXPECT_NE(head, "RIFF");
}

TEST_F(Artgen, SpeaksNarrationWithEspeak) {
  // GTEST_SKIP returns from the test, so nothing below runs on a machine without the program.
  if (!hasProgram("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
  auto l = listing("speech.json", R"({"sounds": [
    {"name": "s/hello.mp3", "kind": "narration", "text": "안녕하세요. 모아책숲입니다."},
    {"name": "s/apple.wav", "kind": "narration", "text": "-v apple", "voice": "en"}]})");
  ToolRun run = runArtgen({"--out", (dir / "out").string(), l.string()}, dir / "err.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  double hello = seconds(dir / "out/s/hello.mp3");
  EXPECT_GT(hello, 1.0);
  EXPECT_LT(hello, 8.0);
  double apple = seconds(dir / "out/s/apple.wav");  // a text that looks like an option is still spoken
  EXPECT_GT(apple, 0.3);
  EXPECT_LT(apple, 4.0);
  // No intermediate speech file may stay beside the finished sound.
  EXPECT_FALSE(fs::exists(dir / "out/s/hello.mp3.speech.wav"));
}

TEST_F(Artgen, RealArtReplacesTheGeneratedFile) {
  fs::create_directories(dir / "real/shell");
  // These bytes are not a valid PNG. Finding them unchanged in `out` shows that the file was taken
  // over as it is, not decoded and written again.
  std::ofstream(dir / "real/shell/logo.png", std::ios::binary) << "real picture bytes";
  auto l = listing("real.json", R"({"bitmaps": [{"name": "shell/logo.png", "width": 10, "height": 10},
                                                {"name": "shell/other.png", "width": 10, "height": 10}]})");
  ToolRun run = runArtgen({"--out", (dir / "out").string(), "--real", (dir / "real").string(), l.string()},
                          dir / "err.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  std::ifstream in(dir / "out/shell/logo.png", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "real picture bytes");
  // An entry without a counterpart in `real` is still generated in the same run.
  EXPECT_TRUE(fs::exists(dir / "out/shell/other.png"));
}

TEST_F(Artgen, BadListingsAreReportedWithTheFileName) {
  // `reason` is a part of the expected message, so the wording around it may change freely.
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  } cases[] = {
      {"broken.json", R"({"bitmaps": [)", "bad JSON"},
      {"escape.json", R"({"bitmaps": [{"name": "../x.png", "width": 5, "height": 5}]})",
       "must be a relative path"},
      {"size.json", R"({"bitmaps": [{"name": "x.png", "width": 0, "height": 5}]})", "the size must lie in"},
      {"kind.json", R"({"sounds": [{"name": "x.wav", "kind": "song"}]})", "unknown kind \"song\""},
      {"mute.json", R"({"sounds": [{"name": "x.wav", "kind": "narration"}]})", "a narration needs \"text\""},
      {"suffix.json", R"({"bitmaps": [{"name": "x.PNGS", "width": 5, "height": 5}]})", "ending in .png"},
  };
  for (const Case& c : cases) {
    auto l = listing(c.file, c.text);
    ToolRun run = runArtgen({"--out", (dir / "out").string(), l.string()}, dir / "err.txt");
    // Exactly 1 is expected, which tells a reported error from the -1 of a crash.
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_NE(run.errors.find(l.string()), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.file << ": " << run.errors;
  }
  // Checked after all the runs, as they share `out`: a refused listing must leave nothing in it.
  // SetUp created the folder, so is_empty has something to look at.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST(PackagedAssets, TheBuildGeneratedTheDemoListing) {
  fs::path root = MOA_ASSET_DIR;
  SDL_Surface* button = IMG_Load((root / "demo/demo_button.png").c_str());
  ASSERT_TRUE(button) << "the assets target did not run: " << IMG_GetError();
  EXPECT_EQ(button->w, 240);
  EXPECT_EQ(button->h, 96);
  SDL_FreeSurface(button);
  EXPECT_GT(seconds(root / "demo/s_demo_hello.mp3"), 0.5);
  EXPECT_NEAR(seconds(root / "demo/s_demo_tone.wav"), 0.5, 0.01);
  // The listings are input to the build and must not end up among the packaged assets.
  EXPECT_FALSE(fs::exists(root / "listings"));
}

#else
// The suite can share its name with the fixture class only because they sit in opposite branches
// of the #ifdef; googletest does not allow TEST and TEST_F to mix in one suite.
TEST(Artgen, Unavailable) {
  GTEST_SKIP() << "moa_artgen is not built in this tree";
}
#endif
