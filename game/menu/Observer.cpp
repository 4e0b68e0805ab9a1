/*
 * Pairs each registration with a removal, so LanguageHandler keeps no disabled observer.
 */
#include "game/menu/Observer.h"

#include "engine/core/FieldReader.h"
#include "game/menu/LanguageHandler.h"

void Observer::Load(engine::FieldReader& r) { key = r.String("key", key); }

void Observer::OnEnable() { LanguageHandler::Register(this); }

void Observer::OnDisable() { LanguageHandler::Unregister(this); }
