/*
 * Turns its object about the y axis by degrees per second times the frame's delta time.
 */
#include "game/level/RotateObject.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateObject::Load(engine::FieldReader& r) { RoteationSpeed = r.Float("RoteationSpeed", RoteationSpeed); }

void RotateObject::Update() { transform().Rotate({0.0f, RoteationSpeed * engine::Time::deltaTime(), 0.0f}); }
