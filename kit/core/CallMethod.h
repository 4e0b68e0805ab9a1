#pragma once
#include <any>
#include <functional>

namespace engine {
class GameObject;
}

// Which delegate of a CallMethod the back button calls.
enum class MethodType : int { PARAMETERIZED = 0, NONPARAMETERIZED = 1, SCENEOBJECTPARAM = 2 };

// One page registered on the back-button stack: the close action the back key runs while the
// page is on top.
struct CallMethod {
  using Func = std::function<void()>;
  using Function = std::function<void(std::any)>;
  using FunctionSceneObject = std::function<void(engine::GameObject*)>;

  std::any parameter;
  ::MethodType MethodType = ::MethodType::NONPARAMETERIZED;
  Func fun;
  Function function;
  FunctionSceneObject functionSceneObject;
};
