#include "kit/core/StackManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"

void StackManager::Awake() {
  pages.clear();
  if (!VantrelLibHandler_Vantrel::Instance) {
    engine::Log::Error("StackManager: no native bridge to register with; the back button will not see pages");
    return;
  }
  VantrelLibHandler_Vantrel::Instance->StackManager = this;
}

void StackManager::OnDestroy() {
  if (VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->StackManager == this)
    VantrelLibHandler_Vantrel::Instance->StackManager = nullptr;
}

std::shared_ptr<CallMethod> StackManager::PushUnlessTop(const std::shared_ptr<CallMethod>& last, CallMethod::Func close) {
  if (last && !pages.empty() && pages.back() == last) return last;
  auto entry = std::make_shared<CallMethod>();
  entry->MethodType = MethodType::NONPARAMETERIZED;
  entry->fun = std::move(close);
  pages.push_back(entry);
  return entry;
}

void StackManager::Pop() {
  if (!pages.empty()) pages.pop_back();
}

void StackManager::Remove(const std::shared_ptr<CallMethod>& entry) {
  pages.erase(std::remove(pages.begin(), pages.end(), entry), pages.end());
}
