// The intro module: loading it from the packaged tree to its first frame, and one follow tick of its strip.
// Then each, interleaved, against its floor: every file of the module read, its pictures decoded by libpng
// and the logo's sound (which starts with the first frame) by libsndfile directly (load; the other sound
// is read only when it is played; the load decodes only the pictures it places, so a ratio below 1 says
// how much it leaves for later); the strip's container moved to the finger and one
// turn of an empty loop (follow tick).
#include <benchmark/benchmark.h>
#include <png.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "PeerRatio.h"
#include "content/Modules.h"
#include "content/intro/entry.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

using namespace platform;

namespace {

struct World {
  World() {
    log::setLevel(log::Level::Error);
    sound::initialise(sound::Backend::Headless);
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(std::string(MOA_BINARY_DIR) + "/assets"));
    moa::registerModules(registry);
  }
  ~World() { AssetFiles::setCurrent(nullptr); }
  // Loads the intro (survey=0) and runs turns until it is in place.
  ContentLoaderPtr load() {
    auto loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    stage->addChild(loader);
    loader->load(ModulePath::build("entry", "survey=0"));
    for (int i = 0; i < 10 && !loader->content(); ++i) {
      clock.set(loop.nextTurnAt());
      loop.runTurn();
    }
    return loader;
  }
  void frame() {
    clock.set(loop.nextTurnAt());
    loop.runTurn();
  }
  VirtualClock clock;
  Loop loop{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
  PointerInput pointer{*stage};
  ModuleRegistry registry;
};

void BM_IntroLoad(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    auto loader = w.load();
    if (!loader->content()) {
      state.SkipWithError("the intro did not load");
      break;
    }
    state.PauseTiming();
    loader->unload();
    w.stage->removeChild(loader.get());
    w.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IntroLoad)->Unit(benchmark::kMillisecond);

// One frame turn of the loaded intro while the age strip follows a held finger.
void BM_IntroStripFollowFrame(benchmark::State& state) {
  World w;
  auto loader = w.load();
  auto intro = std::dynamic_pointer_cast<moa::intro::entry>(loader->content());
  if (!intro) {
    state.SkipWithError("the intro did not load");
    return;
  }
  for (int i = 0; i < 130; ++i) w.frame();  // through the logo and its fade
  auto strip = intro->child<moa::content::DragStrip>("m_Age");
  Rect b = strip->item(5)->getBounds(nullptr);
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  w.pointer.press(x, y);
  double dy = 0;
  for (auto _ : state) {
    dy = dy > -150 ? dy - 3 : 0;
    w.pointer.move(x, y + dy);
    w.frame();
  }
  w.pointer.release(x, y + dy);
}
BENCHMARK(BM_IntroStripFollowFrame)->Unit(benchmark::kMicrosecond);

// The load's floor: each file of the module read whole; PNGs decoded to BGRA, the logo's sound to 16-bit
// samples.
void readModuleDirectly(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    const std::string ext = entry.path().extension().string();
    if (ext == ".png") {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) continue;
      image.format = PNG_FORMAT_BGRA;
      std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
      png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
      benchmark::DoNotOptimize(pixels.data());
    } else if (ext == ".wav" && entry.path().stem() == moa::intro::entry::kLogoSound) {
      SF_INFO info{};
      SNDFILE* f = sf_open(entry.path().c_str(), SFM_READ, &info);
      if (!f) continue;
      std::vector<short> samples(static_cast<std::size_t>(info.frames) * info.channels);
      sf_readf_short(f, samples.data(), info.frames);
      sf_close(f);
      benchmark::DoNotOptimize(samples.data());
    }
    benchmark::DoNotOptimize(bytes.data());
  }
}

void compareWithFloors() {
  World w;
  const std::filesystem::path dir = std::string(MOA_BINARY_DIR) + "/assets/modules/entry";
  moa::bench::interleave(
      9,
      [&] {
        ContentLoaderPtr loader;
        const double ms = moa::bench::timeMs([&] { loader = w.load(); });
        loader->unload();
        w.stage->removeChild(loader.get());
        w.frame();
        return ms;
      },
      [&] { return moa::bench::timeMs([&] { readModuleDirectly(dir); }); })
      .print("intro load to its first frame", "files read and decoded directly");

  auto loader = w.load();
  auto intro = std::dynamic_pointer_cast<moa::intro::entry>(loader->content());
  if (!intro) return;
  for (int i = 0; i < 130; ++i) w.frame();
  auto strip = intro->child<moa::content::DragStrip>("m_Age");
  Rect b = strip->item(5)->getBounds(nullptr);
  double x = b.x + b.width / 2, y = b.y + b.height / 2, dy = 0;
  w.pointer.press(x, y);
  VirtualClock emptyClock;
  Loop empty(emptyClock);
  auto plain = std::make_shared<Container>();
  constexpr int kTicks = 100;
  moa::bench::interleave(
      9,
      [&] {
        return moa::bench::timeMs([&] {
                 for (int i = 0; i < kTicks; ++i) {
                   dy = dy > -150 ? dy - 3 : 0;
                   w.pointer.move(x, y + dy);
                   w.frame();
                 }
               }) *
               1000 / kTicks;
      },
      [&] {
        return moa::bench::timeMs([&] {
                 for (int i = 0; i < kTicks; ++i) {
                   plain->setY(plain->y() > -150 ? plain->y() - 3 : 0);
                   emptyClock.set(emptyClock.now() + 1000.0 / 30);
                   empty.runTurn();
                 }
               }) *
               1000 / kTicks;
      })
      .print("strip follow tick", "container moved and an empty turn", "us");
  w.pointer.release(x, y + dy);
}

}  // namespace

int main(int argc, char** argv) {
  return moa::bench::benchMain(argc, argv, "ours / the floor, min / median / max", [] {
    compareWithFloors();
  });
}
