// moa_bookgen: makes the packaged picture books (guide .XML, image archive .IMG, narration track .SND).
//
//   moa_bookgen --out DIR [--cache DIR] [--fonts DIR] [--no-speech] [--quiet] BOOKS.json
//
// A book whose listing entry has not changed since the stamp in --cache was written is not made again;
// its files are only touched, so that the build sees them as new.
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../artgen/Picture.h"
#include "../artgen/SoundMaker.h"
#include "Book.h"

namespace fs = std::filesystem;

namespace {

// Raise when the files made from an unchanged listing entry change.
constexpr const char* kFormat = "bookgen 1";
// Not part of the cache stamp, so a new value reaches unchanged books only when kFormat is raised
// too.
constexpr double kGapSeconds = 0.4;  // silence after each page's narration

int usage() {
  std::cerr
      << "usage: moa_bookgen --out DIR [--cache DIR] [--fonts DIR] [--no-speech] [--quiet] BOOKS.json\n";
  return 2;
}

// A file that cannot be opened gives an empty string. Binary mode keeps the bytes as written,
// which the stamp comparison in main relies on.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& text) {
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(p.string() + ": not written");
  }
  // The inner block has closed the stream by now. Renaming last means that the final name holds
  // either the old text or the new one, not a half-written file.
  fs::rename(tmp, p);
}

// Scales each channel by k, dropping fractions. The cap at 255 keeps a channel from spilling into
// its neighbour. 0x88AACC at 0.75 gives 102, 127 and 153, that is 0x667F99.
uint32_t shade(uint32_t rgb, double k) {
  auto ch = [&](int shift) {
    double v = (rgb >> shift & 0xFF) * k;
    return static_cast<uint32_t>(std::min(255.0, v)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// The archive: the pictures as stored entries "1.JPG", "2.JPG", ... in page order.
void writeArchive(const fs::path& out, const std::vector<fs::path>& pictures) {
  fs::path tmp = out;
  tmp += ".tmp";
  int err = 0;
  // Truncating empties a temporary file left by an earlier failed run, so its entries do not end
  // up in this archive.
  zip_t* zip = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) throw std::runtime_error(out.string() + ": archive not created");
  for (size_t i = 0; i < pictures.size(); ++i) {
    // libzip reads the picture only in zip_close, so the files must stay in place until then. The
    // 0 and -1 mean from the start to the end of the file.
    zip_source_t* src = zip_source_file(zip, pictures[i].c_str(), 0, -1);
    const std::string entry = std::to_string(i + 1) + ".JPG";
    zip_int64_t idx = src ? zip_file_add(zip, entry.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      // A successful add hands the source to the archive; after a failed one it still belongs to
      // this function.
      if (src) zip_source_free(src);
      zip_discard(zip);
      throw std::runtime_error(out.string() + ": entry " + entry + " not added");
    }
    // JPEG data is already compressed, so deflating it would cost time and save next to nothing.
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
  }
  // The archive is really written here. On failure the handle stays open, so the message has to be
  // fetched before zip_discard frees it.
  if (zip_close(zip) != 0) {
    std::string why = zip_strerror(zip);
    zip_discard(zip);
    throw std::runtime_error(out.string() + ": archive not written: " + why);
  }
  fs::rename(tmp, out);
}

// Makes all files of one book at a time, with the picture and sound makers shared between books.
// Pictures and track are first built in a work folder inside the output folder, which keeps the
// track's final rename on one file system.
class BookMaker {
 public:
  BookMaker(fs::path out, fs::path fonts, bool speech)
      : out_(std::move(out)), pictures_(fonts), sounds_(speech) {}
  bool speaks() const { return sounds_.speaks(); }

  void make(const bookgen::Book& book) {
    fs::create_directories(out_);
    const fs::path work = out_ / (".work-" + book.name);
    // A make that threw leaves its work folder behind; clearing it here keeps old files out of the
    // new book.
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<fs::path> files;
    for (size_t p = 0; p < book.pages.size(); ++p) {
      const auto& page = book.pages[p];
      for (size_t k = 0; k < page.pictures.size(); ++k) {
        artgen::BitmapItem item;
        item.width = page.pictures[k].width;
        item.height = page.pictures[k].height;
        // Steps through the factors 0.75, 0.875 and 1.0, so neighbouring pages differ in shade, as
        // do the two halves of a pair: on the first page 0.75 left and 0.875 right.
        item.color = shade(book.color, 0.75 + 0.25 * static_cast<double>((p + k) % 3) / 2.0);
        item.label = book.title + "\n" + book.name + " · " + std::to_string(p + 1) + "쪽";
        if (page.pictures.size() == 2) item.label += k == 0 ? " (왼쪽)" : " (오른쪽)";
        item.labelColor = 0x202020;
        // Gives 90 for a height of 1080, 66 for 800 and 45 for 540. The floor of 24 matters only
        // below a height of 288.
        item.labelSize = std::max(24, item.height / 12);
        item.quality = 60;
        // Numbers run on across pages, as the archive's entries do: a pair followed by a full page
        // gives 1.JPG and 2.JPG, then 3.JPG.
        fs::path file = work / (std::to_string(files.size() + 1) + ".JPG");
        pictures_.make(item, file);
        files.push_back(file);
      }
    }
    writeArchive(out_ / (book.name + ".IMG"), files);

    std::vector<std::pair<int64_t, int64_t>> segments(book.pages.size(), {0, 0});
    const fs::path track = out_ / (book.name + ".SND");
    if (book.narrated) {
      std::vector<float> all;
      int rate = 0;
      for (size_t p = 0; p < book.pages.size(); ++p) {
        // A silent page keeps its {0, 0} segment and takes no time in the track.
        if (book.pages[p].say.empty()) continue;
        artgen::SoundItem item;
        item.kind = artgen::SoundItem::Kind::Narration;
        item.text = book.pages[p].say;
        int r = 0;
        std::vector<float> spoken = sounds_.narration(item, &r);
        if (rate == 0) rate = r;
        // The samples are joined into one track with a single rate, set by the first spoken page.
        // Another rate would play at the wrong speed and spoil the times.
        if (r != rate) throw std::runtime_error(book.name + ": narration rates differ");
        // Times come from the total sample count, so rounding does not add up over the pages. At a
        // rate of 24000, 36000 spoken samples plus 9600 of silence give 0 to 1900 ms, and the next
        // spoken page starts at 1900.
        const auto startMs = static_cast<int64_t>(static_cast<double>(all.size()) * 1000.0 / rate);
        all.insert(all.end(), spoken.begin(), spoken.end());
        all.insert(all.end(), static_cast<size_t>(kGapSeconds * rate), 0.0f);
        const auto endMs = static_cast<int64_t>(static_cast<double>(all.size()) * 1000.0 / rate);
        segments[p] = {startMs, endMs};
      }
      if (all.empty()) throw std::runtime_error(book.name + ": narrated, but no page says anything");
      fs::path mp3 = work / "track.mp3";
      artgen::writeSound(mp3, all, rate);
      fs::rename(mp3, track);
    } else {
      // Clears the track left from a time when the book was narrated. It is no error if there is
      // none.
      fs::remove(track);
    }
    writeAll(out_ / (book.name + ".XML"), bookgen::guideText(book, segments));
    fs::remove_all(work);
  }

 private:
  fs::path out_;
  artgen::PictureMaker pictures_;
  artgen::SoundMaker sounds_;
};

// Must name the same files that make() leaves behind: one listed here but not made would have the
// book remade on every cached run.
std::vector<fs::path> filesOf(const fs::path& out, const bookgen::Book& book) {
  std::vector<fs::path> files{out / (book.name + ".XML"), out / (book.name + ".IMG")};
  if (book.narrated) files.push_back(out / (book.name + ".SND"));
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outDir, cacheDir, fontDir, listing;
  bool speech = true, quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](fs::path& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(outDir)) return usage();
    } else if (a == "--cache") {
      if (!value(cacheDir)) return usage();
    } else if (a == "--fonts") {
      if (!value(fontDir)) return usage();
    } else if (a == "--no-speech") {
      speech = false;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a.rfind("--", 0) == 0 || !listing.empty()) {
      // Only one listing is accepted; a second plain word is an error, like an unknown option.
      return usage();
    } else {
      listing = a;
    }
  }
  if (outDir.empty() || listing.empty()) return usage();
  if (fontDir.empty()) fontDir = artgen::findFontDir();

  std::vector<bookgen::Book> books;
  try {
    books = bookgen::readBooks(listing);
  } catch (const std::exception& e) {
    std::cerr << "moa_bookgen: " << e.what() << "\n";
    return 1;
  }
  BookMaker maker(outDir, fontDir, speech);
  int failures = 0, made = 0;
  for (const bookgen::Book& book : books) {
    // Speech and tones give different stamps, so a book made with tones is made again once a voice
    // is available, and the other way round.
    const std::string stamp = std::string(kFormat) + (maker.speaks() ? " speech\n" : " tones\n") + book.key;
    const fs::path stampFile = cacheDir.empty() ? fs::path() : cacheDir / (book.name + ".stamp");
    const auto files = filesOf(outDir, book);
    bool current = !stampFile.empty() && fs::exists(stampFile) && readAll(stampFile) == stamp;
    // A matching stamp is not enough: if any output file has been deleted, the book is made again.
    for (const fs::path& f : files) current = current && fs::exists(f);
    try {
      if (current) {
        for (const fs::path& f : files) fs::last_write_time(f, fs::file_time_type::clock::now());
        continue;
      }
      maker.make(book);
      ++made;
      if (!stampFile.empty()) {
        fs::create_directories(cacheDir);
        // Comes after make() has finished, so a book that failed does not get the new stamp.
        writeAll(stampFile, stamp);
      }
    } catch (const std::exception& e) {
      std::cerr << "moa_bookgen: " << book.name << ": " << e.what() << "\n";
      ++failures;
    }
  }
  // Books found current are not counted as made, so "0 of 5" can be a fully successful run.
  if (!quiet) std::cout << "moa_bookgen: " << made << " of " << books.size() << " books made\n";
  return failures == 0 ? 0 : 1;
}
