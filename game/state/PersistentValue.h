#pragma once
#include <string>

#include "engine/platform/Preferences.h"

// A progress value that lives only in the preferences store: every read asks the store (with the
// default when the key is absent, never writing it) and every change is written back at once, so
// no copy of the value exists anywhere. Reads like a plain field: `StaticVariables::iTotalCoins += 500;`.
class PersistentInt {
 public:
  PersistentInt(const std::string& key, int def) : key_(key), def_(def) {}
  operator int() const { return engine::Preferences::Instance().GetInt(key_, def_); }
  int get() const { return *this; }
  PersistentInt& operator=(int value) {
    engine::Preferences::Instance().SetInt(key_, value);
    return *this;
  }
  PersistentInt& operator+=(int delta) { return *this = get() + delta; }
  PersistentInt& operator-=(int delta) { return *this = get() - delta; }
  PersistentInt& operator++() { return *this += 1; }
  const std::string& key() const { return key_; }

 private:
  const std::string& key_;
  int def_;
};

// The string form of PersistentInt. With `normalise`, every read passes through it, so a stored
// text of the wrong shape is mended on its way in (the store keeps it until the next write).
class PersistentString {
 public:
  using Normaliser = std::string (*)(std::string stored);
  PersistentString(const std::string& key, std::string def, Normaliser normalise = nullptr)
      : key_(key), def_(std::move(def)), normalise_(normalise) {}
  operator std::string() const {
    std::string value = engine::Preferences::Instance().GetString(key_, def_);
    return normalise_ ? normalise_(std::move(value)) : value;
  }
  std::string get() const { return *this; }
  PersistentString& operator=(const std::string& value) {
    engine::Preferences::Instance().SetString(key_, value);
    return *this;
  }
  const std::string& key() const { return key_; }

 private:
  const std::string& key_;
  std::string def_;
  Normaliser normalise_;
};
