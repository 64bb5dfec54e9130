// One 1920 x 1080 software frame of the word study's animation (a word's run under way, its picture and
// words moving), next to the infant home frame of the same run.
#include "ActivityRun.h"
#include "content/activities/EN_C_11/EN_C_11.h"

namespace {

void BM_HomeInfant(benchmark::State& state) {
  benchrun::homeInfant(state);
}

// Each iteration advances the study's timeline by one frame and draws it.
void BM_WordStudyAnimation(benchmark::State& state) {
  benchrun::Run run;
  auto root = run.startInHub<moa::activities::EN_C_11>("STUDY/EN/EN_C_11");
  if (!root) {
    state.SkipWithError("the word study did not load");
    return;
  }
  run.tap(*root->getChildByName("btnStudy"));
  auto study = root->child<platform::Clip>("mcSceneStudy");
  // Past the writing cue, where the run moves freely towards the pink reveal.
  for (int i = 0; i < 600 && study->currentFrame() < 100; ++i) run.loop.advance(run.loop.frameInterval());
  if (study->currentFrame() < 100) {
    state.SkipWithError("the study's run did not get past its writing cue");
    return;
  }
  run.renderer->render(*run.stage);
  for (auto _ : state) {
    if (study->currentFrame() >= 185) study->gotoAndPlay(100);
    run.loop.advance(run.loop.frameInterval());
    run.renderer->render(*run.stage);
  }
}

BENCHMARK(BM_HomeInfant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordStudyAnimation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
