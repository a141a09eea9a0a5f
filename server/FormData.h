#pragma once
// Request bodies of the web back end: "name=value" pairs joined by "&".
// The client percent-encodes what is outside the unreserved set; "+" is a
// space as in every form body.
#include <map>
#include <string>

namespace qelserver {

// Decodes %XX and "+"; false when a "%" is not followed by two hex digits.
bool percentDecode(const std::string& in, std::string* out);

// The pairs of a body; a later pair of the same name wins. False when a pair
// does not decode (the body is then refused as a whole).
bool parseFormBody(const std::string& body, std::map<std::string, std::string>* out);

std::string htmlEscape(const std::string& text);

} // namespace qelserver
