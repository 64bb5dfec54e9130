// The intro module: logo with its sound, then either an immediate close or the age and choice questions.
#pragma once

#include <memory>
#include <string>

#include "content/lib/ContentRoot.h"
#include "content/lib/DragStrip.h"
#include "platform/clip/Library.h"

namespace moa::intro {

// Root of the module "entry". Its timeline holds `_intro` (the logo, deciding on its frame 101), `m_Age`
// (the age strip, items mcPos1 .. mcPos13 each with a text field `ttt`), `m_Choice` (btn1, btn2: frame 1
// normal, frame 2 chosen) and `b_start`. With query survey = 1 it closes after the logo without param;
// otherwise it asks and closes with {data: age + "#" + choice + "#"}.
class entry : public content::ContentRoot {
 public:
  static constexpr int kDecisionFrame = 101;
  static constexpr const char* kLogoSound = "s_logo";
  static constexpr const char* kQuestionSound = "s_int";
  static constexpr const char* kStripSymbol = "mc_age";

  // Gives the library's classes their code (the age strip); the module factory calls it before the root
  // is made, so that the timeline places them as such.
  static void attachClasses(platform::Library& library);

  entry(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~entry() override;

  void contentsStart() override;

  // State, as tests read it.
  bool b_inData = false;
  std::string m_strAge;
  int m_nChoIndex = 0;
  bool started() const { return started_; }
  bool asking() const { return asking_; }
  // The intro result for the present answers ("05#01#"), or empty while one is missing.
  std::string result() const;

  // The age label and value of item k (1 .. 13): "5 세", "05".
  static std::string ageLabel(int k);
  static std::string ageValue(int k);
  // The value of choice button 1 or 2: "01", "02".
  static std::string choiceValue(int index);

 private:
  void start();
  void decide();
  void onAge(platform::Event& e);
  void onChoice(platform::Event& e);
  void onStart(platform::Event& e);

  std::shared_ptr<platform::Clip> intro_;
  std::shared_ptr<content::DragStrip> age_;
  std::shared_ptr<platform::Container> choice_;
  std::shared_ptr<platform::DisplayObject> start_;
  bool started_ = false;
  bool asking_ = false;
};

}  // namespace moa::intro
