// Symbol library JSON: parsed and checked, then every clip symbol made and played for a few frames; what
// is logged on the way comes out as clean log lines.
#include "platform/clip/Library.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/SymbolLibrary.h"
#include "platform/clip/Clip.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "tests/support/CleanLog.h"

namespace {
// Declared placeholder sizes are the library's to choose (each up to 4096 x 4096); beyond this sum the
// run would measure memory, not the reader.
constexpr int64_t kPlaceholderPixels = 64ll << 20;
constexpr int kClipsMade = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  moa::test::CleanLog clean([] { __builtin_trap(); });
  if (size > SymbolLibrary::kMaxFileBytes) return 0;
  std::string_view json(reinterpret_cast<const char*>(data), size);
  auto symbols = SymbolLibrary::parse(json, "fuzz.json", "/nonexistent-fuzz-folder");
  if (!symbols) return 0;
  int64_t pixels = 0;
  for (const auto& name : symbols->symbolNames()) {
    const Symbol* s = symbols->find(name);
    if (s->kind == Symbol::Kind::Bitmap) pixels += int64_t{s->bitmap.width} * s->bitmap.height;
  }
  if (pixels > kPlaceholderPixels) return 0;

  VirtualClock clock;
  Loop loop(clock);
  auto library = Library::fromData(symbols);
  int made = 0;
  for (const auto& name : symbols->symbolNames()) {
    if (symbols->find(name)->kind != Symbol::Kind::Clip) continue;
    if (made++ == kClipsMade) break;
    auto clip = library->createClip(name);
    if (!clip) continue;
    clip->play();
    for (int i = 0; i < 3; ++i) {
      clock.set(loop.nextTurnAt());
      loop.runTurn();
    }
    clip->gotoAndStop(clip->totalFrames());
  }
  return 0;
}
