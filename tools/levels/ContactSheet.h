// ContactSheet: one PNG showing many level pictures as a grid of thumbnails, each with its
// level number above it, for review at a glance. Reads the pictures with libpng and writes
// the sheet with the engine's PngWriter.
#pragma once

#include <string>
#include <vector>

class ContactSheet {
public:
    static constexpr int kColumns = 10;
    static constexpr int kThumbWidth = 180;
    static constexpr int kThumbHeight = 320;

    struct Tile {
        int number;
        std::string picture;  // a PNG file
    };

    // False with `error` set when a picture cannot be read or the sheet cannot be written.
    static bool Write(const std::vector<Tile>& tiles, const std::string& file, std::string& error);
};
