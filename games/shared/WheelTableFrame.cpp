/*
 * Passes the wheel tables' message boxes and their leave request on to shared helpers, dropping
 * the leave box once leaving has begun.
 */
#include "games/shared/WheelTableFrame.h"

#include "net/GameConnection.h"
#include "widgets/UIWarning.h"

void WheelTableFrame::showWheelMessage(const std::string& text) { UIWarning::create(text, this); }

void WheelTableFrame::showWheelMessageAndLeave(const std::string& text)
{
    if (isLeaving()) {
        return;
    }
    showLeaveWarning(text);
}

void WheelTableFrame::sendLeaveRequests() { sendLeaveRoom(); }
