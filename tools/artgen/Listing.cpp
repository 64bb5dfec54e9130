/*
 * Reads a JSON listing of placeholder art and turns it into checked BitmapItem and SoundItem
 * records. readListing loads the whole text, parses it, then walks "bitmaps" and "sounds", either
 * of which may be absent, and passes names through isSafeAssetName and endsWith and colours
 * through parseColor. The first bad entry ends the read with a std::runtime_error, so a caller
 * gets a full listing or none. estimateSpeechSeconds stands apart from that path: it works from a
 * text alone and keeps no state.
 */
#include "Listing.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace artgen {

using nlohmann::json;

namespace {

// The default is used only when the key is missing; a present value of another kind, null
// included, throws. An integer keeps its low 24 bits, so 16777217 becomes 1, while "#FF8000" gives
// 0xFF8000.
uint32_t parseColor(const json& o, const char* key, uint32_t def, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return def;
  if (it->is_number_integer()) return static_cast<uint32_t>(it->get<int64_t>()) & 0xFFFFFF;
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    if (s.size() == 7 && s[0] == '#') {
      bool hex = true;
      // The digits are checked first because std::stoul stops quietly at the first bad character:
      // it would take "12xyz!" as 0x12.
      for (size_t i = 1; i < 7; ++i) hex = hex && std::isxdigit(static_cast<unsigned char>(s[i]));
      if (hex) return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    }
  }
  throw std::runtime_error(where + ": \"" + key + "\" is not a colour \"#RRGGBB\"");
}

// Case-blind: packaged names such as "BG0.PNG" keep the capitals the modules ask for.
bool endsWith(const std::string& s, const std::string& tail) {
  // Without this test the unsigned subtraction below would wrap for a name shorter than the tail.
  // Only `s` is lowered, so `tail` must be passed in lower case.
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  }
  return true;
}

}  // namespace

bool isSafeAssetName(const std::string& name) {
  if (name.empty() || name.size() > 300) return false;
  size_t start = 0;
  // The `<=` makes a trailing slash visible: "a/" yields "a" and then an empty segment at start 2,
  // which is refused. "a/b.png" yields "a" and "b.png", then start is 8, past the size of 7, and
  // the loop ends.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string seg = name.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    for (char c : seg) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-') return false;
    }
    start = end + 1;
  }
  return true;
}

double estimateSpeechSeconds(const std::string& utf8) {
  double seconds = 0.4;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length of the UTF-8 sequence, so a character is counted once and not
    // once per byte. "Hi 안" comes to 0.4 + 2 * 0.065 + 0.08 + 0.22 = 0.83 s. A sequence cut off at
    // the end only moves `i` past the size, which ends the loop.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (len == 3)
      seconds += 0.22;  // a Hangul syllable (or another wide character)
    else if (c == ' ')
      seconds += 0.08;
    else if (std::isalnum(c))
      seconds += 0.065;
    else
      seconds += 0.15;  // punctuation: a pause
    i += len;
  }
  return seconds;
}

Listing readListing(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  Listing listing;
  listing.file = file;
  json doc;
  try {
    doc = json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw std::runtime_error(file.string() + ": bad JSON: " + e.what());
  }
  const std::string src = file.string();
  if (!doc.is_object()) throw std::runtime_error(src + ": the listing is not a JSON object");
  // A missing required key or a value of the wrong type surfaces as a json::exception and is
  // rethrown below with the file name. The std::runtime_error thrown by the checks is not a
  // json::exception, so it passes through with its own message.
  try {
    if (doc.contains("bitmaps")) {
      for (const json& b : doc.at("bitmaps")) {
        BitmapItem item;
        item.name = b.at("name").get<std::string>();
        std::string where = src + ": bitmap " + item.name;
        if (!isSafeAssetName(item.name) || !endsWith(item.name, ".png")) {
          throw std::runtime_error(where +
                                   ": the name must be a relative path of [A-Za-z0-9_.-] ending in .png");
        }
        item.width = b.at("width").get<int>();
        item.height = b.at("height").get<int>();
        // At 4 bytes a pixel the upper limit keeps a canvas to 256 MiB; the lower one matters
        // because the drawing code divides by the size.
        if (item.width < 1 || item.height < 1 || item.width > 8192 || item.height > 8192) {
          throw std::runtime_error(where + ": the size must lie in 1..8192");
        }
        item.color = parseColor(b, "color", item.color, where);
        item.alpha = b.value("alpha", 1.0);
        std::string shape = b.value("shape", "rect");
        if (shape == "rect")
          item.shape = BitmapItem::Shape::Rect;
        else if (shape == "round")
          item.shape = BitmapItem::Shape::Round;
        else if (shape == "ellipse")
          item.shape = BitmapItem::Shape::Ellipse;
        else
          throw std::runtime_error(where + ": unknown shape \"" + shape + "\" (rect, round or ellipse)");
        item.label = b.value("label", "");
        item.labelColor = parseColor(b, "labelColor", item.labelColor, where);
        item.labelSize = b.value("labelSize", 0);
        item.bold = b.value("bold", true);
        if (b.contains("captions")) {
          for (const json& c : b.at("captions")) {
            Caption cap;
            cap.text = c.at("text").get<std::string>();
            cap.x = c.at("x").get<int>();
            cap.y = c.at("y").get<int>();
            cap.width = c.at("width").get<int>();
            cap.height = c.at("height").get<int>();
            // The far edges may touch the picture's border: in a picture 100 wide, x 60 with width
            // 40 is accepted and width 41 is refused.
            if (cap.width < 1 || cap.height < 1 || cap.x < 0 || cap.y < 0 || cap.x + cap.width > item.width ||
                cap.y + cap.height > item.height) {
              throw std::runtime_error(where + ": the caption \"" + cap.text +
                                       "\" does not lie inside the picture");
            }
            // The default is the label's colour and not the one in Caption, so labelColor has to
            // be read before the captions.
            cap.color = parseColor(c, "color", item.labelColor, where);
            cap.size = c.value("size", 0);
            item.captions.push_back(cap);
          }
        }
        listing.bitmaps.push_back(item);
      }
    }
    if (doc.contains("sounds")) {
      for (const json& s : doc.at("sounds")) {
        SoundItem item;
        item.name = s.at("name").get<std::string>();
        std::string where = src + ": sound " + item.name;
        if (!isSafeAssetName(item.name) || !(endsWith(item.name, ".wav") || endsWith(item.name, ".mp3"))) {
          throw std::runtime_error(
              where + ": the name must be a relative path of [A-Za-z0-9_.-] ending in .wav or .mp3");
        }
        std::string kind = s.value("kind", "tone");
        if (kind == "narration")
          item.kind = SoundItem::Kind::Narration;
        else if (kind == "click")
          item.kind = SoundItem::Kind::Click;
        else if (kind == "tone")
          item.kind = SoundItem::Kind::Tone;
        else
          throw std::runtime_error(where + ": unknown kind \"" + kind + "\" (narration, click or tone)");
        item.text = s.value("text", "");
        item.voice = s.value("voice", "");
        for (char c : item.voice) {
          // The voice becomes an argument of the speech program, hence the narrow character set.
          // An empty voice passes and leaves the choice to SoundMaker::speak.
          if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '+') {
            throw std::runtime_error(where + ": the voice is not a plain voice name");
          }
        }
        item.duration = s.value("duration", 0.0);
        item.frequency = s.value("frequency", 0.0);
        // Zero is accepted and means that SoundMaker picks the length.
        if (item.duration < 0 || item.duration > 600)
          throw std::runtime_error(where + ": the duration must lie in 0..600 s");
        if (item.kind == SoundItem::Kind::Narration && item.text.empty()) {
          throw std::runtime_error(where + ": a narration needs \"text\"");
        }
        listing.sounds.push_back(item);
      }
    }
  } catch (const json::exception& e) {
    throw std::runtime_error(src + ": " + e.what());
  }
  return listing;
}

}  // namespace artgen
