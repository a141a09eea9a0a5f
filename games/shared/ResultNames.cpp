/*
 * Builds the name and rank columns of a result box, one entry per row in the order given.
 */
#include "games/shared/ResultNames.h"

std::vector<std::string> resultRowNames(
    const std::vector<int>& seats, const std::vector<int>& userIds, const std::function<std::string(int seat)>& nameOf)
{
    std::vector<std::string> names;
    names.reserve(userIds.size());
    for (size_t i = 0; i < userIds.size(); ++i) {
        // Tested in this order so seats is not read past its end and an empty nameOf, which would
        // throw, is not called.
        std::string name = i < seats.size() && nameOf ? nameOf(seats[i]) : std::string();
        names.push_back(name.empty() ? std::to_string(userIds[i]) : name);
    }
    return names;
}

std::vector<int> resultRanks(const std::vector<float>& wins)
{
    std::vector<int> ranks;
    ranks.reserve(wins.size());
    for (float win : wins) {
        int above = 0;
        for (float other : wins) {
            above += other > win ? 1 : 0;
        }
        ranks.push_back(above + 1);
    }
    return ranks;
}
