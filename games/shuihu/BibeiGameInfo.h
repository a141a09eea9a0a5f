#pragma once
// One round of the double-up dice game.
enum BibeiChoice { BIBEI_SMALL = 0, BIBEI_TIE = 1, BIBEI_BIG = 2 };

class BibeiGameInfo {
public:
    virtual ~BibeiGameInfo() = default;

    virtual int getResult() const { return _result; }
    virtual void setResult(int v) { _result = v; }

    // Faces 1 to 6 of the left and right die.
    int dice[2] = {0, 0};

private:
    int _result = 0;
};
