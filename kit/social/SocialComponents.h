#pragma once

// Registers the social login's components and probes: `field FacebookHandler_Vantrel.isInitialized`,
// `.userName`, `.isLoggedIn`, `field Social.loggedIn` (the SDK holds a session),
// `Social.activations` (app activations this run), `Social.lastShare` ("LINK RESULT"),
// `Social.dialog` (the login dialog is on screen), `Social.picture` (the profile picture's size),
// `Social.raised` (the handler's events so far), `Social.lastGraph`; and the scenario command
// `social login|signout|share|graph friends|graph apprequests`.
void RegisterSocialComponents();
