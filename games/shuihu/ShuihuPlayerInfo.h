#pragma once
// The player's own state in the slot machine. Balances are coins; credits are
// what the panel shows and bets in (coins per credit: the room's ratio).
class ShuihuPlayerInfo {
public:
    virtual ~ShuihuPlayerInfo() = default;

    virtual int getUserId() const { return _userId; }
    virtual void setUserId(int v) { _userId = v; }
    virtual double getBalance() const { return _balance; }
    virtual void setBalance(double v) { _balance = v; }
    virtual double getEntryBalance() const { return _entryBalance; }
    virtual void setEntryBalance(double v) { _entryBalance = v; }
    virtual float getWin() const { return _win; }
    virtual void setWin(float v) { _win = v; }
    virtual int getBonusRounds() const { return _bonusRounds; }
    virtual void setBonusRounds(int v) { _bonusRounds = v; }
    virtual double getCredit() const { return _credit; }
    virtual void setCredit(double v) { _credit = v; }
    virtual int getBetPerLine() const { return _betPerLine; }
    virtual void setBetPerLine(int v) { _betPerLine = v; }
    virtual int getDoubleStake() const { return _doubleStake; }
    virtual void setDoubleStake(int v) { _doubleStake = v; }
    virtual float getDoubleFactor() const { return _doubleFactor; }
    virtual void setDoubleFactor(float v) { _doubleFactor = v; }
    virtual double getSessionGain() const { return _sessionGain; }
    virtual void setSessionGain(double v) { _sessionGain = v; }

    // Stores the balance and recomputes the credit from it.
    void setBalanceAndCredit(double balance);

    // Coins per credit (the room's ratio).
    float creditRatio = 1.0f;

private:
    int _userId = 0;
    double _balance = 0;
    double _entryBalance = 0;
    float _win = 0;
    int _bonusRounds = 0;
    double _credit = 0;
    int _betPerLine = 1;
    int _doubleStake = 0;
    float _doubleFactor = 1.0f;
    double _sessionGain = 0;
};

// F = floor(ratio x 100) as the game computes it: the product in single
// precision, the floor in double, the result a whole number in single.
float shuihuCreditFactor(float creditRatio);
// Credits for a balance; 0 when the ratio gives no factor (a ratio below
// 0.01 would otherwise divide by zero).
double shuihuCreditOf(double balance, float creditRatio);
// Coins for a number of credits (what the panel takes as a stake).
double shuihuBalanceOf(double credit, float creditRatio);
