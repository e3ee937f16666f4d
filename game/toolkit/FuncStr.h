// FuncStr: text helpers — colours from hex text, whole-text number parsing that gives 0 for
// anything that is not a number, and "mm:ss" / "hh:mm:ss" clocks. Bad input is reported to
// the debug log's error channel and gives the documented fallback.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"

class FuncStr {
public:
    // "#RRGGBB", "0xRRGGBBAA", "#0xRRGGBB" or bare hex; white when absent or of another
    // length; white (reported) for digits that are not hexadecimal.
    static Color parseColor(std::optional<std::string_view> text);
    // The whole text (surrounding blanks allowed) as a number, or 0. Decimals use ".".
    static int parseInt(std::string_view text);
    static long long parseLong(std::string_view text);
    static double parseDouble(std::string_view text);
    // Rounded to the millisecond: "01:15" below an hour, "01:02:05" from an hour on (the hours
    // keep counting past a day: "25:00:00").
    static std::string secondToString(float seconds);
};
