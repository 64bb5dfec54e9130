/*
 * Prints the display tree as text and finds objects in it for scripts. Dump and searches walk
 * depth first from a given root, and only a Container has children to go into. The dump lists
 * hidden objects too, while the searches skip whatever effectivelyVisible rejects. The searches
 * start below the root and never return the root itself.
 */
#include "hosts/headless/TreeTools.h"

#include <cmath>
#include <sstream>

#include "platform/display/TextField.h"

namespace moa::host {
namespace {

std::string num(double v) {
  // Keeps one decimal: 12.34 prints as 12.3 and an alpha of 0.25 as 0.3.
  double r = std::round(v * 10) / 10;
  std::ostringstream o;
  // A small negative such as -0.04 rounds to minus zero, which would print as "-0"; it is replaced
  // by plain zero.
  o << (r == 0 ? 0.0 : r);
  return o.str();
}

// A text in double quotes, its quotes, backslashes and line breaks escaped so that each object keeps one line.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void dumpInto(std::ostringstream& out, const platform::DisplayObject& obj, const platform::DisplayObject* space,
              double scale, int depth) {
  // The same space is used at each depth, so a child's position is not relative to its parent.
  platform::Rect b = obj.getBounds(space);
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << obj.typeName() << " \"" << obj.name() << "\""
      << " x=" << num(b.x / scale) << " y=" << num(b.y / scale) << " w=" << num(b.width / scale)
      << " h=" << num(b.height / scale) << " visible=" << (obj.visible() ? 1 : 0) << " alpha=" << num(obj.alpha());
  std::string state = obj.debugState();
  if (!state.empty()) out << " " << state;
  if (auto* field = dynamic_cast<const platform::TextField*>(&obj)) out << " text=" << quoted(field->text());
  out << "\n";
  if (auto* c = dynamic_cast<const platform::Container*>(&obj)) {
    for (const auto& child : c->children()) dumpInto(out, *child, space, scale, depth + 1);
  }
}

platform::DisplayObject* findNamed(platform::DisplayObject& from, const std::string& name) {
  auto* c = dynamic_cast<platform::Container*>(&from);
  if (!c) return nullptr;
  for (const auto& child : c->children()) {
    // A child is tested before its own children, so the outer of two nested objects with one name
    // wins. A hidden match does not end the search: a later visible object of that name is still
    // found.
    if (child->name() == name && effectivelyVisible(*child)) return child.get();
    if (auto* deeper = findNamed(*child, name)) return deeper;
  }
  return nullptr;
}

platform::DisplayObject* findText(platform::DisplayObject& from, const std::string& text) {
  auto* c = dynamic_cast<platform::Container*>(&from);
  if (!c) return nullptr;
  for (const auto& child : c->children()) {
    auto* field = dynamic_cast<platform::TextField*>(child.get());
    if (field && field->text() == text && effectivelyVisible(*field)) return field;
    if (auto* deeper = findText(*child, text)) return deeper;
  }
  return nullptr;
}

}  // namespace

platform::DisplayObject* findByText(platform::DisplayObject& root, const std::string& text) {
  return findText(root, text);
}

std::string dumpTree(const platform::DisplayObject& root, const platform::DisplayObject* space, double scale) {
  std::ostringstream out;
  // A scale of zero or less counts as 1, which keeps the divisions in dumpInto valid.
  dumpInto(out, root, space, scale > 0 ? scale : 1, 0);
  return out.str();
}

bool effectivelyVisible(const platform::DisplayObject& obj) {
  for (const platform::DisplayObject* p = &obj; p; p = p->parent()) {
    if (!p->visible()) return false;
  }
  return true;
}

platform::DisplayObject* findByPath(platform::DisplayObject& root, const std::string& path) {
  platform::DisplayObject* at = &root;
  std::size_t start = 0;
  // The <= lets a path that ends in a dot take one more pass, where the name is empty and the
  // answer null. An empty path ends the same way.
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (name.empty()) return nullptr;
    // Takes the first match and never goes back: for "menu.ok", if the first visible "menu" holds
    // no "ok", the result is null even when a second "menu" has one.
    at = findNamed(*at, name);
    if (!at) return nullptr;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

}  // namespace moa::host
