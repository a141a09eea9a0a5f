#pragma once
// The seats of one table: empty, a connected player, or a robot (a seat with
// no connection that the game module plays itself). Seat numbers from the
// outside are checked: an out-of-range seat gives null or -1, never a write.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "server/GameModule.h"

namespace qelserver {

struct Seat {
    enum class Kind { Empty, Human, Robot };
    Kind kind = Kind::Empty;
    SessionId session = 0; // Human only
    std::string name;      // Human: the account; Robot: its shown name
    int userId = 0;
    int64_t robotCents = 0; // a robot's purse (robots have no account)
    bool ready = false;
};

class SeatTable {
public:
    explicit SeatTable(int seats);

    int size() const { return static_cast<int>(_seats.size()); }
    const Seat* at(int seat) const;
    Seat* at(int seat);
    int seatOf(SessionId session) const;

    // The lowest empty seat for the player or the robot; -1 when full.
    int seatPlayer(const PlayerInfo& player);
    int seatRobot(const std::string& name, int userId, int64_t cents);
    // Empties the seat; false when it was empty or out of range.
    bool free(int seat);
    // Empties the player's seat; returns it, or -1 when the player had none.
    int freeSession(SessionId session);

    int count(Seat::Kind kind) const;
    bool allReady() const;
    void clearReady();

private:
    std::vector<Seat> _seats;
};

// A plausible robot name and user id, different for different indexes.
std::string robotName(std::mt19937& random, int index);
int robotUserId(int index);

} // namespace qelserver
