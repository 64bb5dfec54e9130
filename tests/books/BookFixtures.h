// Book folders made by the tests: guides, archives of pictures made by ImageMagick and zip, tracks made
// by lame and sox; and a loop to run the loaders on.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"
#include "platform/time/WorkerPool.h"

namespace booktest {

namespace fs = std::filesystem;

inline std::string q(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a command made of fixed text and paths of the test; true when it exits with 0.
inline bool sh(const std::string& cmd) {
  return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

inline void writeFile(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << content;
}

inline std::vector<uint8_t> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A guide of pages with these picture counts; `sounds` per page ("" leaves the attribute out).
inline std::string guide(const std::vector<int>& images, const std::string& sound = "",
                         const std::vector<std::string>& sounds = {}) {
  std::string g = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<guide><meta isbn=\"0\" all=\"1\"";
  if (!sound.empty()) g += " sound=\"" + sound + "\"";
  g += "/>";
  for (size_t i = 0; i < images.size(); ++i) {
    g += "<page index=\"" + std::to_string(i + 1) + "\" images=\"" + std::to_string(images[i]) + "\"";
    if (i < sounds.size() && !sounds[i].empty()) g += " sounds=\"" + sounds[i] + "\"";
    g += "/>";
  }
  return g + "</guide>\n";
}

// A fresh asset root with a books/ folder, set as the current asset files; removed at the end.
class BookRoot {
 public:
  BookRoot() {
    std::string tmpl = (fs::temp_directory_path() / "moa-books-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    root_ = buf.data();
    fs::create_directories(books());
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(root_));
  }
  ~BookRoot() {
    platform::AssetFiles::setCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  fs::path books() const { return root_ / "books"; }
  fs::path work(const std::string& name) const {
    fs::path p = root_ / ".work" / name;
    fs::create_directories(p);
    return p;
  }

  // A JPEG of w x h by ImageMagick; `options` such as "-interlace JPEG" or "-colorspace Gray".
  fs::path picture(const std::string& file, int w, int h, const std::string& options = "",
                   const std::string& colour = "orange") const {
    fs::path p = work("pictures") / file;
    if (!sh("convert -size " + std::to_string(w) + "x" + std::to_string(h) + " xc:" + colour + " " + options +
            " -quality 80 " + q(p))) {
      ADD_FAILURE() << "convert failed for " << file;
    }
    return p;
  }

  // Pictures "1.JPG".."n.JPG" of the given sizes zipped into books/<name>.IMG by `zipOptions`.
  void archive(const std::string& name, const std::vector<std::pair<int, int>>& sizes,
               const std::string& zipOptions = "-0") const {
    fs::path dir = work("zip-" + name);
    for (size_t i = 0; i < sizes.size(); ++i) {
      fs::copy_file(picture(std::to_string(i + 1) + ".JPG", sizes[i].first, sizes[i].second),
                    dir / (std::to_string(i + 1) + ".JPG"), fs::copy_options::overwrite_existing);
    }
    std::string files;
    for (size_t i = 0; i < sizes.size(); ++i) files += " " + std::to_string(i + 1) + ".JPG";
    fs::remove(books() / (name + ".IMG"));
    ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q " + zipOptions + " " + q(books() / (name + ".IMG")) + files));
  }

  // An MP3 of `seconds` of tone by sox and lame with `lameOptions`.
  fs::path track(const std::string& name, double seconds,
                 const std::string& lameOptions = "--cbr -b 64") const {
    fs::path wav = work("tracks") / (name + ".wav");
    fs::path out = books() / (name + ".SND");
    EXPECT_TRUE(
        sh("sox -n -r 22050 -c 1 " + q(wav) + " synth " + std::to_string(seconds) + " sine 440 vol 0.3"));
    EXPECT_TRUE(sh("lame --quiet " + lameOptions + " " + q(wav) + " " + q(out)));
    return out;
  }

  void write(const std::string& rel, const std::string& content) const { writeFile(books() / rel, content); }

 private:
  fs::path root_;
};

// A virtual-clock loop that the loaders' completions come back to.
class LoopFixture : public ::testing::Test {
 protected:
  // Runs loop turns until `done` holds (worker threads finish in real time); false after 30 s.
  bool pump(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      loop.runTurn();
      if (done()) break;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs turns until the workers have finished everything and what they posted has been delivered.
  void settle() {
    for (int i = 0; i < 3; ++i) loop.runTurn();
    ASSERT_TRUE(pump([] { return platform::WorkerPool::shared().idle(); }));
    for (int i = 0; i < 3; ++i) loop.runTurn();
  }

  platform::VirtualClock clock;
  platform::Loop loop{clock};
};

}  // namespace booktest
