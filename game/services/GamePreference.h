// GamePreference: one typed entry of the preference store with a default, the shape shared by
// the boolean, float, integer and string preference wrappers. Nothing is cached: every read
// goes to the store and every write is flushed at once, so wrappers on one key always agree.
#pragma once

#include <string>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"

template <class T>
class GamePreference {
public:
    GamePreference(std::string key, T defaultValue)
        : key_(std::move(key)), defaultValue_(std::move(defaultValue)) {}

    // The stored value, or the default while the key holds nothing of this kind.
    T value() const { return Read(key_, defaultValue_); }
    T getValue() const { return value(); }
    void setValue(const T& newValue) {
        Write(key_, newValue);
        PlayerPrefs::Save();
    }

    const std::string& key() const { return key_; }

private:
    // One pair per stored kind, in GamePreference.cpp.
    static T Read(const std::string& key, const T& defaultValue);
    static void Write(const std::string& key, const T& value);

    std::string key_;
    T defaultValue_;
};

template <>
bool GamePreference<bool>::Read(const std::string& key, const bool& defaultValue);
template <>
void GamePreference<bool>::Write(const std::string& key, const bool& value);
template <>
float GamePreference<float>::Read(const std::string& key, const float& defaultValue);
template <>
void GamePreference<float>::Write(const std::string& key, const float& value);
template <>
int GamePreference<int>::Read(const std::string& key, const int& defaultValue);
template <>
void GamePreference<int>::Write(const std::string& key, const int& value);
template <>
std::string GamePreference<std::string>::Read(const std::string& key,
                                              const std::string& defaultValue);
template <>
void GamePreference<std::string>::Write(const std::string& key, const std::string& value);
