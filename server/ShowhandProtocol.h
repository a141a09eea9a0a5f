#pragma once
// The showhand commands as the server sends and reads them. Seats are 0 to
// 4, cards 1 to 52 (0 a card face down; a seat's card list starts with its
// face-down card), amounts "%.2f" coins, times whole seconds; a list is
// split by ";" (records), "#" (fields of a record) and "," (items).
namespace qelserver {
namespace showhand {

// Server to client.
constexpr int kCmdReset = 9;       // forget the last hand's records
constexpr int kCmdTable = 10;      // the whole table, as the receiving seat sees it
constexpr int kCmdSeats = 11;      // player count and seat status
constexpr int kCmdHandStart = 12;  // antes and the first two cards
constexpr int kCmdCard3 = 13;
constexpr int kCmdCard4 = 14;
constexpr int kCmdCard5 = 15;
constexpr int kCmdTurn = 16;       // whose turn, with its limits (also client to server: the bet)
constexpr int kCmdAction = 17;
constexpr int kCmdGold = 19;       // chips given back to a seat
constexpr int kCmdShowdown = 22;
constexpr int kCmdWin = 24;        // the last player in wins without a showdown
constexpr int kCmdSwapPhase = 31;  // seconds to decide on the hole-card swap
constexpr int kCmdSwap = 32;       // a seat's decision (also client to server: "1" swap, "0" keep)
constexpr int kCmdOtherCards = 33; // every seat's cards, face-down cards hidden
constexpr int kCmdOwnCards = 51;   // the own cards, the face-down one included
constexpr int kCmdResult = 60;
constexpr int kCmdOffline = 119;
constexpr int kCmdOnline = 120;

// Client to server.
constexpr int kCmdBet = 16;        // one amount: -1.00 folds, 0 passes or opens, else the chips put in

// Field 4 of command 10 above this value tells the client a hand is running.
constexpr int kStateRunning = 20;
constexpr int kStateWaiting = 0;

} // namespace showhand
} // namespace qelserver
