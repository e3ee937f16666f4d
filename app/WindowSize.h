// WindowSize: the window's size between runs, kept in the data folder as window.json
// ({"width": W, "height": H}). A missing file gives the default; an unreadable or
// nonsensical one is reported by name and gives the default too.
#pragma once

#include <string>

struct WindowSize {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr int kSmallest = 160;
    static constexpr int kLargest = 16384;

    int width = kDefaultWidth;
    int height = kDefaultHeight;

    static std::string FileIn(const std::string& dataDir) { return dataDir + "/window.json"; }
    static WindowSize Load(const std::string& dataDir);
    // Written beside and moved into place, so a failed write leaves the last size.
    static bool Save(const std::string& dataDir, WindowSize size);
    static bool Plausible(WindowSize size);
};
