#pragma once
// TrueType fonts opened once per file, size and outline, shared by every
// label. A font file that cannot be found or opened is logged once and
// replaced by the default font (the game's CJK font, else a system font).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct _TTF_Font;

namespace cocos2d {

class FontCache {
public:
    // The font for a file name (resolved through FileUtils) at a pixel size;
    // outline > 0 gives the outlined variant. Null only when no font at all
    // can be opened.
    static _TTF_Font* getFont(const std::string& fontFile, int size, int outline = 0);
    // The font used for system font names and for missing files.
    static _TTF_Font* getDefaultFont(int size, int outline = 0);
    static const std::string& getDefaultFontPath();
    // True when the name is a font file that exists (not a system font name).
    static bool isFontFile(const std::string& fontName);
    // Closes every cached font (labels reopen them on demand).
    static void purge();
    // How many fonts (file, size and outline) are open now.
    static size_t openFontCount();

    // Text measurement shared by labels: width in pixels of a UTF-8 text.
    static int measureWidth(_TTF_Font* font, const std::string& utf8);
    // Horizontal advance in pixels of one character (a Unicode code point),
    // remembered per font, so measuring a long text character by character
    // costs one table lookup per character. 0 when the font cannot say.
    static int glyphAdvance(_TTF_Font* font, uint32_t codepoint);
    // Splits a paragraph into lines no wider than maxWidth (0: no limit),
    // breaking at spaces when there are any, else between characters.
    static std::vector<std::string> wrap(_TTF_Font* font, const std::string& paragraph, int maxWidth);
};

} // namespace cocos2d
