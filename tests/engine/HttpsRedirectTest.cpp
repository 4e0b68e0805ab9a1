// Redirects between a local https server (a certificate made for the test, trusted through
// HttpRequest::caFile) and a plain http server: the scheme a request started with is never
// lowered, and no redirect reaches a local file.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/HttpClient.h"

namespace {

namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// OpenSSL objects must go back through their own free functions, so unique_ptr needs this deleter
// in place of delete.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};

// A self-signed certificate for 127.0.0.1, valid for a day.
std::pair<std::unique_ptr<X509, CertFree>, std::unique_ptr<EVP_PKEY, KeyFree>> MakeCertificate() {
  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertFree> cert(X509_new());
  // The version field counts from zero, so 2 means X.509 v3, the version that allows the extension
  // added below.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Starting a minute in the past keeps the certificate from being "not yet valid" during the
  // handshake.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, so the certificate is its own authority and the same PEM file can serve
  // as the client's caFile.
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  // The address goes in as an IP entry because a host given as an IP address is matched against
  // entries of that type, not DNS names. X509_add_ext stores a copy, so san is still ours to free.
  if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
    X509_add_ext(cert.get(), san, -1);
    X509_EXTENSION_free(san);
  }
  // Signing comes last because the signature covers every field set above; a later change would
  // invalidate it.
  X509_sign(cert.get(), key.get(), EVP_sha256());
  return {std::move(cert), std::move(key)};
}

class HttpsRedirectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("hauler-https-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    auto [cert, key] = MakeCertificate();
    caFile_ = (dir_ / "ca.pem").string();
    std::FILE* out = std::fopen(caFile_.c_str(), "w");
    ASSERT_TRUE(out);
    PEM_write_X509(out, cert.get());
    std::fclose(out);
    std::ofstream(dir_ / "secret.txt") << "local secret";
    tls_ = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
    ASSERT_TRUE(tls_->is_valid());
    // Routes can be added before the ports are known: the handlers build their redirect targets
    // only when a request arrives.
    AddRoutes(*tls_);
    AddRoutes(plain_);
    // Both ports are bound before either thread starts, so each server can name the other's port
    // from its first request on.
    tlsPort_ = tls_->bind_to_any_port("127.0.0.1");
    plainPort_ = plain_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(tlsPort_, 0);
    ASSERT_GT(plainPort_, 0);
    tlsThread_ = std::thread([this] { tls_->listen_after_bind(); });
    plainThread_ = std::thread([this] { plain_.listen_after_bind(); });
    while (!tls_->is_running() || !plain_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when tls_ may still be null and the
    // threads may never have started; hence the checks here and on joinable(). Stopping must
    // precede joining, since listen_after_bind returns only once its server stops.
    if (tls_) tls_->stop();
    plain_.stop();
    if (tlsThread_.joinable()) tlsThread_.join();
    if (plainThread_.joinable()) plainThread_.join();
    fs::remove_all(dir_);
  }

  // /hello answers; /to-http, /to-https and /to-file redirect to the other server's /hello
  // (or this one's, for https) and to a local file.
  void AddRoutes(httplib::Server& server) {
    server.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      // Both servers add to the same counter, so it shows whether a redirect target was asked,
      // whichever server held it.
      ++hellos_;
      res.set_content("hello world", "text/plain");
    });
    server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(Http("/hello"));
    });
    server.Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(Https("/hello"));
    });
    server.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file://" + (dir_ / "secret.txt").string());
    });
  }

  std::string Http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(plainPort_) + path; }
  std::string Https(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(tlsPort_) + path; }

  // Drives one request to its end by polling the client until the callback fills got. After 20
  // seconds without an answer it records a failure and returns a default response, so the caller
  // can go on to its next case.
  HttpResponse Fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> got;
    client.Get({.url = url, .caFile = caFile_}, [&](const HttpResponse& r) { got = r; });
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !got && std::chrono::steady_clock::now() < end;) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(got) << url;
    return got.value_or(HttpResponse{});
  }

  fs::path dir_;
  std::string caFile_;
  std::unique_ptr<httplib::SSLServer> tls_;
  httplib::Server plain_;
  int tlsPort_ = 0;
  int plainPort_ = 0;
  std::thread tlsThread_;
  std::thread plainThread_;
  // Atomic because handlers run on the servers' threads while the test reads it from its own.
  std::atomic<int> hellos_{0};
};

TEST_F(HttpsRedirectTest, ARedirectNeverLowersTheSchemeNorLeavesTheWeb) {
  struct Case {
    const char* what;
    std::string url;
    // True when the redirect must end at /hello, false when the client must stop with an error.
    bool followed;
  };
  const std::vector<Case> cases = {
      {"https to https", Https("/to-https"), true},
      {"http to https", Http("/to-https"), true},
      {"http to http", Http("/to-http"), true},
      {"https to http", Https("/to-http"), false},
      {"https to a file", Https("/to-file"), false},
      {"http to a file", Http("/to-file"), false},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter runs on across cases, so each one compares against its own start. The three
    // followed cases bring it to 3; "https to http" must then leave it there, 3 - 3 = 0.
    const int before = hellos_.load();
    const HttpResponse r = Fetch(client, c.url);
    EXPECT_EQ(r.ok, c.followed) << r.error;
    EXPECT_EQ(hellos_.load() - before, c.followed ? 1 : 0) << "the target is not even asked";
    // Checked in every case, so a file redirect that failed but still handed over the file's text
    // would be caught.
    EXPECT_EQ(r.body.find("local secret"), std::string::npos);
    if (c.followed) EXPECT_EQ(r.body, "hello world");
    else EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
