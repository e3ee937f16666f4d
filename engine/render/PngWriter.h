// PngWriter: writes 8-bit RGBA pixels (top row first) as a PNG file with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngWriter {
public:
    // False with `error` set when the file cannot be written or the pixels do not match the size.
    static bool Write(const std::string& file, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string& error);
};
