#include "games/shared/BankerRecordText.h"

#include "base/Log.h"
#include "common/FieldText.h"

namespace {

// A chip count held to 0..BANKER_MAX_CHIPS_PER_KIND.
int boundChipCount(long long value, bool& clamped)
{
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
    room.setRoomParam0(fieldPieceAt(f, 0));
    room.setRoomParam1(readFieldFloat(fieldPieceAt(f, 1)));
    room.setRoomParam2(readFieldFloat(fieldPieceAt(f, 2)));
    room.setRoomParam3(readFieldFloat(fieldPieceAt(f, 3)));
    room.setRoomParam4(readFieldInt(fieldPieceAt(f, 4)));
    room.setRoomParam5(readFieldInt(fieldPieceAt(f, 5)));
    room.setRoomParam6(readFieldInt(fieldPieceAt(f, 6)));
    readAreaFloats(fieldPieceAt(f, 7), room.chipValues, BANKER_CHIP_KINDS);
    room.setBankerLimit(readFieldReal(fieldPieceAt(f, 8)));
    room.setPlayerLimit(readFieldReal(fieldPieceAt(f, 9)));
    room.setAreaLimit(readFieldReal(fieldPieceAt(f, 10)));
    room.setRoomParam11(readFieldInt(fieldPieceAt(f, 11)));
    room.setApplyBankerInterval(readFieldFloat(fieldPieceAt(f, 12)));
    room.setPlayerListInterval(readFieldFloat(fieldPieceAt(f, 13)));
}

void readBankerRecord(const std::string& text, const std::string& systemBankerText, BankerRoomInfo& room)
{
    FieldPieces f = splitFieldText(text, '#');
    std::string id = fieldPieceAt(f, 0);
    if (id == BANKER_SYSTEM_ID) {
        id = systemBankerText;
    }
    room.setBankerChanged(id != room.getBankerId());
    room.setBankerId(id);
    room.setBankerGold(readFieldReal(fieldPieceAt(f, 1)));
    room.setBankerRounds(truncateToInt(readFieldReal(fieldPieceAt(f, 2))));
    room.setBankerScore(readFieldReal(fieldPieceAt(f, 3)));
}

void readBankerQueue(int flag, const std::string& text, BankerRoomInfo& room)
{
    room.clearApplicants();
    size_t dropped = 0;
    for (const std::string& entry : splitFieldText(text, ';')) {
        FieldPieces items = splitFieldText(entry, ',');
        if (items[0].empty()) {
            continue;
        }
        if (room.applicantIds.size() >= static_cast<size_t>(BANKER_MAX_LIST_ENTRIES)) {
            ++dropped;
            continue;
        }
        room.addApplicantId(items[0]);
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
