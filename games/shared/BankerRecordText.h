#pragma once
// The record formats the two banker betting games share, read from the text
// of one message field into the room record. Each game's delegate calls
// these from its own parse operations.
//
// Numbers read as FieldText.h says (malformed text reads as 0). Arrays are
// always written with exactly their own number of entries, whatever the
// number of items in the text; lists are held to BANKER_MAX_LIST_ENTRIES and
// chip counts to 0..BANKER_MAX_CHIPS_PER_KIND, with a log line when the
// server's text goes beyond.
#include <string>

#include "games/shared/BankerRoomInfo.h"

// The room configuration ('#'-separated, 14 fields): 0 text, 1-3 reals kept
// as floats, 4-6 integers, 7 a ','-list of the six chip values, 8 banker
// limit, 9 player limit, 10 area limit, 11 integer, 12 apply-banker interval
// and 13 player-list interval (milliseconds, kept as floats).
void readBankerRoomConfig(const std::string& text, BankerRoomInfo& room);

// The banker record ('#'-separated: id, gold, rounds, score). An id of
// BANKER_SYSTEM_ID is stored as systemBankerText. bankerChanged tells
// whether the id differs from the one stored before.
void readBankerRecord(const std::string& text, const std::string& systemBankerText, BankerRoomInfo& room);

// The banker queue (';'-list of "id,value" pairs) replaces the stored one:
// with flag 1 each value is the applicant's gold, otherwise a text. Entries
// with an empty id are skipped.
void readBankerQueue(int flag, const std::string& text, BankerRoomInfo& room);

// Appends the player list entries (';'-list of "id,text" pairs) to the
// room's player list; entries with an empty id are skipped.
void readPlayerListEntries(const std::string& text, BankerRoomInfo& room);

// A ','-list of count reals into values[0..count-1], each rounded to single
// precision (the server's amounts are single-precision values).
void readAreaReals(const std::string& text, double* values, int count);
// A ','-list of count reals into values[0..count-1] as floats.
void readAreaFloats(const std::string& text, float* values, int count);

// A ';'-list of one record per area, each a ','-list of the counts of the
// six chip kinds. Replaces the counts, or adds to them when add is true.
void readChipCounts(const std::string& text, int (*counts)[BANKER_CHIP_KINDS], int areas, bool add);
