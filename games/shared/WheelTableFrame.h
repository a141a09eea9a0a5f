#pragma once
// What the two wheel tables (birds and beasts, the car wheel) do alike on
// top of the table frame: leaving the room with 102 alone, and the two
// message boxes of their delegates' callbacks. A wheel scene forwards its
// callback interface's showMessage and showMessageAndLeave here.
#include <string>

#include "games/shared/TableFrame.h"

class WheelTableFrame : public TableFrame {
public:
    // A server text in a box that closes itself.
    void showWheelMessage(const std::string& text);
    // A server text or a connection failure in a box whose OK leaves;
    // nothing once the table is leaving (its own disconnection).
    void showWheelMessageAndLeave(const std::string& text);

protected:
    WheelTableFrame() = default;
    ~WheelTableFrame() override = default;

    // Leaving the room: 102.
    void sendLeaveRequests() override;
};
