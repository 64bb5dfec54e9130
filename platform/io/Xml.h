// A small read-only XML document: parse text or bytes, then walk elements, attributes and text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/IoError.h"

namespace pugi {
struct xml_node_struct;
}

namespace platform {

// A malformed document: the offset in bytes of the fault, its line and column (from 1), and why.
class XmlError : public IoError {
 public:
  XmlError(std::string subject, std::string description, size_t offset, int line, int column);
  const std::string& description() const { return description_; }
  size_t offset() const { return offset_; }
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  std::string description_;
  size_t offset_;
  int line_;
  int column_;
};

class XmlDocument;

// An element of a document; it keeps its document alive. A default or missing element is "null":
// every read on it gives empty results.
class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool isNull() const { return node_ == nullptr; }

  std::string name() const;
  bool hasAttribute(std::string_view name) const;
  // The attribute's value, or none when absent.
  std::optional<std::string> attribute(std::string_view name) const;
  // The attribute's value, or `fallback` when absent.
  std::string attribute(std::string_view name, std::string_view fallback) const;
  // All attributes as name and value, in document order.
  std::vector<std::pair<std::string, std::string>> attributes() const;
  // The element's own character data (text and CDATA children joined), entities decoded.
  std::string text() const;

  // The first child element with that name, or a null element.
  XmlElement child(std::string_view name) const;
  // Child elements in document order: all of them, or those with the name.
  std::vector<XmlElement> children() const;
  std::vector<XmlElement> children(std::string_view name) const;
  XmlElement parent() const;

 private:
  friend class XmlDocument;
  XmlElement(std::shared_ptr<const void> doc, pugi::xml_node_struct* node)
      : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<const void> doc_;
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  // Throw XmlError for a malformed document or one without a root element. The encoding is taken
  // from a byte-order mark or the declaration (UTF-8 when neither says); text comes back as UTF-8.
  static XmlDocument parse(std::string_view text, std::string name = "");
  static XmlDocument parse(std::span<const uint8_t> bytes, std::string name = "");

  // The document element.
  XmlElement root() const;
  const std::string& name() const { return name_; }

 private:
  XmlDocument() = default;
  std::shared_ptr<const void> doc_;  // the parsed document, shared with its elements
  pugi::xml_node_struct* root_ = nullptr;
  std::string name_;
};

}  // namespace platform
