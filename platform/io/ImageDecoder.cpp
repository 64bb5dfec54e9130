#include "platform/io/ImageDecoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

namespace {
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

void checkLimits(int w, int h, const ImageLimits& limits, std::string_view name, const char* what) {
  if (w <= 0 || h <= 0) {
    throw IoError(IoError::Kind::Damaged, std::string(name), std::string(what) + " has no pixels");
  }
  if (w > limits.maxWidth || h > limits.maxHeight) {
    throw IoError(IoError::Kind::TooLarge, std::string(name),
                  std::string(what) + " of " + std::to_string(w) + " x " + std::to_string(h) +
                      " is over the limit of " + std::to_string(limits.maxWidth) + " x " +
                      std::to_string(limits.maxHeight));
  }
}

uint64_t pixelBytes(int w, int h) {
  return uint64_t(std::max(w, 0)) * uint64_t(std::max(h, 0)) * 4u;
}

// A uint32 0xAARRGGBB lies in memory as B, G, R, A on little-endian machines.
constexpr bool kLittle = std::endian::native == std::endian::little;

// Progressive files may repeat scans without end; no encoder writes anywhere near this many.
constexpr int kMaxJpegScans = 500;

// One JPEG through libjpeg, from memory. A fatal error jumps back to the step that met it (the steps keep
// no C++ objects of their own); warnings are kept. The source notes where the decoder was when the data
// gave out, so that a picture is judged by what was read rather than by what the decoder warned.
struct JpegReader {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  jpeg_progress_mgr progress{};
  jpeg_source_mgr source{};
  std::jmp_buf jump{};
  bool created = false;
  char error[JMSG_LENGTH_MAX] = "";
  char warning[JMSG_LENGTH_MAX] = "";
  bool scanCut = false;  // a Huffman scan needed bits past its data: libjpeg filled the rest with zeros
  uint32_t componentsCoded = 0;  // the components of the scans begun, a bit each (sequential files)
  // Where the decoder was when the data ran out and libjpeg went on with an end marker of its own.
  bool ranOut = false;
  bool ranOutAllCoded = false;  // every coefficient of every component had been begun at full precision
  JDIMENSION ranOutRow = 0;     // the rows of MCUs (of the scan then read) completed

  JpegReader() {
    cinfo.err = jpeg_std_error(&err);
    err.error_exit = &exitOnError;
    err.emit_message = &onMessage;
    cinfo.client_data = this;
    progress.progress_monitor = &onProgress;
    source.init_source = [](j_decompress_ptr) {};
    source.fill_input_buffer = &onDataEnd;
    source.skip_input_data = &skip;
    source.resync_to_restart = &jpeg_resync_to_restart;
    source.term_source = [](j_decompress_ptr) {};
  }
  ~JpegReader() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  static JpegReader& of(j_common_ptr c) { return *static_cast<JpegReader*>(c->client_data); }
  static JpegReader& of(j_decompress_ptr c) { return *static_cast<JpegReader*>(c->client_data); }

  [[noreturn]] static void exitOnError(j_common_ptr c) {
    JpegReader& r = of(c);
    (*c->err->format_message)(c, r.error);
    std::longjmp(r.jump, 1);
  }

  static void onMessage(j_common_ptr c, int level) {
    if (level >= 0) return;  // trace messages
    JpegReader& r = of(c);
    if (c->err->msg_code == JWRN_HIT_MARKER) r.scanCut = true;
    if (r.warning[0] == '\0') (*c->err->format_message)(c, r.warning);
  }

  static void onProgress(j_common_ptr c) {
    JpegReader& r = of(c);
    if (r.cinfo.input_scan_number > kMaxJpegScans) {
      std::snprintf(r.error, sizeof r.error, "more than %d scans", kMaxJpegScans);
      std::longjmp(r.jump, 1);
    }
    r.noteScan();
  }

  void noteScan() {
    for (int i = 0; i < cinfo.comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i) {
      if (cinfo.cur_comp_info[i]) componentsCoded |= 1u << (cinfo.cur_comp_info[i]->component_index & 31);
    }
  }

  // Whether the scans begun so far code every coefficient of every component to its last bit.
  bool allCoded() const {
    if (!cinfo.progressive_mode) {
      const uint32_t all = cinfo.num_components >= 32 ? ~0u : (1u << cinfo.num_components) - 1;
      return (componentsCoded & all) == all;
    }
    if (!cinfo.coef_bits) return false;
    for (int c = 0; c < cinfo.num_components; ++c) {
      for (int k = 0; k < DCTSIZE2; ++k) {
        if (cinfo.coef_bits[c][k] != 0) return false;
      }
    }
    return true;
  }

  // Called when the decoder wants bytes past the end: notes where it was, then gives it an end marker.
  static boolean onDataEnd(j_decompress_ptr c) {
    static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
    JpegReader& r = of(c);
    if (!r.ranOut) {
      r.ranOut = true;
      r.noteScan();
      r.ranOutAllCoded = r.allCoded();
      r.ranOutRow = c->input_iMCU_row;
      WARNMS(c, JWRN_JPEG_EOF);
    }
    c->src->next_input_byte = kEnd;
    c->src->bytes_in_buffer = 2;
    return TRUE;
  }

  static void skip(j_decompress_ptr c, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& s = *c->src;
    if (static_cast<unsigned long>(count) > s.bytes_in_buffer) {
      onDataEnd(c);
      return;
    }
    s.next_input_byte += count;
    s.bytes_in_buffer -= static_cast<size_t>(count);
  }

  // Reads the header. False with `error` set when the bytes are no readable JPEG.
  bool begin(std::span<const uint8_t> bytes) {
    if (setjmp(jump)) return false;
    jpeg_create_decompress(&cinfo);
    created = true;
    cinfo.progress = &progress;
    source.next_input_byte = bytes.data();
    source.bytes_in_buffer = bytes.size();
    cinfo.src = &source;
    jpeg_read_header(&cinfo, TRUE);
    return true;
  }

  // What decoding holds besides the pixels it yields: a picture in several scans keeps every
  // coefficient of the image (2 bytes each, 64 a block, blocks rounded up to whole MCUs) until its last
  // scan is read. The decoder's row buffers (a few hundred KB at 4096 pixels) are left out.
  uint64_t bufferBytes() {
    if (setjmp(jump) || !jpeg_has_multiple_scans(&cinfo)) return 0;
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
      const jpeg_component_info& comp = cinfo.comp_info[c];
      auto roundUp = [](uint64_t n, int m) {
        return m > 0 ? (n + uint64_t(m) - 1) / uint64_t(m) * uint64_t(m) : n;
      };
      blocks += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                roundUp(comp.height_in_blocks, comp.v_samp_factor);
    }
    return blocks * DCTSIZE2 * sizeof(JCOEF);
  }

  // Decodes every row into `out` (4 bytes a pixel, rows `stride` apart).
  bool decode(uint8_t* out, size_t stride, J_COLOR_SPACE space) {
    if (setjmp(jump)) return false;
    cinfo.out_color_space = space;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = out + size_t{cinfo.output_scanline} * stride;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
  }

  // Every row came from the file's data. A Huffman scan that needed bits past its data is cut. Data that
  // ran out is whole only when every coefficient's last scan had begun (a missing end marker; earlier,
  // whole scans are missing), and, in arithmetic coding, only in the last row of MCUs of that scan: its
  // decoder fills what is missing with zeros without a word, which is also how a scan may end.
  bool whole() const {
    if (scanCut) return false;
    if (!ranOut) return true;
    if (!ranOutAllCoded) return false;
    return !cinfo.arith_code || ranOutRow + 1 >= cinfo.total_iMCU_rows;
  }
};

std::string jpegError(const JpegReader& r) {
  return r.error[0] ? r.error : "unknown JPEG error";
}

BitmapDataPtr decodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string_view name) {
  JpegReader r;
  if (!r.begin(bytes)) {
    throw IoError(IoError::Kind::Damaged, std::string(name), "broken JPEG: " + jpegError(r));
  }
  const int w = static_cast<int>(std::min<JDIMENSION>(r.cinfo.image_width, 0x7FFFFFFF));
  const int h = static_cast<int>(std::min<JDIMENSION>(r.cinfo.image_height, 0x7FFFFFFF));
  checkLimits(w, h, limits, name, "JPEG");
  const bool cmyk = r.cinfo.jpeg_color_space == JCS_CMYK || r.cinfo.jpeg_color_space == JCS_YCCK;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // CMYK gives 4 bytes a pixel too, so the same buffer holds it before conversion.
  const J_COLOR_SPACE space = cmyk ? JCS_CMYK : (kLittle ? JCS_EXT_BGRA : JCS_EXT_ARGB);
  if (!r.decode(reinterpret_cast<uint8_t*>(pixels.data()), size_t(w) * 4, space)) {
    throw IoError(IoError::Kind::Damaged, std::string(name), "broken JPEG: " + jpegError(r));
  }
  if (!r.whole()) {
    throw IoError(IoError::Kind::Damaged, std::string(name),
                  "broken JPEG: the data ends before its last row (" + std::string(r.warning) + ")");
  }
  // A warning on a picture decoded whole (extra bytes between markers) still gives that picture.
  if (r.warning[0]) log::warn("io", name.empty() ? "JPEG" : name, ": decoded with a warning: ", r.warning);
  if (cmyk) {
    // Adobe's CMYK JPEGs, the common kind, store the inks inverted.
    auto* p = reinterpret_cast<uint8_t*>(pixels.data());
    for (auto& px : pixels) {
      uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
      uint32_t red = c * k / 255, g = m * k / 255, b = y * k / 255;
      px = 0xFF000000u | (red << 16) | (g << 8) | b;
      p += 4;
    }
  }
  // The alpha bytes of the extended BGRA and ARGB spaces come out as 0xFF: the picture is opaque.
  return std::make_shared<BitmapData>(w, h, std::move(pixels));
}

// The largest chunk libpng may hold in memory: the ones read here (palette, transparency) are small;
// IDAT is streamed and has its own bound from the image size.
constexpr png_alloc_size_t kPngChunkMax = 1u << 20;
// How many chunks of a kind libpng may keep (it keeps none that are skipped).
constexpr png_uint_32 kPngChunkCacheMax = 64;

// One PNG through libpng, in memory. As for JPEG, an error jumps back to the step that met it.
// libpng's own allocations are counted (the bytes it holds, and the most it held at once).
thread_local PngMemory lastPng;

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const uint8_t> bytes;
  size_t at = 0;
  char error[256] = "";
  size_t held = 0;
  PngMemory memory;

  explicit PngReader(std::span<const uint8_t> b) : bytes(b) {
    png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, &onError, &onWarning, this, &allocate,
                                   &release);
    if (png) info = png_create_info_struct(png);
  }
  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    lastPng = memory;
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // Each block carries its size in front of it, so that its release is counted too.
  static constexpr size_t kHead = alignof(std::max_align_t);
  static png_voidp allocate(png_structp p, png_alloc_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_mem_ptr(p));
    if (n > SIZE_MAX - kHead) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(n + kHead));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    r->held += n;
    r->memory.peakBytes = std::max(r->memory.peakBytes, r->held);
    return block + kHead;
  }
  static void release(png_structp p, png_voidp ptr) {
    if (!ptr) return;
    auto* r = static_cast<PngReader*>(png_get_mem_ptr(p));
    unsigned char* block = static_cast<unsigned char*>(ptr) - kHead;
    size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    r->held -= n;
    std::free(block);
  }

  [[noreturn]] static void onError(png_structp p, png_const_charp message) {
    auto* r = static_cast<PngReader*>(png_get_error_ptr(p));
    std::snprintf(r->error, sizeof r->error, "%s", message ? message : "unknown PNG error");
    png_longjmp(p, 1);
  }
  static void onWarning(png_structp, png_const_charp) {}

  static void onRead(png_structp p, png_bytep out, size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(p));
    if (n > r->bytes.size() - r->at) png_error(p, "the data ends early");
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
  }

  // Reads the chunks before the image data, with every allocation bounded and the ancillary chunks
  // (text, metadata, unknown kinds) skipped unread; then, when `pixels`, sets the transforms to 8-bit
  // BGRA (ARGB on big-endian machines).
  bool begin(const ImageLimits& limits, bool pixels) {
    if (!png || !info) {
      std::snprintf(error, sizeof error, "PNG decoder unavailable");
      return false;
    }
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth),
                        static_cast<png_uint_32>(limits.maxHeight));
    png_set_chunk_malloc_max(png, kPngChunkMax);
    png_set_chunk_cache_max(png, kPngChunkCacheMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(png, this, &onRead);
    png_read_info(png, info);
    if (!pixels) return true;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if (kLittle) {
      png_set_bgr(png);
    } else {
      png_set_swap_alpha(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
  }

  bool read(png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
  }

  size_t rowBytes() const { return png_get_rowbytes(png, info); }
};

// The size a whole IHDR (its checksum right) names, read before libpng is asked, so that a size over
// the limits is told apart from a broken header.
bool pngHeaderSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h) {
  constexpr size_t kIhdr = 8;  // after the signature: length, "IHDR", 13 bytes of data, checksum
  if (b.size() < kIhdr + 25) return false;
  auto be32 = [&](size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
  };
  if (be32(kIhdr) != 13 || std::memcmp(b.data() + kIhdr + 4, "IHDR", 4) != 0) return false;
  if (crc32(0, b.data() + kIhdr + 4, 17) != be32(kIhdr + 21)) return false;
  w = be32(kIhdr + 8);
  h = be32(kIhdr + 12);
  return true;
}

void pngBegin(PngReader& r, const ImageLimits& limits, std::string_view name, bool pixels) {
  uint32_t w = 0, h = 0;
  if (pngHeaderSize(r.bytes, w, h)) {
    checkLimits(static_cast<int>(std::min<uint32_t>(w, 0x7FFFFFFF)),
                static_cast<int>(std::min<uint32_t>(h, 0x7FFFFFFF)), limits, name, "PNG");
  }
  if (!r.begin(limits, pixels)) {
    throw IoError(IoError::Kind::Damaged, std::string(name), std::string("broken PNG: ") + r.error);
  }
}

BitmapDataPtr decodePng(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string_view name) {
  PngReader r(bytes);
  pngBegin(r, limits, name, true);
  const int w = static_cast<int>(png_get_image_width(r.png, r.info));
  const int h = static_cast<int>(png_get_image_height(r.png, r.info));
  checkLimits(w, h, limits, name, "PNG");
  if (r.rowBytes() != size_t(w) * 4) {
    throw IoError(IoError::Kind::Damaged, std::string(name), "broken PNG: unexpected pixel layout");
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (size_t y = 0; y < rows.size(); ++y)
    rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * size_t(w));
  if (!r.read(rows.data())) {
    throw IoError(IoError::Kind::Damaged, std::string(name), std::string("broken PNG: ") + r.error);
  }
  return std::make_shared<BitmapData>(w, h, std::move(pixels));
}

IoError notAnImage(std::string_view name, size_t size) {
  return IoError(IoError::Kind::NotAnImage, std::string(name),
                 size == 0 ? "not an image (no bytes)" : "not an image (neither JPEG nor PNG)");
}
}  // namespace

ImageFormat sniffImageFormat(std::span<const uint8_t> b) {
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
  if (b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0) return ImageFormat::Png;
  return ImageFormat::Unknown;
}

ImageInfo readImageInfo(std::span<const uint8_t> bytes, std::string_view name) {
  ImageInfo info;
  info.format = sniffImageFormat(bytes);
  if (info.format == ImageFormat::Jpeg) {
    JpegReader r;
    if (!r.begin(bytes)) {
      throw IoError(IoError::Kind::Damaged, std::string(name), "broken JPEG: " + jpegError(r));
    }
    info.width = static_cast<int>(std::min<JDIMENSION>(r.cinfo.image_width, 0x7FFFFFFF));
    info.height = static_cast<int>(std::min<JDIMENSION>(r.cinfo.image_height, 0x7FFFFFFF));
    info.decodeBytes = pixelBytes(info.width, info.height) + r.bufferBytes();
  } else if (info.format == ImageFormat::Png) {
    PngReader r(bytes);
    // The header's size as it is, whatever the limits: the caller compares it with its own.
    pngBegin(r, ImageLimits{0x7FFFFFFF, 0x7FFFFFFF}, name, false);
    info.width = static_cast<int>(png_get_image_width(r.png, r.info));
    info.height = static_cast<int>(png_get_image_height(r.png, r.info));
    info.decodeBytes = pixelBytes(info.width, info.height) + uint64_t(info.height) * sizeof(png_bytep);
  } else {
    throw notAnImage(name, bytes.size());
  }
  return info;
}

PngMemory lastPngMemory() {
  return lastPng;
}

BitmapDataPtr decodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string_view name) {
  switch (sniffImageFormat(bytes)) {
    case ImageFormat::Jpeg:
      return decodeJpeg(bytes, limits, name);
    case ImageFormat::Png:
      return decodePng(bytes, limits, name);
    case ImageFormat::Unknown:
      break;
  }
  throw notAnImage(name, bytes.size());
}

}  // namespace platform
