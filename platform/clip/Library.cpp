/*
 * Turns the symbols of a shared, read-only symbol library into live display objects. Creation
 * finds the symbol by name and branches on its kind: a clip comes from the factory attached to
 * that name or else from the plain clip class, while shapes, texts and bitmaps are built here from
 * the symbol's data. Failures are logged with the library's source and mostly end as a null
 * result, so callers must check what they get.
 */
#include "platform/clip/Library.h"

#include <exception>

#include "platform/clip/Clip.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<Library> Library::load(const std::filesystem::path& file, std::string* error) {
  auto data = SymbolLibrary::load(file, error);
  return data ? std::make_shared<Library>(std::move(data)) : nullptr;
}

std::shared_ptr<Library> Library::fromData(std::shared_ptr<const SymbolLibrary> data) {
  return data ? std::make_shared<Library>(std::move(data)) : nullptr;
}

Library::Library(std::shared_ptr<const SymbolLibrary> data) : data_(std::move(data)) {}

// The default is looked up on each call, so a library without its own host follows later changes
// of the default.
std::shared_ptr<ClipSoundHost> Library::soundHost() const {
  return soundHost_ ? soundHost_ : ClipSoundHost::defaultHost();
}

void Library::attachClass(const std::string& symbol, ClipFactory factory) {
  const Symbol* s = data_->find(symbol);
  // The warning does not stop the attachment. The factory is still stored, but create consults
  // factories only for clip symbols.
  if (!s || s->kind != Symbol::Kind::Clip) {
    log::warn("clip", data_->source(), ": a class is attached to ", symbol, ", which is not a clip symbol");
  }
  // An empty factory detaches the class, and create falls back to the plain clip.
  if (factory)
    factories_[symbol] = std::move(factory);
  else
    factories_.erase(symbol);
}

void Library::addSymbolScript(const std::string& symbol, int frame, SymbolScript script) {
  if (!script) return;
  // Scripts keep the order they were added in, and one frame may have several.
  scripts_[symbol].push_back(FrameScriptDef{frame, std::move(script)});
}

// Null means that no script was added. The pointer survives a rehash of the map, but adding a
// script to the same symbol can invalidate iterators into its vector.
const std::vector<Library::FrameScriptDef>* Library::symbolScripts(const std::string& symbol) const {
  auto it = scripts_.find(symbol);
  return it == scripts_.end() ? nullptr : &it->second;
}

std::shared_ptr<Clip> Library::createClip(const std::string& symbol) {
  return std::dynamic_pointer_cast<Clip>(create(symbol));
}

DisplayObjectPtr Library::create(const std::string& name) {
  const Symbol* s = data_->find(name);
  if (!s) {
    log::error("clip", data_->source(), ": no symbol named ", name);
    return nullptr;
  }
  switch (s->kind) {
    case Symbol::Kind::Clip: {
      // The clip's init shares ownership of the library, which also keeps the symbol pointer
      // valid. A library on the stack has no shared owner, so the lock gives null.
      auto self = weak_from_this().lock();
      if (!self) {
        log::error("clip", data_->source(), ": clips are made only by a library held by a shared_ptr");
        return nullptr;
      }
      ClipInit init(std::move(self), s);
      auto it = factories_.find(name);
      try {
        if (it != factories_.end()) {
          auto clip = it->second(init);
          if (!clip) log::error("clip", data_->source(), ": the class of ", name, " made no instance");
          return clip;
        }
        return std::make_shared<Clip>(init);
      } catch (const std::exception& e) {
        log::error("clip", data_->source(), ": creating ", name, " failed: ", e.what());
        return nullptr;
      }
    }
    case Symbol::Kind::Shape: {
      auto shape = std::make_shared<Shape>();
      for (const ShapeItem& item : s->shapes) {
        // Line and fill are each set or cleared for every item, so that none inherits the style of
        // the item before it.
        if (item.line)
          shape->lineStyle(item.line->thickness, item.line->color, item.line->alpha);
        else
          shape->noLine();
        if (item.filled)
          shape->beginFill(item.fillColor, item.fillAlpha);
        else
          shape->endFill();
        const Rect& r = item.rect;
        switch (item.type) {
          case ShapeItem::Type::Rect:
            shape->drawRect(r.x, r.y, r.width, r.height);
            break;
          case ShapeItem::Type::RoundRect:
            shape->drawRoundRect(r.x, r.y, r.width, r.height, item.cornerRadius);
            break;
          case ShapeItem::Type::Ellipse:
            shape->drawEllipse(r.x, r.y, r.width, r.height);
            break;
        }
      }
      shape->endFill();
      return shape;
    }
    case Symbol::Kind::Text: {
      auto text = std::make_shared<TextField>();
      text->setFormat(s->text.format);
      text->setMultiline(s->text.multiline);
      text->setBoxSize(s->text.width, s->text.height);
      text->setText(s->text.text);
      return text;
    }
    case Symbol::Kind::Bitmap:
      return std::make_shared<Bitmap>(data_->bitmapData(name), s->bitmap.smoothing);
    case Symbol::Kind::Sound:
      log::error("clip", data_->source(), ": ", name, " is a sound, not a display object");
      return nullptr;
  }
  return nullptr;
}

}  // namespace platform
