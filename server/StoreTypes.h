#pragma once
// What the account store and its log copier both speak of: coin kinds,
// balances, rounds, hands and a movement decided but not stored yet.
#include <cstdint>
#include <string>
#include <vector>

namespace qelserver {

// The three balances the hall shows: bank, card-game coins, arcade coins.
enum class CoinKind { Bank, Card, Arcade };

struct AccountInfo {
    std::string account;
    int userId = 0;
    int64_t bankCents = 0;
    int64_t cardCents = 0;   // "qpcoin"
    int64_t arcadeCents = 0; // "dwcoin"
};

// Far above any real balance, far below overflow of any sum of them.
constexpr int64_t kMaxBalanceCents = INT64_C(1000000000000000);

inline int64_t* balanceOf(AccountInfo& info, CoinKind kind)
{
    switch (kind) {
    case CoinKind::Bank: return &info.bankCents;
    case CoinKind::Card: return &info.cardCents;
    case CoinKind::Arcade: return &info.arcadeCents;
    }
    return &info.cardCents;
}

using RoundId = int64_t; // 0 names no round

// A hand stored with a movement: the game's text for the movement's account
// ("" drops the hand). game names the room ("shuihu/802").
struct HandChange {
    std::string game;
    std::string text;
};

// A change the store made in memory while the log was being started again,
// stored afterwards in its order. Changes are written as differences (a
// balance goes up by delta), so one that fails leaves the later ones right.
struct QueuedMovement {
    enum class Type { Move, Settle, Hand, Owe };
    Type type = Type::Move;
    uint64_t ticket = 0; // tickets rise in the order of the queue
    std::string account;
    CoinKind kind = CoinKind::Card;
    int64_t delta = 0;
    RoundId round = 0;
    std::string what;  // the ledger's word: "stake", "payout", "credit", "debit"
    std::string label; // the round's, for the row of a stake
    // How the account's open stake of the round changed (a stake or a debt
    // the round owes adds, a payout takes).
    int64_t stakeChange = 0;
    bool withHand = false;
    HandChange hand;
    std::string handBefore;
    // Settle: the accounts whose open stakes of the round become the house's.
    std::vector<std::string> settled;
};

} // namespace qelserver
