#pragma once
#include "engine/core/Event.h"
#include "engine/core/StateEvent.h"

// A static event of the social handlers (subscribe and unsubscribe by id, raised on the main
// thread): an event member of the handler's engine-held state S, so a new engine starts with no
// subscribers.
template <class S, class... Args>
using SocialEvent = engine::StateEvent<S, Args...>;
