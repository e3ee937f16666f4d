// ContactSheet: box-filtered thumbnails and numbers drawn from a small built-in digit font.
#include "tools/levels/ContactSheet.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/render/PngWriter.h"

namespace {
// Lays out a grid on one RGBA canvas, then takes the tiles in order: each picture is decoded, its
// number stamped in the strip at the top of its cell, and the picture shrunk into the space below.
// Pixels are held everywhere as four bytes, row after row without padding, the layout asked of
// libpng and handed on to the PNG writer. The drawing helpers do not clip; they rely on the
// positions and sheet size that Write works out from the same constants.
constexpr int kGap = 10;
constexpr int kLabelHeight = 40;
constexpr int kDigitScale = 5;  // the font's 3x5 cells become 15x25 pixels
constexpr uint8_t kBackground = 40;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Points at the red byte of a pixel, with green, blue and alpha after it. The cast makes the
    // whole index size_t arithmetic, so a large image does not overflow int.
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Rows of each digit, three bits a row, top row first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

bool ReadPng(const std::string& file, Image& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        error = file + ": " + png.message;
        return false;
    }
    // Asking for RGBA makes libpng convert whatever the file holds to 8-bit channels. It must be
    // set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = file + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// Each thumbnail pixel is the mean of the source pixels it covers.
void DrawThumbnail(Image& source, Image& sheet, int left, int top) {
    for (int y = 0; y < ContactSheet::kThumbHeight; ++y)
        for (int x = 0; x < ContactSheet::kThumbWidth; ++x) {
            // A source 1080 wide gives x = 1 the columns 6 to 11. For one 90 wide, x = 0 would get
            // the empty range 0 to 0, so max widens it to one column; count below is then at least
            // 1.
            int x0 = x * source.width / ContactSheet::kThumbWidth;
            int x1 = std::max(x0 + 1, (x + 1) * source.width / ContactSheet::kThumbWidth);
            int y0 = y * source.height / ContactSheet::kThumbHeight;
            int y1 = std::max(y0 + 1, (y + 1) * source.height / ContactSheet::kThumbHeight);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += source.At(sx, sy)[c];
            unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c)
                sheet.At(left + x, top + y)[c] = static_cast<uint8_t>(sum[c] / count);
        }
}

void DrawNumber(int number, Image& sheet, int left, int top) {
    std::string text = std::to_string(number);
    for (size_t i = 0; i < text.size(); ++i) {
        // A digit takes three columns plus one blank, so each starts 20 pixels after the last.
        int digitLeft = left + static_cast<int>(i) * 4 * kDigitScale;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column) {
                // The mask runs 4, 2, 1 from left to right: the 6 in the second row of digit 1
                // lights the left and middle columns. The number must not be negative, since a
                // minus sign has no row in the table.
                if (!(kDigits[text[i] - '0'][row] & (4 >> column))) continue;
                for (int dy = 0; dy < kDigitScale; ++dy)
                    for (int dx = 0; dx < kDigitScale; ++dx) {
                        uint8_t* p = sheet.At(digitLeft + column * kDigitScale + dx,
                                              top + row * kDigitScale + dy);
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
            }
    }
}
}  // namespace

bool ContactSheet::Write(const std::vector<Tile>& tiles, const std::string& file,
                         std::string& error) {
    // At least one column, so that an empty list does not divide by zero below. 23 tiles give 10
    // columns and (23 + 9) / 10 = 3 rows.
    int columns = std::min(kColumns, std::max(1, static_cast<int>(tiles.size())));
    int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    Image sheet;
    sheet.width = kGap + columns * (kThumbWidth + kGap);
    sheet.height = kGap + std::max(rows, 1) * (kLabelHeight + kThumbHeight + kGap);
    // The fill also sets alpha to 40, so the loop after it makes each pixel opaque.
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, kBackground);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4)
        sheet.rgba[i + 3] = 255;
    for (size_t i = 0; i < tiles.size(); ++i) {
        Image picture;
        // One unreadable picture ends the work before anything is written to the sheet's file.
        if (!ReadPng(tiles[i].picture, picture, error)) return false;
        int left = kGap + static_cast<int>(i) % columns * (kThumbWidth + kGap);
        int top = kGap + static_cast<int>(i) / columns * (kLabelHeight + kThumbHeight + kGap);
        DrawNumber(tiles[i].number, sheet, left, top + (kLabelHeight - 5 * kDigitScale) / 2);
        DrawThumbnail(picture, sheet, left, top + kLabelHeight);
    }
    return PngWriter::Write(file, sheet.width, sheet.height, sheet.rgba, error);
}
