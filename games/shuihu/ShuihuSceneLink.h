#pragma once
// What a mode layer of the slot (the reels, the double-up dice, the bonus
// game) asks of the scene that holds it. The layers know the scene only
// through this, so that the scene, which builds them, stays above them.

enum ShuihuMode { SHUIHU_MODE_NONE = 0, SHUIHU_MODE_SLOT = 1, SHUIHU_MODE_BIBEI = 2, SHUIHU_MODE_MALI = 3 };

class ShuihuSceneLink {
public:
    // Above every mode's layer: the rank list and the help.
    static constexpr int Z_RANK = 5000;

    virtual ~ShuihuSceneLink() = default;

    // Removes the current mode's layer and builds the mode's. The calling
    // layer has left the scene when this returns (it lives to the end of
    // the frame): nothing of it should follow.
    virtual void setMode(int mode) = 0;
    // The question whether to leave the table.
    virtual void askToLeave() = 0;
};
