// Module paths: the packaged module folder, a stem, the package extension and an optional query string.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

// The query string of a module path: pairs split at "&" and at the first "=", percent-decoded.
class Query {
 public:
  Query() = default;
  static Query parse(const std::string& text);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // The value, or empty when the key is absent.
  std::string get(const std::string& key) const;
  std::optional<std::string> find(const std::string& key) const;
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

// Percent-encodes a value for a query string (UTF-8 bytes; unreserved characters stay).
std::string encodeQueryValue(const std::string& value);
// Decodes "%XX" escapes and "+"; a malformed escape stays as it stands.
std::string decodeQueryValue(const std::string& text);

struct ModulePath {
  static constexpr const char* kFolder = "modules";
  static constexpr const char* kExtension = ".mod";

  std::string package;  // the package file relative to the asset root: "modules/STUDY/ensp.mod"
  std::string folder;   // its folder, for the module's own relative paths: "modules/STUDY"
  std::string stem;     // "STUDY/ensp"
  std::string query;    // the raw text after "?", or empty

  // The path a shell passes for a stem and a query: "modules/entry.mod?survey=0".
  static std::string build(const std::string& stem, const std::string& query = "");

  // Resolves `path` ("modules/entry.mod?survey=1", "entry", "EN/EN_C_00", "../video") against `base`,
  // a folder under the module folder (default: the module folder itself). Paths that start with the
  // module folder are taken from the asset root. Null when the path is empty or leaves the module folder.
  static std::optional<ModulePath> resolve(const std::string& path, const std::string& base = kFolder);
};

}  // namespace platform
