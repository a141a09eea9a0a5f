#pragma once
// Filling the placeholders of a text from the text table with values from
// the network. The table's texts are printf-like ("%s won %s"), but they are
// data: handing them to printf would let a stray "%d" or "%n" read or write
// memory, so only "%s" (and "%%") are honoured here.
#include <string>
#include <vector>

// Each "%s" takes the next argument (none left: the empty text), "%%" gives
// "%", any other '%' is kept as it stands. The result is cut to fewer than
// maxBytes bytes (the room a fixed buffer of that size would give its text)
// without splitting a UTF-8 character.
std::string formatTextArgs(const std::string& format, const std::vector<std::string>& args, size_t maxBytes);

// The longest start of text shorter than maxBytes bytes that ends on a
// UTF-8 character boundary.
std::string cutUtf8(const std::string& text, size_t maxBytes);
