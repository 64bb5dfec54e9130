// The module paths that the shell builds: stem, package extension and query string.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace moa {

// Each query value is percent-encoded (UTF-8); the modules' query reader decodes it. The learner's
// values are read from the global state at the moment the path is built.
class cPath {
 public:
  static constexpr const char* _ENTRY = "entry";
  static constexpr const char* _VIDEO = "video";
  static constexpr const char* _EVENT = "event";
  static constexpr const char* _SIGN = "sign";
  static constexpr const char* _ENSP = "STUDY/ensp";
  static constexpr const char* _KORN = "STUDY/korn";
  static constexpr const char* _MATH = "STUDY/math";
  // The folder of the picture books, handed to the reader as a book's `url`.
  static constexpr const char* _BOOKS = "/assets/books/";

  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // "k=v&k=v", each value encoded.
  static std::string query(const Pairs& pairs);
  // "modules/<stem>.mod" with "?" and the query when there is one.
  static std::string module(const std::string& stem, const Pairs& pairs = {});

  // The intro module with no query yet (the intro player appends it).
  static std::string entry();
  // "survey=1" when a learner profile is stored, else "survey=0".
  static std::string surveyQuery(bool profileStored);
  // The video module for a video path: "url=" + path + "&type=1".
  static std::string video(const std::string& videoPath);
  // The event page: no query.
  static std::string event();
  // The sign-up web view: name, age, area from the global state, and `type` ("A" or "B").
  static std::string sign(const std::string& type);
  // A study hub (_ENSP, _KORN, _MATH): name and sound (the sound setting as its digit).
  static std::string study(const std::string& stem);
};

}  // namespace moa
