/*
 * Packs a baccarat round into an outcome letter and a natural digit and unpacks it again. Both
 * value constructors start from the invalid entry and set the characters only after their range
 * checks pass, so the getters test _valid before doing arithmetic on them. Winner and area answers
 * build on getGroup, whose -1 for an invalid entry matches no case.
 */
#include "games/bjl/BJLRoadEntry.h"

#include "games/bjl/BJLProtocol.h"

BJLRoadEntry::BJLRoadEntry() : _valid(false), _outcome('\0'), _natural('\0') {}

BJLRoadEntry::BJLRoadEntry(const std::string& text) : BJLRoadEntry()
{
    if (isValid(text)) {
        _valid = true;
        _outcome = text[0];
        _natural = text[1];
    }
}

BJLRoadEntry::BJLRoadEntry(int group, int pairs, int naturals) : BJLRoadEntry()
{
    if (group >= 0 && group <= 2 && pairs >= 0 && pairs <= 3 && naturals >= 0 && naturals <= 3) {
        _valid = true;
        // Group 1 with pairs 2 gives 'a' + 6 = 'g'. Reading it back, 6 / 4 is group 1 and the
        // remainder 2 is the banker pair bit.
        _outcome = static_cast<char>('a' + 4 * group + pairs);
        _natural = static_cast<char>('0' + naturals);
    }
}

bool BJLRoadEntry::isValid(const std::string& text)
{
    return text.size() == 2 && text[0] >= 'a' && text[0] <= 'l' && text[1] >= '0' && text[1] <= '3';
}

std::string BJLRoadEntry::getText() const { return _valid ? std::string{_outcome, _natural} : std::string(); }

int BJLRoadEntry::getGroup() const { return _valid ? (_outcome - 'a') / 4 : -1; }

int BJLRoadEntry::getWinner() const
{
    switch (getGroup()) {
    case 0: return BJL_WINNER_PLAYER;
    case 1: return BJL_WINNER_BANKER;
    case 2: return BJL_WINNER_TIE;
    default: return BJL_WINNER_UNKNOWN;
    }
}

bool BJLRoadEntry::hasPlayerPair() const { return _valid && (((_outcome - 'a') % 4) & 1) != 0; }

bool BJLRoadEntry::hasBankerPair() const { return _valid && (((_outcome - 'a') % 4) & 2) != 0; }

int BJLRoadEntry::getNaturals() const { return _valid ? _natural - '0' : 0; }

bool BJLRoadEntry::winsArea(int area) const
{
    const int group = getGroup();
    switch (area) {
    case BJL_AREA_PLAYER: return group == 0;
    case BJL_AREA_BANKER: return group == 1;
    case BJL_AREA_TIE: return group == 2;
    // With naturals 3 and group 0 this area wins, while the banker natural below loses despite its
    // bit.
    case BJL_AREA_PLAYER_NATURAL: return group == 0 && (getNaturals() & 1) != 0;
    case BJL_AREA_BANKER_NATURAL: return group == 1 && (getNaturals() & 2) != 0;
    case BJL_AREA_PLAYER_PAIR: return hasPlayerPair();
    case BJL_AREA_BANKER_PAIR: return hasBankerPair();
    default: return false;
    }
}
