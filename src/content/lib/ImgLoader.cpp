/*
 * Reads a picture asynchronously, then decodes, copies and places it inside the read's callback.
 * The callback carries the holder, position and url it needs, so nothing is stored between calls.
 * The module overload only builds the path and passes the module's scope on.
 */
#include "content/lib/ImgLoader.h"

#include "platform/event/Event.h"
#include "platform/io/AssetFiles.h"
#include "platform/io/ImageDecoder.h"
#include "platform/log/Log.h"

namespace moa::lumora {

std::shared_ptr<platform::Closable> ImgLoader::Load(const std::string& url,
                                                    const std::shared_ptr<platform::Container>& holder,
                                                    double x, double y, platform::Scope* scope) {
  platform::AssetFiles* files = platform::AssetFiles::currentOrNull();
  if (!files) {
    platform::log::warn("content", "cannot load picture ", url, ": no asset root is set");
    return nullptr;
  }
  if (!holder) {
    platform::log::warn("content", "cannot load picture ", url, ": no holder");
    return nullptr;
  }
  // The request of this load alone: its holder and its position.
  std::weak_ptr<platform::Container> target = holder;
  auto pending = files->readAsync(url, [target, x, y, url](platform::AssetRead& read) {
    if (!read.ok) {
      platform::log::warn("content", "cannot load picture ", url, ": ", read.error);
      return;
    }
    platform::BitmapDataPtr data;
    // A decoding error arrives as an exception; it is caught here so that it ends this load alone
    // and does not leave the callback.
    try {
      data = platform::decodeImage(read.bytes, {}, url);
    } catch (const std::exception& e) {
      platform::log::warn("content", "cannot load picture ", url, ": ", e.what());
      return;
    }
    // The holder may have gone while the read was pending; the picture is then dropped without a
    // log line or an event.
    auto h = target.lock();
    if (!h) return;
    platform::Bitmap loaded(data, true);
    auto copy = duplicateImage(loaded);
    copy->setPosition(x, y);
    h->addChild(copy);
    // Sent after addChild, so a listener on the holder already finds the picture in place.
    platform::Event done(platform::events::kComplete);
    h->dispatchEvent(done);
  });
  if (scope) scope->adopt(pending);
  return pending;
}

std::shared_ptr<platform::Closable> ImgLoader::Load(platform::ModuleRoot& module,
                                                    const std::string& relativePath,
                                                    const std::shared_ptr<platform::Container>& holder,
                                                    double x, double y) {
  return Load(module.folder() + "/" + relativePath, holder, x, y, &module.scope());
}

platform::BitmapPtr ImgLoader::duplicateImage(const platform::Bitmap& bitmap) {
  const auto& data = bitmap.bitmapData();
  // A bitmap without pixel data yields an empty bitmap, not a null pointer.
  return std::make_shared<platform::Bitmap>(data ? data->clone() : nullptr, true);
}

}  // namespace moa::lumora
