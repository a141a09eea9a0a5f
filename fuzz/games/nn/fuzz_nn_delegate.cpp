// Feeds frames built from the input to the seated niuniu delegate's
// onMessage, mixed with the scene's requests and the connection events, and
// checks that whatever the server sends the records stay within their
// bounds and the scene is handed only seats it can place and result columns
// of one length. The program is the one of every grab-the-banker table
// (fuzz/support/GrabTableDelegateFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/GrabTableDelegateFuzz.h"
#include "games/nn/NNGameDelegate.h"

namespace {

struct Niuniu {
    using Delegate = NNGameDelegate;
    using Callback = INNUISceneCallback;
    using Room = NNRoomInfo;
    using Player = NNPlayerInfo;
    static constexpr int kSeats = NN_SEAT_COUNT;
    static constexpr int kUnknownType = NN_CARD_TYPE_UNKNOWN;
    static constexpr const char* kTable = "10@0&0&1&500&1&-1&u10#ann#1#0#0,0,0,0,0#0#0#0#n;"
                                          "u11#me#1#0#0,0,0,0,0#0#0#0#h;u12#bob#1#0#0,0,0,0,0#0#0#0#e;;";
    static bool isCardType(int type) { return isNNCardType(type); }
    static void readType(int type)
    {
        (void)NNCardTypeImage(type);
        (void)NNCardTypeName(type);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("niuniu delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return qelfuzz::runGrabTableProgram<Niuniu>(data, size);
}
