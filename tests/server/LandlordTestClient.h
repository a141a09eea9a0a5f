#pragma once
// A landlord player for the server tests: it reads what the server sends the
// way the client does (own seat from the snapshot, own hand from 51, the
// bottom cards from 19, turns from 24, plays from 25) and answers prompts
// with legal choices from the card rules. The transport is the test's: the
// module harness or a loopback socket.
#include <map>
#include <string>
#include <vector>

#include "server/FrameCodec.h"
#include "server/LandlordRules.h"

namespace qelservertest {

class LandlordTestClient {
public:
    // What the client answers on its own.
    bool answerCalls = true;
    int callPoints = 3; // when asked to call (0 = no call)
    bool doubles = false;
    bool answerTurns = true; // plays its turns (the hint's lowest answer, or a pass)
    bool answerReady = true; // sends 101 after a settlement, as the client's continue button does

    // Feeds one server frame; returns the requests to send in answer.
    std::vector<qelserver::Frame> onFrame(const qelserver::Frame& frame);

    // The requests for a turn of this seat, as a client builds them: the
    // cards' server numbers, highest weight first, or "-1" for a pass.
    static qelserver::Frame playRequest(const qelserver::Cards& cards);

    // State as read from the server.
    int seat = -1;
    double base = 1; // the base score from the snapshot; a call sends base x points
    qelserver::Cards hand;
    int landlord = -1;
    int turnSeat = -1;                    // from the last 24
    int lastPlaySeat = -1;                // from the last 24
    qelserver::Cards lastPlay;            // the play to beat at the last 24 (empty when leading)
    bool myTurn = false;                  // a 24 for this seat that has not been answered by a 25 yet
    std::vector<int> refusals;            // codes of refused plays
    std::vector<qelserver::Frame> frames; // everything received, in order
    int settlements = 0;                  // 60 with a result
    int emptySettlements = 0;             // 60 with field 0 = 0
    qelserver::Fields lastSettle;
    std::map<int, int> handCounts; // by seat, from 25 field 7

    int count(int command) const;
    const qelserver::Frame* last(int command) const;
};

// Seat 0 gets both jokers and the 2s, As, Ks and three Qs; the bottom cards
// bring the fourth Q and two Js. The robots hold 3 to J, no two of a kind
// more than twice, so they never call and can never beat the seat-0 player's
// pairs, bombs or jokers: seat 0 becomes the landlord and wins by a spring.
qelserver::Cards strongSeat0Pack();

// The seat's coin change in a settlement's rows ("seat#number#landlord#doubled#coins;...").
bool settlementChange(const qelserver::Fields& settle, int seat, double* coins);

} // namespace qelservertest
