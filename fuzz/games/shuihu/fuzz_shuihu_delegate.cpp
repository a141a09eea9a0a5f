// Feeds frames cut from the input to the slot delegate and checks that the
// records and the evaluation stay within the tables whatever arrives.
// Input: frames separated by '\n', each "cmd@f0&f1...".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "net/CCMessage.h"

namespace {

// Every input gets a fresh scene and delegate, and its frames run in order on that one delegate,
// so state left by one frame carries into the next. Bad values are caught in two places: the
// scene's overrides test what they are handed during a call, and the record check runs after each
// parsed frame. Both end in an abort, which the fuzzer reports as a crash.
[[noreturn]] void fail(const char* what)
{
    fprintf(stderr, "slot delegate invariant broken: %s\n", what);
    abort();
}

class CheckingScene : public IShuihuSceneCallback {
public:
    void onEnterRoom() override {}
    void onRoomInfo() override {}
    void onSpinResult() override {}
    void onDiceResult() override {}
    void onBonusStep() override {}
    void onOpenBonus() override {}
    void onModeChanged() override {}
    void showMessage(std::string text) override
    {
        if (text.size() > 1100) {
            fail("message length");
        }
    }
    void showNotice(std::string, int) override {}
    void showMessageAndLeave(std::string) override {}
    void showRankList(const std::vector<std::string>& n, const std::vector<std::string>& g,
        const std::vector<std::string>& t) override
    {
        if (n.size() != g.size() || n.size() != t.size()) {
            fail("rank columns");
        }
    }
};

void check(SHuGameDelegate& d)
{
    const ShuihuLineLogic& logic = *d.getLineLogic();
    for (int icon : logic.icons) {
        if (icon < 0 || icon >= SHUIHU_ICON_KINDS) {
            fail("icon");
        }
    }
    if (logic.winLines.size() > size_t(SHUIHU_LINES)) {
        fail("win lines");
    }
    for (const ShuihuWinLine& w : logic.winLines) {
        if (w.level < 3 || w.level > 5 || w.line < 1 || w.line > 9 || w.icon < 0 || w.icon >= SHUIHU_ICON_KINDS) {
            fail("win line");
        }
    }
    const int target = d.getMaliInfo()->getTarget();
    if (target < 0 || target > 23) {
        fail("bonus light");
    }
    // Only NaN fails here; an infinite credit passes.
    if (std::isnan(d.getPlayerInfo()->getCredit())) {
        fail("credit");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initializer silences the log once per process, not once per input.
    static bool quiet = [] {
        cocos2d::setLogHandler([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    // Declared before the delegate that holds its address, so it is destroyed after it.
    CheckingScene scene;
    SHuGameDelegate delegate(&scene);
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // With "a\nb" (size 3), start goes 0, 2, 4 and the loop ends. Equality is let in, so empty
    // input or a trailing newline still yields one empty frame.
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        const std::string text = input.substr(start, end - start);
        cocos2d::CCMessage m;
        if (m.parseFrame(text.c_str(), text.size())) {
            delegate.onMessage(&m);
            // Checking before the next frame keeps a later one from overwriting a bad value.
            check(delegate);
        }
        start = end + 1;
    }
    return 0;
}
