// KeyCode: the keys the game reads. The Android back key arrives as Escape; the window's
// source maps its platform keys onto these.
#pragma once

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Count  // how many values there are; not a key
};

// For log lines: "Escape", or "?" for a value that is not a key.
inline const char* KeyCodeName(KeyCode key) {
    static constexpr const char* kNames[] = {"None",       "Escape",    "Return",
                                             "Space",      "Backspace", "LeftArrow",
                                             "RightArrow", "UpArrow",   "DownArrow"};
    const int index = static_cast<int>(key);
    return index >= 0 && index < static_cast<int>(KeyCode::Count) ? kNames[index] : "?";
}
