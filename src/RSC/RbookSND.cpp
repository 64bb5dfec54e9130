/*
 * Reads the track through RbookLoad, decodes it on a worker and stores the sound in the book
 * record on the loop. The worker has its own path and bytes, so the loader is touched again only
 * when the result lands.
 */
#include "RSC/RbookSND.h"

#include "platform/sound/LoopLink.h"
#include "platform/sound/SoundData.h"
#include "platform/time/WorkerPool.h"

namespace moa {

RbookSND::RbookSND(std::string folder, std::string name, std::shared_ptr<BookInfo> info)
    : RbookLoad(std::move(folder), std::move(name)), info_(std::move(info)) {}

void RbookSND::load(Done done, BookFailed failed) {
  if (!begin(".SND", std::move(failed))) return;
  readFile(BookLimits::kMaxTrackBytes, BookError::Kind::Track,
           [this, done = std::move(done)](std::vector<uint8_t>& bytes) mutable {
             auto link = platform::LoopLink::current();
             // The result comes back to the loop; a closed or destroyed loader drops it.
             auto land = [this, flag = scope_.closedFlag(), done = std::move(done)](
                             std::shared_ptr<const platform::SoundData> data, const std::string& error) {
               // Tested before any member is used, since `this` may no longer exist.
               if (*flag) return;
               // A track that decodes to zero frames counts as a failure too, with a text of its
               // own when the decoder gave none.
               if (!data || data->frames() == 0) {
                 fail(BookError(BookError::Kind::Track, error.empty() ? path_ + ": no sound in it" : error));
                 return;
               }
               if (!deliver()) return;
               // Without a record the sound is dropped, yet `done` is still called.
               if (info_) info_->track = std::make_shared<platform::Sound>(std::move(data));
               if (done) done();
             };
             platform::WorkerPool::shared().submit(
                 [link, land = std::move(land), bytes = std::move(bytes), subject = path_]() mutable {
                   std::string error;
                   auto data = platform::SoundData::decodeBytes(bytes.data(), bytes.size(), subject, &error,
                                                                BookLimits::kMaxTrackMs);
                   // Frees the compressed bytes on the worker, before the result is posted.
                   std::vector<uint8_t>().swap(bytes);
                   link->post([land = std::move(land), data = std::move(data),
                               error = std::move(error)]() mutable { land(std::move(data), error); });
                 });
           });
}

}  // namespace moa
