/*
 * Answers social calls with scripted results. Calls that take a callback put it in held_, and
 * Deliver runs what is held there later. The methods lock mutex_ around held_, initialized_ and
 * loggedIn and release it before a callback runs, since a callback may call the object again.
 */
#include "sdk/social/FakeSocialSdk.h"

#include <thread>

namespace sdk {

void FakeSocialSdk::Hold(std::function<void()> answer) {
  std::lock_guard lock(mutex_);
  held_.push_back(std::move(answer));
}

int FakeSocialSdk::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(held_.size());
}

// Takes the answers out under the lock and runs them without it. What an answer asks for waits for
// the next call: with two held answers, one of which calls GraphGet, this returns 2 and leaves
// pending() at 1. The join lets the thread use the local vector by reference.
int FakeSocialSdk::Deliver() {
  std::vector<std::function<void()>> answers;
  {
    std::lock_guard lock(mutex_);
    answers.swap(held_);
  }
  std::thread([&answers] {
    for (auto& a : answers) a();
  }).join();
  return static_cast<int>(answers.size());
}

void FakeSocialSdk::Init(Done done) {
  Hold([this, done] {
    {
      std::lock_guard lock(mutex_);
      initialized_ = true;
    }
    done();
  });
}

bool FakeSocialSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

bool FakeSocialSdk::IsLoggedIn() const {
  std::lock_guard lock(mutex_);
  return loggedIn;
}

void FakeSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoggedIn done) {
  loginRequests.push_back(permissions);
  // The outcome is copied now, so changing loginOutcome later affects only later logins. loggedIn
  // changes at delivery, and an unsuccessful login clears it.
  Hold([this, done, permissions, outcome = loginOutcome] {
    {
      std::lock_guard lock(mutex_);
      loggedIn = outcome == LoginResult::Outcome::Success;
    }
    done({outcome, outcome == LoginResult::Outcome::Error ? "scripted refusal" : "",
          outcome == LoginResult::Outcome::Success ? permissions : std::vector<std::string>{}});
  });
}

void FakeSocialSdk::LogOut() {
  std::lock_guard lock(mutex_);
  loggedIn = false;
  ++logOuts;
}

void FakeSocialSdk::GraphGet(const std::string& path, Answered done) {
  graphRequests.push_back(path);
  auto it = graph.find(path);
  GraphResult answer = it == graph.end() ? GraphResult{"no scripted answer", 404, {}} : it->second;
  // Being logged out overrides the script; what counts is the state at the call, not at delivery.
  if (!IsLoggedIn()) answer = GraphResult{"not logged in", 0, {}};
  Hold([done, answer] { done(answer); });
}

void FakeSocialSdk::ShareLink(const std::string& url, const std::string&, const std::string&, const std::string&, Shared done) {
  sharedLinks.push_back(url);
  Hold([done, outcome = shareOutcome] { done({outcome, outcome == ShareResult::Outcome::Error ? "scripted failure" : ""}); });
}

void FakeSocialSdk::LogAppEvent(const std::string& name, double, const nlohmann::json&) { events.push_back(name); }

}  // namespace sdk
