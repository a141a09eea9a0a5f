#pragma once
// The landlord scene as the game delegate sees it: one call per server
// message, and the few calls the player's actions lead to.
//
// Every seat is a view seat (0 is the own seat). Card lists hold card bytes
// (DDZCardDefs.h); lists and the totals live only during the call.

#include <string>
#include <vector>

#include "games/ddz/DDZSettleTotals.h"

namespace DDZ {

class IDDZSceneCallback {
public:
    virtual ~IDDZSceneCallback() = default;

    virtual void onEnterRoom() = 0;                                     // 1
    virtual void onTableReset() = 0;                                    // 9
    virtual void onTableSnapshot() = 0;                                 // 10
    virtual void onGameStart() = 0;                                     // 11
    virtual void onDeal() = 0;                                          // 12
    virtual void onStageNotice() = 0;                                   // 13
    virtual void onCallPrompt(unsigned char seat, float seconds) = 0;   // 15
    virtual void onCalled(unsigned char seat, float amount) = 0;        // 16
    virtual void onDoublePrompt(unsigned char seat, float seconds) = 0; // 17
    virtual void onDoubled(unsigned char seat, bool doubled) = 0;       // 18
    virtual void onLandlordChosen() = 0;                                // 19
    virtual void onHostingChanged(unsigned char seat) = 0;              // 22
    virtual void onHostButtonsChanged() = 0;                            // 23
    virtual void onTurn(int seat, float seconds) = 0;                   // 24
    // An empty list is a pass.
    virtual void onPlayed(int seat, const std::vector<unsigned char>& cards) = 0;    // 25 accepted
    virtual void onPlayRejected(int code) = 0;                                       // 25 refused
    virtual void onGameOver(unsigned char winner, bool spring, bool antiSpring) = 0; // 26
    virtual void onHandsRevealed() = 0;                                              // 27
    virtual void onOwnHand() = 0;                                                    // 51
    // One entry per settlement row, in message order.
    virtual void onSettlement(const std::vector<bool>& landlords, const std::vector<int>& playerNumbers,
        const std::vector<bool>& wins, const std::vector<bool>& doubled, const std::vector<float>& coins,
        const DDZSettleTotals* totals)
        = 0;                                                   // 60
    virtual void showNotice(std::string text, int passes) = 0; // 91
    virtual void onPlayerOffline(unsigned char seat) = 0;      // 119
    virtual void onPlayerOnline(unsigned char seat) = 0;       // 120
    virtual void onSpareEvent() = 0;                           // never called
    virtual void showMessage(std::string text) = 0;            // 254
    // A box whose OK leaves the game: 255 and the connection events.
    virtual void showLeaveMessage(std::string text) = 0;
    // Raise exactly these cards on the seat's board (a hint or a selection assist).
    virtual void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) = 0;
    // The seat's hand was sorted: lay the board out with these cards in this order.
    virtual void showHand(unsigned char seat, const std::vector<unsigned char>& cards) = 0;
};

} // namespace DDZ
