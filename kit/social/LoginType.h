#pragma once

// Which kind of login succeeded or was started: the login hub's LoginType (the hub names it as
// its own nested type).
enum class LoginType { GUEST = 0, FACEBOOK = 1, TWITTER = 2 };

// The member's name ("FACEBOOK" ...), for logs and probes.
const char* ToString(LoginType t);
