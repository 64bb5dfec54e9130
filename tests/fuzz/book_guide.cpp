// Book guide bytes through the guide reader, at the limits the reader enforces. What the reader logs of
// them (its own lines and the refusal, as the reader writes it) must be clean log lines.
#include <cstddef>
#include <cstdint>
#include <span>

#include "RSC/RbookXML.h"
#include "platform/log/Log.h"
#include "tests/support/CleanLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  moa::test::CleanLog log([] { __builtin_trap(); });
  moa::BookPages pages;
  try {
    moa::BookInfo info = moa::RbookXML::parse(std::span<const uint8_t>(data, size), pages, "fuzz.XML");
    if (pages.size() < moa::BookLimits::kMinPages || pages.size() > moa::BookLimits::kMaxPages)
      __builtin_trap();
    for (size_t i = 0; i < pages.size(); ++i) {
      const moa::BookPage& p = pages[i];
      if (p.idx != static_cast<int>(i) + 1 || p.cnt < 1 || p.cnt > 2) __builtin_trap();
      if (p.snd && !info.narrated()) __builtin_trap();
      (void)moa::bookMs(p.b);
      (void)moa::bookMs(p.c);
    }
  } catch (const moa::BookError& e) {
    platform::log::error("reader", "cannot open the book fuzz (guide): ", e.what());
    if (!pages.empty()) __builtin_trap();  // a refused guide adds no page
  }
  return 0;
}
