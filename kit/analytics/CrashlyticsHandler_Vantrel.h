#pragma once
#include "engine/core/Component.h"

// Crash reports are not driven by this program: the component takes no action.
class CrashlyticsHandler_Vantrel : public engine::Component {};
