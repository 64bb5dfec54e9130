/*
 * Turns a book's image archive into decoded pictures on the page records. RbookLoad reads the
 * file, one worker unpacks and checks the entries, and decoding then spreads over the pool as the
 * memory budget releases pictures. The threads share one Job, which they keep alive themselves,
 * while the loader is touched only on the loop. The worker that ends the last picture posts the
 * job back, and finish() then either reports a failure or fills the pages.
 */
#include "RSC/RbookIMG.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/io/DecodeBudget.h"
#include "platform/io/ImageDecoder.h"
#include "platform/io/ZipArchive.h"
#include "platform/sound/LoopLink.h"
#include "platform/time/WorkerPool.h"

namespace moa {
namespace {

constexpr double kRuleW = 1920.0;
constexpr double kRuleH = 1080.0;
// The limit on the archive file does not bound what its entries unpack to, so each entry has its
// own: 32 << 20 = 33,554,432 bytes.
constexpr uint64_t kMaxEntryBytes = 32ull << 20;
constexpr uint64_t kMaxEntriesBytes = 256ull << 20;  // all picture entries of a book, unpacked

std::string entryName(size_t number) {
  return std::to_string(number) + ".JPG";
}

// The pictures of a book read out of the archive, checked against the limits, ready to decode.
struct Entries {
  std::vector<std::vector<uint8_t>> bytes;
  std::vector<std::string> names;
  std::vector<platform::DecodeBudget::Cost> costs;
};

// Walks 1.JPG to `count`.JPG in number order, so one index into the three lists of Entries means
// the same picture. Throws a BookError at the first problem; the worker in load() turns it into
// the job's failure.
Entries readEntries(std::vector<uint8_t> archiveBytes, size_t count, const std::string& subject,
                    uint64_t decodedLimit) {
  platform::ZipArchive zip = [&] {
    try {
      return platform::ZipArchive::fromBytes(std::move(archiveBytes), subject);
    } catch (const platform::IoError& e) {
      throw BookError(BookError::Kind::Archive, e.what());
    }
  }();
  zip.setMaxEntryBytes(kMaxEntryBytes);
  Entries out;
  out.bytes.reserve(count);
  out.names.reserve(count);
  uint64_t unpacked = 0;
  uint64_t decoded = 0;
  for (size_t i = 1; i <= count; ++i) {
    std::string name = entryName(i);
    const std::string where = subject + ": " + name;
    if (!zip.has(name)) throw BookError(BookError::Kind::Entry, where + ": no such entry");
    std::vector<uint8_t> bytes;
    try {
      bytes = zip.read(name);
    } catch (const platform::IoError& e) {
      throw BookError(BookError::Kind::Entry, subject + ": " + e.what());
    }
    // Summed after each read, so no more than one entry is held beyond the total when this throws.
    unpacked += bytes.size();
    if (unpacked > kMaxEntriesBytes) {
      throw BookError(BookError::Kind::Limits,
                      subject + ": pictures above " + std::to_string(kMaxEntriesBytes) + " bytes in all");
    }
    // Pages are JPEG only: other bytes are refused before any decoder sees them.
    if (platform::sniffImageFormat(bytes) != platform::ImageFormat::Jpeg) {
      throw BookError(BookError::Kind::Picture, where + ": not a JPEG picture");
    }
    platform::ImageInfo info;
    try {
      info = platform::readImageInfo(bytes, where);
    } catch (const platform::IoError& e) {
      throw BookError(BookError::Kind::Picture, e.what());
    }
    if (info.width < 1 || info.height < 1) {
      throw BookError(BookError::Kind::Picture, where + ": a picture of no size");
    }
    if (info.width > BookLimits::kMaxPictureSide || info.height > BookLimits::kMaxPictureSide) {
      throw BookError(BookError::Kind::Limits, where + ": " + std::to_string(info.width) + " x " +
                                                   std::to_string(info.height) + " pixels, above " +
                                                   std::to_string(BookLimits::kMaxPictureSide) + " a side");
    }
    // Four bytes a pixel: the largest picture allowed, 4096 x 4096, takes 67,108,864 bytes, so
    // eight of them just fill the default limit of 512 MiB.
    const uint64_t pixels = uint64_t(info.width) * uint64_t(info.height) * 4u;
    decoded += pixels;
    if (decoded > decodedLimit) {
      throw BookError(BookError::Kind::Limits,
                      subject + ": pictures above " + std::to_string(decodedLimit) + " bytes decoded in all");
    }
    // What it holds while it decodes (a picture in several scans keeps all its coefficients too).
    if (info.decodeBytes > decodedLimit) {
      throw BookError(BookError::Kind::Limits, where + ": " + std::to_string(info.decodeBytes) +
                                                   " bytes to decode, above " + std::to_string(decodedLimit));
    }
    out.bytes.push_back(std::move(bytes));
    out.names.push_back(where);
    // The cost while decoding is kept at or above the cost once decoded, even if the header check
    // reports a smaller figure.
    out.costs.push_back({std::max(info.decodeBytes, pixels), pixels});
  }
  return out;
}

// Runs on worker threads. The IoError has to become a BookError, the one type that Job::work()
// catches.
platform::BitmapDataPtr decodeEntry(const std::vector<uint8_t>& bytes, const std::string& where) {
  platform::ImageLimits limits;
  limits.maxWidth = BookLimits::kMaxPictureSide;
  limits.maxHeight = BookLimits::kMaxPictureSide;
  try {
    return platform::decodeImage(bytes, limits, where);
  } catch (const platform::IoError& e) {
    throw BookError(BookError::Kind::Picture, e.what());
  }
}

// Lays the decoded pictures into the pages, in archive order, and sets each page's size and scale.
void fillPages(BookPages& pages, std::vector<platform::BitmapDataPtr>& pictures) {
  // Runs on across the pages: with counts 1, 2, 1 the pages take picture 0, then 1 and 2, then 3.
  size_t next = 0;
  for (BookPage& page : pages) {
    page.img.clear();
    page.w = 0;
    page.h = 0;
    for (unsigned k = 0; k < page.cnt && next < pictures.size(); ++k) {
      platform::BitmapDataPtr& pic = pictures[next++];
      page.w += pic->width();
      page.h = std::max(page.h, static_cast<double>(pic->height()));
      page.img.push_back(std::move(pic));
    }
    page.s = RbookIMG::fitScale(page.w, page.h);
  }
}

}  // namespace

// The decoding of one archive, shared by the worker threads and the loop.
struct RbookIMG::Job {
  std::atomic<bool> cancelled{false};  // the loader was closed or destroyed
  std::atomic<bool> broken{false};     // a picture failed: the others need not decode
  Entries entries;
  // `pictures` and `errors` get their full size before decoding starts, and each worker writes
  // only the index it was given, so neither needs a lock.
  std::vector<platform::BitmapDataPtr> pictures;
  std::vector<std::string> errors;                 // by picture, empty when it decoded
  std::unique_ptr<platform::DecodeBudget> budget;  // the pictures' memory; set before decoding starts
  std::string failure;                             // set before decoding starts
  BookError::Kind failureKind = BookError::Kind::Archive;
  std::shared_ptr<platform::LoopLink> link;
  std::function<void()> finished;  // runs on the loop

  // Decodes picture i, then those the budget starts in its place: the first on this thread, the others
  // on workers of their own. Whoever ends the last picture hands the job back to the loop.
  void work(const std::shared_ptr<Job>& self, size_t i) {
    for (;;) {
      bool kept = false;
      // After a cancel or a failure a picture already handed out skips its decoding but still goes
      // through finish(), so the budget hears of it.
      if (!cancelled && !broken) {
        try {
          pictures[i] = decodeEntry(entries.bytes[i], entries.names[i]);
          kept = true;
        } catch (const BookError& e) {
          errors[i] = e.what();
          broken = true;
        }
      }
      // The swap frees the compressed bytes at once, before the budget starts further pictures;
      // clear() would keep the capacity.
      std::vector<uint8_t>().swap(entries.bytes[i]);
      if (cancelled || broken) budget->stop();
      platform::DecodeBudget::Next next = budget->finish(i, kept);
      if (next.last) handBack(self);
      if (next.start.empty()) return;
      startOthers(self, next.start);
      i = next.start.front();
    }
  }

  // Begins at 1 because the caller keeps the first picture for itself: of {4, 5, 6}, picture 4
  // stays on the calling thread while 5 and 6 go to the pool. The captured `self` keeps the job
  // alive even when the loader is gone.
  static void startOthers(const std::shared_ptr<Job>& self, const std::vector<size_t>& start) {
    for (size_t k = 1; k < start.size(); ++k) {
      platform::WorkerPool::shared().submit([self, i = start[k]] { self->work(self, i); });
    }
  }

  void handBack(const std::shared_ptr<Job>& self) {
    link->post([self] {
      // Moved out before the call, so a second hand-back would find nothing to run, and what the
      // callback holds is released on the loop.
      auto fn = std::move(self->finished);
      self->finished = nullptr;
      if (fn) fn();
    });
  }
};

RbookIMG::RbookIMG(std::string folder, std::string name, std::shared_ptr<BookPages> pages)
    : RbookLoad(std::move(folder), std::move(name)),
      pages_(std::move(pages)),
      parallelism_(platform::WorkerPool::defaultThreads()) {
  // Without page records the counts stay empty, which load() refuses as too few pages.
  if (pages_) {
    for (const BookPage& p : *pages_) counts_.push_back(p.cnt);
  }
}

RbookIMG::~RbookIMG() {
  // Workers may outlive the loader. They hold the job and not the loader, so the flag is enough to
  // stop them at the next picture; a decode under way runs to its end.
  if (job_) job_->cancelled = true;
}

void RbookIMG::close() {
  if (job_) job_->cancelled = true;
  RbookLoad::close();
}

double RbookIMG::fitScale(double w, double h) {
  // Keeps a page without pictures from dividing by zero. Otherwise the smaller ratio wins: 2000 x
  // 1400 gives min(0.96, 0.771), so about 0.771.
  if (w <= 0 || h <= 0) return 0;
  return std::min(kRuleW / w, kRuleH / h);
}

void RbookIMG::finish(Job& job, const Done& done) {
  if (!job.failure.empty()) {
    fail(BookError(job.failureKind, job.failure));
    return;
  }
  // Searched in picture order, so of several recorded errors the lowest picture number is
  // reported, whichever thread failed first.
  for (const std::string& e : job.errors) {
    if (!e.empty()) {
      fail(BookError(BookError::Kind::Picture, e));
      return;
    }
  }
  // Comes before fillPages(), so a closed or already ended load leaves the pages as they were.
  if (job.cancelled || !deliver()) return;
  fillPages(*pages_, job.pictures);
  if (done) done();
}

void RbookIMG::load(Done done, BookFailed failed) {
  if (!begin(".IMG", std::move(failed))) return;
  if (!pages_ || counts_.size() < BookLimits::kMinPages || counts_.size() > BookLimits::kMaxPages) {
    fail(BookError(BookError::Kind::Limits, path_ + ": " + std::to_string(counts_.size()) +
                                                " pages, outside " + std::to_string(BookLimits::kMinPages) +
                                                ".." + std::to_string(BookLimits::kMaxPages)),
         true);
    return;
  }
  // The counts come from the caller's records, and their sum decides how many entries are read, so
  // they are checked before the file is touched.
  for (size_t i = 0; i < counts_.size(); ++i) {
    if (counts_[i] < BookLimits::kMinPictures || counts_[i] > BookLimits::kMaxPictures) {
      fail(BookError(BookError::Kind::Limits, path_ + ": page " + std::to_string(i + 1) + " holds " +
                                                  std::to_string(counts_[i]) + " pictures, not 1 or 2"),
           true);
      return;
    }
  }
  readFile(BookLimits::kMaxArchiveBytes, BookError::Kind::Archive,
           [this, done = std::move(done)](std::vector<uint8_t>& bytes) mutable {
             auto job = std::make_shared<Job>();
             job_ = job;
             // Taken here, on the loop, so that workers have a way to post back to it.
             job->link = platform::LoopLink::current();
             size_t total = 0;
             for (unsigned c : counts_) total += c;
             // Runs on the loop once the workers have stopped, unless the loader was closed or destroyed.
             job->finished = [this, job = std::weak_ptr<Job>(job), flag = scope_.closedFlag(),
                              done = std::move(done)] {
               auto j = job.lock();
               // The flag is read before any member, since `this` may no longer exist.
               if (!j || *flag) return;
               job_.reset();
               finish(*j, done);
             };
             // Copied, like the limit and the path, so that the worker never reads the loader.
             const unsigned workers = parallelism_;
             platform::WorkerPool::shared().submit([job, archive = std::move(bytes), total, workers,
                                                    limit = decodedLimit_, subject = path_]() mutable {
               if (job->cancelled) return;
               try {
                 job->entries = readEntries(std::move(archive), total, subject, limit);
               } catch (const BookError& e) {
                 job->failure = e.what();
                 job->failureKind = e.kind();
                 job->handBack(job);
                 return;
               }
               const size_t n = job->entries.bytes.size();
               job->pictures.resize(n);
               job->errors.resize(n);
               // Needs the costs from readEntries(), and has to exist before a second thread
               // starts, because work() uses it unchecked.
               job->budget = std::make_unique<platform::DecodeBudget>(limit, job->entries.costs, workers);
               const std::vector<size_t> start = job->budget->start();
               // With no picture to start, no worker would reach the last one, so the job is
               // handed back here; front() below also needs a filled list.
               if (start.empty()) {
                 job->handBack(job);
                 return;
               }
               // The others are queued first; after work() they would wait for this thread's
               // decoding.
               Job::startOthers(job, start);
               job->work(job, start.front());
             });
           });
}

}  // namespace moa
