/*
 * Answers what the program is called, where its data goes and which language the host uses, and
 * hands web and mail addresses to an opener program. The data folder, the headless flag, the
 * recorded addresses and the failure event share one RunState held by the engine. Getters look it
 * up with FindCurrent and fall back to a default when there is none, while the setters and
 * urlNotOpened go through Engine::Get. OpenURL checks the scheme, then records the address, and
 * starts a process only when the run is not headless.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

// Handed to posix_spawnp so that the opener runs with the program's own environment, desktop
// session variables included.
extern char** environ;

namespace engine {

std::string Application::version() { return HAULER_VERSION_TEXT; }
std::string Application::identifier() { return Settings::GetString("Application.identifier", "com.example.hauler"); }
std::string Application::productName() { return Settings::GetString("Application.productName", "Hauler"); }

std::string Application::systemLanguage() {
  static const std::map<std::string, std::string> kNames = {
      {"en", "English"}, {"fr", "French"},   {"de", "German"},  {"es", "Spanish"}, {"it", "Italian"},
      {"pt", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"}, {"ar", "Arabic"}, {"hi", "Hindi"},
      {"ja", "Japanese"}, {"ko", "Korean"},  {"zh", "Chinese"}, {"nl", "Dutch"},   {"pl", "Polish"},
      {"id", "Indonesian"}};
  // The first variable that is set and not empty decides, even if its code is not in the table.
  // LANG=fr_FR.UTF-8 is cut to "fr" and gives "French"; LC_ALL=C gives "Unknown" without a look at
  // LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string code(v, std::min<size_t>(2, std::char_traits<char>::length(v)));
    auto it = kNames.find(code);
    return it == kNames.end() ? "Unknown" : it->second;
  }
  return "English";
}

std::filesystem::path Application::DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "hauler";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "hauler";
}

namespace {

// What one engine's run was told about itself, and the addresses it opened.
struct RunState : EngineState {
  // Empty until SetPersistentDataPath is called; persistentDataPath then answers with the default
  // folder.
  std::filesystem::path dataPath;
  bool headless = false;
  std::vector<std::string> opened;
  Event<const std::string&, Application::OpenFailure> notOpened;
};

}  // namespace

std::filesystem::path Application::persistentDataPath() {
  RunState* run = Engine::FindCurrent<RunState>();
  return run && !run->dataPath.empty() ? run->dataPath : DefaultDataPath();
}

void Application::SetPersistentDataPath(const std::filesystem::path& dir) { Engine::Get().State<RunState>().dataPath = dir; }

bool Application::headless() {
  RunState* run = Engine::FindCurrent<RunState>();
  return run && run->headless;
}

void Application::SetHeadless(bool value) { Engine::Get().State<RunState>().headless = value; }

const std::vector<std::string>& Application::openedUrls() {
  // Static because the function returns a reference, which must stay valid when there is no run
  // state.
  static const std::vector<std::string> kNone;
  RunState* run = Engine::FindCurrent<RunState>();
  return run ? run->opened : kNone;
}

Event<const std::string&, Application::OpenFailure>& Application::urlNotOpened() { return Engine::Get().State<RunState>().notOpened; }

void Application::NotOpened(const std::string& url, OpenFailure why) {
  if (Engine::Exists()) Engine::Get().State<RunState>().notOpened.Raise(url, why);
}

bool Application::OpenURL(const std::string& url) {
  // rfind with position 0 looks only at the start of the text, so a scheme further inside the
  // address does not count.
  bool allowed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!allowed) {
    Log::Warning("OpenURL refused (scheme not allowed): " + url);
    NotOpened(url, OpenFailure::refused);
    return false;
  }
  // Recorded ahead of the headless test, so headless runs list the address as well.
  if (Engine::Exists()) Engine::Get().State<RunState>().opened.push_back(url);
  Log::Info("OpenURL: " + url);
  if (headless()) return true;
  // No shell: the address is one argument of xdg-open, whatever characters it holds.
  std::string opener = Settings::GetString("Application.openUrlCommand", "xdg-open");
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  // Success means only that the opener was started. Its exit status is collected by the waiting
  // thread and dropped, so a later failure inside the opener does not reach the caller.
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Error("OpenURL: cannot start " + opener);
    NotOpened(url, OpenFailure::noOpener);
    return false;
  }
  // Reap in the background so no zombie stays behind.
  std::thread([pid] { int status; waitpid(pid, &status, 0); }).detach();
  return true;
}

void Application::Quit() {
  if (Engine::Exists()) Engine::Get().RequestQuit();
}

}  // namespace engine
