/*
 * Checks how packaged paths are mapped to files under one root folder and read, either at once or
 * through the loop. The fixture builds a small tree with links and with files just outside the
 * root, and a table sends each path through the existence check and the reads, comparing content
 * or error kind. The asynchronous tests reuse that tree and add a virtual clock and a loop, so a
 * read completes only when the test runs the loop. The current root is shared state, so its test
 * sets it to null at both ends.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/io/AssetFiles.h"
#include "platform/time/Loop.h"
#include "platform/time/Scope.h"

using namespace platform;
using iotest::TempDir;
using iotest::writeFile;
namespace fs = std::filesystem;

namespace {

class AssetFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A subfolder of the temporary folder, so that there is room beside it for files that lie
    // outside the root.
    root = tmp / "assets";
    writeFile(root / "books/LA_1.XML", "<guide/>");
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    writeFile(root / "books/raw.bin", std::string("\x00\xFF\x10\x80", 4));
    writeFile(root / "name.txt", "박새롬");
    writeFile(root / "bom.txt", "\xEF\xBB\xBFhello");
    writeFile(root / "latin1.txt", "caf\xE9");
    writeFile(root / "assets/inner.txt", "inner");
    writeFile(tmp / "secret.txt", "secret");
    // The folder name begins with the root's own name, so comparing paths as plain text prefixes
    // would wrongly place it inside.
    writeFile(tmp / "assets2/x.txt", "sibling");
    fs::create_symlink(tmp / "secret.txt", root / "out");
    fs::create_symlink(tmp / "assets2/x.txt", root / "sib");
    // A relative target, which is resolved from the folder holding the link, here the root.
    fs::create_symlink("books/LA_1.XML", root / "in");
    fs::create_symlink(tmp / "assets2", root / "outdir");
    // Comes after the files are written, as the constructor throws when the root folder does not
    // exist.
    files = std::make_unique<AssetFiles>(root);
  }

  TempDir tmp;
  fs::path root;
  std::unique_ptr<AssetFiles> files;
};

struct PathCase {
  std::string path;
  bool ok;
  IoError::Kind kind;  // when not ok
  std::string content;
};

TEST_F(AssetFilesTest, PathRules) {
  using K = IoError::Kind;
  // Rejected is for paths whose form is not allowed or which lead out of the root; NotFound is for
  // acceptable paths with no file behind them. Any ".." is rejected, even in
  // "books/../books/LA_1.XML", which would end up inside. The length 19 is 14 characters, the zero
  // byte and the 4 of ".png"; without it the string would stop at the zero and name a real file.
  const std::vector<PathCase> cases = {
      {"/assets/books/LA_1.XML", true, K::NotFound, "<guide/>"},
      {"assets/books/LA_1.XML", true, K::NotFound, "<guide/>"},
      {"books/LA_1.XML", true, K::NotFound, "<guide/>"},
      {"/books/LA_1.XML", true, K::NotFound, "<guide/>"},
      {"//books/./LA_1.XML", true, K::NotFound, "<guide/>"},
      {"assets/assets/inner.txt", true, K::NotFound, "inner"},  // only the first "assets" names the root
      {"in", true, K::NotFound, "<guide/>"},                    // a link that stays inside
      {"books/la_1.xml", false, K::NotFound, ""},               // case matters
      {"books/missing.XML", false, K::NotFound, ""},
      {"/etc/passwd", false, K::NotFound, ""},  // absolute paths are packaged paths too
      {"books", false, K::NotFound, ""},        // a folder
      {"books/../books/LA_1.XML", false, K::Rejected, ""},
      {"../secret.txt", false, K::Rejected, ""},
      {"/assets/../secret.txt", false, K::Rejected, ""},
      {"books/..", false, K::Rejected, ""},
      {"out", false, K::Rejected, ""},           // a link to a file outside
      {"sib", false, K::Rejected, ""},           // outside, in a folder whose name starts like the root's
      {"outdir/x.txt", false, K::Rejected, ""},  // through a linked folder outside
      {"books\\LA_1.XML", false, K::Rejected, ""},
      {std::string("books/LA_1.XML\0.png", 19), false, K::Rejected, ""},
      {"", false, K::Rejected, ""},
      {"/", false, K::Rejected, ""},
      {"/assets/", false, K::Rejected, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    // For a bad path this answers false instead of throwing, unlike the reads.
    EXPECT_EQ(files->exists(c.path), c.ok);
    if (c.ok) {
      auto bytes = files->readBytes(c.path);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
      EXPECT_EQ(files->readText(c.path), c.content);
      // Compares the files themselves, not their paths, so the link "in" matches whether or not
      // resolve follows it.
      EXPECT_TRUE(fs::equivalent(files->resolve(c.path), root / AssetFiles::normalise(c.path)));
    } else {
      try {
        files->readBytes(c.path);
        // Without this a read that returned normally would skip the handler and the row would
        // pass.
        ADD_FAILURE() << "read did not fail";
      } catch (const IoError& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        // The error carries the path as the caller wrote it, not its normalised form.
        EXPECT_EQ(e.subject(), c.path);
        EXPECT_NE(std::string(e.what()).find(e.reason()), std::string::npos);
      }
    }
  }
}

TEST_F(AssetFilesTest, TextAndBytes) {
  auto raw = files->readBytes("books/raw.bin");
  EXPECT_EQ(raw, (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x80}));
  EXPECT_EQ(files->readText("name.txt"), "박새롬");
  EXPECT_EQ(files->readText("bom.txt"), "hello");
  // Three bytes of mark and five of "hello"; readText drops the first three.
  EXPECT_EQ(files->readBytes("bom.txt").size(), 8u);  // bytes keep the mark
  try {
    files->readText("latin1.txt");
    ADD_FAILURE() << "Latin-1 text was accepted";
  } catch (const IoError& e) {
    EXPECT_EQ(e.kind(), IoError::Kind::InvalidText);
    // "caf" takes offsets 0 to 2, so the first bad byte is at 3.
    EXPECT_NE(std::string(e.what()).find("offset 3"), std::string::npos) << e.what();
  }
  EXPECT_THROW(files->readText("books/raw.bin"), IoError);
}

TEST_F(AssetFilesTest, SizeLimitAndBadRoot) {
  // The file's content, "<guide/>", is 8 bytes long.
  files->setMaxFileBytes(3);
  try {
    files->readBytes("books/LA_1.XML");
    ADD_FAILURE();
  } catch (const IoError& e) {
    EXPECT_EQ(e.kind(), IoError::Kind::TooLarge);
  }
  EXPECT_THROW(AssetFiles(tmp / "nowhere"), IoError);
  EXPECT_THROW(AssetFiles(tmp / "secret.txt"), IoError);
}

TEST(Utf8, Validation) {
  struct C {
    std::string text;
    bool ok;
    // Offset at which the bad sequence starts, not where it breaks off: in "x\xE3\x81" that is 1,
    // although the end of the text is what cuts it short.
    size_t bad;
  };
  const std::vector<C> cases = {
      {"plain", true, 0},         {"박새롬", true, 0}, {"\xF0\x9F\x98\x80", true, 0},
      {"ab\xC0\xAF", false, 2},    // overlong "/"
      {"\xED\xA0\x80", false, 0},  // surrogate
      {"x\xE3\x81", false, 1},     // cut short
      {"\xFF", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects 99, so an offset that was never written fails the comparison.
    size_t bad = 99;
    EXPECT_EQ(isValidUtf8(c.text, &bad), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(bad, c.bad) << c.text;
    }
  }
}

class AsyncReadTest : public AssetFilesTest {
 protected:
  // Declared before the loop, which is constructed from it.
  VirtualClock clock;
  Loop loop{clock};
};

TEST_F(AsyncReadTest, CompletesOnALaterTurnNeverInsideTheCall) {
  int calls = 0;
  AssetRead got;
  std::shared_ptr<PendingRead> pending;
  // Asked from inside a completion, as a listener would: the answer comes in a later turn.
  loop.post([&] {
    pending = files->readAsync("/assets/name.txt", [&](AssetRead& r) {
      ++calls;
      got = r;
    });
    EXPECT_EQ(calls, 0);
  });
  // This turn runs the posted task, which starts the read. Its answer must wait for a later turn,
  // and advance(0) provides one without moving the time.
  loop.runTurn();
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(pending);
  EXPECT_FALSE(pending->done());
  loop.advance(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(pending->done());
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.text(), "박새롬");
  EXPECT_EQ(got.path, "/assets/name.txt");
  loop.advance(1000);
  EXPECT_EQ(calls, 1);
}

TEST_F(AsyncReadTest, ErrorsComeBackOnTheLoop) {
  int calls = 0;
  AssetRead got;
  // Even a path that is rejected outright does not throw here; the failure arrives through the
  // callback with `ok` false.
  auto pending = files->readAsync("../secret.txt", [&](AssetRead& r) {
    ++calls;
    got = r;
  });
  EXPECT_EQ(calls, 0);
  loop.advance(100);
  ASSERT_EQ(calls, 1);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.errorKind, IoError::Kind::Rejected);
  EXPECT_NE(got.error.find("../secret.txt"), std::string::npos) << got.error;
  EXPECT_TRUE(got.bytes.empty());
}

// Three ways to cancel: closing at once, closing the scope that owns the read, and closing after
// the loop has run a turn. None may call back, and a cancelled read does not count as done.
TEST_F(AsyncReadTest, CancelledReadsNeverComplete) {
  int calls = 0;
  auto direct = files->readAsync("name.txt", [&](AssetRead&) { ++calls; });
  direct->close();
  {
    Scope scope;
    scope.own(files->readAsync("name.txt", [&](AssetRead&) { ++calls; }));
    scope.close();
  }
  // Cancelled after the read was already queued on the loop.
  auto late = files->readAsync("name.txt", [&](AssetRead&) { ++calls; });
  loop.runTurn();
  late->close();
  loop.advance(1000);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(late->done());
}

TEST_F(AsyncReadTest, OutlivesTheFilesObject) {
  int calls = 0;
  auto pending = files->readAsync("books/LA_1.XML", [&](AssetRead& r) {
    ++calls;
    EXPECT_EQ(r.text(), "<guide/>");
  });
  // The read has not completed yet, so it must hold all it needs without the object that started
  // it.
  files.reset();
  loop.advance(0);
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetFilesTest, CurrentRoot) {
  // Starts from a known state, whatever an earlier test left; with no root, one accessor gives
  // null and the other throws.
  AssetFiles::setCurrent(nullptr);
  EXPECT_EQ(AssetFiles::currentOrNull(), nullptr);
  EXPECT_THROW(AssetFiles::current(), std::logic_error);
  AssetFiles::setCurrent(std::make_shared<AssetFiles>(root));
  EXPECT_EQ(AssetFiles::current().readText("name.txt"), "박새롬");
  AssetFiles::setCurrent(nullptr);
}

}  // namespace
