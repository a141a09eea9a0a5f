#pragma once
// The paging of the history panels of the banker betting tables: ten rounds
// a page, the page named by the index of its newest round (lastShown, -1
// for an empty history). Button 301 goes to older rounds, 302 to newer.
constexpr int kHistoryPageSize = 10;

struct HistoryPage {
    int start; // index of the oldest round shown
    int count; // rounds shown, 0 to kHistoryPageSize
};

// The page whose newest round is lastShown: the ten rounds up to it, or the
// rounds from 0 to it when it is below 10.
inline HistoryPage historyPage(int lastShown)
{
    if (lastShown > kHistoryPageSize - 1) {
        return HistoryPage{lastShown - (kHistoryPageSize - 1), kHistoryPageSize};
    }
    if (lastShown < 0) {
        return HistoryPage{0, 0};
    }
    return HistoryPage{0, lastShown + 1};
}

struct HistoryTurn {
    int lastShown;
    bool redraw;
};

// Button 301 on a history of size rounds: a short history only resets the
// mark without a redraw; the first page stays; otherwise ten rounds back,
// but never before the first page.
inline HistoryTurn historyOlder(int size, int lastShown)
{
    if (size - 1 <= kHistoryPageSize - 1) {
        return HistoryTurn{size - 1, false};
    }
    if (lastShown == kHistoryPageSize - 1) {
        return HistoryTurn{lastShown, false};
    }
    int next = lastShown - kHistoryPageSize;
    if (next < kHistoryPageSize) {
        next = kHistoryPageSize - 1;
    }
    return HistoryTurn{next, true};
}

// Button 302: ten rounds on, but never past the newest.
inline HistoryTurn historyNewer(int size, int lastShown)
{
    if (lastShown == size - 1) {
        return HistoryTurn{lastShown, false};
    }
    int next = lastShown + kHistoryPageSize;
    if (next > size - 1) {
        next = size - 1;
    }
    return HistoryTurn{next, true};
}
