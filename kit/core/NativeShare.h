#pragma once

// Target of a native share.
enum class NativeShare : int { FACEBOOK = 0, TWITTER = 1, WHATSAPP = 2, INSTAGRAM = 3, COMMON = 4 };
