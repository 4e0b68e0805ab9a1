/*
 * Marks its own object on waking, so scene loads spare it.
 */
#include "game/menu/BackButtonScript.h"

#include "engine/core/Engine.h"

void BackButtonScript::Awake() { engine::Engine::Get().DontDestroyOnLoad(gameObject()); }
