// The end-of-book dialog: a modal popup over its owner that answers read again (true) or leave (false).
#pragma once

#include <functional>
#include <memory>

#include "DIALOG/DbodyB.h"
#include "platform/display/Container.h"

namespace moa {

class uiDialogB : public platform::Container {
 public:
  uiDialogB();
  ~uiDialogB() override;

  // Set by the opener; called once with the answer.
  std::function<void(bool)> callback;

  // Opens the dialog as a modal popup on top of `owner`, sized to the owner's full design space and
  // centred: builds the body, then shows and wires it.
  static std::shared_ptr<uiDialogB> open(platform::Container& owner);
  // Removes the popup without an answer.
  void close();
  // Takes the popup off its owner (the body calls it).
  void remove();
  bool isOpen() const { return parent() != nullptr; }

  DbodyB* body() const { return body_.get(); }
  std::string typeName() const override { return "uiDialogB"; }

 private:
  std::unique_ptr<DbodyB> body_;
};

}  // namespace moa
