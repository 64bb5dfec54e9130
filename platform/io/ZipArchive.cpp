/*
 * Reads ZIP entries through libzip from a byte vector that the archive object owns. fromBytes
 * opens the handle over that vector, and the name lookups and read then work on this one handle.
 * The bytes, handle and limit sit together in a heap-allocated Impl, so moving a ZipArchive leaves
 * the addresses libzip uses unchanged. read checks an entry's stated size before it allocates,
 * then holds the unpacked data to that size.
 */
#include "platform/io/ZipArchive.h"

#include <zip.h>

namespace platform {

struct ZipArchive::Impl {
  std::vector<uint8_t> bytes;  // the archive reads straight from these
  std::string name;
  zip_t* zip = nullptr;
  uint64_t maxEntryBytes = kDefaultMaxEntryBytes;

  // This body runs before the members are destroyed, so libzip lets go of the bytes while they
  // still exist.
  ~Impl() {
    if (zip) zip_discard(zip);  // read-only: nothing to write back
  }
};

namespace {
std::string errorText(zip_error_t* err) {
  const char* s = zip_error_strerror(err);
  return s ? s : "unknown ZIP error";
}
}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::fromBytes(std::vector<uint8_t> bytes, std::string name) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  impl->name = std::move(name);
  if (impl->bytes.empty()) throw IoError(IoError::Kind::Damaged, impl->name, "not a ZIP archive (no bytes)");

  zip_error_t err;
  zip_error_init(&err);
  // The 0 tells libzip not to free the buffer, which stays with the vector.
  zip_source_t* src = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &err);
  if (!src) {
    std::string msg = errorText(&err);
    zip_error_fini(&err);
    throw IoError(IoError::Kind::Damaged, impl->name, "cannot read archive: " + msg);
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  // Only an inconsistency earns a second try; other errors go straight to the throw below.
  if (!za && zip_error_code_zip(&err) == ZIP_ER_INCONS) {
    // The strict check refuses entries written with data descriptors (streamed archives), whose local
    // headers carry no sizes; such archives are read by the central directory, and every entry's CRC
    // is still checked as it is read.
    zip_error_fini(&err);
    // A fresh error object makes a later message describe the second attempt.
    zip_error_init(&err);
    za = zip_open_from_source(src, ZIP_RDONLY, &err);
  }
  if (!za) {
    std::string msg = errorText(&err);
    zip_error_fini(&err);
    // libzip takes over the source only when the open succeeds, which is why the retry could use
    // it again and why it must be freed here.
    zip_source_free(src);
    throw IoError(IoError::Kind::Damaged, impl->name, "not a readable ZIP archive: " + msg);
  }
  zip_error_fini(&err);
  impl->zip = za;
  return ZipArchive(std::move(impl));
}

const std::string& ZipArchive::name() const {
  return impl_->name;
}

size_t ZipArchive::entryCount() const {
  zip_int64_t n = zip_get_num_entries(impl_->zip, 0);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

std::vector<std::string> ZipArchive::entryNames() const {
  std::vector<std::string> names;
  size_t n = entryCount();
  names.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const char* s = zip_get_name(impl_->zip, i, ZIP_FL_ENC_GUESS);
    // A name that cannot be read becomes an empty string, so positions in the list still match
    // archive indexes.
    names.emplace_back(s ? s : "");
  }
  return names;
}

bool ZipArchive::has(std::string_view entry) const {
  std::string key(entry);
  // c_str() would end at the NUL, and "a", NUL, "b" would then match an entry named "a".
  if (key.find('\0') != std::string::npos) return false;
  return zip_name_locate(impl_->zip, key.c_str(), ZIP_FL_ENC_GUESS) >= 0;
}

void ZipArchive::setMaxEntryBytes(uint64_t n) {
  impl_->maxEntryBytes = n;
}

std::vector<uint8_t> ZipArchive::read(std::string_view entry) const {
  std::string key(entry);
  // Errors name "pack.zip [x.json]", or just "x.json" when the archive has no name.
  const std::string subject = impl_->name.empty() ? key : impl_->name + " [" + key + "]";
  if (key.find('\0') != std::string::npos) throw IoError(IoError::Kind::NotFound, subject, "no such entry");
  zip_int64_t index = zip_name_locate(impl_->zip, key.c_str(), ZIP_FL_ENC_GUESS);
  if (index < 0) throw IoError(IoError::Kind::NotFound, subject, "no such entry in the archive");

  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(impl_->zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE)) {
    throw IoError(IoError::Kind::Damaged, subject,
                  "cannot read entry: " + errorText(zip_get_error(impl_->zip)));
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    throw IoError(IoError::Kind::Damaged, subject, "entry is encrypted");
  }
  // An entry of exactly the limit passes. The test must precede the allocation of the output,
  // which takes its length from this size.
  if (st.size > impl_->maxEntryBytes) {
    throw IoError(IoError::Kind::TooLarge, subject,
                  "entry of " + std::to_string(st.size) + " bytes is over the limit of " +
                      std::to_string(impl_->maxEntryBytes));
  }

  zip_file_t* f = zip_fopen_index(impl_->zip, static_cast<zip_uint64_t>(index), 0);
  if (!f) {
    throw IoError(IoError::Kind::Damaged, subject,
                  "cannot open entry: " + errorText(zip_get_error(impl_->zip)));
  }
  std::vector<uint8_t> out(static_cast<size_t>(st.size));
  size_t got = 0;
  std::string failure;
  for (;;) {
    // One byte of room past the stated size reveals an entry that unpacks to more than it says.
    uint8_t spare;
    // With a stated size of 5, reads fill those 5 bytes and then ask for 1 more into spare: 0
    // means the end, 1 means too much data. With size 0 the first read already goes to spare.
    void* dst = got < out.size() ? static_cast<void*>(out.data() + got) : static_cast<void*>(&spare);
    zip_uint64_t want = got < out.size() ? out.size() - got : 1;
    zip_int64_t n = zip_fread(f, dst, want);
    if (n < 0) {
      failure = "entry is damaged: " + errorText(zip_file_get_error(f));
      break;
    }
    // libzip compares the CRC when it meets the end of the data, so the loop runs on to a 0 and
    // does not stop at a full buffer.
    if (n == 0) break;
    if (got >= out.size()) {
      failure = "entry unpacks to more than its stated size";
      break;
    }
    got += static_cast<size_t>(n);
  }
  // Failures are kept as text until here so that the file is closed before the throw. The text had
  // to be copied first, as the error belongs to f.
  zip_fclose(f);
  if (failure.empty() && got != out.size()) failure = "entry is shorter than its stated size";
  if (!failure.empty()) throw IoError(IoError::Kind::Damaged, subject, failure);
  return out;
}

}  // namespace platform
