#pragma once
// Money as both sides write it: the back end books whole cents, the client
// holds amounts as coins in float or double. The one exact text of an
// amount is written here, for the frames the back end sends, the requests
// the client sends and the labels that show a balance.
#include <cstdint>
#include <string>

// Amounts of this many coins or more are past anything the back end books:
// coinsToCents refuses them.
constexpr double kMoneyExactLimit = 1e13;

// Whole cents as coins with two decimals, never in exponent form: 123456 ->
// "1234.56", -5 -> "-0.05", 0 -> "0.00". Every int64_t is written, the
// smallest too.
std::string formatCents(int64_t cents);

// Coins rounded to the nearest cent, a half cent away from zero (a value
// that rounds to no cent is 0, never -0). False, and *cents untouched, for a
// value that is not finite or is kMoneyExactLimit coins or more either way.
bool coinsToCents(double coins, int64_t* cents);
