#pragma once
// One round of the baccarat road: two characters, an outcome letter and a
// natural digit.
//   letter = 'a' + 4 x group + pairs: group 0 the player won ('a'-'d'),
//            1 the banker won ('e'-'h'), 2 tie ('i'-'l'); pairs bit 1 a
//            player pair, bit 2 a banker pair.
//   digit  = '0' + naturals: bit 1 a player natural, bit 2 a banker natural.
//            Only the winning side's natural wins its area; a tie wins none.
#include <string>

typedef char BJLRoadOutcome;
typedef char BJLRoadNatural;

class BJLRoadEntry {
public:
    // An entry that is not valid.
    BJLRoadEntry();
    // The entry of a text; valid only for exactly two characters, a letter
    // 'a' to 'l' and a digit '0' to '3'.
    explicit BJLRoadEntry(const std::string& text);
    // The entry of a group (0-2), pair bits (0-3) and natural bits (0-3).
    BJLRoadEntry(int group, int pairs, int naturals);

    static bool isValid(const std::string& text);
    bool isValid() const { return _valid; }

    BJLRoadOutcome getOutcome() const { return _outcome; }
    BJLRoadNatural getNatural() const { return _natural; }
    // The two characters; "" for an entry that is not valid.
    std::string getText() const;

    // 0 player won, 1 banker won, 2 tie; -1 when not valid.
    int getGroup() const;
    // The BJLWinner; BJL_WINNER_UNKNOWN when not valid.
    int getWinner() const;
    bool hasPlayerPair() const;
    bool hasBankerPair() const;
    // The natural bits as the digit gives them, whoever won.
    int getNaturals() const;

    // True when the round wins the BJLBetArea.
    bool winsArea(int area) const;

private:
    bool _valid;
    BJLRoadOutcome _outcome;
    BJLRoadNatural _natural;
};
