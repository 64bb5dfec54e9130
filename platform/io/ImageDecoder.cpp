#include "platform/io/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <bit>
#include <cstring>
#include <memory>

#include "platform/log/Log.h"

namespace platform {

namespace {
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct TjHandle {
  tjhandle h = tjInitDecompress();
  ~TjHandle() {
    if (h) tjDestroy(h);
  }
};

std::string tjMessage(tjhandle h) {
  const char* s = tjGetErrorStr2(h);
  return s ? s : "unknown JPEG error";
}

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

// A uint32 0xAARRGGBB lies in memory as B, G, R, A on little-endian machines.
constexpr bool kLittle = std::endian::native == std::endian::little;

struct JpegHeader {
  int width = 0, height = 0, subsamp = 0, colorspace = 0;
};

JpegHeader jpegHeader(tjhandle h, std::span<const uint8_t> bytes, std::string_view name) {
  JpegHeader hd;
  if (tjDecompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &hd.width, &hd.height,
                          &hd.subsamp, &hd.colorspace) != 0) {
    throw IoError(IoError::Kind::Damaged, std::string(name), "broken JPEG: " + tjMessage(h));
  }
  return hd;
}

BitmapDataPtr decodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string_view name) {
  TjHandle tj;
  if (!tj.h) throw IoError(IoError::Kind::Unreadable, std::string(name), "JPEG decoder unavailable");
  JpegHeader hd = jpegHeader(tj.h, bytes, name);
  checkLimits(hd.width, hd.height, limits, name, "JPEG");
  std::vector<uint32_t> pixels(static_cast<size_t>(hd.width) * static_cast<size_t>(hd.height));
  const bool cmyk = hd.colorspace == TJCS_CMYK || hd.colorspace == TJCS_YCCK;
  int format = cmyk ? TJPF_CMYK : (kLittle ? TJPF_BGRA : TJPF_ARGB);
  // TJPF_CMYK gives 4 bytes a pixel too, so the same buffer holds it before conversion.
  int rc = tjDecompress2(tj.h, bytes.data(), static_cast<unsigned long>(bytes.size()),
                         reinterpret_cast<unsigned char*>(pixels.data()), hd.width, hd.width * 4, hd.height,
                         format, TJFLAG_LIMITSCANS);
  if (rc != 0 && tjGetErrorCode(tj.h) == TJERR_FATAL) {
    throw IoError(IoError::Kind::Damaged, std::string(name), "broken JPEG: " + tjMessage(tj.h));
  }
  // A warning (a truncated tail, extra bytes) still yields a picture, as viewers show one.
  if (rc != 0) log::warn("io", name.empty() ? "JPEG" : name, ": decoded with a warning: ", tjMessage(tj.h));
  if (cmyk) {
    // Adobe's CMYK JPEGs, the common kind, store the inks inverted.
    auto* p = reinterpret_cast<uint8_t*>(pixels.data());
    for (auto& px : pixels) {
      uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
      uint32_t r = c * k / 255, g = m * k / 255, b = y * k / 255;
      px = 0xFF000000u | (r << 16) | (g << 8) | b;
      p += 4;
    }
  }
  // The alpha bytes of TJPF_BGRA and TJPF_ARGB come out as 0xFF: the picture is opaque as it is.
  return std::make_shared<BitmapData>(hd.width, hd.height, std::move(pixels));
}

struct PngImage {
  png_image img;
  PngImage() {
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&img); }
};

void pngBegin(PngImage& p, std::span<const uint8_t> bytes, std::string_view name) {
  if (!png_image_begin_read_from_memory(&p.img, bytes.data(), bytes.size())) {
    throw IoError(IoError::Kind::Damaged, std::string(name), std::string("broken PNG: ") + p.img.message);
  }
}

BitmapDataPtr decodePng(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string_view name) {
  PngImage p;
  pngBegin(p, bytes, name);
  checkLimits(static_cast<int>(std::min<png_uint_32>(p.img.width, 0x7FFFFFFF)),
              static_cast<int>(std::min<png_uint_32>(p.img.height, 0x7FFFFFFF)), limits, name, "PNG");
  p.img.format = kLittle ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  int w = static_cast<int>(p.img.width), h = static_cast<int>(p.img.height);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (!png_image_finish_read(&p.img, nullptr, pixels.data(), w * 4, nullptr)) {
    throw IoError(IoError::Kind::Damaged, std::string(name), std::string("broken PNG: ") + p.img.message);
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
    TjHandle tj;
    JpegHeader hd = jpegHeader(tj.h, bytes, name);
    info.width = hd.width;
    info.height = hd.height;
  } else if (info.format == ImageFormat::Png) {
    PngImage p;
    pngBegin(p, bytes, name);
    info.width = static_cast<int>(p.img.width);
    info.height = static_cast<int>(p.img.height);
  } else {
    throw notAnImage(name, bytes.size());
  }
  return info;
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
