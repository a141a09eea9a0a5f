/*
 * Collects rows in three vectors kept in step, so one index means one player in each, then orders
 * them by win.
 */
#include "games/shared/PokerResultList.h"

#include <algorithm>
#include <numeric>

void PokerResultList::add(int seat, int userId, float win, bool own)
{
    if (own) {
        seats.insert(seats.begin(), seat);
        userIds.insert(userIds.begin(), userId);
        wins.insert(wins.begin(), win);
        _hasOwnRow = true;
        return;
    }
    seats.push_back(seat);
    userIds.push_back(userId);
    wins.push_back(win);
}

void PokerResultList::sortByWin()
{
    const size_t first = _hasOwnRow ? 1 : 0;
    // Also keeps size() - first from wrapping below zero.
    if (size() <= first + 1) {
        return;
    }
    std::vector<size_t> order(size() - first);
    // Indices are sorted, not values, so one order serves all three vectors: an own win of 5
    // followed by -2, 8, 8 gives indices 2, 3, 1 and wins 5, 8, 8, -2.
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return wins[a] > wins[b]; });

    PokerResultList sorted;
    for (size_t i = 0; i < first; ++i) {
        sorted.seats.push_back(seats[i]);
        sorted.userIds.push_back(userIds[i]);
        sorted.wins.push_back(wins[i]);
    }
    for (size_t i : order) {
        sorted.seats.push_back(seats[i]);
        sorted.userIds.push_back(userIds[i]);
        sorted.wins.push_back(wins[i]);
    }
    seats.swap(sorted.seats);
    userIds.swap(sorted.userIds);
    wins.swap(sorted.wins);
}
