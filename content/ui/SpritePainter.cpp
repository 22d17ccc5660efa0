/*
 * Turns finished paintings into registered sprites and writes block letters into a painting.
 * Letters looks each character up in the font of Glyph and paints one small rounded box per filled
 * cell, while LettersWidth gives the width of the same layout, so a caller can place the text
 * before drawing. The two share the advance of six cells per character and must change together.
 */
#include "content/ui/SpritePainter.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace df::paint {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
SpritePtr RegisterSprite(const std::string& path, const Painter& painter) {
    const std::string name = path.substr(path.rfind('/') + 1);
    auto sprite = Sprite::Create(name, painter.Texture(name));
    Resources::Add<Sprite>(path, sprite);
    return sprite;
}

// Each letter is 35 characters, five per row from the top row down, so row 2, column 3 is at index
// 13. Letters reads all 35 without checking, so a new glyph must have the full length.
const char* Glyph(char c) {
    switch (c) {
        case '0':
            return "01110100011001110101110011000101110";
        case '1':
            return "00100011000010000100001000010001110";
        case '2':
            return "01110100010000100010001000100011111";
        case '3':
            return "11110000010000101110000010000111110";
        case '4':
            return "00010001100101010010111110001000010";
        case '5':
            return "11111100001111000001000011000101110";
        case '6':
            return "00110010001000011110100011000101110";
        case '7':
            return "11111000010001000100010000100001000";
        case '8':
            return "01110100011000101110100011000101110";
        case '9':
            return "01110100011000101111000010001001100";
        case '%':
            return "11001110010001000100010000100110011";
        case 'A':
            return "01110100011000111111100011000110001";
        case 'C':
            return "01110100011000010000100001000101110";
        case 'D':
            return "11110100011000110001100011000111110";
        case 'E':
            return "11111100001000011110100001000011111";
        case 'F':
            return "11111100001000011110100001000010000";
        case 'G':
            return "01110100011000010111100011000101111";
        case 'O':
            return "01110100011000110001100011000101110";
        case 'P':
            return "11110100011000111110100001000010000";
        case 'R':
            return "11110100011000111110101001001010001";
        case 'S':
            return "01111100001000001110000010000111110";
        case 'T':
            return "11111001000010000100001000010000100";
        case 'U':
            return "10001100011000110001100011000101110";
        case 'I':
            return "01110001000010000100001000010001110";
        case 'N':
            return "10001110011010110011100011000110001";
        case 'L':
            return "10000100001000010000100001000011111";
        case 'H':
            return "10001100011000111111100011000110001";
        case 'K':
            return "10001100101010011000101001001010001";
        case 'W':
            return "10001100011000110101101011010101010";
        case 'M':
            return "10001110111010110101100011000110001";
        case 'Y':
            return "10001100010101000100001000010000100";
        case 'B':
            return "11110100011000111110100011000111110";
        case 'V':
            return "10001100011000110001100010101000100";
        case 'X':
            return "10001100010101000100010101000110001";
        case '+':
            return "00000001000010011111001000010000000";
        case '!':
            return "00100001000010000100001000000000100";
        // Lowercase letters and the space end here too.
        default:
            return nullptr;
    }
}

// Draws text in block letters, each font cell `cell` pixels, its left bottom at (x, y).
void Letters(Painter& p, const std::string& text, float x, float y, float cell, const Color& c) {
    // Goes byte by byte, so a character of several UTF-8 bytes takes several empty places.
    for (char ch : text) {
        if (const char* g = Glyph(ch)) {
            // Row 0 is the top of the letter and gets the largest y, hence 6 - row. The half size
            // of 0.56 cell makes neighbouring boxes overlap, which hides seams: with cell 10 the
            // bottom left box is centred 5 from x and y and reaches from -0.6 to 10.6.
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g[row * 5 + col] == '1')
                        p.RoundBox(x + (col + 0.5f) * cell, y + (6 - row + 0.5f) * cell, cell * 0.56f,
                                   cell * 0.56f, cell * 0.2f, c);
        }
        // Five columns and one of spacing. A character without a glyph advances as well, which is
        // how a space works.
        x += 6 * cell;
    }
}
// The last letter has no spacing after it: three letters at cell 4 are 17 * 4 = 68 wide. Empty
// text needs its own case, because size() is unsigned and 0 - 1 would wrap to a huge number.
float LettersWidth(const std::string& text, float cell) {
    return text.empty() ? 0 : (6 * text.size() - 1) * cell;
}

}  // namespace df::paint
