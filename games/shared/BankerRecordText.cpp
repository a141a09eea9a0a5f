/*
 * Turns the delimited text of message fields into values of the room record. Text is split from
 * the outside in, first at '#' or ';' and then at ',', and pieces are fetched by position and
 * converted to numbers. The banker queue is cleared before it is filled, but player list entries
 * are appended, so a caller that wants a fresh list clears it first. Lists and chip counts are
 * bounded here, since the room record itself checks nothing.
 */
#include "games/shared/BankerRecordText.h"

#include "base/Log.h"
#include "common/FieldText.h"

using namespace BankerField;

namespace {

// A chip count held to 0..BANKER_MAX_CHIPS_PER_KIND.
int boundChipCount(long long value, bool& clamped)
{
    // The flag is set but not reset here, so one flag can collect the outcome of a whole loop of
    // calls.
    if (value < 0) {
        clamped = true;
        return 0;
    }
    if (value > BANKER_MAX_CHIPS_PER_KIND) {
        clamped = true;
        return BANKER_MAX_CHIPS_PER_KIND;
    }
    return static_cast<int>(value);
}

} // namespace

void readBankerRoomConfig(const std::string& text, BankerRoomInfo& room)
{
    FieldPieces f = splitFieldText(text, '#');
    room.setRoomParam0(fieldPieceAt(f, RoomConfig::ROOM_NAME));
    room.setRoomParam1(readFieldFloat(fieldPieceAt(f, RoomConfig::ANTES)));
    room.setRoomParam2(readFieldFloat(fieldPieceAt(f, RoomConfig::FEE_RATE)));
    room.setRoomParam3(readFieldFloat(fieldPieceAt(f, RoomConfig::SYSTEM_GOLD)));
    room.setRoomParam4(readFieldInt(fieldPieceAt(f, RoomConfig::FREE_SECONDS)));
    room.setRoomParam5(readFieldInt(fieldPieceAt(f, RoomConfig::BET_SECONDS)));
    room.setRoomParam6(readFieldInt(fieldPieceAt(f, RoomConfig::RESULT_SECONDS)));
    // The chip values are a ','-list inside one '#' piece, so that piece is split a second time.
    readAreaFloats(fieldPieceAt(f, RoomConfig::CHIPS), room.chipValues, BANKER_CHIP_KINDS);
    room.setBankerLimit(readFieldReal(fieldPieceAt(f, RoomConfig::BANKER_LIMIT)));
    room.setPlayerLimit(readFieldReal(fieldPieceAt(f, RoomConfig::PLAYER_LIMIT)));
    room.setAreaLimit(readFieldReal(fieldPieceAt(f, RoomConfig::AREA_LIMIT)));
    room.setRoomParam11(readFieldInt(fieldPieceAt(f, RoomConfig::BANKER_ROUNDS)));
    room.setApplyBankerInterval(readFieldFloat(fieldPieceAt(f, RoomConfig::APPLY_INTERVAL_MS)));
    room.setPlayerListInterval(readFieldFloat(fieldPieceAt(f, RoomConfig::PLAYER_LIST_INTERVAL_MS)));
}

void readBankerRecord(const std::string& text, const std::string& systemBankerText, BankerRoomInfo& room)
{
    FieldPieces f = splitFieldText(text, '#');
    std::string id = fieldPieceAt(f, Banker::ID);
    // The id is replaced before the comparison below because the stored id is the replaced text
    // too. Otherwise a system banker who stays on would count as changed with every record.
    if (id == BANKER_SYSTEM_ID) {
        id = systemBankerText;
    }
    // This must come before setBankerId, which overwrites the id it compares with.
    room.setBankerChanged(id != room.getBankerId());
    room.setBankerId(id);
    room.setBankerGold(readFieldReal(fieldPieceAt(f, Banker::GOLD)));
    // Rounds are read as a real and then cut to an integer, so 3.7 is kept as 3.
    room.setBankerRounds(truncateToInt(readFieldReal(fieldPieceAt(f, Banker::ROUNDS))));
    room.setBankerScore(readFieldReal(fieldPieceAt(f, Banker::SCORE)));
}

void readBankerQueue(int flag, const std::string& text, BankerRoomInfo& room)
{
    room.clearApplicants();
    size_t dropped = 0;
    for (const std::string& entry : splitFieldText(text, ';')) {
        FieldPieces items = splitFieldText(entry, ',');
        // This index relies on splitFieldText giving at least one piece, even for an empty entry.
        if (items[0].empty()) {
            continue;
        }
        if (room.applicantIds.size() >= static_cast<size_t>(BANKER_MAX_LIST_ENTRIES)) {
            // The loop goes on after the limit so that the log can give the full number: 503
            // usable entries keep 500 and drop 3.
            ++dropped;
            continue;
        }
        room.addApplicantId(items[0]);
        // Only one of the two value lists is filled per call, index for index with applicantIds;
        // the other stays empty.
        if (flag == 1) {
            room.applicantGold.push_back(readFieldReal(fieldPieceAt(items, 1)));
        } else {
            room.applicantTexts.push_back(fieldPieceAt(items, 1));
        }
    }
    if (dropped > 0) {
        cocos2d::log("banker game: banker queue: %zu entries past %d dropped", dropped, BANKER_MAX_LIST_ENTRIES);
    }
}

void readPlayerListEntries(const std::string& text, BankerRoomInfo& room)
{
    size_t dropped = 0;
    for (const std::string& entry : splitFieldText(text, ';')) {
        FieldPieces items = splitFieldText(entry, ',');
        if (items[0].empty()) {
            continue;
        }
        // Entries stored by earlier messages count too: with 450 present, a message of 80 adds 50
        // and drops 30.
        if (room.playerIds.size() >= static_cast<size_t>(BANKER_MAX_LIST_ENTRIES)) {
            ++dropped;
            continue;
        }
        room.addPlayerId(items[0]);
        room.addPlayerText(fieldPieceAt(items, 1));
    }
    if (dropped > 0) {
        cocos2d::log("banker game: player list: %zu entries past %d dropped", dropped, BANKER_MAX_LIST_ENTRIES);
    }
}

void readAreaReals(const std::string& text, double* values, int count)
{
    FieldPieces items = splitFieldText(text, ',');
    for (int i = 0; i < count; ++i) {
        // Reading as a float first does the rounding, so 0.1 is stored as about 0.100000001.
        values[i] = static_cast<double>(readFieldFloat(fieldPieceAt(items, static_cast<size_t>(i))));
    }
}

void readAreaFloats(const std::string& text, float* values, int count)
{
    FieldPieces items = splitFieldText(text, ',');
    for (int i = 0; i < count; ++i) {
        values[i] = readFieldFloat(fieldPieceAt(items, static_cast<size_t>(i)));
    }
}

void readChipCounts(const std::string& text, int (*counts)[BANKER_CHIP_KINDS], int areas, bool add)
{
    FieldPieces records = splitFieldText(text, ';');
    bool clamped = false;
    for (int area = 0; area < areas; ++area) {
        FieldPieces items = splitFieldText(fieldPieceAt(records, static_cast<size_t>(area)), ',');
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            long long value = readFieldInt(fieldPieceAt(items, static_cast<size_t>(k)));
            // The sum is made in long long and bounded before it is narrowed to int: 490 stored
            // plus 20 gives 510, kept as 500. An item that reads as 0 clears a count when
            // replacing and leaves it as it was when adding.
            if (add) {
                value += counts[area][k];
            }
            counts[area][k] = boundChipCount(value, clamped);
        }
    }
    if (clamped) {
        cocos2d::log("banker game: chip counts outside 0 to %d were held to that range", BANKER_MAX_CHIPS_PER_KIND);
    }
}
