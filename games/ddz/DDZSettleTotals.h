#pragma once
// The totals of a settlement (the server's command 60), handed to the scene.

struct DDZSettleTotals {
    float base = 0.0f;
    float callPoints = 0.0f;
    float totalMultiple = 0.0f;
    unsigned char bombs = 0;
    unsigned char rockets = 0;
    unsigned char spring = 0;
    unsigned char antiSpring = 0;
};
