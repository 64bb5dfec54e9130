// One 1920 x 1080 software frame of the word practice at its busiest (a card revealed, its feedback
// playing, the warning flashing, the music running), next to the infant home frame of the same run.
#include "ActivityRun.h"
#include "content/activities/EN_C_05/EN_C_05.h"
#include "content/activities/EN_C_05/WordsPracticeClip.h"

namespace {

void BM_HomeInfant(benchmark::State& state) {
  benchrun::homeInfant(state);
}

void BM_WordPracticeBusiest(benchmark::State& state) {
  benchrun::Run run;
  auto root = run.startInHub<moa::activities::EN_C_05>("STUDY/EN/EN_C_05");
  if (!root) {
    state.SkipWithError("the word practice did not load");
    return;
  }
  auto game = std::dynamic_pointer_cast<moa::activities::WordsPracticeClip>(root->mClip());
  auto subject = root->child<platform::Container>("mcSubject");
  run.tap(*root->getChildByName("mcSkip"));
  run.tap(*subject->getChildByName("btnStart"));
  for (int i = 0; i < 300 && !game->cardsWired(); ++i) run.loop.advance(run.loop.frameInterval());
  if (!game->cardsWired()) {
    state.SkipWithError("the first question did not open");
    return;
  }
  root->child<platform::Clip>("mcTimeSound")->gotoAndPlay(2);
  run.tap(*subject->getChildByName("mcAns" + std::to_string((game->answer() + 1) % 3)));
  run.loop.advance(40 * run.loop.frameInterval());  // the card shown, its feedback half way
  run.measure(state, *root);
}

BENCHMARK(BM_HomeInfant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordPracticeBusiest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
