// A run-time value of any kind (number, text, boolean, object), and the field bag that holds them.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/event/EventDispatcher.h"

namespace platform {

class Value {
 public:
  Value() = default;
  Value(double n) : v_(n) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(unsigned n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(bool b) : v_(b) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  // Dispatchers (display objects, timers, ...) are kept through their common base so that they can be
  // read back as any class of theirs; other objects read back only as the type they were stored as.
  template <class T>
  Value(std::shared_ptr<T> object) {
    if (!object) return;
    if constexpr (std::is_base_of_v<EventDispatcher, T>) {
      v_ = std::shared_ptr<EventDispatcher>(std::move(object));
    } else {
      v_ = std::any(std::move(object));
    }
  }

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isObject() const { return v_.index() >= 4; }

  // Lenient reads: numbers from numeric text, "" and false for null, as dynamic fields were read.
  double number() const;
  bool boolean() const;
  std::string text() const;

  template <class T>
  std::shared_ptr<T> object() const {
    if constexpr (std::is_base_of_v<EventDispatcher, T>) {
      if (const auto* p = std::get_if<std::shared_ptr<EventDispatcher>>(&v_)) {
        return std::dynamic_pointer_cast<T>(*p);
      }
      return nullptr;
    } else {
      if (const auto* a = std::get_if<std::any>(&v_)) {
        if (const auto* p = std::any_cast<std::shared_ptr<T>>(a)) return *p;
      }
      return nullptr;
    }
  }

  // Numbers, booleans and texts compare by value; dispatchers by identity; other objects never equal.
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  std::variant<std::monostate, double, bool, std::string, std::shared_ptr<EventDispatcher>, std::any> v_;
};

// Named run-time fields that code attaches to an object.
class Fields {
 public:
  bool has(const std::string& name) const { return map_.count(name) != 0; }
  // The field, or a null value when there is none.
  const Value& get(const std::string& name) const;
  void set(const std::string& name, Value value) { map_[name] = std::move(value); }
  void erase(const std::string& name) { map_.erase(name); }
  bool empty() const { return map_.empty(); }
  void clear() { map_.clear(); }

 private:
  std::unordered_map<std::string, Value> map_;
};

}  // namespace platform
