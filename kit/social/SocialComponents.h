#pragma once

// Registers the social login's components and probes: `field FacebookHandler_Vantrel.isInitialized`,
// `.userName`, `.isLoggedIn`, `field Social.loggedIn` (the SDK holds a session),
// `Social.activations` (app activations this run), `Social.lastShare` ("LINK RESULT") and
// `Social.dialog` (the login dialog is on screen).
void RegisterSocialComponents();
