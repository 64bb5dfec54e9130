// The tables that the media backend modules export, one C entry point each (see BackendModule.h).
#pragma once

#include <string>

#include "platform/media/NativeWindow.h"
#include "platform/media/VideoStream.h"
#include "platform/media/WebView.h"
#include "platform/media/mpv/MpvVideoStream.h"

namespace platform {

class Loop;

// Raised whenever a table or a type it passes changes; a module of another version is not used.
inline constexpr int kMediaModuleVersion = 2;

struct VideoBackendTable {
  int version;
  VideoStreamPtr (*makeStream)(Loop& loop, const MpvStreamOptions& options);
  MpvFrameStats (*frameStats)(const VideoStream& stream);
  MpvReleaseStats (*releaseStats)();
  void (*holdReleases)(bool hold);
};

struct WebBackendTable {
  int version;
  void (*setWindow)(const NativeWindow& window, const std::string& dataDir);
  void (*windowChanged)();
  void (*setLoadTimeout)(double ms);
  bool (*screenRect)(const WebView& view, int& x, int& y, int& width, int& height);
  WebViewPtr (*makeView)(Loop& loop);
};

inline constexpr const char* kVideoModuleFile = "libmoa_mpv.so";
inline constexpr const char* kVideoModuleEntry = "moa_video_backend";
inline constexpr const char* kWebModuleFile = "libmoa_webkit.so";
inline constexpr const char* kWebModuleEntry = "moa_web_backend";

}  // namespace platform

// Each module defines its entry point with this attribute (the rest of a module stays hidden).
#define MOA_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
