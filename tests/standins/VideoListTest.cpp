// The stand-in streaming host's list of videos against the videos the application names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/hubs/HubTable.h"
#include "content/video/video.h"

namespace {

namespace fs = std::filesystem;
using Paths = std::set<std::string>;

Paths listed() {
  std::ifstream in(std::string(MOA_SOURCE_DIR) + "/tools/standins/videos.txt");
  EXPECT_TRUE(in) << "tools/standins/videos.txt cannot be read";
  Paths paths;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    EXPECT_TRUE(paths.insert(line).second) << line << " is listed twice";
  }
  return paths;
}

// The hubs' videos, asked of their index tables key by key.
Paths hubVideos() {
  Paths paths;
  for (const auto* hub : {&moa::hubs::HubTable::english(), &moa::hubs::HubTable::korean(),
                          &moa::hubs::HubTable::arithmetic()}) {
    for (int key = 0; key <= 99; ++key) {
      auto item = hub->item(std::to_string(key));
      if (!item.video.empty()) paths.insert(item.video);
    }
  }
  return paths;
}

// Every video path written as a literal in the application's sources (the screens' tables, the video
// module's default), with the file that names it.
std::map<std::string, std::string> literalVideos() {
  static const std::regex literal(R"re("([A-Za-z0-9_.-]+(?:/[A-Za-z0-9_.-]+)*\.(?:MP4|mp4))")re");
  std::map<std::string, std::string> paths;
  const fs::path src = fs::path(MOA_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), literal), end; m != end; ++m) {
      paths.emplace((*m)[1].str(), fs::relative(entry.path(), MOA_SOURCE_DIR).string());
    }
  }
  return paths;
}

TEST(StandInVideoList, HoldsEveryVideoTheApplicationNamesAndNoOther) {
  const Paths list = listed();
  Paths named = hubVideos();
  // The hubs' tables are read above; a sample shows the reading works.
  EXPECT_TRUE(named.count("EN/EN_C_12.mp4"));
  EXPECT_FALSE(named.count("EN/EN_C_07.mp4")) << "key 7 is an activity";
  EXPECT_TRUE(named.count("MATH2/MATH2_14.mp4"));
  for (const auto& [path, file] : literalVideos()) {
    EXPECT_TRUE(list.count(path)) << file << " names " << path << ", which tools/standins/videos.txt lacks";
    named.insert(path);
  }
  EXPECT_TRUE(named.count(moa::videoplayer::video::kDefaultPath));
  for (const auto& path : hubVideos()) {
    EXPECT_TRUE(list.count(path)) << "a hub plays " << path << ", which tools/standins/videos.txt lacks";
  }
  for (const auto& path : list) {
    EXPECT_TRUE(named.count(path)) << "tools/standins/videos.txt lists " << path << ", which nothing plays";
  }
  // The shell's screens name 32 videos (homes, key videos, day pages, shelves, the default); the hubs 26.
  EXPECT_EQ(named.size(), 32u + 26u);
}

}  // namespace
