#pragma once
// The player's own record in the fishing game. The delegate fills it from
// message 1; the scene then moves coins and win locally by shots, credits and
// deductions. Both amounts are whole cents, as the back end books them: a
// float near 50,000 cannot hold a tenth, and a label kept in one drifted
// below the balance by a little with every shot.
#include <cstdint>
#include <string>

class FISHPlayerInfo {
public:
    FISHPlayerInfo() = default;
    virtual ~FISHPlayerInfo() = default;
    FISHPlayerInfo(const FISHPlayerInfo&) = default;
    FISHPlayerInfo& operator=(const FISHPlayerInfo&) = default;

    // The balance in cents.
    virtual int64_t getCoinCents() const { return _coinCents; }
    virtual void setCoinCents(int64_t value) { _coinCents = value; }
    // The result since entering the game, in cents.
    virtual int64_t getWinCents() const { return _winCents; }
    virtual void setWinCents(int64_t value) { _winCents = value; }
    virtual std::string getName() const { return _name; }
    virtual void setName(const std::string& value) { _name = value; }
    // No message fills it.
    virtual std::string getExtraText() const { return _extraText; }
    virtual void setExtraText(const std::string& value) { _extraText = value; }

private:
    int64_t _coinCents = 0;
    int64_t _winCents = 0;
    std::string _name;
    std::string _extraText;
};
