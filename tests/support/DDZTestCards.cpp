/*
 * Turns short card text into the bytes the landlord rules work on, and bytes back into rank text.
 * An ordinary card keeps its suit in the high four bits and its rank in the low four, counted from
 * 2 as 1 up to A as 13; jokers and the unknown card have constants of their own. hand and typeOf
 * both parse through cards before calling the game logic.
 */
#include "support/DDZTestCards.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace ddztest {

namespace {

int rankNibble(const std::string& rank)
{
    static const std::map<std::string, int> nibbles = {
        {"2", 1},
        {"3", 2},
        {"4", 3},
        {"5", 4},
        {"6", 5},
        {"7", 6},
        {"8", 7},
        {"9", 8},
        {"10", 9},
        {"J", 10},
        {"Q", 11},
        {"K", 12},
        {"A", 13},
    };
    auto it = nibbles.find(rank);
    return it == nibbles.end() ? -1 : it->second;
}

} // namespace

Cards cards(const std::string& text)
{
    Cards out;
    std::map<int, int> nextSuit;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "SJ") {
            out.push_back(DDZ_CARD_SMALL_JOKER);
            continue;
        }
        if (token == "BJ") {
            out.push_back(DDZ_CARD_BIG_JOKER);
            continue;
        }
        if (token == "?") {
            out.push_back(DDZ_CARD_UNKNOWN);
            continue;
        }
        std::string rank = token;
        int suit = -1;
        const size_t colon = token.find(':');
        // For "7:2" the rank is "7", nibble 6, and the suit 2, which gives 0x26. Text after the
        // colon that is not a number makes stoi throw.
        if (colon != std::string::npos) {
            rank = token.substr(0, colon);
            suit = std::stoi(token.substr(colon + 1));
        }
        const int nibble = rankNibble(rank);
        if (nibble < 0) {
            // The bad token is left out, so the result is shorter than the text.
            ADD_FAILURE() << "bad card text: " << token;
            continue;
        }
        if (suit < 0) {
            // "3 3" gives 0x02 and 0x12. A suit named in the text does not move this counter, so
            // "3:0 3" gives 0x02 twice.
            suit = nextSuit[nibble]++;
        }
        out.push_back(static_cast<unsigned char>((suit << 4) | nibble));
    }
    return out;
}

Cards hand(const std::string& text)
{
    Cards c = cards(text);
    DDZ::DDZGameLogic logic;
    logic.sortCards(c.data(), static_cast<int>(c.size()), false);
    return c;
}

std::string ranks(const unsigned char* c, int count)
{
    static const char* names[] = {"?", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (!out.empty()) {
            out += ' ';
        }
        const unsigned char card = c[i];
        if (card == DDZ_CARD_SMALL_JOKER) {
            out += "SJ";
        } else if (card == DDZ_CARD_BIG_JOKER) {
            out += "BJ";
        } else if ((card & 0x0F) <= 13 && card < 0x40) {
            out += names[card & 0x0F];
        } else {
            char buf[8];
            snprintf(buf, sizeof(buf), "0x%02X", card);
            out += buf;
        }
    }
    return out;
}

int typeOf(const std::string& text)
{
    Cards c = cards(text);
    return DDZ::DDZGameLogic::getCardType(c.data(), static_cast<int>(c.size()));
}

} // namespace ddztest
