#pragma once
// A trace of the own turns and presses at the poker tables, for following a
// press that seems lost (and for scripts/press-turns, which reads it to see
// every own turn and every request). Off unless QEL_PRESS_LOG is set to a
// non-empty value other than "0"; each line is
//   press <ms> <what>
// with <ms> the monotonic clock in milliseconds (the clock other processes
// on the machine read as CLOCK_MONOTONIC), so a line can be set against the
// moment a press was made from outside.
bool pokerPressLogOn();
void pokerPressLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
