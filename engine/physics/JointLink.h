#pragma once

namespace engine {

// A constraint between bodies. A Rigidbody leaving the world tells its links first, so no
// constraint is ever left pointing at a body that is gone.
class JointLink {
 public:
  virtual ~JointLink() = default;
  // Removes the constraint from the world; it may come back once both bodies are in again.
  virtual void BodyLeaving() = 0;
};

}  // namespace engine
