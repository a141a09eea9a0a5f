/*
 * Turns the server's frames into the state of two scripted players and returns the frames each
 * would press in answer. Both onFrame methods log the frame first, then pick its fields, and the
 * ";", "#" and "," lists nested in them, apart with fieldOf and itemOf, which give an empty string
 * instead of failing when a piece is absent. Frame 10 sets the seat by which records of later
 * frames are recognised as the player's own, so it has to come before them. From there gold is
 * carried forward in cents, minus bets and plus payouts, and the caller sends what is returned.
 */
#include "FiveSeatTestPlayers.h"

#include "server/AccountStore.h"

#include <cmath>
#include <cstdlib>

using qelserver::Fields;
using qelserver::Frame;
using qelserver::splitText;

namespace qelservertest {

// Rounds instead of truncating: "4.35" times 100 is slightly below 435 in binary floating point,
// and a plain cast would give 434. Empty text counts as 0, so an absent field adds nothing.
int64_t frameCents(const std::string& text) { return std::llround(atof(text.c_str()) * 100.0); }

std::string fieldOf(const Frame& frame, std::size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

std::string itemOf(const std::string& text, char separator, std::size_t i)
{
    Fields items = splitText(text, separator);
    return i < items.size() ? items[i] : std::string();
}

int FrameLog::count(int command) const
{
    int n = 0;
    for (const Frame& f : frames)
        n += f.command == command ? 1 : 0;
    return n;
}

const Frame* FrameLog::last(int command) const
{
    // Searches from the newest frame back. The pointer goes into frames, so it holds only until
    // the next frame is logged.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->command == command)
            return &*it;
    return nullptr;
}

std::vector<int> FrameLog::commands() const
{
    std::vector<int> out;
    for (const Frame& f : frames)
        out.push_back(f.command);
    return out;
}

std::vector<int> FrameLog::commandsSinceLast(int command) const
{
    std::vector<int> out;
    // The test comes before the decrement, so the body sees size - 1 down to 0, and an empty log
    // skips the loop without the unsigned index wrapping.
    for (std::size_t i = frames.size(); i-- > 0;) {
        if (frames[i].command == command) {
            for (std::size_t k = i; k < frames.size(); ++k)
                out.push_back(frames[k].command);
            break;
        }
    }
    return out;
}

// ---- zha jin hua -------------------------------------------------------------

std::vector<Frame> JinhuaTestPlayer::onFrame(const Frame& f)
{
    frames.push_back(f);
    std::vector<Frame> out;
    switch (f.command) {
    case 10: {
        seat = atoi(fieldOf(f, 2).c_str());
        restored = atoi(fieldOf(f, 4).c_str()) > 10;
        stake = frameCents(fieldOf(f, 6));
        stakeLimit = frameCents(fieldOf(f, 7));
        // Records of the table frame are found by position, the seat being the index; those of 12,
        // 22 and 60 below carry the seat as item 0 and have to be searched.
        const std::string own = itemOf(fieldOf(f, 9), ';', static_cast<std::size_t>(seat < 0 ? 0 : seat));
        // The gold shown is the sum of field 3 and item 2 of the own record: "100.00" and "5.00"
        // give 10500.
        gold = frameCents(fieldOf(f, 3)) + frameCents(itemOf(own, '#', 2));
        ownState = atoi(itemOf(own, '#', 3).c_str());
        looked = atoi(itemOf(own, '#', 7).c_str()) != 0;
        myTurn = false;
        turnSeat = -1;
        myCards.clear();
        break;
    }
    case 12:
        stake = frameCents(fieldOf(f, 1));
        stakeLimit = frameCents(fieldOf(f, 2));
        for (const std::string& rec : splitText(fieldOf(f, 4), ';')) {
            if (atoi(itemOf(rec, '#', 0).c_str()) == seat) {
                ownState = atoi(itemOf(rec, '#', 1).c_str());
                gold -= frameCents(itemOf(rec, '#', 3));
            }
        }
        break;
    case 14: {
        const int ch = atoi(fieldOf(f, 0).c_str());
        const int target = atoi(fieldOf(f, 1).c_str());
        const bool targetLoses = atoi(fieldOf(f, 2).c_str()) != 0;
        if (ch == seat)
            gold -= frameCents(fieldOf(f, 3));
        // Exactly one of the two loses: the target when field 2 is nonzero, otherwise the
        // challenger. The loser gets the same state 2 that frame 18 sets when its field 0 is zero.
        if ((targetLoses ? target : ch) == seat)
            ownState = 2;
        stake = frameCents(fieldOf(f, 7));
        myTurn = false;
        break;
    }
    case 16:
        if (atoi(fieldOf(f, 0).c_str()) == seat) {
            looked = atoi(fieldOf(f, 3).c_str()) != 0;
            compareAllowed = atoi(fieldOf(f, 4).c_str()) != 0;
        }
        break;
    case 17:
        turnSeat = atoi(fieldOf(f, 1).c_str());
        stake = frameCents(fieldOf(f, 2));
        stakeLimit = frameCents(fieldOf(f, 3));
        myTurn = turnSeat == seat;
        if (myTurn) {
            compareAllowed = atoi(fieldOf(f, 5).c_str()) != 0;
            looked = atoi(fieldOf(f, 6).c_str()) != 0;
            // With look set, only the 15 goes out now. myTurn stays true, so the bet follows below
            // the switch once the server's 16 confirms the look.
            if (look && !looked) {
                out.push_back(Frame{15, {}});
                break;
            }
            // A player who has looked pays double: at a stake of 100 cents it sends "2.00",
            // otherwise "1.00". Play::Nothing leaves the turn unanswered.
            if (play == Play::Follow)
                out.push_back(Frame{17, {qelserver::formatCents(stake * (looked ? 2 : 1))}});
            else if (play == Play::GiveUp)
                out.push_back(Frame{17, {"-1.00"}});
        }
        break;
    case 18: {
        const int s = atoi(fieldOf(f, 1).c_str());
        if (s == seat) {
            gold -= frameCents(fieldOf(f, 2));
            if (atoi(fieldOf(f, 0).c_str()) == 0)
                ownState = 2;
            myTurn = false;
        }
        stake = frameCents(fieldOf(f, 6));
        break;
    }
    case 51:
        myCards.clear();
        for (const std::string& c : splitText(itemOf(fieldOf(f, 0), '#', 1), ','))
            myCards.push_back(atoi(c.c_str()));
        // The look is confirmed by 16; a player who looked on its turn now acts.
        break;
    case 22:
        for (const std::string& rec : splitText(fieldOf(f, 0), ';'))
            if (atoi(itemOf(rec, '#', 0).c_str()) == seat)
                gold += frameCents(itemOf(rec, '#', 1));
        myTurn = false;
        break;
    case 60:
        ++results;
        for (const std::string& rec : splitText(fieldOf(f, 0), ';')) {
            if (atoi(itemOf(rec, '#', 0).c_str()) == seat) {
                myResultFlag = atoi(itemOf(rec, '#', 2).c_str()) != 0;
                myResultWin = frameCents(itemOf(rec, '#', 3));
            }
        }
        if (answerReady)
            out.push_back(Frame{101, {}});
        break;
    default: break;
    }
    // After its own look is confirmed the player goes on with its turn.
    if (f.command == 16 && atoi(fieldOf(f, 0).c_str()) == seat && myTurn) {
        // The hand has been looked at by now, hence the fixed factor of two. Without the myTurn
        // condition a 16 outside the own turn would place a bet.
        if (play == Play::Follow)
            out.push_back(Frame{17, {qelserver::formatCents(stake * 2)}});
        else if (play == Play::GiveUp)
            out.push_back(Frame{17, {"-1.00"}});
    }
    return out;
}

// ---- banker grab -------------------------------------------------------------

std::vector<Frame> GrabBankerTestPlayer::onFrame(const Frame& f)
{
    frames.push_back(f);
    std::vector<Frame> out;
    switch (f.command) {
    // Kept because the result rows of 60 are matched by this name, not by seat.
    case 1: name = fieldOf(f, 1); break;
    case 10: {
        seat = atoi(fieldOf(f, 2).c_str());
        gold = frameCents(fieldOf(f, 3));
        restored = atoi(fieldOf(f, 4).c_str()) > 10;
        banker = atoi(fieldOf(f, 5).c_str());
        const std::string own = itemOf(fieldOf(f, 6), ';', static_cast<std::size_t>(seat < 0 ? 0 : seat));
        // Whole units become cents here, "5" giving 500. A nonzero bet in the table frame keeps
        // the 14 branch from betting a second time.
        roundBet = atoi(itemOf(own, '#', 7).c_str()) * 100;
        myCards.clear();
        break;
    }
    case 12:
        if (act && atoi(fieldOf(f, 1).c_str()) == seat)
            out.push_back(Frame{12, {grab ? "1" : "0"}});
        break;
    case 13: banker = atoi(fieldOf(f, 0).c_str()); break;
    case 14:
        values.clear();
        for (const std::string& v : splitText(fieldOf(f, 1), ','))
            values.push_back(frameCents(v));
        // The banker does not bet, and a negative betIndex or one past the offered amounts sends
        // nothing. With 1.00 and 2.00 offered, betIndex 1 sends "2.00".
        if (act && seat != banker && roundBet <= 0 && betIndex >= 0
            && static_cast<std::size_t>(betIndex) < values.size())
            out.push_back(Frame{15, {qelserver::formatCents(values[static_cast<std::size_t>(betIndex)])}});
        break;
    case 15:
        if (atoi(fieldOf(f, 0).c_str()) == seat) {
            // Gold drops when the server reports the bet, not when the answer is sent, so an
            // unconfirmed bet leaves it unchanged.
            roundBet = frameCents(fieldOf(f, 1));
            gold -= roundBet;
        }
        break;
    case 16:
        for (const std::string& rec : splitText(fieldOf(f, 0), ';')) {
            // An empty record would read as seat 0, since atoi of empty text is 0, and be taken
            // for the own one by a player in that seat.
            if (!rec.empty() && atoi(itemOf(rec, '#', 0).c_str()) == seat) {
                roundBet = frameCents(itemOf(rec, '#', 1));
                gold -= roundBet;
            }
        }
        break;
    case 18:
        if (act)
            out.push_back(Frame{19, {}});
        break;
    case 51:
        myCards.clear();
        for (const std::string& c : splitText(itemOf(fieldOf(f, 0), '#', 2), ','))
            myCards.push_back(atoi(c.c_str()));
        break;
    case 22:
        for (const std::string& rec : splitText(fieldOf(f, 0), ';'))
            if (atoi(itemOf(rec, '#', 0).c_str()) == seat)
                gold += frameCents(itemOf(rec, '#', 1));
        break;
    case 60:
        if (fieldOf(f, 0) == "0")
            break;
        ++results;
        for (const std::string& rec : splitText(fieldOf(f, 1), ';')) {
            if (itemOf(rec, '#', 1) == name) {
                myResultWin = frameCents(itemOf(rec, '#', 4));
                myResultType = atoi(itemOf(rec, '#', 5).c_str());
            }
        }
        // Cleared so that the next round's 14 is answered with a bet again.
        roundBet = 0;
        if (answerReady)
            out.push_back(Frame{101, {}});
        break;
    default: break;
    }
    return out;
}

} // namespace qelservertest
