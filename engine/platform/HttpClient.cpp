/*
 * Runs HTTP requests on one worker thread and delivers the results on the thread that calls Poll.
 * Submit registers the callback and queues the request; the worker starts it as a Transfer, drives
 * it with curl's multi interface and queues the response, and Poll matches the response to its
 * callback by id. The mutex guards the queues and the callback table, while running transfers
 * belong to the worker alone. A request counts as alive as long as its callback is in the table,
 * so cancelling means removing it there.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A server must not be able to send us to a local file, so redirects stay on the web; and a
// redirect must not undo the protection an https address asked for.
const char* RedirectProtocolsFrom(const std::string& scheme) { return scheme == "https" ? "https" : "http,https"; }
constexpr long kMaxRedirects = 5;
// The longest sleep of the worker. Submit, Cancel and the destructor wake it earlier.
constexpr long kIdleWaitMs = 1000;

// curl_global_init is not safe to race with other curl use, so it runs once, before the first
// client starts its worker.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds to the nearest millisecond. Zero or a negative value gives 0, which curl takes as no
// limit for the whole transfer and as its own default for connecting.
long Millis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0; }

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns the lower-case scheme of a well-formed URL, or an empty string.
std::string SchemeOf(const std::string& url) {
  std::string scheme;
  CURLU* parsed = curl_url();
  if (!parsed) return scheme;
  char* part = nullptr;
  // The flag lets schemes that curl does not support parse too, so RefusalOf can name them instead
  // of calling the URL malformed.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
    scheme = part;
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return scheme;
}

// Why a URL may not be fetched, or an empty string when it may.
std::string RefusalOf(const HttpRequest& request) {
  const std::string scheme = SchemeOf(request.url);
  if (scheme.empty()) return "malformed URL";
  if (scheme == "file" && !request.allowFileUrl) return "file:// is only read for packaged content";
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    return "unsupported URL scheme: " + scheme;
  }
  return {};
}

// The suffix is added after the extension, map.zip to map.zip.part. The file stays in the folder
// of dest, so the final rename does not cross file systems.
fs::path PartPathOf(const fs::path& dest) {
  fs::path part = dest;
  part += ".part";
  return part;
}

}  // namespace

// One running transfer; lives on the worker thread only. Destroying it aborts the transfer and
// removes an unfinished .part file.
struct HttpClient::Transfer {
  std::uint64_t id = 0;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  // curl keeps only a pointer to this list, so it must live as long as the easy handle.
  curl_slist* headers = nullptr;
  std::string body;
  // Open only for downloads, and only until Commit closes it; null sends the bytes to body.
  std::FILE* file = nullptr;
  fs::path dest;
  fs::path part;
  std::int64_t received = 0;
  std::int64_t maxBytes = 0;
  // curl reports any abort by OnData as the same write error. These two flags let ErrorFor tell
  // the reasons apart.
  bool overLimit = false;
  bool writeFailed = false;
  bool isFileUrl = false;
  Clock::time_point issued;
  std::array<char, CURL_ERROR_SIZE> errorText{};

  ~Transfer() {
    if (easy) {
      // The easy handle has to leave the multi handle before it is cleaned up, and the header list
      // can be freed only after that.
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headers);
    if (file) {
      std::fclose(file);
      std::error_code ignored;
      fs::remove(part, ignored);
    }
  }

  // Body bytes from curl; returning less than given aborts the transfer.
  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t length = size * count;
    // Tested before the block is stored. With a limit of 1000 and 900 bytes received, a block of
    // 200 is refused whole, while one of 100 still fits.
    if (self->received + static_cast<std::int64_t>(length) > self->maxBytes) {
      self->overLimit = true;
      return 0;
    }
    self->received += static_cast<std::int64_t>(length);
    if (!self->file) {
      self->body.append(data, length);
    } else if (std::fwrite(data, 1, length, self->file) != length) {
      self->writeFailed = true;
      return 0;
    }
    return length;
  }

  void Configure(const HttpRequest& request) {
    const std::string scheme = SchemeOf(request.url);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, request.allowFileUrl ? "http,https,file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocolsFrom(scheme));
    if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for its timeouts, which would not suit a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedLimit);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, request.lowSpeedTime);
    // Refuses early when the server announces a length; OnData enforces the limit in any case.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText.data());
    // Drain gets from the easy handle back to its Transfer through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (request.post) {
      // The size must be set before the body, because curl copies the body at the next call.
      // Without it the copy would end at the first zero byte.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postBody.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.postBody.c_str());
    }
    for (const auto& [name, value] : request.headers) {
      // curl copies the text, so the temporary string may go.
      headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  }

  // Text for a failed transfer; empty when curl reports success.
  std::string ErrorFor(CURLcode code) const {
    if (code == CURLE_OK) return {};
    if (code == CURLE_OPERATION_TIMEDOUT) return "timeout";
    // A length announced by the server fails with the first code; a body that outgrows the limit
    // on the way is stopped by OnData.
    if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && overLimit)) {
      return "size limit exceeded";
    }
    if (code == CURLE_WRITE_ERROR && writeFailed) return "cannot write " + part.string();
    if (errorText[0] != '\0') return errorText.data();
    return curl_easy_strerror(code);
  }

  // Closes the .part file and moves it over dest when the transfer succeeded; removes it
  // otherwise. Returns an error text, or an empty string on success.
  std::string Commit(bool succeeded) {
    // fclose writes out what is still buffered, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    // Cleared so that the destructor neither closes the file again nor removes the part file.
    file = nullptr;
    std::error_code error;
    if (succeeded && closed) fs::rename(part, dest, error);
    if (!succeeded || !closed || error) fs::remove(part, error);
    // The caller already holds the reason for the failure, and an empty text leaves it in place.
    if (!succeeded) return {};
    if (!closed) return "cannot write " + part.string();
    if (error) return "cannot rename " + part.string() + ": " + error.message();
    return {};
  }
};

HttpClient::HttpClient() {
  InitCurlOnce();
  multi_ = curl_multi_init();
  // Started last, since the worker uses the multi handle at once.
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Requests that are still open end without their callbacks being called.
    callbacks_.clear();
  }
  curl_multi_wakeup(multi_);
  // The worker drops its transfers before it ends, and they must leave the multi handle before
  // that is cleaned up.
  worker_.join();
  curl_multi_cleanup(multi_);
}

std::uint64_t HttpClient::Get(HttpRequest req, Callback done) {
  // The empty destination makes Start keep the body in memory.
  return Submit(std::move(req), {}, std::move(done));
}

std::uint64_t HttpClient::Download(HttpRequest req, std::filesystem::path dest, Callback done) {
  return Submit(std::move(req), std::move(dest), std::move(done));
}

std::uint64_t HttpClient::Submit(HttpRequest req, std::filesystem::path dest, Callback done) {
  // Taken here rather than at the start of the transfer, so the elapsed time includes the wait for
  // the worker.
  const Clock::time_point issued = Clock::now();
  std::string refusal = RefusalOf(req);
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    // Registered under the same lock that queues the request, so a response cannot reach Poll
    // ahead of its callback.
    callbacks_.emplace(id, std::move(done));
    if (refusal.empty()) pending_.push_back({id, std::move(req), std::move(dest), issued});
  }
  if (!refusal.empty()) {
    HttpResponse response;
    response.error = std::move(refusal);
    // A refused request is answered through Poll like the others, so the callback does not run
    // inside the call that made the request.
    Complete(id, std::move(response));
  } else {
    curl_multi_wakeup(multi_);
  }
  return id;
}

void HttpClient::Cancel(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    // Unknown, delivered and already cancelled ids end here. Beyond this point the callback is
    // gone, so a response that is already queued is skipped by Poll.
    if (callbacks_.erase(id) == 0) return;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->id == id) {
        pending_.erase(it);
        return;
      }
    }
    cancelled_.push_back(id);
  }
  curl_multi_wakeup(multi_);
}

int HttpClient::InFlight() const {
  std::lock_guard lock(mutex_);
  // Finished requests that still wait for Poll are counted too.
  return static_cast<int>(callbacks_.size());
}

void HttpClient::Poll() {
  std::deque<Completion> batch;
  {
    std::lock_guard lock(mutex_);
    // Takes the whole queue at once. Responses that arrive while the callbacks run wait for the
    // next call.
    batch.swap(completed_);
  }
  for (Completion& completion : batch) {
    Callback done;
    {
      // Looked up one at a time: an earlier callback may cancel a later request of this batch.
      std::lock_guard lock(mutex_);
      auto it = callbacks_.find(completion.id);
      if (it == callbacks_.end()) continue;
      // Taken out of the table and called without the lock, so a callback can itself start or
      // cancel requests.
      done = std::move(it->second);
      callbacks_.erase(it);
    }
    if (!done) continue;
    // One throwing callback must not cost the rest of the batch their responses.
    try {
      done(completion.response);
    } catch (const std::exception& e) {
      Log::Error(std::string("HttpClient: request callback threw: ") + e.what());
    } catch (...) {
      Log::Error("HttpClient: request callback threw");
    }
  }
}

void HttpClient::Complete(std::uint64_t id, HttpResponse response) {
  std::lock_guard lock(mutex_);
  completed_.push_back({id, std::move(response)});
}

void HttpClient::Run() {
  TransferMap active;
  for (;;) {
    std::vector<Pending> starts;
    std::vector<std::uint64_t> cancels;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      starts.swap(pending_);
      cancels.swap(cancelled_);
    }
    // Destroying a transfer aborts it. An id whose transfer has already finished is no longer in
    // the map, and erasing it does nothing.
    for (std::uint64_t id : cancels) active.erase(id);
    for (Pending& pending : starts) Start(std::move(pending), active);
    int running = 0;
    curl_multi_perform(multi_, &running);
    Drain(active);
    // Sleeps until there is network activity, a curl timeout or a wakeup. A wakeup sent since the
    // queues were read is not lost: it makes this call return at once.
    curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
  }
  active.clear();
}

void HttpClient::Start(Pending pending, TransferMap& active) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = pending.id;
  transfer->multi = multi_;
  transfer->maxBytes = pending.request.maxBytes;
  transfer->issued = pending.issued;
  transfer->isFileUrl = SchemeOf(pending.request.url) == "file";
  HttpResponse failure;
  if (!pending.dest.empty()) {
    transfer->dest = std::move(pending.dest);
    transfer->part = PartPathOf(transfer->dest);
    // Opened before the transfer is set up, so an unwritable folder is reported without any
    // network traffic.
    transfer->file = std::fopen(transfer->part.c_str(), "wb");
    if (!transfer->file) {
      failure.error = "cannot write " + transfer->part.string() + ": " + std::strerror(errno);
    }
  }
  if (failure.error.empty()) {
    transfer->easy = curl_easy_init();
    if (!transfer->easy) failure.error = "cannot create a transfer";
  }
  if (!failure.error.empty()) {
    failure.elapsedSeconds = SecondsSince(pending.issued);
    Complete(pending.id, std::move(failure));
    // Leaving here destroys the transfer, which closes and removes a part file that was already
    // opened.
    return;
  }
  transfer->Configure(pending.request);
  curl_multi_add_handle(multi_, transfer->easy);
  // The map now owns the transfer. curl holds plain pointers to it, so it must stay there until
  // the handle is removed.
  active.emplace(pending.id, std::move(transfer));
}

void HttpClient::Drain(TransferMap& active) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    const CURLcode code = message->data.result;  // message is invalid after the handle goes
    // Finish still reads the easy handle, so it has to come before the erase that destroys it; the
    // id is copied for the same reason.
    HttpResponse response = Finish(*transfer, code);
    const std::uint64_t id = transfer->id;
    active.erase(id);
    Complete(id, std::move(response));
  }
}

HttpResponse HttpClient::Finish(Transfer& transfer, int code) {
  HttpResponse response;
  const auto result = static_cast<CURLcode>(code);
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  // A file:// read has no status line; a successful one stands for 200 so callers need one rule.
  if (transfer.isFileUrl && result == CURLE_OK) response.status = 200;
  response.error = transfer.ErrorFor(result);
  // Redirects have been followed by now, so any final status outside 200 to 299 is an error. A 404
  // gives "HTTP 404", and a download is then discarded while dest stays as it was.
  if (response.error.empty() && (response.status < 200 || response.status > 299)) {
    response.error = "HTTP " + std::to_string(response.status);
  }
  if (transfer.file) {
    std::string commitError = transfer.Commit(response.error.empty());
    if (!commitError.empty()) response.error = std::move(commitError);
  }
  response.ok = response.error.empty();
  // Handed over for failed requests too, so the text of an error page reaches the callback.
  response.body = std::move(transfer.body);
  response.elapsedSeconds = SecondsSince(transfer.issued);
  return response;
}

}  // namespace engine
