/*
 * Loads a handle's pixels on demand and keeps each result in one cache shared by all handles and
 * keyed by path. The cache belongs to one asset root and is emptied when that root changes.
 */
#include "RSC/cBitmap.h"

#include <unordered_map>

#include "platform/io/AssetFiles.h"
#include "platform/io/ImageDecoder.h"
#include "platform/log/Log.h"

namespace moa {

namespace {

struct Cache {
  const platform::AssetFiles* root = nullptr;
  std::filesystem::path rootDir;  // with the address: a new root at a reused address is still new
  std::unordered_map<std::string, platform::BitmapDataPtr> decoded;  // null: missing, logged once
  bool warnedNoRoot = false;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::string cBitmap::path() const {
  if (empty()) return {};
  return "shell/" + table_ + "/" + name_ + ".png";
}

platform::BitmapDataPtr cBitmap::data() const {
  if (empty()) return nullptr;
  Cache& c = cache();
  const platform::AssetFiles* files = platform::AssetFiles::currentOrNull();
  if (!files) {
    if (!c.warnedNoRoot) platform::log::warn("bitmaps", "no asset root set: ", path(), " not shown");
    // Nothing is cached on this way out, so the same handle can still load once a root is set.
    c.warnedNoRoot = true;
    return nullptr;
  }
  // This has to come before the lookup, or a path decoded under the old root would answer for the
  // new one.
  if (files != c.root || files->root() != c.rootDir) {
    c.decoded.clear();
    c.root = files;
    c.rootDir = files->root();
  }
  std::string key = path();
  if (auto it = c.decoded.find(key); it != c.decoded.end()) return it->second;
  platform::BitmapDataPtr data;
  try {
    auto bytes = files->readBytes(key);
    data = platform::decodeImage(bytes, {}, key);
  } catch (const std::exception& e) {
    platform::log::warn("bitmaps", "bitmap ", key, " not shown: ", e.what());
  }
  // A null result is stored as well; otherwise a missing file would be read and logged at every
  // call.
  c.decoded.emplace(std::move(key), data);
  return data;
}

void cBitmap::forget() {
  Cache& c = cache();
  c.decoded.clear();
  c.root = nullptr;
  c.rootDir.clear();
  c.warnedNoRoot = false;
}

std::size_t cBitmap::cached() {
  return cache().decoded.size();
}

}  // namespace moa
