#pragma once
// The Texas hold'em commands as the server sends and reads them. Seats are
// 0 to 4, cards 1 to 52 (0 a card face down), amounts "%.2f" coins, times
// whole seconds; a list is split by ";" (records), "#" (fields of a record)
// and "," (items).
namespace qelserver {
namespace holdem {

// Server to client.
constexpr int kCmdReset = 9;       // forget the last hand's records
constexpr int kCmdTable = 10;      // the whole table, as the receiving seat sees it
constexpr int kCmdSeats = 11;      // player count and seat status (9: dealt in)
constexpr int kCmdHandStart = 12;  // dealer, blinds, each seat's state and blind
constexpr int kCmdFlop = 13;
constexpr int kCmdTurnCard = 14;
constexpr int kCmdRiver = 15;
constexpr int kCmdTurn = 16;       // whose turn, with its limits (also client to server: the bet)
constexpr int kCmdAction = 17;
constexpr int kCmdGold = 19;       // chips given back to a seat (a bet nobody matched)
constexpr int kCmdHoleCards = 21;  // every seat's hole cards, only the receiver's own shown
constexpr int kCmdShowdown = 22;
constexpr int kCmdWin = 24;        // the last player in wins without a showdown
constexpr int kCmdResult = 25;
constexpr int kCmdOwnCards = 30;   // the own hole cards of a player back in a running hand
constexpr int kCmdOffline = 119;
constexpr int kCmdOnline = 120;

// Client to server.
constexpr int kCmdBet = 16;        // one amount: -1.00 folds, 0 checks, else the chips put in
constexpr int kCmdContinue = 26;   // the next hand, please
constexpr int kCmdLeave = 27;      // after 8, on leaving the table

// Field 0 of command 11's seat status for a seat dealt in; the client deals
// its cards out one by one only when seat 0 shows it.
constexpr int kSeatDealt = 9;

} // namespace holdem
} // namespace qelserver
