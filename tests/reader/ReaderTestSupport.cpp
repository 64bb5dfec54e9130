/*
 * Builds small books as bytes, writes them to a folder of the running test, and drives the reader
 * over them on a virtual clock. The byte makers (picture, archive, track, guide text) feed
 * writeBook, which lays the results out under the asset root that SetUp installs; open then pushes
 * the reader, and waitLoaded turns the loop until the book is on display. Assets, database,
 * globals, mixer and log capture are process-wide, so SetUp points them at this test and TearDown
 * detaches or stops them in a set order. Screens the reader may hand over to are stood in for by
 * views that only note their arrival.
 */
#include "ReaderTestSupport.h"

#include <turbojpeg.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "DB/cDB.h"
#include "RSC/cBitmap.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSystem.h"
#include "views/Views.h"

namespace readertest {

namespace fs = std::filesystem;

// The pixels are tightly packed RGB, hence the pitch of 0 in the compress call. Quality 85 with
// 4:2:0 chroma is lossy, so a decoded pixel may differ slightly from r, g, b.
std::vector<uint8_t> jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  tjhandle tj = tjInitCompress();
  // A null buffer with size 0 makes TurboJPEG allocate the output itself. It must therefore go
  // back through tjFree, and only after the bytes have been copied out.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 85, 0);
  std::vector<uint8_t> bytes(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return bytes;
}

// The archive is written to a growable memory source and then read back from it. Entry data is
// handed over without a copy (the last argument 0 leaves ownership with the caller), so entries
// must stay alive until zip_close has read them.
std::vector<uint8_t> zip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  // zip_close gives up the archive's reference to the source. This extra one keeps the finished
  // bytes readable afterwards and is dropped by zip_source_free below.
  zip_source_keep(src);
  zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
  for (const auto& [name, data] : entries) {
    zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
    zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
  }
  zip_close(z);
  std::vector<uint8_t> bytes;
  zip_source_open(src);
  zip_source_seek(src, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(src);
  zip_source_seek(src, 0, SEEK_SET);
  bytes.resize(static_cast<std::size_t>(size));
  zip_source_read(src, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(src);
  zip_source_free(src);
  zip_error_fini(&err);
  return bytes;
}

// A part of a frame is cut off. For 1000 ms this gives 8000 frames and 16000 data bytes, which
// with the 44 header bytes makes 16044 in all.
std::vector<uint8_t> wav(double ms) {
  const uint32_t rate = 8000;
  const uint32_t frames = static_cast<uint32_t>(ms * rate / 1000);
  const uint32_t dataBytes = frames * 2;
  std::vector<uint8_t> out;
  // Numbers are stored lowest byte first, as RIFF requires, whatever the byte order of the host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is 36,
  // plus the samples.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  out.resize(out.size() + dataBytes, 0);
  return out;
}

// Pages are numbered from 1 in the order of the spec. Strings go in unescaped, so they must
// already be valid attribute text.
std::string guide(const BookSpec& spec) {
  std::ostringstream g;
  g << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<guide>\n  <meta isbn=\"0\" all=\"1\"";
  if (!spec.sound.empty()) g << " sound=\"" << spec.sound << "\"";
  g << "/>\n";
  int index = 1;
  for (const PageSpec& p : spec.pages) {
    g << "  <page index=\"" << index++ << "\" images=\"" << p.pictures.size() << "\"";
    if (!p.sounds.empty()) g << " sounds=\"" << p.sounds << "\"";
    g << "/>\n";
  }
  g << "</guide>\n";
  return g.str();
}

BookSpec plainBook(int pages, double segmentMs) {
  BookSpec spec;
  for (int i = 0; i < pages; ++i) {
    PageSpec p;
    p.pictures = {{192, 108}};
    if (segmentMs > 0) {
      // With segmentMs 500 the first page gets "0:500" and the second "500:1000", so each segment
      // starts where the one before it ends.
      p.sounds = std::to_string(static_cast<long>(i * segmentMs)) + ":" +
                 std::to_string(static_cast<long>((i + 1) * segmentMs));
    }
    spec.pages.push_back(p);
  }
  if (segmentMs > 0) {
    spec.sound = "Y";
    // The track runs one second past the last segment, so that segment ends before the track does:
    // 2 pages of 500 ms give 2000 ms.
    spec.trackMs = pages * segmentMs + 1000;
  }
  return spec;
}

namespace {

const std::vector<std::string> kDestinations = {
    "uiHomeA",    "uiHomeB",    "uiMasterA",  "uiMasterB",  "uiKeyA",     "uiLibraryA", "uiLibraryB",
    "uiLibraryC", "uiLibraryD", "uiLibraryE", "uiLibraryF", "uiLibraryG", "uiLibraryH"};

// Writes to a vector it does not own, so the vector must outlive every view that can still be
// initialised.
class ArrivalView : public View {
 public:
  explicit ArrivalView(std::vector<Arrival>* log) : log_(log) {}

 protected:
  void onInit() override { log_->push_back({viewName(), data()}); }

 private:
  std::vector<Arrival>* log_;
};

}  // namespace

void ReaderFixture::SetUp() {
  // Process id and test name keep tests running in parallel out of each other's folders; anything
  // left under the same name is removed first.
  root_ = fs::temp_directory_path() / ("moa-reader-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root_);
  fs::create_directories(root_ / "books");
  fs::create_directories(root_ / "data");
  // The bars' and the dialog's art, as the build packages it.
  fs::create_directories(root_ / "shell");
  for (const char* table : {"RpageIMG", "RdialogIMG"}) {
    fs::copy(fs::path(MOA_BINARY_DIR) / "assets" / "shell" / table, root_ / "shell" / table,
             fs::copy_options::recursive);
  }
  moa::cBitmap::forget();
  AssetFiles::setCurrent(std::make_shared<AssetFiles>(root_));
  sound::initialise(sound::Backend::Headless);
  Mixer::stopAll();
  Mixer::setMasterVolume(1);
  moa::cGlobal::reset();
  // The data directory is set before init, so the globals start with the test's own folder in
  // place.
  moa::cDB::setDataDir((root_ / "data").string());
  moa::cGlobal::init();
  moa::registerViews(registry);
  for (const std::string& name : kDestinations) {
    registry.add(name, [this] { return std::make_shared<ArrivalView>(&arrivals); });
  }
  stage->addChild(nav);
  input = std::make_unique<PointerInput>(*stage);
  log::captureInto(&logs);
}

void ReaderFixture::TearDown() {
  // Capture ends first: the string belongs to the fixture, and messages from the teardown itself
  // stay out of it.
  log::captureInto(nullptr);
  input.reset();
  stage->removeChild(nav.get());
  nav.reset();
  // One more turn runs once the navigator is let go, while database and assets are still in place
  // for work queued until then.
  loop.runTurn();
  moa::cDB::shutdown();
  moa::cDB::setDataDir("");
  AssetFiles::setCurrent(nullptr);
  Mixer::stopAll();
  fs::remove_all(root_);
}

void ReaderFixture::writeFile(const std::string& rel, const std::vector<uint8_t>& bytes) {
  fs::create_directories((root_ / rel).parent_path());
  std::ofstream out(root_ / rel, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ReaderFixture::writeFile(const std::string& rel, const std::string& text) {
  writeFile(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

// Pictures are numbered through the whole book, not per page: pages with 2 and 1 pictures give
// 1.JPG, 2.JPG and 3.JPG. The sound file is written only for a positive trackMs, independently of
// what the guide says about narration.
void ReaderFixture::writeBook(const std::string& name, const BookSpec& spec) {
  writeFile("books/" + name + ".XML", guide(spec));
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  int n = 0;
  for (const PageSpec& p : spec.pages) {
    for (const auto& [w, h] : p.pictures) {
      ++n;
      // The red value tells neighbouring pictures apart. It wraps at 256, so picture 7 gets 280 -
      // 256 = 24, and the colours repeat after 32 pictures.
      entries.emplace_back(std::to_string(n) + ".JPG", jpeg(w, h, static_cast<uint8_t>(40 * n), 90, 160));
    }
  }
  writeFile("books/" + name + ".IMG", zip(entries));
  if (spec.trackMs > 0) writeFile("books/" + name + ".SND", wav(spec.trackMs));
}

NavDataPtr ReaderFixture::record(const std::string& from, const std::string& name, Value page,
                                 const std::string& url) {
  auto data = NavData::make({{"from", from}, {"arg", NavData::make({{"url", url}, {"name", name}})}});
  // Without a page the key is left out altogether instead of being stored as null.
  if (!page.isNull()) data->set("page", page);
  return data;
}

uiPageA* ReaderFixture::open(NavDataPtr data) {
  // Waits for earlier navigation to finish, for at most 100 steps of 100 ms on the virtual clock;
  // the push is then tried in either case.
  for (int i = 0; i < 100 && (nav->inTransition() || nav->pendingPushes() > 0); ++i) loop.advance(100);
  EXPECT_TRUE(nav->push("uiPageA", std::move(data), 0));
  loop.runTurn();
  return reader();
}

// Returns quietly when the reader is gone or its group is not active, so a caller that needs the
// book must check for it. The book counts as shown once its body layer has a parent.
void ReaderFixture::waitLoaded() {
  for (int i = 0; i < 5000; ++i) {
    uiPageA* r = reader();
    if (!r || !r->group() || !r->group()->active()) return;
    if (r->group()->lyrBody()->parent()) return;
    loop.advance(loop.frameInterval());
    // Workers decode in real time, which the virtual clock does not move, so each turn also gives
    // them a real millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "the book did not load";
}

// Null while any other kind of view is on top.
uiPageA* ReaderFixture::reader() const {
  return dynamic_cast<uiPageA*>(nav->topView());
}

// Needs the reader on top with its group already made, as neither pointer is checked.
moa::PgroupA& ReaderFixture::group() const {
  return *reader()->group();
}

Point ReaderFixture::centre(const DisplayObject& obj) const {
  Rect b = obj.getBounds(stage.get());
  return {b.x + b.width / 2, b.y + b.height / 2};
}

std::vector<double> ReaderFixture::layerXs() const {
  std::vector<double> xs;
  // A strip at -1920 holding a layer at 1920 gives 0, the layer that fills the screen.
  for (const auto& layer : group().aryUI()) xs.push_back(group().lyrBody()->x() + layer->x());
  return xs;
}

std::vector<int> ReaderFixture::layerPages() const {
  std::vector<int> pages;
  for (int i = 0; i < 3; ++i) {
    const moa::BookPage* p = group().page(i)->page();
    pages.push_back(p ? p->idx : 0);
  }
  return pages;
}

}  // namespace readertest
