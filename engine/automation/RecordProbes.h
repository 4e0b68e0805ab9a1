#pragma once
#include <functional>
#include <string>

#include "engine/automation/Probes.h"
#include "engine/core/JsonBinding.h"

namespace engine {

// Registers one `field` probe per field of a record's JSON table, named `prefix.FIELD`, so a
// scenario can read any member without a hand-written reader. A string reads as its text,
// anything else as its JSON; every probe reads "" while `record` finds no record.
template <JsonRecord T>
void RegisterRecordProbes(const std::string& prefix, std::function<const T*()> record) {
  for (const std::string& name : T::Binding().Names()) {
    Probes::RegisterField(prefix + "." + name, [record, name]() -> std::string {
      const T* r = record();
      if (!r) return "";
      auto v = T::Binding().WriteField(*r, name);
      return v->is_string() ? v->template get<std::string>() : v->dump();
    });
  }
}

}  // namespace engine
