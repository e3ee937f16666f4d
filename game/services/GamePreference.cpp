// GamePreference: the storage form of each kind. A boolean is the integer 1 or 0 and reads
// true only for exactly 1, so a value some other writer stored (2, -1) reads false.
#include "game/services/GamePreference.h"

namespace {
constexpr int kStoredTrue = 1;
constexpr int kStoredFalse = 0;
}  // namespace

template <>
bool GamePreference<bool>::Read(const std::string& key, const bool& defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? kStoredTrue : kStoredFalse) == kStoredTrue;
}

template <>
void GamePreference<bool>::Write(const std::string& key, const bool& value) {
    PlayerPrefs::SetInt(key, value ? kStoredTrue : kStoredFalse);
}

template <>
float GamePreference<float>::Read(const std::string& key, const float& defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

template <>
void GamePreference<float>::Write(const std::string& key, const float& value) {
    PlayerPrefs::SetFloat(key, value);
}

template <>
int GamePreference<int>::Read(const std::string& key, const int& defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

template <>
void GamePreference<int>::Write(const std::string& key, const int& value) {
    PlayerPrefs::SetInt(key, value);
}

template <>
std::string GamePreference<std::string>::Read(const std::string& key,
                                              const std::string& defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

template <>
void GamePreference<std::string>::Write(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}
