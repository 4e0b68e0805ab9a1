#pragma once
#include <string>

// The short effects the screens play.
enum class eEffectSoundSource : int { noSound = 0, Button = 1, LevelFail = 2, LevelComplete = 3 };

// Member name for logs ("LevelFail").
std::string ToString(eEffectSoundSource effect);
