#pragma once
// One round of the hundred-player niuniu history: a lower-case hexadecimal
// digit ("0123456789abcdef") whose value v says that area k won when
// v AND (8 >> k) is not 0 (tian 8, di 4, xuan 2, huang 1). Any other
// character, upper-case digits included, marks no area.
class NN2HistoryDigit {
public:
    explicit NN2HistoryDigit(char digit) : _digit(digit) {}

    char getDigit() const { return _digit; }
    bool isValid() const { return getValue() >= 0; }
    // 0 to 15; -1 for a character that is not a digit of the history.
    int getValue() const;
    // True when the round won the NN2BetArea.
    bool winsArea(int area) const;

private:
    char _digit;
};
