#pragma once
// The frame commands every game shares, under the one name both the client
// and the back end use, and the field positions of their frames. Each game's
// own commands and fields are in its header next to this one.
//
// A field position names the index of a field in a frame. Each game keeps
// its positions in a namespace `<Prefix>Field`, one namespace per message in
// it: the client reads `message->getField(GameField::EnterRoom::ACCOUNT)`,
// the back end writes `fields[GameField::EnterRoom::ACCOUNT]`. FIELD_COUNT is
// the number of fields the frame carries.

enum {
    CMD_ENTER_ROOM = 1,      // sent: room id, account, session key; received: the game's answer
    CMD_LEAVE_TABLE = 8,     // sent: no fields
    CMD_NOTICE = 91,         // sent: no fields (the request); received: the scrolling notice
    CMD_READY = 101,         // sent: no fields
    CMD_LEAVE_ROOM = 102,    // sent: no fields
    CMD_HEARTBEAT = 250,     // both ways, no fields
    CMD_MESSAGE = 254,       // received: a text in a message box
    CMD_MESSAGE_LEAVE = 255, // received: a text in a box whose OK leaves the game
};

namespace GameField {

// The request that enters a room.
namespace EnterRoom {
enum : int { ROOM_ID = 0, ACCOUNT = 1, KEY = 2, FIELD_COUNT = 3 };
}

// The scrolling notice: one field, a NoticeRecord split by "#".
namespace Notice {
enum : int { RECORD = 0, FIELD_COUNT = 1 };
}
namespace NoticeRecord {
enum : int { TEXT = 0, PASSES = 1, FIELD_COUNT = 2 };
}

// The heartbeat: sent without fields; the answer may carry a value.
namespace Heartbeat {
enum : int { VALUE = 0, FIELD_COUNT = 1 };
}

// A message box's text (CMD_MESSAGE and CMD_MESSAGE_LEAVE).
namespace MessageBox {
enum : int { TEXT = 0, FIELD_COUNT = 1 };
}

} // namespace GameField

namespace GameField {

// The plain answer to CMD_ENTER_ROOM (the landlord game's, and the one of a
// game the back end does not run itself).
namespace EnterAnswer {
enum : int {
    USER_ID = 0,
    ACCOUNT = 1,
    UNUSED_2 = 2,
    GOLD = 3,
    ROOM_NAME = 4,
    COMMISSION_RATE = 5,
    BASE_SCORE = 6,
    ENTER_VALUE = 7,
    FIELD_COUNT = 8
};
}

} // namespace GameField
