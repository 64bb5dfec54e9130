/*
 * Fetches images with libcurl on the loop thread and decodes them on one worker thread. download()
 * hands a request to start(), which adds it to the multi handle; a loop hook calls poll() to move
 * the transfers along. A finished body goes through startDecode() to the worker, whose result is
 * posted back to decoded(), while a failed transfer ends in complete(). The transfer lists and
 * callbacks belong to the loop thread; the two threads share only the job queue and the stop flag,
 * under jobMutex.
 */
#include "platform/net/curl/CurlImageDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/ImageBytes.h"
#include "platform/core/Url.h"
#include "platform/time/Loop.h"

namespace platform {

// Held by shared_ptr so that the hook, the handles and the posted results can keep weak references
// and do nothing once it is gone. The worker uses a plain `this`, which holds because the
// destructor joins it first.
struct CurlImageDownloader::Impl : std::enable_shared_from_this<Impl> {
  struct Transfer {
    uint64_t id = 0;  // handles and decode results name a transfer by this, never by address
    CURL* easy = nullptr;
    std::string url;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    std::size_t maxBytes = 0;
    int maxWidth = 0, maxHeight = 0;
    ImageDone done;
    ImageFailed failed;
    // curl writes its message here and keeps the address, as it does for the Transfer itself. That
    // is why transfers live behind unique_ptr: moving one between lists leaves the object where it
    // is.
    char error[CURL_ERROR_SIZE] = {0};
  };

  explicit Impl(Loop& l) : loop(l) {}

  // curl (and with it the TLS library) starts with the first transfer: a run that downloads nothing
  // never pays for it.
  bool ensureMulti() {
    if (multi) return true;
    // The global start is process-wide, so it runs once however many downloaders exist; the multi
    // handle belongs to this one.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    return multi != nullptr;
  }

  ~Impl() {
    {
      // The flag is set under the lock so that the worker cannot miss it between testing its
      // condition and going to sleep.
      std::lock_guard<std::mutex> lock(jobMutex);
      stopWorker = true;
    }
    jobReady.notify_all();
    // Waits for an image being decoded; jobs still queued are given up. Only after the join may
    // the members go, and the easy handles leave the multi handle before that is cleaned up.
    if (worker.joinable()) worker.join();
    for (auto& t : transfers) drop(*t);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  // Takes the handle off the multi handle before freeing it. A second call finds null and does
  // nothing.
  void drop(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  // Looks among the transfers being decoded, then among those still fetching; an id in neither
  // list is ignored.
  void cancel(uint64_t id) {
    auto d = std::find_if(decoding.begin(), decoding.end(), [&](auto& p) { return p->id == id; });
    if (d != decoding.end()) {
      log::debug("net", "download cancelled while decoding: ", (*d)->url);
      decoding.erase(d);  // the worker's result finds nothing
      return;
    }
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& p) { return p->id == id; });
    if (it == transfers.end()) return;
    log::debug("net", "download cancelled: ", (*it)->url);
    drop(**it);
    transfers.erase(it);
  }

  // Counts the bytes as they arrive, for bodies whose size the server did not announce. With
  // maxBytes 100 and 90 bytes held, a chunk of 20 makes 110: nothing is stored, and the returned
  // 0, differing from the chunk size, makes curl stop with a write error. tooLarge lets complete()
  // tell this from other errors.
  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }

  // The new transfer's id, 0 when it could not start.
  uint64_t start(const std::string& url, const DownloadLimits& limits, ImageDone done, ImageFailed failed) {
    auto t = std::make_unique<Transfer>();
    // Counting starts at 1, which leaves 0 free to mean "not started" here and "closed" in
    // TransferHandle.
    t->id = ++lastId;
    t->url = url;
    t->maxBytes = limits.maxBytes;
    t->maxWidth = limits.maxWidth;
    t->maxHeight = limits.maxHeight;
    t->done = std::move(done);
    t->failed = std::move(failed);
    if (!ensureMulti()) return 0;
    CURL* e = curl_easy_init();
    if (!e) return 0;
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // download() checks only the first address, so redirects need their own limit to http and
    // https.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    // Makes a status of 400 or more end as an error, so an error page never reaches the decoder.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which would not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.timeoutMs));
    // Refuses early when the server announces a size over the limit; onWrite() covers the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "moa/1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      return 0;
    }
    // Read before the move, which leaves t empty.
    uint64_t id = t->id;
    transfers.push_back(std::move(t));
    ensureHook();
    return id;
  }

  void ensureHook() {
    if (hook) return;
    // The loop stores this function, so a strong reference would keep the Impl alive for as long
    // as the hook is in place.
    std::weak_ptr<Impl> weak = weak_from_this();
    // Polled on every turn while transfers run (the hook leaves once they are done).
    hook = loop.addHook(
        Loop::Step::Completions, [weak] {
          if (auto self = weak.lock()) self->poll();
        },
        [] { return true; });
  }

  void poll() {
    // The hook is taken off on the first turn that finds no transfer, and ensureHook() puts it
    // back with the next start. Transfers being decoded do not need it, since their results arrive
    // by loop.post().
    if (transfers.empty()) {
      if (hook) loop.removeHook(hook);
      hook = 0;
      return;
    }
    // A callback run below may release the downloader; this keeps the members valid until the
    // function returns.
    auto keep = shared_from_this();
    int running = 0;
    curl_multi_perform(multi, &running);
    // Finished transfers leave the list before any callback runs, because a callback may start or
    // cancel downloads and so change `transfers` in mid-loop.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers.begin(), transfers.end(),
                             [&](auto& p) { return p->easy == msg->easy_handle; });
      if (it == transfers.end()) continue;
      // Copied now, as curl's message does not survive the removal of its handle in drop().
      CURLcode code = msg->data.result;
      finished.emplace_back(std::move(*it), code);
      transfers.erase(it);
    }
    for (auto& [t, code] : finished) {
      if (code == CURLE_OK) {
        drop(*t);
        startDecode(std::move(t));
      } else {
        // complete() asks the easy handle for the HTTP status, so drop() has to come after it.
        complete(*t, code);
        drop(*t);
      }
    }
  }

  // Decoding runs on a worker thread so that a large image does not hold up a frame.
  void startDecode(std::unique_ptr<Transfer> t) {
    // Takes the bytes and limits out before the transfer moves into `decoding`. The callbacks stay
    // with the transfer on the loop thread, and the worker sees just the Job.
    Job job{t->id, std::move(t->body), t->maxWidth, t->maxHeight};
    decoding.push_back(std::move(t));
    {
      std::lock_guard<std::mutex> lock(jobMutex);
      jobs.push_back(std::move(job));
      // Started with the first image and kept until the destructor; it stays joinable, so no
      // second thread is made.
      if (!worker.joinable()) worker = std::thread([this] { decodeLoop(); });
    }
    jobReady.notify_one();
  }

  void decodeLoop() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(jobMutex);
        // The condition is tested before sleeping as well, so a job queued before the wait is not
        // missed. A stop wins over waiting jobs.
        jobReady.wait(lock, [&] { return stopWorker || !jobs.empty(); });
        if (stopWorker) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      auto result = std::make_shared<DecodeResult>(
          decodeDownloadedImage(job.bytes.data(), job.bytes.size(), job.maxWidth, job.maxHeight));
      // The worker must not hold a strong reference: were it the last one, the destructor would
      // run on this thread and try to join itself.
      std::weak_ptr<Impl> weak = weak_from_this();
      loop.post([weak, id = job.id, result] {
        if (auto self = weak.lock()) self->decoded(id, *result);
      });
    }
  }

  void decoded(uint64_t id, const DecodeResult& r) {
    auto it = std::find_if(decoding.begin(), decoding.end(), [&](auto& p) { return p->id == id; });
    if (it == decoding.end()) return;  // cancelled meanwhile
    // Off the list before the callback, so that active() no longer counts it and the callback can
    // start or close other downloads.
    std::unique_ptr<Transfer> t = std::move(*it);
    decoding.erase(it);
    if (r.bitmap) {
      log::debug("net", "downloaded ", t->url, ": ", r.bitmap->width(), "x", r.bitmap->height());
      if (t->done) Loop::guard("download", [&] { t->done(r.bitmap); });
      return;
    }
    DownloadFailure f;
    f.kind = r.tooBig ? DownloadFailure::Kind::ImageTooBig : DownloadFailure::Kind::NotAnImage;
    f.message = r.error;
    log::warn("net", "download of ", t->url, " failed (", toString(f.kind), "): ", f.message);
    if (t->failed) Loop::guard("download", [&] { t->failed(f); });
  }

  void complete(Transfer& t, CURLcode code) {
    DownloadFailure f;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    f.httpStatus = static_cast<int>(status);
    // The buffer holds curl's detailed message, if it wrote one; otherwise the general text for
    // the code is used.
    f.message = t.error[0] ? t.error : curl_easy_strerror(code);
    // Tested first because a body stopped by onWrite() arrives as a plain write error and would
    // end up as Network.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      f.kind = DownloadFailure::Kind::TooLarge;
      f.message = "body larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
      f.kind = DownloadFailure::Kind::Http;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      // A redirect to a scheme other than http or https ends here too.
      f.kind = DownloadFailure::Kind::Timeout;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
      f.kind = DownloadFailure::Kind::BadUrl;
    } else {
      f.kind = DownloadFailure::Kind::Network;
    }
    log::warn("net", "download of ", t.url, " failed (", toString(f.kind), "): ", f.message);
    if (t.failed) Loop::guard("download", [&] { t.failed(f); });
  }

  struct Job {
    uint64_t id = 0;
    std::vector<uint8_t> bytes;
    int maxWidth = 0, maxHeight = 0;
  };

  Loop& loop;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<std::unique_ptr<Transfer>> decoding;  // fetched, waiting for the worker
  // 0 while no hook is installed.
  Loop::HookId hook = 0;
  uint64_t lastId = 0;
  // Guards jobs and stopWorker.
  std::mutex jobMutex;
  std::condition_variable jobReady;
  std::deque<Job> jobs;
  bool stopWorker = false;
  std::thread worker;
};

namespace {

// Letting go of the handle cancels nothing; only close() does. The weak reference makes a close
// after the downloader's end harmless, and the cleared id makes a second close do nothing.
class TransferHandle : public Closable {
 public:
  TransferHandle(std::weak_ptr<CurlImageDownloader::Impl> impl, uint64_t id)
      : impl_(std::move(impl)), id_(id) {}
  void close() override {
    if (!id_) return;
    if (auto impl = impl_.lock()) impl->cancel(id_);
    id_ = 0;
  }

 private:
  std::weak_ptr<CurlImageDownloader::Impl> impl_;
  uint64_t id_;
};

// A failure found before any transfer starts, delivered on a later turn unless closed.
class EarlyFailure : public Closable {
 public:
  void close() override { *closed = true; }
  std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

}  // namespace

CurlImageDownloader::CurlImageDownloader(Loop& loop) : impl_(std::make_shared<Impl>(loop)) {}

CurlImageDownloader::~CurlImageDownloader() {
  // Done here rather than left to ~Impl, since a poll() in progress may hold the Impl a little
  // longer.
  if (impl_->hook) impl_->loop.removeHook(impl_->hook);
  impl_->hook = 0;
}

std::shared_ptr<Closable> CurlImageDownloader::download(const std::string& url, ImageDone done,
                                                        ImageFailed failed) {
  DownloadFailure early;
  if (!isHttpUrl(url)) {
    early = {DownloadFailure::Kind::BadUrl, 0, "only http and https addresses are downloaded"};
  } else if (uint64_t id = impl_->start(url, limits(), std::move(done), failed)) {
    return std::make_shared<TransferHandle>(impl_, id);
  } else {
    early = {DownloadFailure::Kind::Network, 0, "could not start the transfer"};
  }
  log::warn("net", "download of ", url, " failed (", toString(early.kind), "): ", early.message);
  auto handle = std::make_shared<EarlyFailure>();
  impl_->loop.post([closed = handle->closed, failed = std::move(failed), early] {
    if (!*closed && failed) failed(early);
  });
  return handle;
}

std::size_t CurlImageDownloader::active() const {
  // A download counts until its image is decoded, not just until its bytes are in.
  return impl_->transfers.size() + impl_->decoding.size();
}

}  // namespace platform
