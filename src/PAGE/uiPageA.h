// The reader's screen: a black view that builds the controller, loads the book and shows it when loaded.
#pragma once

#include <memory>

#include "PAGE/PgroupA.h"
#include "platform/nav/View.h"

namespace moa {

class uiPageA : public platform::View {
 public:
  static constexpr const char* _TITLE = "PageA";

  uiPageA();
  ~uiPageA() override;

  PgroupA* group() const { return group_.get(); }
  // Runs when loading is complete: the controller's prepare, view and listen.
  void prepare();

  std::string typeName() const override { return "uiPageA"; }

 protected:
  void onInit() override;
  void onBackKey() override;

 private:
  std::unique_ptr<PgroupA> group_;
};

}  // namespace moa
