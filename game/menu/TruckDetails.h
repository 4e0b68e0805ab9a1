#pragma once

// One truck's figures on the truck page and its prices.
struct TruckDetails {
  // Top speed shown, km/h.
  int speed = 0;
  // Tank capacity shown, gallons.
  int gallonsCapacity = 0;
  // Rewarded videos that unlock the truck.
  int videoToUnlock = 0;
  // Price in coins.
  int BuyCost = 0;
};
