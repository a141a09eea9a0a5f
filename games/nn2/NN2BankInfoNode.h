#pragma once
// The banker panel of hundred-player niuniu ("NN2BankInfoNode.csb"): the
// banker panel of the banker tables (who banks, gold, rounds, score, the
// phase picture with the countdown, the banker queue) and, in
// "layout_textlabel", "Text_kexiafen": what the room can still take in bets
// this round. Queue rows with gold read "%s               %.02f" (15 blanks).
#include "games/shared/BankerBankInfoNode.h"

class NN2BankInfoNode : public BankerBankInfoNode {
public:
    static constexpr const char* kLayoutFile = "NN2BankInfoNode.csb";
    static constexpr const char* kGoldRowFormat = "%s               %.02f";

    static NN2BankInfoNode* create();
    bool init() override;

    // What the room can still take, with "%.2f" (kept in double precision).
    void setCanBet(double amount);

protected:
    NN2BankInfoNode() = default;
    ~NN2BankInfoNode() override = default;
};
