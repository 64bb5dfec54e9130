// Loads a packaged picture and places a copy of it in a holder; "complete" follows on the holder.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/time/Closable.h"
#include "platform/time/Scope.h"

namespace moa::lumora {

class ImgLoader {
 public:
  // Reads and decodes `url` (a packaged path) on a later turn; on success a smoothed copy is added on top
  // of `holder` at (x, y) and "complete" is sent on the holder. Every load keeps its own holder and
  // position, so loads may overlap. A failure is logged and sends nothing. The holder is not kept alive
  // by the load. The pending load belongs to `scope` when given; closing the result cancels it.
  static std::shared_ptr<platform::Closable> Load(const std::string& url,
                                                  const std::shared_ptr<platform::Container>& holder,
                                                  double x = 0, double y = 0,
                                                  platform::Scope* scope = nullptr);
  // The same for a file of the module, by a path relative to its folder; the load belongs to its scope.
  static std::shared_ptr<platform::Closable> Load(platform::ModuleRoot& module,
                                                  const std::string& relativePath,
                                                  const std::shared_ptr<platform::Container>& holder,
                                                  double x = 0, double y = 0);
  // A new smoothed bitmap on a copy of the pixels.
  static platform::BitmapPtr duplicateImage(const platform::Bitmap& bitmap);
};

}  // namespace moa::lumora
