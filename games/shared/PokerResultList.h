#pragma once
// The result list of a poker hand (hold'em message 25, showhand message 60)
// as the result layer shows it: three parallel lists, one row per player,
// the player's own row first and the others by win, largest first.
#include <cstddef>
#include <vector>

class PokerResultList {
public:
    // Adds a row in message order; the own row goes to the front.
    void add(int seat, int userId, float win, bool own);
    // Orders the rows after the own row by win, largest first; rows with
    // equal wins keep their order. Without an own row every row is ordered,
    // so the first row is never a loser ranked first by accident.
    void sortByWin();

    size_t size() const { return wins.size(); }
    bool hasOwnRow() const { return _hasOwnRow; }

    std::vector<int> seats;
    std::vector<int> userIds;
    std::vector<float> wins;

private:
    bool _hasOwnRow = false;
};
