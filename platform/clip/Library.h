// A module's symbol library at run time: creates instances of symbols, with code classes attached.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/SymbolLibrary.h"
#include "platform/clip/ClipSoundHost.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class Clip;
class Library;

// What a clip class's constructor hands on to Clip(const ClipInit&): the library and the symbol.
class ClipInit {
 public:
  const std::shared_ptr<Library>& library() const { return library_; }
  const Symbol& symbol() const { return *symbol_; }

 private:
  friend class Library;
  ClipInit(std::shared_ptr<Library> lib, const Symbol* symbol) : library_(std::move(lib)), symbol_(symbol) {}
  std::shared_ptr<Library> library_;
  const Symbol* symbol_;
};

class Library : public std::enable_shared_from_this<Library> {
 public:
  using ClipFactory = std::function<std::shared_ptr<Clip>(const ClipInit&)>;
  using SymbolScript = std::function<void(Clip&)>;

  // Null when the file cannot be loaded (logged with the file and the reason, also in `*error`).
  static std::shared_ptr<Library> load(const std::filesystem::path& file, std::string* error = nullptr);
  static std::shared_ptr<Library> fromData(std::shared_ptr<const SymbolLibrary> data);

  explicit Library(std::shared_ptr<const SymbolLibrary> data);
  const SymbolLibrary& data() const { return *data_; }
  const std::string& name() const { return data_->name(); }
  bool has(const std::string& symbol) const { return data_->has(symbol); }

  // A new instance of the symbol: a clip (of the class attached to the symbol, if any), a shape, a text
  // field or a bitmap. Null (logged) for an unknown name or a sound.
  DisplayObjectPtr create(const std::string& symbol);
  // The same, as a given class; null when the instance is not of that class.
  template <class T>
  std::shared_ptr<T> createAs(const std::string& symbol) {
    return std::dynamic_pointer_cast<T>(create(symbol));
  }
  std::shared_ptr<Clip> createClip(const std::string& symbol);

  // Instances of the clip symbol are made by `factory` from now on (also where a timeline places them).
  void attachClass(const std::string& symbol, ClipFactory factory);
  // T derives from Clip and is constructible from const ClipInit&.
  template <class T>
  void attachClass(const std::string& symbol) {
    attachClass(symbol, [](const ClipInit& init) { return std::make_shared<T>(init); });
  }
  bool hasClass(const std::string& symbol) const { return factories_.count(symbol) != 0; }

  // A frame script that every instance of the clip symbol made from now on carries (before the
  // scripts its class adds).
  void addSymbolScript(const std::string& symbol, int frame, SymbolScript script);

  // Pixels of a bitmap symbol (see SymbolLibrary::bitmapData).
  BitmapDataPtr bitmapData(const std::string& symbol) const { return data_->bitmapData(symbol); }
  // A sound symbol by its asset name; its file is empty when there is no such sound.
  ClipSoundRef sound(const std::string& symbol) const {
    return ClipSoundRef{symbol, data_->soundFile(symbol)};
  }

  // Where this library's clips play their sounds (the default host when none was set).
  void setSoundHost(std::shared_ptr<ClipSoundHost> host) { soundHost_ = std::move(host); }
  std::shared_ptr<ClipSoundHost> soundHost() const;

 private:
  friend class Clip;
  struct FrameScriptDef {
    int frame;
    SymbolScript script;
  };
  const std::vector<FrameScriptDef>* symbolScripts(const std::string& symbol) const;

  std::shared_ptr<const SymbolLibrary> data_;
  std::unordered_map<std::string, ClipFactory> factories_;
  std::unordered_map<std::string, std::vector<FrameScriptDef>> scripts_;
  std::shared_ptr<ClipSoundHost> soundHost_;
};

using LibraryPtr = std::shared_ptr<Library>;

}  // namespace platform
