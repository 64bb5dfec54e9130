/*
 * Fails each load from a task posted to the loop, not inside load(); a stream destroyed before
 * then reports nothing.
 */
#include "platform/media/UnavailableVideoStream.h"

#include "platform/time/Loop.h"

namespace platform {

void UnavailableVideoStream::load(const std::string& url) {
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  loop_.post([weak, url] {
    if (auto self = std::static_pointer_cast<UnavailableVideoStream>(weak.lock()))
      self->sendError(videoerror::kPlaylistLoad, self->why_ + " (" + url + ")");
  });
}

}  // namespace platform
