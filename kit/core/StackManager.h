#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "kit/core/CallMethod.h"

// The back-button page stack: pages that open push their close action, the back key runs the
// top entry, and the close action pops it. Registers itself with the native bridge on creation.
class StackManager : public engine::Component {
 public:
  // Entries are shared so a page can tell its own entry from another by identity.
  std::vector<std::shared_ptr<CallMethod>> pages;

  // A page's usual registration: append a parameterless entry running `close`, unless `last`
  // (the entry the page appended before) is still the top. Returns the entry on top afterwards.
  std::shared_ptr<CallMethod> PushUnlessTop(const std::shared_ptr<CallMethod>& last, CallMethod::Func close);
  void Push(std::shared_ptr<CallMethod> entry) { pages.push_back(std::move(entry)); }
  // Removes the top entry, if any (what a close action does).
  void Pop();
  // Removes this entry wherever it stands: a page closing takes its own entry, not another's.
  void Remove(const std::shared_ptr<CallMethod>& entry);

  void Awake() override;
  void OnDestroy() override;
};
