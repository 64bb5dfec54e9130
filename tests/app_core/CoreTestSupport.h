// Helpers of the application-core tests: a fresh global state and store, a temporary folder, log capture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AG/cGlobal.h"
#include "DB/cDB.h"
#include "platform/log/Log.h"

namespace coretest {

// A folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "moa_core_XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (made) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every test starts as a fresh process would: defaults, no store open, log lines captured.
class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() {
    moa::cDB::shutdown();
    moa::cDB::setDataDir("");
    moa::cGlobal::reset();
    platform::log::captureInto(&logged);
  }
  ~CoreFixture() override {
    platform::log::captureInto(nullptr);
    moa::cDB::shutdown();
    moa::cDB::setDataDir("");
    moa::cGlobal::reset();
  }
  bool loggedContains(const std::string& text) const { return logged.find(text) != std::string::npos; }

  std::string logged;
};

}  // namespace coretest
