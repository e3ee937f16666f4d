// FuncStr: colour, number and clock text.
#include "game/toolkit/FuncStr.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Debug.h"

namespace {
// Only the four listed characters count as blank, and text made up of nothing else comes back
// empty.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole text as a T, or 0; a leading "+" is allowed as in the platform's parsing.
template <class T>
T ParseWhole(std::string_view text) {
    // One plus sign is dropped because from_chars rejects it. In "+-5" the plus stays, so the
    // parse fails and gives 0 rather than -5.
    text = Trim(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end counts as failure, so "12a" gives 0 and not 12; a value outside T's
    // range also gives 0.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return T{};
    return value;
}

// Where the C++ library has no floating-point from_chars (the web build's), strtod reads
// the same decimal texts; the game never changes the C locale.
#if !defined(__cpp_lib_to_chars)
template <>
double ParseWhole<double>(std::string_view text) {
    text = Trim(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string whole(text);
    // strtod would accept a second plus sign and hexadecimal text; both are refused here because
    // from_chars gives 0 for them.
    if (whole.empty() || whole.front() == '+' || whole.find_first_of("xX") != std::string::npos)
        return 0.0;
    char* end = nullptr;
    const double value = std::strtod(whole.c_str(), &end);
    return end == whole.c_str() + whole.size() ? value : 0.0;
}
#endif

bool StripPrefix(std::string_view& text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix simply compares
    // unequal.
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Needs at least two characters; parseColor ensures this by accepting only lengths 6 and 8.
std::optional<int> HexByte(std::string_view digits) {
    std::optional<int> high = HexDigit(digits[0]);
    std::optional<int> low = HexDigit(digits[1]);
    if (!high || !low) return std::nullopt;
    return *high * 16 + *low;
}

// Two is a minimum width: 5 gives "05" and 100 gives "100".
std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}
}  // namespace

Color FuncStr::parseColor(std::optional<std::string_view> text) {
    if (!text) return Color::white();
    std::string_view hex = *text;
    // The order matters: "#" goes first, so "#0xFF8000" loses both prefixes.
    StripPrefix(hex, "#");
    StripPrefix(hex, "0x");
    if (hex.size() != 6 && hex.size() != 8) return Color::white();
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Six digits fill three channels and leave alpha at 1. "FF8000" gives 255, 128 and 0, so about
    // 1, 0.502 and 0.
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
        std::optional<int> byte = HexByte(hex.substr(i * 2, 2));
        if (!byte) {
            Debug::LogError("FuncStr.parseColor: '" + std::string(*text) +
                            "' is not a hexadecimal colour");
            return Color::white();
        }
        channels[i] = static_cast<float>(*byte) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

int FuncStr::parseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

long long FuncStr::parseLong(std::string_view text) {
    return ParseWhole<long long>(text);
}

double FuncStr::parseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::string FuncStr::secondToString(float seconds) {
    // Beyond this a millisecond count no longer fits the clock.
    constexpr double kLongest = 9.2e15;
    // The finiteness test is needed for NaN, which would pass the range comparison and reach
    // llround.
    if (!std::isfinite(seconds) || std::fabs(static_cast<double>(seconds)) * 1000.0 > kLongest) {
        Debug::LogError("FuncStr.secondToString: " + std::to_string(seconds) +
                        " seconds is not a time span");
        return "00:00";
    }
    // Rounding comes before the cut to whole seconds: 59.9996 becomes 60000 ms and shows "01:00",
    // while 59.9 shows "00:59".
    const long long millis = std::llround(static_cast<double>(seconds) * 1000.0);
    const long long whole = std::llabs(millis) / 1000;
    // The sign is kept apart so the divisions work on a non-negative count: -75 gives "-01:15".
    const std::string sign = millis < 0 ? "-" : "";
    const long long hours = whole / 3600;
    const std::string minutesAndSeconds = TwoDigits(whole / 60 % 60) + ":" + TwoDigits(whole % 60);
    if (hours >= 1) return sign + TwoDigits(hours) + ":" + minutesAndSeconds;
    return sign + minutesAndSeconds;
}
