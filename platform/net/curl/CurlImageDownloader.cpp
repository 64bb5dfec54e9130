#include "platform/net/curl/CurlImageDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/ImageBytes.h"
#include "platform/time/Loop.h"

namespace platform {
namespace {

bool isHttpUrl(const std::string& url) {
  auto starts = [&](const char* p) {
    std::size_t n = std::char_traits<char>::length(p);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

}  // namespace

struct CurlImageDownloader::Impl : std::enable_shared_from_this<Impl> {
  struct Transfer {
    CURL* easy = nullptr;
    std::string url;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    std::size_t maxBytes = 0;
    int maxWidth = 0, maxHeight = 0;
    ImageDone done;
    ImageFailed failed;
    char error[CURL_ERROR_SIZE] = {0};
  };

  explicit Impl(Loop& l) : loop(l) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
  }

  ~Impl() {
    for (auto& t : transfers) drop(*t);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  void drop(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  void cancel(Transfer* t) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& p) { return p.get() == t; });
    if (it == transfers.end()) return;
    log::debug("net", "download cancelled: ", (*it)->url);
    drop(**it);
    transfers.erase(it);
  }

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

  Transfer* start(const std::string& url, const DownloadLimits& limits, ImageDone done, ImageFailed failed) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->maxBytes = limits.maxBytes;
    t->maxWidth = limits.maxWidth;
    t->maxHeight = limits.maxHeight;
    t->done = std::move(done);
    t->failed = std::move(failed);
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.timeoutMs));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "moa/1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      return nullptr;
    }
    Transfer* raw = t.get();
    transfers.push_back(std::move(t));
    ensureHook();
    return raw;
  }

  void ensureHook() {
    if (hook) return;
    std::weak_ptr<Impl> weak = weak_from_this();
    hook = loop.addHook(Loop::Step::Completions, [weak] {
      if (auto self = weak.lock()) self->poll();
    });
  }

  void poll() {
    if (transfers.empty()) {
      if (hook) loop.removeHook(hook);
      hook = 0;
      return;
    }
    auto keep = shared_from_this();
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& p) { return p->easy == msg->easy_handle; });
      if (it == transfers.end()) continue;
      CURLcode code = msg->data.result;
      finished.emplace_back(std::move(*it), code);
      transfers.erase(it);
    }
    for (auto& [t, code] : finished) {
      complete(*t, code);
      drop(*t);
    }
  }

  void complete(Transfer& t, CURLcode code) {
    DownloadFailure f;
    if (code == CURLE_OK) {
      DecodeResult r = decodeImage(t.body.data(), t.body.size(), t.maxWidth, t.maxHeight);
      if (r.bitmap) {
        log::debug("net", "downloaded ", t.url, ": ", r.bitmap->width(), "x", r.bitmap->height());
        if (t.done) Loop::guard("download", [&] { t.done(r.bitmap); });
        return;
      }
      f.kind = r.tooBig ? DownloadFailure::Kind::ImageTooBig : DownloadFailure::Kind::NotAnImage;
      f.message = r.error;
    } else {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      f.httpStatus = static_cast<int>(status);
      f.message = t.error[0] ? t.error : curl_easy_strerror(code);
      if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        f.kind = DownloadFailure::Kind::TooLarge;
        f.message = "body larger than " + std::to_string(t.maxBytes) + " bytes";
      } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        f.kind = DownloadFailure::Kind::Http;
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        f.kind = DownloadFailure::Kind::Timeout;
      } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
        f.kind = DownloadFailure::Kind::BadUrl;
      } else {
        f.kind = DownloadFailure::Kind::Network;
      }
    }
    log::warn("net", "download of ", t.url, " failed (", toString(f.kind), "): ", f.message);
    if (t.failed) Loop::guard("download", [&] { t.failed(f); });
  }

  Loop& loop;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
  Loop::HookId hook = 0;
};

namespace {

class TransferHandle : public Closable {
 public:
  TransferHandle(std::weak_ptr<CurlImageDownloader::Impl> impl, CurlImageDownloader::Impl::Transfer* t)
      : impl_(std::move(impl)), t_(t) {}
  void close() override {
    if (!t_) return;
    if (auto impl = impl_.lock()) impl->cancel(t_);
    t_ = nullptr;
  }

 private:
  std::weak_ptr<CurlImageDownloader::Impl> impl_;
  CurlImageDownloader::Impl::Transfer* t_;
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
  if (impl_->hook) impl_->loop.removeHook(impl_->hook);
  impl_->hook = 0;
}

std::shared_ptr<Closable> CurlImageDownloader::download(const std::string& url, ImageDone done, ImageFailed failed) {
  DownloadFailure early;
  if (!isHttpUrl(url)) {
    early = {DownloadFailure::Kind::BadUrl, 0, "only http and https addresses are downloaded"};
  } else if (auto* t = impl_->start(url, limits(), std::move(done), failed)) {
    return std::make_shared<TransferHandle>(impl_, t);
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

std::size_t CurlImageDownloader::active() const { return impl_->transfers.size(); }

}  // namespace platform
