/*
 * Wraps a pugixml tree in read-only handles. Text goes through the byte overload of parse, which
 * loads the tree, turns a parser failure into an XmlError with line and column, and hands the tree
 * to an XmlDocument as a shared pointer. Each non-null element carries that pointer beside its raw
 * node, so the tree outlives the document object while an element remains. Reads on a null element
 * return empty results before they touch pugixml.
 */
#include "platform/io/Xml.h"

#include <pugixml.hpp>

namespace platform {

namespace {
pugi::xml_node nodeOf(pugi::xml_node_struct* n) {
  return pugi::xml_node(n);
}

std::string describe(const std::string& description, size_t offset, int line, int column) {
  return description + " at line " + std::to_string(line) + ", column " + std::to_string(column) +
         " (offset " + std::to_string(offset) + ")";
}
}  // namespace

// The base class is built first, so describe reads the description before the member takes it by
// move.
XmlError::XmlError(std::string subject, std::string description, size_t offset, int line, int column)
    : IoError(Kind::Damaged, std::move(subject), describe(description, offset, line, column)),
      description_(std::move(description)),
      offset_(offset),
      line_(line),
      column_(column) {}

std::string XmlElement::name() const {
  return node_ ? nodeOf(node_).name() : "";
}

bool XmlElement::hasAttribute(std::string_view name) const {
  return node_ && nodeOf(node_).attribute(std::string(name).c_str());
}

// An empty attribute differs from a missing one: x="" gives an empty string, no x gives none. The
// name is copied because pugixml needs a terminating NUL, which a string_view does not promise.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  pugi::xml_attribute a = nodeOf(node_).attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

std::string XmlElement::attribute(std::string_view name, std::string_view fallback) const {
  auto v = attribute(name);
  return v ? *v : std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!node_) return out;
  for (pugi::xml_attribute a : nodeOf(node_).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

// Only direct children count, so <a>x<b>y</b>z</a> gives "xz" for a.
std::string XmlElement::text() const {
  std::string out;
  if (!node_) return out;
  for (pugi::xml_node c : nodeOf(node_).children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  }
  return out;
}

XmlElement XmlElement::child(std::string_view name) const {
  if (!node_) return {};
  pugi::xml_node c = nodeOf(node_).child(std::string(name).c_str());
  return c ? XmlElement(doc_, c.internal_object()) : XmlElement();
}

std::vector<XmlElement> XmlElement::children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c : nodeOf(node_).children()) {
    if (c.type() == pugi::node_element) out.push_back(XmlElement(doc_, c.internal_object()));
  }
  return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  std::string key(name);
  for (pugi::xml_node c : nodeOf(node_).children(key.c_str())) {
    if (c.type() == pugi::node_element) out.push_back(XmlElement(doc_, c.internal_object()));
  }
  return out;
}

XmlElement XmlElement::parent() const {
  if (!node_) return {};
  pugi::xml_node p = nodeOf(node_).parent();
  // The parent of the root element is pugixml's document node, which is no element, so the walk
  // upwards ends in a null element.
  return p && p.type() == pugi::node_element ? XmlElement(doc_, p.internal_object()) : XmlElement();
}

XmlDocument XmlDocument::parse(std::string_view text, std::string name) {
  return parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
               std::move(name));
}

XmlDocument XmlDocument::parse(std::span<const uint8_t> bytes, std::string name) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result r =
      doc->load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r) {
    size_t offset = r.offset < 0 ? 0 : static_cast<size_t>(r.offset);
    // The clamp keeps the loop below inside the input.
    if (offset > bytes.size()) offset = bytes.size();
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
      if (bytes[i] == '\n') {
        ++line;
        column = 1;
      } else if ((bytes[i] & 0xC0) != 0x80) {
        ++column;  // count characters, not UTF-8 continuation bytes
      }
    }
    throw XmlError(std::move(name), r.description(), offset, line, column);
  }
  pugi::xml_node root = doc->document_element();
  if (!root) throw XmlError(std::move(name), "no document element", 0, 1, 1);
  XmlDocument out;
  out.root_ = root.internal_object();
  // The raw root pointer stays valid, since this moves only the shared pointer and not the tree.
  // The void pointer still destroys the xml_document correctly, as shared_ptr keeps the original
  // deleter.
  out.doc_ = std::move(doc);
  out.name_ = std::move(name);
  return out;
}

XmlElement XmlDocument::root() const {
  return XmlElement(doc_, root_);
}

}  // namespace platform
