#include "kit/houseads/DownloadMiniGamesTask.h"

#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/media/RemoteFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "kit/core/CommonData.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/native/WebLinks.h"

namespace {

// The set being downloaded in this run of the program (survives scene loads with the engine).
struct MiniGamesProgress : engine::EngineState {
  int version = -1;
  std::vector<std::string> packages;
  std::set<int> iconsArrived;
};

MiniGamesProgress& Progress() { return engine::Engine::Get().State<MiniGamesProgress>(); }

std::string FileName(const std::string& package) { return package.substr(package.rfind('.') + 1); }

std::string StoredAs(int i, const char* suffix) {
  return (engine::Application::persistentDataPath() / ("AD" + std::to_string(i) + suffix)).string();
}

}  // namespace

DownloadMiniGamesTask::DownloadMiniGamesTask(std::string link, std::string icon, std::string pkg, int fileIndex)
    : link(std::move(link)), icon(std::move(icon)), pkg(std::move(pkg)), fileIndex(fileIndex) {}

std::string DownloadMiniGamesTask::PictureLink(const MiniMoreGames& set, const std::string& package, bool portrait) {
  return set.folderLocation + FileName(package) + (portrait ? ".jpg" : "_L.jpg");
}

std::string DownloadMiniGamesTask::IconLink(const MiniMoreGames& set, const std::string& package) {
  return set.folderLocation + FileName(package) + "_I.png";
}

std::string DownloadMiniGamesTask::PicturePath(int i) { return StoredAs(i, ".jpg"); }
std::string DownloadMiniGamesTask::IconPath(int i) { return StoredAs(i, "_I.png"); }

void DownloadMiniGamesTask::BeginSet(const std::vector<std::string>& packages, int version) {
  MiniGamesProgress& p = Progress();
  if (p.version != version || p.packages != packages) p.iconsArrived.clear();
  p.version = version;
  p.packages = packages;
}

int DownloadMiniGamesTask::count() {
  const MiniGamesProgress* p = engine::Engine::FindCurrent<MiniGamesProgress>();
  return p ? static_cast<int>(p->iconsArrived.size()) : 0;
}

int DownloadMiniGamesTask::versionInProgress() {
  const MiniGamesProgress* p = engine::Engine::FindCurrent<MiniGamesProgress>();
  return p ? p->version : -1;
}

engine::Co DownloadMiniGamesTask::Run(DownloadMiniGamesTask task) {
  if (!engine::Network::IsReachable()) co_return;
  // The package names a file on the server: anything but a well-formed package id is refused
  // before it can reach an address.
  if (!sdk::WebLinks::IsPackageId(task.pkg)) {
    engine::Log::Warning("More games: '" + task.pkg + "' is not a package id; its files are not fetched");
    co_return;
  }
  auto picture = std::make_shared<engine::RemoteFile::Result>();
  engine::Co fetchPicture = engine::RemoteFile::Fetch(task.link, PicturePath(task.fileIndex), engine::RemoteFile::Kind::Picture, picture);
  co_await fetchPicture;
  if (!picture->ok || !task.OnMiniAdDownLoadCompleted()) co_return;
  auto icon = std::make_shared<engine::RemoteFile::Result>();
  engine::Co fetchIcon = engine::RemoteFile::Fetch(task.icon, IconPath(task.fileIndex), engine::RemoteFile::Kind::Picture, icon);
  co_await fetchIcon;
  if (icon->ok) task.OnMiniAdIconDownLoadCompleted();
}

bool DownloadMiniGamesTask::OnMiniAdDownLoadCompleted() const { return engine::Network::IsReachable(); }

void DownloadMiniGamesTask::OnMiniAdIconDownLoadCompleted() const {
  MiniGamesProgress& p = Progress();
  const bool ofThisSet = fileIndex >= 0 && fileIndex < static_cast<int>(p.packages.size()) && p.packages[fileIndex] == pkg;
  if (!ofThisSet) return;
  p.iconsArrived.insert(fileIndex);
  if (p.iconsArrived.size() != p.packages.size()) return;
  GameDataHandler* data = GameDataHandler::Instance.get();
  if (!data || !data->GameData) {
    engine::Log::Warning("More games: the set is complete but there is no data record to note it in");
    return;
  }
  // The record is saved with its next change check.
  data->GameData->miniMoregames = p.packages;
  data->GameData->miniMoregamesVersion = p.version;
  engine::Log::Info("More games: set version " + std::to_string(p.version) + " complete (" + std::to_string(p.packages.size()) + " games)");
}
