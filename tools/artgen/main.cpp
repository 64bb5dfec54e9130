// moa_artgen: writes the placeholder bitmaps and sounds of listings into the packaged asset tree.
//
//   moa_artgen --out DIR [--real DIR] [--fonts DIR] [--no-speech] [--quiet] LISTING.json...
//
// A name that exists as a file under --real (the source tree's assets/ folder) is real art: it is
// copied instead of generated.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Listing.h"
#include "Picture.h"
#include "SoundMaker.h"

namespace fs = std::filesystem;

namespace {

// Gives back exit code 2, so that main can return it directly and a bad command line stays
// distinct from code 1, a run in which some item failed.
int usage() {
  std::cerr
      << "usage: moa_artgen --out DIR [--real DIR] [--fonts DIR] [--no-speech] [--quiet] LISTING.json...\n";
  return 2;
}

// Copies real art over the output; false when there is none for the name.
bool copyReal(const fs::path& realRoot, const std::string& name, const fs::path& out) {
  // Without --real the root is empty, and joining a name to an empty path would look for it in the
  // working directory.
  if (realRoot.empty()) return false;
  std::error_code ec;
  fs::path real = realRoot / name;
  // With ec passed in, a missing file is just a false result. The two calls below take no error
  // code, so a failed copy throws and the caller counts it against that item.
  if (!fs::is_regular_file(real, ec)) return false;
  // A name may hold subfolders, and copy_file does not create them.
  fs::create_directories(out.parent_path());
  fs::copy_file(real, out, fs::copy_options::overwrite_existing);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outRoot, realRoot, fontDir;
  bool speech = true, quiet = false;
  std::vector<fs::path> listings;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the option and moves i past it, so the loop does not read it again as a
    // listing. Gives false when the option is the last word.
    auto value = [&](fs::path& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(outRoot)) return usage();
    } else if (a == "--real") {
      if (!value(realRoot)) return usage();
    } else if (a == "--fonts") {
      if (!value(fontDir)) return usage();
    } else if (a == "--no-speech") {
      speech = false;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a.rfind("--", 0) == 0) {
      // rfind with position 0 can match only at the very start, so an unknown option ends here
      // while a name such as "a--b.json" still counts as a listing.
      return usage();
    } else {
      listings.emplace_back(a);
    }
  }
  if (outRoot.empty() || listings.empty()) return usage();
  if (fontDir.empty()) fontDir = artgen::findFontDir();

  // Both makers are built once and serve the items of all listings.
  artgen::PictureMaker pictures(fontDir);
  artgen::SoundMaker sounds(speech);
  int failures = 0, made = 0;
  for (const fs::path& file : listings) {
    artgen::Listing listing;
    try {
      listing = artgen::readListing(file);
    } catch (const std::exception& e) {
      std::cerr << "moa_artgen: " << e.what() << "\n";
      // An unreadable listing counts as one failure, and the listings after it are still worked
      // through.
      ++failures;
      continue;
    }
    for (const auto& item : listing.bitmaps) {
      fs::path out = outRoot / item.name;
      try {
        if (copyReal(realRoot, item.name, out)) {
          if (!quiet) std::cout << "moa_artgen: " << item.name << ": real art\n";
        } else {
          pictures.make(item, out);
        }
        // Counts copied and generated files alike. A throw above skips it, so an item adds to
        // either made or failures.
        ++made;
      } catch (const std::exception& e) {
        std::cerr << "moa_artgen: " << file.string() << ": bitmap " << item.name << ": " << e.what() << "\n";
        ++failures;
      }
    }
    for (const auto& item : listing.sounds) {
      fs::path out = outRoot / item.name;
      try {
        if (copyReal(realRoot, item.name, out)) {
          if (!quiet) std::cout << "moa_artgen: " << item.name << ": real sound\n";
        } else {
          std::string how = sounds.make(item, out);
          if (!quiet) std::cout << "moa_artgen: " << item.name << ": " << how << "\n";
        }
        ++made;
      } catch (const std::exception& e) {
        std::cerr << "moa_artgen: " << file.string() << ": sound " << item.name << ": " << e.what() << "\n";
        ++failures;
      }
    }
  }
  if (!quiet) std::cout << "moa_artgen: " << made << " files into " << outRoot.string() << "\n";
  // One failed item is enough for code 1, even though the files of the other items have been
  // written.
  return failures == 0 ? 0 : 1;
}
