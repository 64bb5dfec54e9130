// View classes by name, so that screens push each other by the view's name ("uiHomeA").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;
// Builds a new view for each push.
using ViewFactory = std::function<std::shared_ptr<View>()>;

class ViewRegistry {
 public:
  // The registry that navigators use unless given another one.
  static ViewRegistry& global();

  // Registering a name again replaces its factory.
  void add(const std::string& name, ViewFactory factory);
  template <class T>
  void add(const std::string& name) {
    add(name, [] { return std::make_shared<T>(); });
  }
  void remove(const std::string& name) { factories_.erase(name); }
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  // The factory, or an empty function when the name is not registered.
  ViewFactory find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ViewFactory> factories_;
};

}  // namespace platform
