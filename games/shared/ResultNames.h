#pragma once
// The first column of a result box: the players as the table names them.
// The result frames carry numeric user ids, but the seats show names, so a
// row reads the name of its seat and falls back to the id only where the
// seat has none (a seat out of range, a name never sent).
#include <functional>
#include <string>
#include <vector>

// One text per user id, in order: nameOf(seats[i]) when seats has an entry
// for the row and the name is not empty, else the id in decimal.
std::vector<std::string> resultRowNames(
    const std::vector<int>& seats, const std::vector<int>& userIds, const std::function<std::string(int seat)>& nameOf);

// The rank of each win among all of them, as a result box shows it: 1 for
// the largest, tied wins share a rank, the next rank skips the tied places
// (wins 5, -2, 5, -8 rank 1, 3, 1, 4).
std::vector<int> resultRanks(const std::vector<float>& wins);
