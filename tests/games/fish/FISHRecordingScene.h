#pragma once
// A fishing scene that writes down every call its delegate makes, one line
// per call ("hit 57 3.50 0.00", "message <text> 1"), for the delegate tests.
#include <string>
#include <vector>

#include "common/Money.h"
#include "games/fish/IFISHUISceneCallback.h"

namespace fishtest {

class RecordingScene : public IFISHUISceneCallback {
public:
    void onRoomReady() override { add("roomReady"); }
    void showMessage(const std::string& text, bool leave) override
    {
        add("message " + text + " " + std::to_string(leave));
    }
    void onNotice(const std::string& text, int passes) override
    {
        add("notice " + text + " " + std::to_string(passes));
    }
    void onHitResult(int fishId, int64_t amountACents, int64_t totalCents) override
    {
        add("hit " + std::to_string(fishId) + " " + formatCents(amountACents) + " " + formatCents(totalCents));
    }
    void onDeduct(int64_t cents) override { add("deduct " + formatCents(cents)); }

    void clear() { calls.clear(); }

    std::vector<std::string> calls;

private:
    void add(const std::string& line) { calls.push_back(line); }
};

} // namespace fishtest
