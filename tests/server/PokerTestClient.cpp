/*
 * Plays one seat from the frames alone: each frame is stored, applied to the gold and only then
 * answered. The table frame, command 10, sets the seat and the starting gold; stakes, bets,
 * returns and payouts then move that gold, so frames must come in order. When a result arrives the
 * running gold is saved for a test to hold against the account. The two games place fields
 * differently, which is what the showhand conditions choose between.
 */
#include "PokerTestClient.h"

#include <cstdio>
#include <cstdlib>

using qelserver::Fields;
using qelserver::Frame;
using qelserver::splitText;

namespace qelservertest {

std::string amountText(double value)
{
    char text[64];
    snprintf(text, sizeof(text), "%0.2f", value);
    return text;
}

std::string callOrCheck(const Frame& turn)
{
    // An amount of "2" is answered as "2.00"; a frame without the field gives "0.00".
    return amountText(turn.fields.size() > 2 ? atof(turn.fields[2].c_str()) : 0.0);
}

void PokerTestClient::trackGold(const Frame& frame)
{
    // A missing field reads as empty text and so as 0, which lets short frames pass without an
    // index error.
    const auto field = [&frame](std::size_t i) { return i < frame.fields.size() ? frame.fields[i] : std::string(); };
    const auto number = [&field](std::size_t i) { return atof(field(i).c_str()); };
    const std::vector<std::string> records = splitText(field(frame.command == 10 ? (showhand ? 5 : 12) : 0), ';');
    const auto rec = [&records](std::size_t i) { return i < records.size() ? splitText(records[i], '#') : Fields(); };
    const auto at = [](const Fields& r, std::size_t i) { return i < r.size() ? atof(r[i].c_str()) : 0.0; };
    switch (frame.command) {
    case 10: {
        const int me = atoi(field(2).c_str());
        playerCount = 0;
        // Hold'em counts only the unbroken run of nonzero records from the front: first fields 1,
        // 1, 0, 1 give 2. Showhand counts every record whose field 6 is positive, gaps or not.
        bool leading = true;
        for (std::size_t i = 0; i < 5; ++i) {
            const Fields r = rec(i);
            if (showhand ? at(r, 6) > 0 : (leading && atoi(r.empty() ? "" : r[0].c_str()) != 0))
                ++playerCount;
            else
                leading = false;
        }
        const Fields own = rec(static_cast<std::size_t>(me));
        // This overwrites the running gold, so each table frame starts the tracking afresh.
        gold = showhand ? number(3) + at(own, 2) : at(own, 2) + at(own, 6);
        break;
    }
    case 11: playerCount = atoi(field(0).c_str()); break;
    case 12: {
        // Showhand's antes are in field 0, hold'em's blinds in field 3.
        const std::vector<std::string> stakes = splitText(field(showhand ? 0 : 3), ';');
        // The list is indexed by seat, not searched. Before the first table frame the seat is -1
        // and nothing is taken.
        if (seat >= 0 && seat < playerCount && static_cast<std::size_t>(seat) < stakes.size())
            gold -= at(splitText(stakes[static_cast<std::size_t>(seat)], '#'), showhand ? 3 : 2);
        break;
    }
    case 17:
        // A 0 in field 0 moves no gold, even for the own seat.
        if (atoi(field(0).c_str()) != 0 && atoi(field(1).c_str()) == seat)
            gold -= number(2);
        break;
    case 19:
        if (atoi(field(0).c_str()) == seat)
            gold += number(2);
        break;
    case 22: {
        const std::vector<std::string> rows = splitText(field(showhand ? 2 : 5), ';');
        for (std::size_t k = 0; k < rows.size() && static_cast<int>(k) < playerCount; ++k) {
            const Fields r = splitText(rows[k], '#');
            if (!showhand) {
                // The first hold'em row without two nonzero cards ends the reading, so rows after
                // it add nothing.
                const Fields cards = splitText(r.size() > 1 ? r[1] : "", ',');
                if (cards.size() < 2 || atoi(cards[0].c_str()) == 0 || atoi(cards[1].c_str()) == 0)
                    break;
            }
            // Unlike the stakes, a row names its seat in its first field; its position does not
            // matter.
            if (!r.empty() && atoi(r[0].c_str()) == seat)
                gold += at(r, showhand ? 4 : 5);
        }
        break;
    }
    case 24:
        if (atoi(field(0).c_str()) == seat)
            gold += number(showhand ? 1 : 2);
        break;
    default: break;
    }
}

std::vector<Frame> PokerTestClient::onFrame(const Frame& frame)
{
    // Stored before the callbacks run, so decide and swap find the current frame at the end of
    // frames.
    frames.push_back(frame);
    if (frame.command == 10)
        seat = atoi(frame.fields.size() > 2 ? frame.fields[2].c_str() : "-1");
    // Needs the seat set just above, and runs before decide so that the callback sees the updated
    // gold.
    trackGold(frame);
    std::vector<Frame> answers;
    const auto field = [&frame](std::size_t i) { return i < frame.fields.size() ? frame.fields[i] : std::string(); };
    switch (frame.command) {
    case 16:
        if (atoi(field(1).c_str()) == seat) {
            const std::string amount = decide ? decide(*this, frame) : callOrCheck(frame);
            if (!amount.empty())
                answers.push_back(Frame{16, {amount}});
        }
        break;
    case 31:
        // Without a swap callback the phase goes unanswered.
        if (showhand && swap) {
            const std::string choice = swap(*this);
            if (!choice.empty())
                answers.push_back(Frame{32, {choice}});
        }
        break;
    default: break;
    }
    // The result frame itself moves no gold; the saved value already holds the payouts from
    // commands 22 and 24.
    if (frame.command == (showhand ? 60 : 25)) {
        ++results;
        lastResult = frame;
        goldAtResults.push_back(gold);
        if (continueAfterResult)
            answers.push_back(Frame{showhand ? 101 : 26, {}});
    }
    return answers;
}

int PokerTestClient::count(int command) const
{
    int n = 0;
    for (const Frame& f : frames)
        if (f.command == command)
            ++n;
    return n;
}

std::vector<int> PokerTestClient::commands() const
{
    std::vector<int> out;
    for (const Frame& f : frames)
        out.push_back(f.command);
    return out;
}

const Frame* PokerTestClient::last(int command) const
{
    // The pointer leads into frames, so a later onFrame or clear can invalidate it.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->command == command)
            return &*it;
    return nullptr;
}

bool PokerTestClient::lastNet(double* net) const
{
    if (lastResult.fields.empty())
        return false;
    for (const std::string& row : splitText(lastResult.fields[0], ';')) {
        Fields r = splitText(row, '#');
        // For seat 2 the row "2#0#-1.50" gives -1.50. If no row matches, net is left untouched.
        if (r.size() >= 3 && atoi(r[0].c_str()) == seat) {
            *net = atof(r[2].c_str());
            return true;
        }
    }
    return false;
}

} // namespace qelservertest
