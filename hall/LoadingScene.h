#pragma once
// The screen between any two main scenes; the hall reaches the games only
// through it. What it preloads for a target and how it makes the target's
// scene stand in the game registry (hall/GameRegistry.h).
//
// createScene(type) drops the cached frames and textures nothing uses, shows
// the text table's "loading_text" with a percentage and a bar over the hall's
// background, preloads the target's sprite sheets and, once every sheet has
// arrived and the figure has reached 100, replaces itself with the target: the hall (GAME_HALL), a game (1 to 12) or the login
// (GAME_LOGIN).
//
// A target without a sheet list goes to the hall. A target whose scene cannot
// be made goes to the hall instead (the hall to the login), through a new
// loading scene.
#include <functional>
#include <memory>
#include <vector>

#include "2d/Layer.h"

namespace cocos2d {
class Label;
class LayerColor;
class Scene;
class Texture2D;
} // namespace cocos2d

class LoadingScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene(int type);

    // Every frame until the switch.
    void update(float delta) override;
    // The completion of the load of sheet sheetIndex of the list; a null
    // texture (a sheet that did not load) is counted all the same.
    void onTextureLoaded(int sheetIndex, cocos2d::Texture2D* texture);

    // The scene of a target, as the switch makes it; null when it cannot be
    // made.
    static cocos2d::Scene* buildTargetScene(int type);
    // Replaces how the scene of one target is made (tests); an empty function
    // restores the built-in one.
    static void setTargetFactory(int type, std::function<cocos2d::Scene*()> factory);

    int getTargetType() const { return _targetType; }
    int getSheetCount() const { return _sheetCount; }
    int getSheetsLoaded() const { return _sheetsLoaded; }
    int getShownPercent() const { return _shownPercent; }
    bool hasSwitched() const { return _switched; }
    cocos2d::Label* getPercentLabel() const { return _percentLabel; }
    cocos2d::Label* getLoadingLabel() const { return _loadingLabel; }
    cocos2d::LayerColor* getProgressBar() const { return _progressBar; }

    // The percentage the figure climbs towards: sheets loaded of all, in
    // single precision, truncated.
    static int targetPercent(int loaded, int count);
    // One frame's step of the shown figure towards the target: +3 while the
    // gap is 5 or more, +1 when closer, never past 100.
    static int stepPercent(int shown, int target);

protected:
    LoadingScene();
    ~LoadingScene() override;

private:
    void addLabels();
    void startPreload();
    void switchScene();

    cocos2d::Label* _loadingLabel;
    cocos2d::Label* _percentLabel;
    cocos2d::LayerColor* _progressBar;
    int _sheetCount;
    int _sheetsLoaded;
    int _shownPercent;
    int _targetType;
    const char* const* _sheetList;
    // Which sheets have completed, so that each is counted once.
    std::vector<bool> _sheetDone;
    bool _switched;
    // Cleared when the layer dies, so that a late completion does nothing.
    std::shared_ptr<bool> _alive;
};
