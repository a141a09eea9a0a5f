// Feeds frames built from the input to the landlord delegate's onMessage,
// mixed with the player's actions, and checks that whatever the server sends
// the delegate keeps its seats, counts and cards in range and hands the scene
// only sound values.
//
// The input is a program: each step takes an opcode byte, then the bytes its
// step needs. Most steps build a frame of a landlord command whose fields are
// made from the bytes as small integers, card lists, '#' records and ';'
// record lists, so that frames pass the delegate's checks often enough to
// reach the code behind them. A leading snapshot with a sound own seat is
// chosen by the first byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/DelegateFuzz.h"
#include "games/ddz/DDZGameDelegate.h"

using DDZ::DDZGameDelegate;
using qelfuzz::fail;
using qelfuzz::Input;

namespace {

// Takes an int so that a seat handed on as int or as unsigned char goes through one test. The "no
// seat" marks fail here: -1 is below the range and 0xFF arrives as 255. checkState is the looser
// one, since a stored seat may be -1.
void checkSeat(int seat)
{
    if (seat < 0 || seat > 2) {
        fail("seat passed to the scene");
    }
}

// max itself is allowed. DDZ_CARD_UNKNOWN passes beside real cards, so a list may hold cards whose
// faces are not known.
void checkCards(const std::vector<unsigned char>& cards, size_t max)
{
    if (cards.size() > max) {
        fail("card list too long");
    }
    for (unsigned char c : cards) {
        if (c != DDZ_CARD_UNKNOWN && !DDZIsCard(c)) {
            fail("byte that is no card");
        }
    }
}

// Stands in for the scene: checks every call and sorts hands where the scene does.
class CheckingScene : public DDZ::IDDZSceneCallback {
public:
    // Must be set before the first frame is fed: several callbacks call through it without a null
    // test.
    DDZGameDelegate* delegate = nullptr;
    int depth = 0;

    void onEnterRoom() override {}
    void onTableReset() override {}
    void onTableSnapshot() override {}
    void onGameStart() override {}
    void onDeal() override {}
    void onStageNotice() override {}
    void onCallPrompt(unsigned char seat, float) override { checkSeat(seat); }
    void onCalled(unsigned char seat, float amount) override
    {
        // The result is dropped; the call is there to run the conversion on whatever amount the
        // delegate hands over.
        checkSeat(seat);
        (void)delegate->pointsForAmount(amount);
    }
    void onDoublePrompt(unsigned char seat, float) override { checkSeat(seat); }
    void onDoubled(unsigned char seat, bool) override { checkSeat(seat); }
    void onLandlordChosen() override
    {
        // Kept as an int until it is checked: cast first, a landlord seat of -1 would become 255.
        int seat = delegate->getRoomInfo()->getLandlordSeat();
        checkSeat(seat);
        delegate->sortHand(static_cast<unsigned char>(seat), 0);
    }
    void onHostingChanged(unsigned char seat) override { checkSeat(seat); }
    void onHostButtonsChanged() override {}
    void onTurn(int seat, float) override { checkSeat(seat); }
    void onPlayed(int seat, const std::vector<unsigned char>& cards) override
    {
        checkSeat(seat);
        checkCards(cards, DDZ_MAX_PLAY_CARDS);
        // Holds only if the delegate updates its last play before it calls onPlayed; an empty list
        // needs a count of 0.
        if (static_cast<int>(cards.size()) != delegate->getLastPlay()->count) {
            fail("played cards and the last play differ");
        }
    }
    void onPlayRejected(int) override {}
    void onGameOver(unsigned char winner, bool, bool) override { checkSeat(winner); }
    void onHandsRevealed() override {}
    void onOwnHand() override
    {
        // Sorts all three hands, so the delegate is entered again while it is still inside its own
        // callback.
        for (unsigned char s = 0; s < 3; ++s) {
            delegate->sortHand(s, 0);
        }
    }
    void onSettlement(const std::vector<bool>& landlords, const std::vector<int>& numbers,
        const std::vector<bool>& wins, const std::vector<bool>& doubled, const std::vector<float>& coins,
        const DDZSettleTotals* totals) override
    {
        // The first list sets the length for the others. Zero to three entries pass, but totals
        // must be there even when the lists are empty.
        size_t n = landlords.size();
        if (n > 3 || numbers.size() != n || wins.size() != n || doubled.size() != n || coins.size() != n || !totals) {
            fail("settlement lists");
        }
    }
    void showNotice(std::string, int) override {}
    void onPlayerOffline(unsigned char seat) override { checkSeat(seat); }
    void onPlayerOnline(unsigned char seat) override { checkSeat(seat); }
    void onSpareEvent() override { fail("spare event"); }
    void showMessage(std::string) override {}
    void showLeaveMessage(std::string) override {}
    void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        checkSeat(seat);
        // Only the length is checked here, not the byte values as in showHand.
        if (cards.size() > static_cast<size_t>(DDZ_MAX_CARD_COUNT)) {
            fail("selection too long");
        }
    }
    void showHand(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        checkSeat(seat);
        checkCards(cards, DDZ_MAX_HAND_CARDS);
    }
};

// Checks what the delegate holds between steps, where -1 is a valid "none" for the own, landlord,
// turn and last-play seats.
void checkState(const DDZGameDelegate& d)
{
    const DDZ::DDZRoomInfo* room = d.getRoomInfo();
    if (room->getOwnSeat() < -1 || room->getOwnSeat() > 2 || room->getLandlordSeat() < -1
        || room->getLandlordSeat() > 2) {
        fail("room seats");
    }
    // This seat marks "none" with 0xFF instead of -1, the one value above 2 that is let through.
    if (room->getFirstCardSeat() != 0xFF && room->getFirstCardSeat() > 2) {
        fail("first card seat");
    }
    for (int s = 0; s < 3; ++s) {
        if (d.getHandCount(s) < 0 || d.getHandCount(s) > DDZ_MAX_HAND_CARDS) {
            fail("hand count");
        }
        checkCards(d.getHandCards(s), DDZ_MAX_HAND_CARDS);
        int table = d.getPlayerInfo(s)->tableCardCount;
        if (table < 0 || table > DDZ_MAX_PLAY_CARDS) {
            fail("table card count");
        }
    }
    const DDZLastPlay* last = d.getLastPlay();
    if (last->count < 0 || last->count > DDZ_MAX_PLAY_CARDS || last->seat < -1 || last->seat > 2) {
        fail("last play");
    }
    if (d.getTurnSeat() < -1 || d.getTurnSeat() > 2) {
        fail("turn seat");
    }
    if (d.getHintCount() < 0 || d.getHintCount() > DDZ_MAX_CARD_COUNT) {
        fail("hint count");
    }
}

std::string smallInt(Input& in)
{
    return qelfuzz::smallInt(in, 8); // -1 to 6: seats, flags, counts
}

// Makes 0 to 23 comma-separated numbers; a length byte of 50 gives 50 % 24 = 2 items, and one of
// 160 or more gives three.
std::string cardList(Input& in)
{
    uint8_t length = in.byte();
    // Often three items, the length of the bottom cards.
    int n = length >= 160 ? 3 : length % 24;
    std::string out;
    for (int i = 0; i < n; ++i) {
        // For example 60 becomes 60 % 55 = 5, 240 becomes -1 and 250 becomes 70.
        uint8_t b = in.byte();
        // Mostly real cards, sometimes the pass or a number out of range.
        int number = b < 230 ? b % 55 : (b < 245 ? -1 : static_cast<int>(b) - 180);
        out += (i ? "," : "") + std::to_string(number);
    }
    return out;
}

// Declared ahead because record and field call each other.
std::string field(Input& in, int depth);

std::string record(Input& in, int depth, char delimiter)
{
    return qelfuzz::joined(in, delimiter, 12, [&] { return field(in, depth + 1); });
}

std::string field(Input& in, int depth)
{
    // Below depth 2 all seven kinds can come up; from depth 2 on the two record kinds drop out,
    // which ends the recursion. A byte of 12 gives a '#' record at depth 0 (12 % 7 = 5) but a card
    // list at depth 2 (12 % 5 = 2).
    switch (in.byte() % (depth < 2 ? 7 : 5)) {
    case 0:
    case 1: return smallInt(in);
    case 2: return cardList(in);
    case 3: return std::to_string(static_cast<int>(in.byte()) * 7 - 300) + "." + std::to_string(in.byte() % 10);
    // A real from -300.0 to 1485.9: 100 for the whole part and 27 for the digit give "400.7".
    case 4: return qelfuzz::text(in);
    case 5: return record(in, depth, '#');
    default: return record(in, depth, ';');
    }
}

// The same list as in fuzz_ddz_scene.cpp; a command added here has to be added there too for the
// scene target to get it.
const int kCommands[]
    = {1, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 51, 60, 91, 119, 120, 254, 255};

// Picks up to seven cards, mostly from seat 0's hand. With 17 cards held, a byte of 40 takes index
// 40 % 17 = 6, and the same card can be taken twice. Bytes from 200 up go in raw, card or not, and
// so does every byte when the hand is empty, which also keeps the modulo from dividing by zero.
std::vector<unsigned char> someCards(Input& in, const DDZGameDelegate& d)
{
    std::vector<unsigned char> out;
    int n = in.byte() % 8;
    std::vector<unsigned char> hand = d.getHandCards(0);
    for (int i = 0; i < n; ++i) {
        uint8_t b = in.byte();
        if (!hand.empty() && b < 200) {
            out.push_back(hand[b % hand.size()]);
        } else {
            out.push_back(b);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("landlord delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    // Built anew for each input, so seats and hands do not carry over. The scene is declared first
    // and so outlives the delegate that was given its address.
    CheckingScene scene;
    DDZGameDelegate delegate(&scene);
    scene.delegate = &delegate;

    uint8_t start = in.byte();
    // The top bit chooses the snapshot and the same byte picks the own seat: 128 gives 128 % 3 =
    // 2, 129 gives 0. Without the bit, the steps start on a delegate that has seen no frame.
    if (start & 0x80) {
        int own = start % 3;
        qelfuzz::feed(delegate,
            "10@t&n&" + std::to_string(own)
                + "&100&0&-1&0&1&1&&0&0&a#1#0#1#0#0#0#0#17#0#x;b#2#0#0#0#0#0#0#"
                  "17#0#y;c#3#0#0#0#0#0#0#17#0#z");
    }
    // Also covers the values the constructor leaves when no snapshot was fed.
    checkState(delegate);

    // The cap of 64 steps keeps a long input from making a slow run.
    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        uint8_t op = in.byte();
        if (op < 200) {
            qelfuzz::feed(delegate, qelfuzz::commandFrame(in, op, kCommands, 14, field));
        } else if (op < 215) {
            // A raw frame: whatever the bytes say.
            qelfuzz::feed(delegate, qelfuzz::text(in) + qelfuzz::text(in));
        } else if (op < 225) {
            delegate.showHint();
        } else if (op < 232) {
            (void)delegate.canPlaySelection(someCards(in, delegate));
        } else if (op < 240) {
            // Gives 0 to 3, so the delegate is also asked about a seat beyond its last one, 2.
            uint8_t seat = in.byte() % 4;
            delegate.assistSelection(seat, someCards(in, delegate));
        } else if (op < 246) {
            uint8_t seat = in.byte() % 4;
            delegate.sortHand(seat, in.byte() % 3);
        } else if (op < 250) {
            delegate.sendPlay(someCards(in, delegate));
        } else if (op < 253) {
            delegate.sendCall(in.byte() % 5);
        } else if (op == 253) {
            delegate.onDisconnected();
        } else if (op == 254) {
            delegate.onConnectTimeout();
        } else {
            delegate.onConnectError(4);
        }
        // Runs after every kind of step, so a bad value is caught at the step that left it behind.
        checkState(delegate);
    }
    return 0;
}
