#pragma once
// The marquee: a strip ("Public/gonggao.png") across which a one-line notice
// scrolls from right to left, one point a frame, clipped to the strip, for a
// given number of passes; then the text hides. The owner positions it.
// The text keeps its exact place but is shown on the nearest whole window
// pixel: its picture is copied straight, never resampled between pixels, and
// a window that shows less than a pixel a point redraws it only when it
// moves a pixel. A pass takes the same frames either way.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class UINotice : public cocos2d::Node {
public:
    static constexpr const char* kBackgroundFrame = "Public/gonggao.png";
    // The sheets that carry the strip: the games preload the first, the hall
    // the second; when neither is loaded the first is loaded here.
    static constexpr const char* kSheet = "PublicRes.plist";
    static constexpr const char* kFont = "Fnt/MicrosoftYaHeiGB.ttf";
    static constexpr float kFontSize = 18.0f;
    // Points the text moves each frame.
    static constexpr float kSpeed = 1.0f;
    // Gap between the strip's right edge and where a pass starts, and past
    // the left edge where it ends.
    static constexpr float kGap = 100.0f;

    static UINotice* create();
    bool init() override;

    // Starts the text (line feeds removed) at the right for `passes` passes;
    // a new call restarts with the new text. No passes: nothing shows.
    void show(const std::string& text, int passes);

    int getPassesLeft() const { return _passesLeft; }
    cocos2d::ui::Text* getText() const { return _text; }
    const cocos2d::Size& getBackgroundSize() const { return _backgroundSize; }
    bool isScrolling() const;

protected:
    UINotice();
    ~UINotice() override;

    void scroll(float dt);
    // Shows the text at _scrollX, moved to the nearest whole window pixel.
    void placeText();

    cocos2d::ui::Text* _text;
    int _passesLeft;
    // Where the text is, exactly, in the strip's clip.
    float _scrollX;
    cocos2d::Size _backgroundSize;
};
