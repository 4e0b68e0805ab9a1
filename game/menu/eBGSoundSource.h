#pragma once
#include <string>

// The background track; the first two are also indices into the music clips.
enum class eBGSoundSource : int { Menu = 0, GamePlay = 1, NOSound = 2 };

// Member name for logs and probes ("GamePlay").
std::string ToString(eBGSoundSource source);
