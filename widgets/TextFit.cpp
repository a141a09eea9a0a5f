/*
 * Tries each candidate in the widget itself, then sets the chosen text, since the last one tried
 * need not be the one that fits.
 */
#include "widgets/TextFit.h"

#include "ui/CocosGUI.h"

void setTextWithin(cocos2d::ui::Text* text, const std::string& value, float maxWidth)
{
    if (!text) {
        return;
    }
    auto measure = [text](const std::string& candidate) {
        text->setString(candidate);
        return text->getAutoRenderSize().width;
    };
    text->setString(fitTextWidth(value, maxWidth, measure));
}
