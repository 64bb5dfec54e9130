/*
 * Turns the path text of a module into a checked package path, folder, stem and raw query, and
 * reads and writes query strings. resolve() cuts off the query, joins the rest to a base folder
 * segment by segment and refuses a result outside the module folder. It leaves the query
 * undecoded; Query::parse splits such text first and then decodes each key and value through
 * decodeQueryValue, which reverses encodeQueryValue.
 */
#include "platform/loader/ModulePath.h"

#include <vector>

namespace platform {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps empty pieces: "a//b" gives "a", "" and "b", and an empty text gives one empty piece, so
// callers skip those themselves.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Query Query::parse(const std::string& text) {
  Query q;
  if (text.empty()) return q;
  for (const std::string& pair : split(text, '&')) {
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    // Decoding follows both splits, so an escaped separator stays in the value: "a=1%262" gives a
    // the value "1&2". A repeated key keeps its last value.
    std::string key = decodeQueryValue(pair.substr(0, eq));
    std::string value = eq == std::string::npos ? std::string() : decodeQueryValue(pair.substr(eq + 1));
    q.values_[key] = value;
  }
  return q;
}

std::string Query::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

std::optional<std::string> Query::find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string encodeQueryValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a byte above 0x7F in a signed char would make c >> 4 a negative index into
  // hex.
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string decodeQueryValue(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ModulePath::build(const std::string& stem, const std::string& query) {
  std::string p = std::string(kFolder) + "/" + stem + kExtension;
  if (!query.empty()) p += "?" + query;
  return p;
}

std::optional<ModulePath> ModulePath::resolve(const std::string& path, const std::string& base) {
  std::string text = path;
  std::string query;
  if (auto q = text.find('?'); q != std::string::npos) {
    query = text.substr(q + 1);
    text = text.substr(0, q);
  }
  while (!text.empty() && text.front() == '/') text.erase(0, 1);
  if (text.empty()) return std::nullopt;

  const std::string folder = kFolder;
  std::vector<std::string> parts;
  // A text that already starts with the module folder drops base, which would otherwise put the
  // folder in twice.
  std::string start = (text == folder || text.rfind(folder + "/", 0) == 0) ? std::string() : base;
  for (const std::string& piece : {start, text}) {
    // With base "modules/STUDY", "../video" pushes modules and STUDY, pops STUDY and pushes video,
    // which ends as "modules/video.mod".
    for (const std::string& seg : split(piece, '/')) {
      if (seg.empty() || seg == ".") continue;
      if (seg == "..") {
        if (parts.empty()) return std::nullopt;
        parts.pop_back();
      } else {
        parts.push_back(seg);
      }
    }
  }
  // Must stay inside the module folder and name something in it.
  if (parts.size() < 2 || parts.front() != folder) return std::nullopt;
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "/" : "") + parts[i];
  if (!endsWith(joined, kExtension)) joined += kExtension;

  ModulePath m;
  m.package = joined;
  m.folder = joined.substr(0, joined.rfind('/'));
  // For "modules/STUDY/ensp.mod", 22 characters, this takes 22 - 7 - 1 - 4 = 10 from index 8:
  // "STUDY/ensp".
  m.stem = joined.substr(folder.size() + 1, joined.size() - folder.size() - 1 - std::string(kExtension).size());
  m.query = query;
  return m;
}

}  // namespace platform
