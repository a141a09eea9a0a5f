#pragma once
// A player of the hold'em or showhand tables as the tests drive it: it keeps
// every frame it gets, learns its seat from the table frame, answers its
// turns (by default a call, or a check when nothing is owed) and the
// showhand swap phase, and asks for the next hand after a result when told.
#include <functional>
#include <string>
#include <vector>

#include "server/FrameCodec.h"

namespace qelservertest {

class PokerTestClient {
public:
    explicit PokerTestClient(bool showhand) : showhand(showhand) {}

    // The amount text sent for an own turn (the frame is the turn, command
    // 16); an empty text sends nothing.
    std::function<std::string(const PokerTestClient& me, const qelserver::Frame& turn)> decide;
    // The showhand swap answer ("1" or "0"); an empty text sends nothing.
    std::function<std::string(const PokerTestClient& me)> swap;
    bool continueAfterResult = false;

    // Takes one frame; returns the frames to send back.
    std::vector<qelserver::Frame> onFrame(const qelserver::Frame& frame);

    int count(int command) const;
    std::vector<int> commands() const;
    // The last frame of a command, or null.
    const qelserver::Frame* last(int command) const;
    // The own row's net of the last result (false when it holds none).
    bool lastNet(double* net) const;
    void clear() { frames.clear(); }

    const bool showhand;

private:
    void trackGold(const qelserver::Frame& frame);

public:
    int seat = -1;
    int results = 0;
    // The own gold and the player count exactly as the client's delegate
    // works them out from the frames (its only arithmetic on money), so a
    // test can hold them against the account.
    double gold = 0;
    int playerCount = 0;
    std::vector<double> goldAtResults; // the gold as each result arrived
    std::vector<qelserver::Frame> frames;
    qelserver::Frame lastResult;
};

// "%0.2f" of a value, as the clients write amounts.
std::string amountText(double value);
// A call of the turn's amount to call (a check when it is 0).
std::string callOrCheck(const qelserver::Frame& turn);

} // namespace qelservertest
