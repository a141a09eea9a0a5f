#pragma once
// Reading the text fields of game-server messages. A field may hold a list,
// split again at ';' (records), '#' (fields of a record) and ',' (items).
// Numbers read as the standard atoi and atof read them (the longest numeric
// prefix counts, anything else reads as 0), but kept within range: an
// integer beyond int is held at its limit, and a real that reads as infinity
// or not-a-number gives 0, so nothing read from the wire is undefined.
#include <string>
#include <vector>

typedef std::vector<std::string> FieldPieces;

// Splits a text at every delimiter. Empty pieces count, so the empty text is
// one empty piece and "a," two pieces.
FieldPieces splitFieldText(const std::string& text, char delimiter);

// The piece at index, or the empty text past the end (a missing item reads as 0).
const char* fieldPieceAt(const FieldPieces& pieces, size_t index);

int readFieldInt(const char* text);
double readFieldReal(const char* text);
// A real at single precision, held within the range of float.
float readFieldFloat(const char* text);

// A double at single precision, held within the range of float.
float narrowToFloat(double value);
// A countdown in seconds, held within 0 to maxSeconds; a text that does not
// read as a finite number gives 0. clamped, when given, tells whether the
// text's own value lay outside that range, so the caller can log it.
float readFieldSeconds(const char* text, float maxSeconds, bool* clamped = nullptr);
// The same, for a table's clock: a time outside 0 to maxSeconds (or no
// number) is held there with one log line naming the table and the command.
float readHeldSeconds(const char* table, int command, const char* text, float maxSeconds);
// The house's share of a win or a pot (a commission or rake rate): a rate
// outside 0 to 1 is no rate a room can take, and the tables turn it into a
// whole percent, so it is held there with one log line naming the table and
// the command; a text that reads as no finite number gives 0.
float readHeldRate(const char* table, int command, const char* text);
// A real truncated toward zero and held within the range of int; 0 for a
// value that is not finite.
int truncateToInt(double value);
