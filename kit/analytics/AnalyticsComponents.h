#pragma once

// Registers the analytics components, their probes (`field Analytics.queued`, `.sent`,
// `.dropped`, `Analytics.<service>.count` and `.last` for social, design, inapp and firebase)
// and the scenario commands `analytics page NAME [COUNT]` (reports a page COUNT times through
// the fan-out) and `firebase message SENDER` (a messaging message arrives).
void RegisterAnalyticsComponents();
