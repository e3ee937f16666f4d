// Reading and writing the remembered window size.
#include "app/WindowSize.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/BoundedJson.h"

// Loads and saves the window size under one range rule: Save refuses whatever Load would reject.
// Both limits are inclusive, so 160 passes and 159 does not.
bool WindowSize::Plausible(WindowSize size) {
    return size.width >= kSmallest && size.height >= kSmallest && size.width <= kLargest &&
           size.height <= kLargest;
}

WindowSize WindowSize::Load(const std::string& dataDir) {
    const std::string file = FileIn(dataDir);
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const nlohmann::json saved =
        BoundedJson::Parse(text.str(), file, error).value_or(nlohmann::json());
    WindowSize size;
    // The null fallback makes a missing key fail the integer test instead of throwing; the object
    // test comes first because value() throws on other types.
    if (saved.is_object() && saved.value("width", nlohmann::json()).is_number_integer() &&
        saved.value("height", nlohmann::json()).is_number_integer())
        size = {saved["width"].get<int>(), saved["height"].get<int>()};
    else
        size = {0, 0};
    // A wrong shape arrives as 0x0, below the 160 minimum, so it shares the message below with a
    // size such as 100x900.
    if (Plausible(size)) return size;
    std::fprintf(stderr, "loodash: %s does not hold a window size; the window opens at %dx%d\n",
                 file.c_str(), kDefaultWidth, kDefaultHeight);
    return {};
}

bool WindowSize::Save(const std::string& dataDir, WindowSize size) {
    if (!Plausible(size)) return false;
    const std::string file = FileIn(dataDir);
    const std::string partial = file + ".part";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << "\n";
        if (!out) return false;
    }
    std::error_code error;
    // The block above has closed the stream by now; the error_code overload turns a failed move
    // into false, not an exception.
    std::filesystem::rename(partial, file, error);
    return !error;
}
