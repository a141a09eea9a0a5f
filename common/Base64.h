#pragma once
// Standard base64 ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding), as the
// web-host file "config.json" is stored.
#include <string>

// Decodes text four characters at a time. Decoding stops at the first
// character outside the alphabet, after the byte(s) a "=" in the third or
// fourth place of a group completes, and before a trailing group of fewer
// than four characters. The result is never longer than (n / 4) * 3 - p
// bytes, n being the length of the text and p the number of characters from
// its first "=" to its end; for well-formed text that is exactly the decoded
// data. Ill-formed text (junk, an early "=", a length that is not a multiple
// of four) gives a shorter result, never an error.
std::string base64Decode(const std::string& text);
