#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "kit/core/BaseData.h"
#include "kit/core/CommonData.h"

// Loads the remote configuration once per start: the document at PluginManager.BaseDataURL,
// else the packaged copy (content/<BaseDataFileName>.txt read through a file:// address), else
// the configured values; then applies the kit's fixed ad settings and hands back to the plugin
// manager. Both requests end within requestTimeout seconds, and an answer that is not a JSON
// object of BaseData's shape counts as a failed request, so start-up always goes on.
class ServerDataHandler : public engine::Component {
 public:
  static inline engine::Ref<ServerDataHandler> Instance;

  ::CommonData CommonData;
  ::BaseData BaseData;
  bool isInitilized = false;
  std::string CommomDataFileName;
  std::string BaseDataFileName;
  // Seconds each configuration request may take before it counts as a network error.
  float requestTimeout = 10.0f;
  // Largest document accepted, bytes.
  int maxDocumentBytes = 1 << 20;

  // The loading routine; the plugin manager starts it and is called back when it ends.
  engine::Co LoadServerData();
  // The packaged copy's address: "file://" + content folder + "/" + BaseDataFileName + ".txt".
  std::string PackagedCopyURL() const;
  // What every load ends with, whatever was read: the kit's own ad settings.
  void ApplyFixedAdSettings();

  void Awake() override;
  void OnDestroy() override;

 private:
  // A GET of the document at url, within the handler's time and size limits; only the packaged
  // copy may be a file:// address.
  engine::HttpRequest DocumentRequest(const std::string& url, bool packaged) const;
  // The record a response holds, or nothing with the reason in error.
  static std::optional<::BaseData> ParseResponse(const engine::HttpResponse& r, std::string* error);
};
