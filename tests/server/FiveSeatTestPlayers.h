#pragma once
// Players of the five-seat games for the server tests. Each reads what the
// server sends the way the client's delegate does (the own seat from the
// table message, the gold it shows by the client's own arithmetic, turns and
// phases) and answers with what a player would press. The transport is the
// test's: the module harness or a loopback socket.
#include <cstdint>
#include <string>
#include <vector>

#include "server/FrameCodec.h"

namespace qelservertest {

// Cents of an amount in a frame ("12.50" -> 1250).
int64_t frameCents(const std::string& text);
// Field i of a frame, "" when absent.
std::string fieldOf(const qelserver::Frame& frame, std::size_t i);
// Item i of text split at the separator, "" when absent.
std::string itemOf(const std::string& text, char separator, std::size_t i);

class FrameLog {
public:
    std::vector<qelserver::Frame> frames;
    int count(int command) const;
    const qelserver::Frame* last(int command) const;
    std::vector<int> commands() const;
    // The commands from the last frame with `command` on.
    std::vector<int> commandsSinceLast(int command) const;
};

class JinhuaTestPlayer : public FrameLog {
public:
    enum class Play { Nothing, Follow, GiveUp };
    Play play = Play::Follow; // on the own turn
    bool look = false;        // looks first on the own turn
    bool answerReady = true;  // continue after a result

    std::vector<qelserver::Frame> onFrame(const qelserver::Frame& frame);

    int seat = -1;
    int64_t gold = 0;      // as the client shows it
    bool restored = false; // the last table message restored a hand
    int64_t stake = 0;
    int64_t stakeLimit = 0;
    int turnSeat = -1;
    bool myTurn = false;
    bool looked = false;
    bool compareAllowed = false;
    int ownState = 0;
    std::vector<int> myCards;
    int results = 0;
    int64_t myResultWin = 0; // the own row of the last result
    bool myResultFlag = false;
};

class GrabBankerTestPlayer : public FrameLog {
public:
    bool act = true; // answers its grab turn, the bet phase and the open phase
    bool grab = false;
    int betIndex = 0; // which of the five amounts
    bool answerReady = true;

    std::vector<qelserver::Frame> onFrame(const qelserver::Frame& frame);

    int seat = -1;
    std::string name; // the own user id of the enter answer
    int64_t gold = 0; // as the client shows it
    bool restored = false;
    int banker = -1;
    int64_t roundBet = 0;
    std::vector<int64_t> values;
    std::vector<int> myCards;
    int results = 0;
    int64_t myResultWin = 0;
    int myResultType = -1;
};

} // namespace qelservertest
