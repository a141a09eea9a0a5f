#pragma once
// The landlord game's commands as the server sends and reads them. Seats are
// the server's seat numbers 0 to 2, cards are server card numbers (1 to 52
// through the four suits, 'A' to 'K' each; 53 and 54 the small and the big
// joker), and a list is split by ";" (records), "#" (fields of a record) and
// "," (items).
namespace qelserver {
namespace landlord {

// Server to client.
constexpr int kCmdReset = 9;         // the table is cleared for the next game
constexpr int kCmdSnapshot = 10;     // the whole table, the own seat first of all
constexpr int kCmdGameStart = 11;
constexpr int kCmdDeal = 12;
constexpr int kCmdCallPrompt = 15;   // also client to server: the call
constexpr int kCmdCalled = 16;
constexpr int kCmdDoublePrompt = 17; // also client to server: the double decision
constexpr int kCmdDoubled = 18;
constexpr int kCmdLandlord = 19;
constexpr int kCmdHostingState = 22;
constexpr int kCmdHostButtons = 23;
constexpr int kCmdTurn = 24;         // also client to server: the play
constexpr int kCmdPlayed = 25;
constexpr int kCmdGameOver = 26;
constexpr int kCmdReveal = 27;
constexpr int kCmdOwnHand = 51;
constexpr int kCmdSettle = 60;
constexpr int kCmdOffline = 119;
constexpr int kCmdOnline = 120;

// Client to server.
constexpr int kCmdCall = kCmdCallPrompt;
constexpr int kCmdDouble = kCmdDoublePrompt;
constexpr int kCmdHosting = 21;
constexpr int kCmdPlay = kCmdTurn;

// Field 4 of the snapshot. Between games the table reads "waiting": the next
// deal arrives with its own-hand message first and is dealt out card by card.
// The other values tell a player who comes back which stage the game is in,
// and let the own-hand message lay the hand out at once.
constexpr int kStateWaiting = 10;
constexpr int kStateCalling = 1;
constexpr int kStateDoubling = 2;
constexpr int kStatePlaying = 3;

// Field 1 of a refused play (command 25 with field 0 "0").
constexpr int kRefuseNotYourTurn = 1;
constexpr int kRefuseBadCards = 2;   // malformed, or cards the player does not hold
constexpr int kRefuseNoPattern = 3;
constexpr int kRefuseTooSmall = 4;   // does not beat the play on the table
constexpr int kRefuseMustLead = 5;   // a pass when the player leads

} // namespace landlord
} // namespace qelserver
