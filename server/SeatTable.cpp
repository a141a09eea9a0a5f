/*
 * Keeps who sits where at one table and hands out the lowest empty seat. Seating fills a seat from
 * a fresh record and freeing resets it, so nothing passes from one occupant to the next. The
 * checked at() serves callers with outside seat numbers, while the loops here index the vector
 * directly.
 */
#include "server/SeatTable.h"

namespace qelserver {

// A negative count gives a table without seats; cast directly it would become a huge size.
SeatTable::SeatTable(int seats) : _seats(seats > 0 ? static_cast<std::size_t>(seats) : 0) {}

const Seat* SeatTable::at(int seat) const
{
    if (seat < 0 || seat >= size())
        return nullptr;
    return &_seats[static_cast<std::size_t>(seat)];
}

Seat* SeatTable::at(int seat)
{
    if (seat < 0 || seat >= size())
        return nullptr;
    return &_seats[static_cast<std::size_t>(seat)];
}

int SeatTable::seatOf(SessionId session) const
{
    // Empty and robot seats hold session 0, so it never identifies a player.
    if (session == 0)
        return -1;
    for (int i = 0; i < size(); ++i)
        if (_seats[static_cast<std::size_t>(i)].kind == Seat::Kind::Human
            && _seats[static_cast<std::size_t>(i)].session == session)
            return i;
    return -1;
}

int SeatTable::seatPlayer(const PlayerInfo& player)
{
    for (int i = 0; i < size(); ++i) {
        Seat& s = _seats[static_cast<std::size_t>(i)];
        if (s.kind != Seat::Kind::Empty)
            continue;
        // Starts from the defaults, which leaves the newcomer not ready and with no robot purse.
        s = Seat();
        s.kind = Seat::Kind::Human;
        s.session = player.session;
        s.name = player.account;
        s.userId = player.userId;
        return i;
    }
    return -1;
}

int SeatTable::seatRobot(const std::string& name, int userId, int64_t cents)
{
    for (int i = 0; i < size(); ++i) {
        Seat& s = _seats[static_cast<std::size_t>(i)];
        if (s.kind != Seat::Kind::Empty)
            continue;
        s = Seat();
        s.kind = Seat::Kind::Robot;
        s.name = name;
        s.userId = userId;
        s.robotCents = cents;
        return i;
    }
    return -1;
}

bool SeatTable::free(int seat)
{
    Seat* s = at(seat);
    if (!s || s->kind == Seat::Kind::Empty)
        return false;
    *s = Seat();
    return true;
}

int SeatTable::freeSession(SessionId session)
{
    int seat = seatOf(session);
    // seatOf gives -1 for an unknown session, and that is passed on as the result.
    if (seat >= 0)
        free(seat);
    return seat;
}

int SeatTable::count(Seat::Kind kind) const
{
    int n = 0;
    for (const Seat& s : _seats)
        if (s.kind == kind)
            ++n;
    return n;
}

bool SeatTable::allReady() const
{
    // Empty seats are skipped, so a table with nobody at it counts as ready, and robots need their
    // flag set like players.
    for (const Seat& s : _seats)
        if (s.kind != Seat::Kind::Empty && !s.ready)
            return false;
    return true;
}

void SeatTable::clearReady()
{
    for (Seat& s : _seats)
        s.ready = false;
}

std::string robotName(std::mt19937& random, int index)
{
    static const char* const family[] = {"李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
    static const char* const given[] = {"小明", "大伟", "晓燕", "志强", "秀英", "建国", "丽娟", "海涛"};
    // Both bounds are inclusive and must follow the array lengths, ten and eight.
    std::uniform_int_distribution<int> f(0, 9), g(0, 7);
    return std::string(family[f(random)]) + given[g(random)] + std::to_string(index % 100);
}

// For indexes from 0 up the ids stay within 90000 to 99999: index 12 gives 90012.
int robotUserId(int index) { return 90000 + (index % 10000); }

} // namespace qelserver
