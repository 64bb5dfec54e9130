// The alert service: error, notice and confirmation messages. In this system they show nothing.
#pragma once

#include <functional>
#include <string>

namespace moa {

class cAlert {
 public:
  using Callback = std::function<void()>;

  // An alert as it was asked: "error", "notice" or "question", its texts and the callbacks given.
  struct Asked {
    std::string kind;
    std::string message;
    std::string title;
    Callback yes;
    Callback no;
  };
  // Sees every alert asked from now on (empty: none); nothing is shown either way.
  static void observe(std::function<void(const Asked&)> observer);

  static void alertError(const std::string& message, const std::string& title = "오류",
                         Callback callback = {});
  static void alertNotify(const std::string& message, const std::string& title = "알림");
  // `yes` is what confirming would call; nothing is asked, so neither callback runs.
  static void alertConfirm(const std::string& message, const std::string& title = "확인", Callback yes = {},
                           Callback no = {});
};

}  // namespace moa
