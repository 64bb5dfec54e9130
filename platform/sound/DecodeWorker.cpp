#include "platform/sound/DecodeWorker.h"

#include "platform/time/WorkerPool.h"

namespace platform::sound_detail {

void runOnDecodeThread(std::function<void()> job) {
  static WorkerPool worker(1);  // one thread keeps decodes in submission order
  worker.submit(std::move(job));
}

}  // namespace platform::sound_detail
