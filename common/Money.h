#pragma once
// Money as text. The tables keep amounts in float or double, but every
// amount the back end books is a whole number of cents. Writing them with
// "%g" or a stream's default form keeps six significant digits, so 1,234,567
// became "1.23457e+06" on a label and, worse, in a bet request, where the
// server then booked 1,234,570. These write the cents exactly, never in
// exponent form, and are the one way amounts become text at the tables and
// in requests.
#include <string>

#include "protocol/MoneyText.h"

// An amount that is staked, won or lost (a bet, a chip, a pot, a limit, a
// win, a session's gain): the value rounded to the cent, without trailing
// zeros: 8 -> "8", 2.5 -> "2.5", 1234567 -> "1234567", -20.3 -> "-20.3",
// 99996.45 -> "99996.45".
std::string formatMoney(double coins);

// What a player owns (gold, a balance), and every amount a request sends
// (the back end writes its own amounts this way too): always two decimals:
// 1234567 -> "1234567.00", 99996.45 -> "99996.45", 2.5 -> "2.50".
std::string formatMoneyFixed(double coins);

// Amounts of kMoneyExactLimit coins or more are past anything the back end
// books; they are written as whole coins (still without an exponent;
// formatMoneyFixed adds ".00"). A value that is not a number (NaN, infinity)
// is written as 0.
