// The display object that shows a video stream's frames, scaled into a fixed size with its aspect kept.
#pragma once

#include <memory>

#include "platform/display/Bitmap.h"

namespace platform {

class VideoStream;

class VideoPicture : public Bitmap {
 public:
  // `width` x `height` pixels in its own space, transparent until the first frame.
  VideoPicture(int width, int height, bool smoothing = true);
  ~VideoPicture() override;

  // Stops showing the stream and makes the picture transparent.
  void clear();

  // The stream drawing into it, or null.
  std::shared_ptr<VideoStream> stream() const { return stream_.lock(); }

 private:
  friend class VideoStream;
  std::weak_ptr<VideoStream> stream_;
};

using VideoPicturePtr = std::shared_ptr<VideoPicture>;

}  // namespace platform
