#pragma once
// The player's own record in the fishing game. The delegate fills it from
// message 1; the scene then moves coins and win locally by shots, credits and
// deductions.
#include <string>

class FISHPlayerInfo {
public:
    FISHPlayerInfo() = default;
    virtual ~FISHPlayerInfo() = default;
    FISHPlayerInfo(const FISHPlayerInfo&) = default;
    FISHPlayerInfo& operator=(const FISHPlayerInfo&) = default;

    // The balance in coins.
    virtual float getCoins() const { return _coins; }
    virtual void setCoins(float value) { _coins = value; }
    // The result since entering the game.
    virtual float getWin() const { return _win; }
    virtual void setWin(float value) { _win = value; }
    virtual std::string getName() const { return _name; }
    virtual void setName(const std::string& value) { _name = value; }
    // No message fills it.
    virtual std::string getExtraText() const { return _extraText; }
    virtual void setExtraText(const std::string& value) { _extraText = value; }

private:
    float _coins = 0.0f;
    float _win = 0.0f;
    std::string _name;
    std::string _extraText;
};
