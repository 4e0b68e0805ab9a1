#pragma once
#include "engine/core/Event.h"

// A static event of the social handlers (subscribe and unsubscribe by id, raised on the main
// thread): the engine's event list.
template <class... Args>
using SocialEvent = engine::Event<Args...>;
