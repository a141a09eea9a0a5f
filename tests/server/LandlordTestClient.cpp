/*
 * Turns each received frame into client state and the requests that answer it, so a test only has
 * to carry frames both ways. The seat comes from the snapshot and later prompts are compared with
 * it, so a snapshot must be fed before calls, doubles or turns can be answered. The hand is filled
 * by the deal and the landlord's bottom cards, searched on a turn, and loses cards when a PLAYED
 * frame confirms them, not when the play is sent.
 */
#include "LandlordTestClient.h"

#include <cstdio>
#include <cstdlib>

#include "protocol/DDZProtocol.h"
#include "rules/DDZGameLogic.h"

using namespace qelserver;

namespace qelservertest {
namespace {

// Numbers that DDZServerNumberToCard refuses are dropped, so the result can be shorter than the
// list.
Cards parseCards(const std::string& text)
{
    Cards out;
    if (text.empty())
        return out;
    for (const std::string& item : splitText(text, ',')) {
        DDZCardByte card = 0;
        if (DDZServerNumberToCard(atoi(item.c_str()), &card))
            out.push_back(card);
    }
    return out;
}

// A missing field reads as -999, which matches neither a real seat nor the initial seat of -1.
int intField(const Frame& f, std::size_t i) { return i < f.fields.size() ? atoi(f.fields[i].c_str()) : -999; }

} // namespace

Frame LandlordTestClient::playRequest(const Cards& cards)
{
    if (cards.empty())
        return Frame{DDZ_CMD_PLAY, {"-1"}};
    Cards sorted = cards;
    sortHand(sorted);
    return Frame{DDZ_CMD_PLAY, {cardListText(sorted)}};
}

std::vector<Frame> LandlordTestClient::onFrame(const Frame& f)
{
    frames.push_back(f);
    std::vector<Frame> out;
    switch (f.command) {
    case DDZ_CMD_SNAPSHOT:
        seat = intField(f, 2);
        if (f.fields.size() > 8)
            base = atof(f.fields[8].c_str());
        break;
    case DDZ_CMD_OWN_HAND: hand = parseCards(f.fields.size() > 2 ? f.fields[2] : ""); break;
    case DDZ_CMD_LANDLORD: {
        Fields record = splitText(f.fields.empty() ? "" : f.fields[0], '#');
        landlord = atoi(record[0].c_str());
        if (landlord == seat && record.size() > 1) {
            Cards bottom = parseCards(record[1]);
            hand.insert(hand.end(), bottom.begin(), bottom.end());
            sortHand(hand);
        }
        break;
    }
    case DDZ_CMD_CALL:
        // The seat >= 0 test matters after a short snapshot: seat would then be -999 and equal a
        // missing field 1.
        if (answerCalls && intField(f, 1) == seat && seat >= 0) {
            const int highest = intField(f, 3);
            // Bids only above the highest call: with callPoints 3 and base 0.5, a highest of 2
            // sends "1.5" and a highest of 3 sends "0".
            const int points = callPoints > highest ? callPoints : 0;
            char amount[32];
            snprintf(amount, sizeof(amount), "%g", base * points);
            out.push_back(Frame{DDZ_CMD_CALL, {amount}});
        }
        break;
    case DDZ_CMD_DOUBLE:
        if (intField(f, 1) == seat && seat >= 0)
            out.push_back(Frame{DDZ_CMD_DOUBLE, {doubles ? "1" : "0"}});
        break;
    case DDZ_CMD_PLAY: {
        turnSeat = intField(f, 1);
        lastPlaySeat = intField(f, 2);
        // When the last play was this same seat's own, there is nothing to beat and the seat
        // leads, so lastPlay stays empty.
        lastPlay = lastPlaySeat != turnSeat && f.fields.size() > 3 ? parseCards(f.fields[3]) : Cards();
        myTurn = turnSeat == seat;
        if (myTurn && answerTurns) {
            sortHand(hand);
            unsigned char found[DDZ_MAX_CARD_COUNT];
            int foundCount = 0;
            const bool leading = lastPlay.empty();
            // A search that finds nothing leaves foundCount at 0, and playRequest turns the empty
            // list into a pass.
            DDZ::DDZGameLogic::searchCards(hand.data(), static_cast<int>(hand.size()), lastPlay.data(),
                static_cast<int>(lastPlay.size()), found, foundCount, leading);
            out.push_back(playRequest(Cards(found, found + foundCount)));
        }
        break;
    }
    case DDZ_CMD_PLAYED:
        // A refusal leaves the hand and myTurn as they were, since the cards were never played.
        if (intField(f, 0) == 0) {
            refusals.push_back(intField(f, 1));
            break;
        }
        handCounts[intField(f, 1)] = intField(f, 7);
        if (intField(f, 1) == seat) {
            myTurn = false;
            if (f.fields[2] != "-1")
                removeFromHand(hand, parseCards(f.fields[2]));
        }
        break;
    case DDZ_CMD_SETTLE:
        // An empty settlement gets its ready whatever answerReady says; that switch governs
        // settlements with a result.
        if (intField(f, 0) == 0) {
            ++emptySettlements;
            // The client answers a settlement without a result with a ready of its own.
            out.push_back(Frame{101, {}});
        } else {
            ++settlements;
            lastSettle = f.fields;
            if (answerReady)
                out.push_back(Frame{101, {}});
        }
        break;
    default: break;
    }
    return out;
}

int LandlordTestClient::count(int command) const
{
    int n = 0;
    for (const Frame& f : frames)
        if (f.command == command)
            ++n;
    return n;
}

// The pointer leads into frames, so the next onFrame call may invalidate it.
const Frame* LandlordTestClient::last(int command) const
{
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->command == command)
            return &*it;
    return nullptr;
}

Cards strongSeat0Pack()
{
    Cards seat0
        = {0x4F, 0x4E, 0x01, 0x11, 0x21, 0x31, 0x0D, 0x1D, 0x2D, 0x3D, 0x0C, 0x1C, 0x2C, 0x3C, 0x0B, 0x1B, 0x2B};
    Cards seat1, seat2;
    for (int rank = 2; rank <= 10; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            unsigned char card = static_cast<unsigned char>((suit << 4) | rank);
            // These two tens go to the bottom, one out of each robot's 18 cards, which leaves 17
            // each: 3 x 17 + 3 = 54.
            if (card == 0x1A || card == 0x3A)
                continue;
            (suit < 2 ? seat1 : seat2).push_back(card);
        }
    }
    Cards pack = seat0;
    pack.insert(pack.end(), seat1.begin(), seat1.end());
    pack.insert(pack.end(), seat2.begin(), seat2.end());
    pack.insert(pack.end(), {0x1A, 0x3A, 0x3B});
    return pack;
}

bool settlementChange(const Fields& settle, int seat, double* coins)
{
    if (settle.size() < 3)
        return false;
    for (const std::string& row : splitText(settle[2], ';')) {
        Fields r = splitText(row, '#');
        // For seat 0, the row "0#5#1#0#12.5" yields 12.5; if no row matches, coins is left
        // untouched.
        if (r.size() == 5 && atoi(r[0].c_str()) == seat) {
            *coins = atof(r[4].c_str());
            return true;
        }
    }
    return false;
}

} // namespace qelservertest
