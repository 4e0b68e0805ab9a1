#pragma once

// Where an interstitial request comes from: the plugin manager always asks with Game_Page
// (subject to the ad-to-ad delay); Menu_Page is the menu scene's entry point.
enum class RequestPage : int { Menu_Page = 0, Game_Page = 1 };
