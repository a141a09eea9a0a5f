#pragma once
// The five-seat tables (hold'em, showhand, zha jin hua, seated niuniu, san
// gong) draw the player's own seat at the bottom: seat s sits at view position
// (s - own seat) mod 5, view 0 being the player.

namespace SeatLayout {

constexpr int kSeats = 5;

// -1 when the seat or the own seat is not 0..4 (the server sent nonsense, or
// the own seat is not known yet): callers skip the seat.
inline int seatToView(int seat, int mySeat)
{
    if (seat < 0 || seat >= kSeats || mySeat < 0 || mySeat >= kSeats) {
        return -1;
    }
    return (seat - mySeat + kSeats) % kSeats;
}

// -1 for a view or own seat outside 0..4.
inline int viewToSeat(int view, int mySeat)
{
    if (view < 0 || view >= kSeats || mySeat < 0 || mySeat >= kSeats) {
        return -1;
    }
    return (view + mySeat) % kSeats;
}

} // namespace SeatLayout
