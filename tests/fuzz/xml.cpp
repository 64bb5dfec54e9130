// XML documents (book guides): parsed, then every element, attribute and text walked.
#include "platform/io/Xml.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto doc = platform::XmlDocument::parse(std::span<const uint8_t>(data, size), "fuzz.xml");
    // Depth first on a stack of its own: documents may nest deeply.
    std::vector<platform::XmlElement> open{doc.root()};
    while (!open.empty()) {
      platform::XmlElement e = open.back();
      open.pop_back();
      (void)e.name();
      (void)e.text();
      for (const auto& [name, value] : e.attributes()) {
        if (e.attribute(name, "") != value && !e.hasAttribute(name)) __builtin_trap();
      }
      for (auto& child : e.children()) {
        if (child.parent().isNull()) __builtin_trap();
        open.push_back(child);
      }
    }
  } catch (const platform::XmlError&) {
  } catch (const platform::IoError&) {
  }
  return 0;
}
