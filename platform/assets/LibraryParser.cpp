// Reads the JSON form of a symbol library (described in docs/assets.md) and checks its references.
#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets/SymbolLibrary.h"
#include "platform/log/Log.h"

namespace platform {

using nlohmann::json;

namespace {

// Carries the reason for a refusal out of the nested readers to parse(), which puts the source
// name in front of it.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string inQuotes(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

// Fills one library from one document. The readers store symbols and note every symbol and sound
// name they meet; those names are looked up after reading, so a clip may use a symbol defined
// further down. The totals and reference lists grow through the whole run, so each document needs
// a parser of its own.
class LibraryParser {
  using Limits = SymbolLibrary::Limits;

 public:
  explicit LibraryParser(SymbolLibrary& lib) : lib_(lib) {}

  // The order matters: all symbols are read first, the inline ones join them, and only then are
  // references and nesting checked. Any failure throws and leaves the library half filled, which
  // is why parse() hands it out only after run() returns.
  void run(const json& doc) {
    if (!doc.is_object()) fail("", "the document is not a JSON object");
    lib_.name_ = optString(doc, "name", "", "");
    lib_.root_ = optString(doc, "root", "", "");
    // contains() has to come first, because operator[] on a constant object must not be given a
    // missing key.
    if (!doc.contains("symbols") || !doc["symbols"].is_object())
      fail("", "\"symbols\" is missing or not an object");
    for (auto& [name, def] : doc["symbols"].items()) {
      if (name.empty()) fail("symbols", "a symbol has an empty name");
      readSymbol(name, def, "symbols." + name);
    }
    // Inline shapes and texts become ordinary symbols here, before the checks, so that the lookups
    // in checkNesting() find them by their made-up names.
    for (auto& [name, inl] : inline_) lib_.symbols_.emplace(name, std::move(inl));
    checkReferences();
    // The root is optional: an empty name skips the check.
    if (!lib_.root_.empty()) {
      const Symbol* r = lib_.find(lib_.root_);
      if (!r || r->kind != Symbol::Kind::Clip)
        fail("root", "the root " + inQuotes(lib_.root_) + " is not a clip symbol");
    }
  }

 private:
  // Never returns, so callers may use what they tested right after the call, and value-returning
  // readers can end with it. A place of "symbols.door" and a text of "a symbol is not an object"
  // join as "symbols.door: a symbol is not an object".
  [[noreturn]] static void fail(const std::string& where, const std::string& what) {
    throw ParseError(where.empty() ? what : where + ": " + what);
  }

  // Null means the key is absent. A key present with the JSON value null still gives a pointer, so
  // the typed readers refuse it instead of using the default. On a value that is not an object,
  // find() gives end(), so every key counts as absent.
  static const json* member(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
  }
  static double optNumber(const json& o, const char* key, double def, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    if (!v->is_number()) fail(where, std::string("\"") + key + "\" is not a number");
    return v->get<double>();
  }
  static int optInt(const json& o, const char* key, int def, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    // A number written with a decimal point, such as 2.0, is a float to the JSON library and is
    // refused here.
    if (!v->is_number_integer()) fail(where, std::string("\"") + key + "\" is not a whole number");
    return v->get<int>();
  }
  static bool optBool(const json& o, const char* key, bool def, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    if (!v->is_boolean()) fail(where, std::string("\"") + key + "\" is not true or false");
    return v->get<bool>();
  }
  static std::string optString(const json& o, const char* key, const std::string& def,
                               const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    if (!v->is_string()) fail(where, std::string("\"") + key + "\" is not a text");
    return v->get<std::string>();
  }
  // "#RRGGBB", "0xRRGGBB" or a number.
  static uint32_t optColor(const json& o, const char* key, uint32_t def, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    // Only the low 24 bits stay: 4279312947 (0xFF112233) becomes 0x112233, and -1 becomes
    // 0xFFFFFF.
    if (v->is_number_unsigned() || v->is_number_integer())
      return static_cast<uint32_t>(v->get<int64_t>()) & 0xFFFFFF;
    if (v->is_string()) {
      std::string s = v->get<std::string>();
      // Text with neither prefix leaves hex empty, which fails the length test below. Each
      // character is tested because stoul alone would take a sign or stop early at a bad digit:
      // "#FF8000" gives 0xFF8000, while "#+12345" and "#FF80" are refused.
      std::string hex = s.rfind("#", 0) == 0 ? s.substr(1) : s.rfind("0x", 0) == 0 ? s.substr(2) : "";
      if (hex.size() == 6 &&
          std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uint8_t(c)); })) {
        return static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
      }
    }
    fail(where, std::string("\"") + key + "\" is not a colour (\"#RRGGBB\")");
  }
  // A file named relative to the library's folder, which it may not leave.
  static std::string relativeFile(const json& o, const std::string& where) {
    std::string f = optString(o, "file", "", where);
    if (f.empty()) fail(where, "\"file\" is missing");
    if (f.front() == '/' || f.find('\\') != std::string::npos || f.find('\0') != std::string::npos) {
      fail(where, "the file " + inQuotes(f) + " is not a relative path");
    }
    // Walks the path segment by segment and refuses one that is exactly "..". So "a/../b" and
    // "a/.." fail, but "a..b/c" passes, which a plain search for ".." would not allow.
    size_t start = 0;
    while (start <= f.size()) {
      size_t end = f.find('/', start);
      if (end == std::string::npos) end = f.size();
      if (f.compare(start, end - start, "..") == 0)
        fail(where, "the file " + inQuotes(f) + " leaves the library's folder");
      start = end + 1;
    }
    return f;
  }

  // Reads one definition into a local symbol by its kind, clip when none is given, and adds it to
  // the library only once its reader has succeeded.
  void readSymbol(const std::string& name, const json& def, const std::string& where) {
    if (!def.is_object()) fail(where, "a symbol is not an object");
    std::string kind = optString(def, "kind", "clip", where);
    Symbol s;
    s.name = name;
    if (kind == "clip") {
      s.kind = Symbol::Kind::Clip;
      readTimeline(name, def, s.timeline, where);
    } else if (kind == "shape") {
      s.kind = Symbol::Kind::Shape;
      readShape(def, s.shapes, where);
    } else if (kind == "text") {
      s.kind = Symbol::Kind::Text;
      readText(def, s.text, where);
    } else if (kind == "bitmap") {
      s.kind = Symbol::Kind::Bitmap;
      s.bitmap.file = relativeFile(def, where);
      s.bitmap.smoothing = optBool(def, "smoothing", true, where);
      s.bitmap.width = optInt(def, "width", 0, where);
      s.bitmap.height = optInt(def, "height", 0, where);
      // Either side may be left out: it is then 0, which the range allows.
      for (int side : {s.bitmap.width, s.bitmap.height}) {
        if (side < 0 || side > Limits::kBitmapSide)
          fail(where, "\"width\" and \"height\" must lie in 0.." + std::to_string(Limits::kBitmapSide));
      }
    } else if (kind == "sound") {
      s.kind = Symbol::Kind::Sound;
      s.soundFile = relativeFile(def, where);
    } else {
      fail(where, "unknown kind " + inQuotes(kind) + " (clip, shape, text, bitmap or sound)");
    }
    lib_.symbols_.emplace(name, std::move(s));
  }

  void readShape(const json& def, std::vector<ShapeItem>& out, const std::string& where) {
    const json* items = member(def, "items");
    if (!items || !items->is_array()) fail(where, "\"items\" is missing or not a list");
    for (size_t i = 0; i < items->size(); ++i) {
      const json& it = (*items)[i];
      std::string w = where + ".items[" + std::to_string(i) + "]";
      if (!it.is_object()) fail(w, "an item is not an object");
      ShapeItem item;
      std::string type = optString(it, "type", "rect", w);
      if (type == "rect")
        item.type = ShapeItem::Type::Rect;
      else if (type == "roundRect")
        item.type = ShapeItem::Type::RoundRect;
      else if (type == "ellipse")
        item.type = ShapeItem::Type::Ellipse;
      else
        fail(w, "unknown shape " + inQuotes(type) + " (rect, roundRect or ellipse)");
      item.rect = Rect{optNumber(it, "x", 0, w), optNumber(it, "y", 0, w), optNumber(it, "width", 0, w),
                       optNumber(it, "height", 0, w)};
      item.cornerRadius = optNumber(it, "radius", 0, w);
      // An item is filled when it names a colour or has no line. So {"line": {}} is an outline
      // only, {} is a black fill, and an item with both "color" and "line" gets both.
      item.filled = member(it, "color") != nullptr || !member(it, "line");
      item.fillColor = optColor(it, "color", 0x000000, w);
      item.fillAlpha = optNumber(it, "alpha", 1, w);
      if (const json* line = member(it, "line")) {
        if (!line->is_object()) fail(w, "\"line\" is not an object");
        item.line =
            LineStyle{optNumber(*line, "thickness", 1, w + ".line"), optColor(*line, "color", 0, w + ".line"),
                      optNumber(*line, "alpha", 1, w + ".line")};
      }
      out.push_back(item);
    }
  }

  void readText(const json& def, TextSpec& t, const std::string& where) {
    t.text = optString(def, "text", "", where);
    t.format.size = optNumber(def, "size", 24, where);
    t.format.color = optColor(def, "color", 0x000000, where);
    t.format.bold = optBool(def, "bold", false, where);
    std::string align = optString(def, "align", "left", where);
    if (align == "left")
      t.format.align = TextFormat::Align::Left;
    else if (align == "center")
      t.format.align = TextFormat::Align::Center;
    else if (align == "right")
      t.format.align = TextFormat::Align::Right;
    else
      fail(where, "unknown alignment " + inQuotes(align) + " (left, center or right)");
    t.width = optNumber(def, "width", 100, where);
    t.height = optNumber(def, "height", 30, where);
    t.multiline = optBool(def, "multiline", false, where);
  }

  // A frame span from "frame" (one frame) or "frames" ([from, to]); the whole timeline without either.
  static void readSpan(const json& o, int total, int& from, int& to, const std::string& where) {
    // The span starts as the whole timeline and is narrowed by the keys; "frame" wins if both are
    // given. The test at the end covers every route: with 10 frames, [3, 10] passes, while [3,
    // 12], [5, 3] and frame 0 are refused.
    from = 1, to = total;
    if (const json* f = member(o, "frame")) {
      if (!f->is_number_integer()) fail(where, "\"frame\" is not a whole number");
      from = to = f->get<int>();
    } else if (const json* fs = member(o, "frames")) {
      if (!fs->is_array() || fs->size() != 2 || !(*fs)[0].is_number_integer() ||
          !(*fs)[1].is_number_integer()) {
        fail(where, "\"frames\" is not a pair [first, last]");
      }
      from = (*fs)[0].get<int>(), to = (*fs)[1].get<int>();
    }
    if (from < 1 || to < from || to > total) {
      fail(where, "frames " + std::to_string(from) + " to " + std::to_string(to) + " lie outside 1.." +
                      std::to_string(total));
    }
  }

  // Fields missing from the object keep the value already in the state, so the caller chooses the
  // defaults: a fresh state for the child itself, the previous key's state for a later key.
  static void readState(const json& o, PlacementState& s, const std::string& where) {
    s.x = optNumber(o, "x", s.x, where);
    s.y = optNumber(o, "y", s.y, where);
    s.scaleX = optNumber(o, "scaleX", s.scaleX, where);
    s.scaleY = optNumber(o, "scaleY", s.scaleY, where);
    // Read after scaleX and scaleY, so it replaces both: scaleX 2 with scale 0.5 ends as 0.5 by
    // 0.5.
    if (const json* sc = member(o, "scale")) {
      if (!sc->is_number()) fail(where, "\"scale\" is not a number");
      s.scaleX = s.scaleY = sc->get<double>();
    }
    s.rotation = optNumber(o, "rotation", s.rotation, where);
    s.alpha = optNumber(o, "alpha", s.alpha, where);
    s.visible = optBool(o, "visible", s.visible, where);
  }

  // Builds the clip in a fixed order: the frame count first, since labels, spans and sounds are
  // checked against it, then the children, then the per-frame lists that the depth and mask checks
  // use.
  void readTimeline(const std::string& name, const json& def, Timeline& tl, const std::string& where) {
    tl.frames = optInt(def, "frames", 1, where);
    // Both limits are tested before the per-frame tables below are sized from the count.
    if (tl.frames < 1 || tl.frames > Limits::kFramesPerClip)
      fail(where, "\"frames\" must lie in 1.." + std::to_string(Limits::kFramesPerClip));
    frames_ += tl.frames;
    if (frames_ > Limits::kFrames)
      fail(where, "the library's clips have more than " + std::to_string(Limits::kFrames) + " frames in all");
    // Frames count from 1, so the table has one slot more than there are frames and slot 0 stays
    // empty.
    tl.labelAt.assign(tl.frames + 1, "");
    if (const json* labels = member(def, "labels")) {
      if (!labels->is_object()) fail(where, "\"labels\" is not an object of label: frame");
      for (auto& [label, frame] : labels->items()) {
        std::string w = where + ".labels." + label;
        if (label.empty()) fail(where + ".labels", "a label is empty");
        if (!frame.is_number_integer()) fail(w, "the frame is not a whole number");
        int f = frame.get<int>();
        if (f < 1 || f > tl.frames)
          fail(w, "frame " + std::to_string(f) + " lies outside 1.." + std::to_string(tl.frames));
        // A frame holds one label at most, since labelAt has a single text for each frame.
        if (!tl.labelAt[f].empty())
          fail(w, "frame " + std::to_string(f) + " already has the label " + inQuotes(tl.labelAt[f]));
        tl.labelAt[f] = label;
        tl.labelFrames[label] = f;
      }
    }
    if (const json* children = member(def, "children")) {
      if (!children->is_array()) fail(where, "\"children\" is not a list");
      if (children->size() > static_cast<size_t>(Limits::kChildrenPerClip))
        fail(where, "more than " + std::to_string(Limits::kChildrenPerClip) + " children");
      // The position in the list, counted from 1, is the child's default depth, so children
      // without a "depth" stand in list order.
      for (size_t i = 0; i < children->size(); ++i) {
        readPlacement(name, (*children)[i], static_cast<int>(i) + 1, tl,
                      where + ".children[" + std::to_string(i) + "]");
      }
    }
    // No two instances at one depth on one frame.
    tl.activeAt.assign(tl.frames + 1, {});
    // Each frame lists the positions in tl.placements of the children present on it. These are
    // indices, so placements must not be reordered after this.
    for (int p = 0; p < static_cast<int>(tl.placements.size()); ++p) {
      const Placement& pl = tl.placements[p];
      for (int f = pl.from; f <= pl.to; ++f) tl.activeAt[f].push_back(p);
    }
    for (int f = 1; f <= tl.frames; ++f) {
      auto& list = tl.activeAt[f];
      std::sort(list.begin(), list.end(),
                [&](int a, int b) { return tl.placements[a].depth < tl.placements[b].depth; });
      // After the sort equal depths are neighbours, so comparing pairs is enough. Spans 1..5 and
      // 5..9 at one depth clash on frame 5; 1..4 and 5..9 do not.
      for (size_t i = 1; i < list.size(); ++i) {
        if (tl.placements[list[i]].depth == tl.placements[list[i - 1]].depth) {
          fail(where, "two children at depth " + std::to_string(tl.placements[list[i]].depth) + " on frame " +
                          std::to_string(f));
        }
      }
    }
    // The masking depth must be occupied on every frame of the masked child. A child on frames
    // 1..10 masked by depth 3 is refused at frame 9 if depth 3 is filled only on 1..8. The binary
    // search relies on the lists being sorted by depth above.
    for (const Placement& pl : tl.placements) {
      if (pl.maskDepth == 0) continue;
      tl.hasMasks = true;
      for (int f = pl.from; f <= pl.to; ++f) {
        const auto& list = tl.activeAt[f];  // by depth
        auto at = std::lower_bound(list.begin(), list.end(), pl.maskDepth,
                                   [&](int q, int depth) { return tl.placements[q].depth < depth; });
        bool found = at != list.end() && tl.placements[*at].depth == pl.maskDepth;
        if (!found) {
          fail(where, "the child at depth " + std::to_string(pl.depth) + " is masked by depth " +
                          std::to_string(pl.maskDepth) + ", which is empty on frame " + std::to_string(f));
        }
      }
    }
    if (const json* sounds = member(def, "sounds")) {
      if (!sounds->is_array()) fail(where, "\"sounds\" is not a list");
      for (size_t i = 0; i < sounds->size(); ++i) {
        const json& s = (*sounds)[i];
        std::string w = where + ".sounds[" + std::to_string(i) + "]";
        if (!s.is_object()) fail(w, "a sound binding is not an object");
        FrameSound fs;
        fs.sound = optString(s, "sound", "", w);
        if (fs.sound.empty()) fail(w, "\"sound\" is missing");
        if (member(s, "frames")) {
          readSpan(s, tl.frames, fs.from, fs.to, w);
        } else {
          readSpan(s, tl.frames, fs.from, fs.to, w);
          if (!member(s, "frame")) fail(w, "\"frame\" or \"frames\" is missing");
          // A last frame of 0 marks this kind; a sound given with "frames" keeps a last frame of
          // at least 1.
          fs.to = 0;  // an event sound
        }
        fs.loops = optInt(s, "loops", 0, w);
        tl.sounds.push_back(fs);
        // Only noted here, since the sound may be defined later in the document; checkReferences()
        // looks it up and names this place if it fails.
        soundRefs_.push_back({fs.sound, w});
      }
    }
  }

  // Turns one child into a placement: its span, its content as a symbol name, and its keys. Inline
  // content is turned into a symbol of its own, so that later code meets placements with a symbol
  // name only.
  void readPlacement(const std::string& owner, const json& o, int index, Timeline& tl,
                     const std::string& where) {
    if (!o.is_object()) fail(where, "a child is not an object");
    Placement p;
    p.depth = optInt(o, "depth", index, where);
    readSpan(o, tl.frames, p.from, p.to, where);
    if (++placements_ > Limits::kPlacements)
      fail(where, "the library has more than " + std::to_string(Limits::kPlacements) + " children in all");
    // Counts one entry for each frame the child is on, 3 for frames 4..6. This bounds the total
    // size of the activeAt lists, which are filled only after all the clip's children have passed.
    placementFrames_ += p.to - p.from + 1;
    if (placementFrames_ > Limits::kPlacementFrames) {
      fail(where, "the library's children span more than " + std::to_string(Limits::kPlacementFrames) +
                      " frames in all");
    }
    p.name = optString(o, "name", "", where);
    int contents = (member(o, "symbol") ? 1 : 0) + (member(o, "shape") ? 1 : 0) + (member(o, "text") ? 1 : 0);
    if (contents != 1) fail(where, "a child needs exactly one of \"symbol\", \"shape\" or \"text\"");
    if (member(o, "symbol")) {
      p.symbol = optString(o, "symbol", "", where);
      symbolRefs_.push_back({p.symbol, where});
    } else {
      Symbol s;
      // A child of "door" at depth 2 from frame 5 becomes "door#2@5". Two children of one clip
      // with the same depth and first frame would share a name, but the depth check in
      // readTimeline() refuses such a clip.
      s.name = owner + "#" + std::to_string(p.depth) + "@" + std::to_string(p.from);
      if (const json* sh = member(o, "shape")) {
        s.kind = Symbol::Kind::Shape;
        readShape(*sh, s.shapes, where + ".shape");
      } else {
        s.kind = Symbol::Kind::Text;
        const json& t = o["text"];
        // A plain string sets only the text and leaves the other fields as TextSpec starts them;
        // the object form goes through readText(), which applies its own defaults.
        if (t.is_string()) {
          s.text.text = t.get<std::string>();
        } else if (t.is_object()) {
          readText(t, s.text, where + ".text");
        } else {
          fail(where, "\"text\" is neither a text nor an object");
        }
      }
      p.symbol = s.name;
      inline_.emplace_back(s.name, std::move(s));
    }
    // The child's own fields form the first key, at its first frame, so the key list is never
    // empty and the loop below can use back().
    PlacementKey first;
    first.frame = p.from;
    readState(o, first.state, where);
    first.tween = optBool(o, "tween", false, where);
    p.keys.push_back(first);
    if (const json* keys = member(o, "keys")) {
      if (!keys->is_array()) fail(where, "\"keys\" is not a list");
      for (size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        std::string w = where + ".keys[" + std::to_string(i) + "]";
        if (!k.is_object()) fail(w, "a key is not an object");
        PlacementKey key;
        key.frame = optInt(k, "frame", 0, w);
        // Key frames must rise strictly. For a child on frames 5..20, keys at 8 and 12 pass, while
        // 5, a second 8 or 21 are refused. A key without "frame" reads as 0 and is refused too.
        if (key.frame <= p.keys.back().frame || key.frame > p.to) {
          fail(w, "frame " + std::to_string(key.frame) +
                      " is not after the previous key and within the child's frames");
        }
        // A key states only what changes: one with just "x" keeps the previous key's y, scale,
        // rotation, alpha and visibility. The tween flag is not carried over and falls back to
        // false.
        key.state = p.keys.back().state;
        readState(k, key.state, w);
        key.tween = optBool(k, "tween", false, w);
        p.keys.push_back(key);
      }
    }
    p.maskDepth = optInt(o, "mask", 0, where);
    if (p.maskDepth == p.depth) fail(where, "a child cannot mask itself");
    tl.placements.push_back(std::move(p));
  }

  // Checks names noted during reading, now that all symbols are present. Inline contents are not
  // in symbolRefs_, as they were built here as shapes or texts. checkNesting() must come last,
  // because it uses lookup results without testing them for null.
  void checkReferences() {
    for (auto& [name, where] : symbolRefs_) {
      const Symbol* s = lib_.find(name);
      if (!s) fail(where, "unknown symbol " + inQuotes(name));
      if (s->kind == Symbol::Kind::Sound) fail(where, "the sound " + inQuotes(name) + " cannot be placed");
    }
    for (auto& [name, where] : soundRefs_) {
      const Symbol* s = lib_.find(name);
      if (!s) fail(where, "unknown sound " + inQuotes(name));
      if (s->kind != Symbol::Kind::Sound)
        fail(where, inQuotes(name) + " is a " + symbolKindName(s->kind) + ", not a sound");
    }
    checkNesting();
  }

  // A clip may not contain itself, directly or further down; clips nest at most Limits::kNesting deep,
  // and one instance holds at most Limits::kInstances display objects. Depth first, on a stack of its
  // own: the library's data sets how deep it goes.
  struct NestInfo {
    // 0 means not reached yet, the value a new map entry starts with.
    int state = 0;  // 1: on the path, 2: done
    // Clips on the longest chain downwards, this one included: 1 for a clip that places no clips.
    int height = 0;
    // Display objects on the fullest frame, nested ones included, plus the clip itself.
    int64_t instances = 0;
  };

  // Starts from each clip not yet done and walks down through the clips it places. A clip is
  // finished once, after all its children, and its stored result then serves every other clip that
  // places it, so shared clips are not walked again.
  void checkNesting() {
    std::map<const Symbol*, NestInfo> info;
    struct Step {
      const Symbol* clip;
      size_t next;
    };
    std::vector<Step> path;
    for (auto& [rootName, root] : lib_.symbols_) {
      if (root.kind != Symbol::Kind::Clip || info[&root].state == 2) continue;
      info[&root].state = 1;
      path.push_back({&root, 0});
      while (!path.empty()) {
        // This reference is valid only until the next push_back, which may move the steps; the
        // loop therefore goes round again straight after pushing.
        Step& top = path.back();
        const auto& placements = top.clip->timeline.placements;
        if (top.next < placements.size()) {
          const Symbol* child = lib_.find(placements[top.next++].symbol);
          if (child->kind != Symbol::Kind::Clip) continue;
          NestInfo& ci = info[child];
          // State 1 means the child is still on the path, so this placement closes a loop.
          if (ci.state == 1) fail("symbols." + child->name, "the clip contains itself");
          // The path length counts the clips down to the current one. With 2 clips on the path, a
          // finished child of height 3 gives depth 5; an unfinished child counts as 1, and its own
          // children are tested when the walk reaches them.
          int depth = static_cast<int>(path.size()) + (ci.state == 2 ? ci.height : 1);
          if (depth > Limits::kNesting) {
            fail("symbols." + root.name, "clips nest more than " + std::to_string(Limits::kNesting) +
                                             " deep (through " + inQuotes(top.clip->name) + " and " +
                                             inQuotes(child->name) + ")");
          }
          if (ci.state == 2) continue;
          ci.state = 1;
          path.push_back({child, 0});
          continue;
        }
        // All placements have been visited, so every child clip is done and has the height and
        // count that finish() reads.
        finish(*top.clip, info[top.clip], info);
        path.pop_back();
      }
    }
  }

  // Height and instance count of a clip whose children are all done.
  void finish(const Symbol& clip, NestInfo& mine, std::map<const Symbol*, NestInfo>& info) {
    const Timeline& tl = clip.timeline;
    int height = 0;
    int64_t most = 0;
    for (int f = 1; f <= tl.frames; ++f) {
      int64_t here = 0;
      for (int q : tl.activeAt[f]) {
        const Symbol* child = lib_.find(tl.placements[q].symbol);
        if (child->kind == Symbol::Kind::Clip) {
          const NestInfo& ci = info[child];
          height = std::max(height, ci.height);
          here += ci.instances;
        } else {
          ++here;
        }
        // Stopping at the limit keeps the sum small; the total is then certain to fail the test
        // after the loop, so the unfinished height is never stored.
        if (here >= Limits::kInstances) break;
      }
      most = std::max(most, here);
      if (most >= Limits::kInstances) break;
    }
    if (most + 1 > Limits::kInstances) {
      fail("symbols." + clip.name,
           "an instance would hold more than " + std::to_string(Limits::kInstances) + " display objects");
    }
    mine.height = height + 1;
    // Stored only after the limit test, so counts taken from finished children are at most
    // kInstances.
    mine.instances = most + 1;
    mine.state = 2;
  }

  SymbolLibrary& lib_;
  std::vector<std::pair<std::string, std::string>> symbolRefs_;  // name, where
  std::vector<std::pair<std::string, std::string>> soundRefs_;
  // Symbols made from inline shapes and texts, held back until run() has read all the named ones.
  std::vector<std::pair<std::string, Symbol>> inline_;
  int frames_ = 0;
  int placements_ = 0;
  int64_t placementFrames_ = 0;
};

// Returns a complete library or null. Every failure, from broken JSON to a bad reference, ends as
// one text that starts with the source name; it is logged and also copied to the caller's error
// when given. On success the caller's error is left untouched.
std::shared_ptr<SymbolLibrary> SymbolLibrary::parse(std::string_view text, const std::string& source,
                                                    const std::filesystem::path& folder, std::string* error) {
  auto lib = std::make_shared<SymbolLibrary>();
  lib->source_ = source;
  lib->folder_ = folder;
  std::string reason;
  // The JSON syntax handler stands before the general one, because json::parse_error is itself a
  // std::exception and would otherwise lose its "bad JSON" wording.
  try {
    json doc = json::parse(text.begin(), text.end());
    LibraryParser(*lib).run(doc);
    return lib;
  } catch (const json::parse_error& e) {
    reason = source + ": bad JSON: " + e.what();
  } catch (const std::exception& e) {
    reason = source + ": " + e.what();
  }
  log::error("assets", "symbol library not loaded: ", reason);
  if (error) *error = reason;
  return nullptr;
}

}  // namespace platform
