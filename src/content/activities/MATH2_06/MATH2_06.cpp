/*
 * Starts the number crossword in steps: the constructor hides the loading clip and both scenes,
 * contentsStart gets the controller made, and startController gives it the asset names before it
 * is started.
 */
#include "content/activities/MATH2_06/MATH2_06.h"

#include "content/activities/MATH2_06/Clips.h"
#include "content/activities/MATH2_06/FrolixClip_MATH206.h"

namespace moa::activities::crossword {

MATH2_06::MATH2_06(const platform::ClipInit& init, platform::ModuleContext context)
    : ActivityRoot(init, std::move(context)) {
  if (auto l = std::dynamic_pointer_cast<platform::Clip>(getChildByName("mcLoading"))) {
    l->gotoAndStop("hide");
    l->setVisible(false);
  }
  for (const char* name : {"mcSceneIntro", "mcSceneGame"}) {
    if (auto c = getChildByName(name)) c->setVisible(false);
  }
  habits::tapAsWhole(getChildByName("btnOut"));
}

void MATH2_06::attachClasses(platform::Library& lib) {
  crossword::attachClasses(lib);
}

// With a controller already in place the base start is skipped, so a repeated call does not run it
// again.
void MATH2_06::contentsStart() {
  fnFindChilds();
  if (!mClip()) ActivityRoot::contentsStart();
}

std::shared_ptr<ActivityClip> MATH2_06::makeController() {
  return std::make_shared<FrolixClip_MATH206>(*this);
}

// Does nothing if the controller is missing or of another type.
void MATH2_06::startController() {
  auto* c = dynamic_cast<FrolixClip_MATH206*>(mClip().get());
  if (!c) return;
  c->setImgList({"BG0", "BG1"});
  c->setCommonSndList({"BGM_FROLIX"});
  c->setSndList({"NARR0", "NARR1", "NARR2"});
  c->contentsStart(kPrefix);
}

}  // namespace moa::activities::crossword
