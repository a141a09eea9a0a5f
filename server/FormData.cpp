/*
 * Turns form bodies into name and value pairs and escapes text for HTML. parseFormBody cuts the
 * body at "&" and "=" first and passes each half to percentDecode, so an encoded "%26" or "%3D"
 * stays part of the data. One bad escape fails the whole body.
 */
#include "server/FormData.h"

namespace qelserver {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool percentDecode(const std::string& in, std::string* out)
{
    std::string text;
    text.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            text += ' ';
        } else if (c == '%') {
            // Both digits must exist: "%4" at the end fails, while "%41" gives 4 * 16 + 1 = 65,
            // the letter A.
            if (i + 2 >= in.size())
                return false;
            int hi = hexValue(in[i + 1]);
            int lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            text += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            text += c;
        }
    }
    *out = std::move(text);
    return true;
}

// On false, *out may already hold the earlier pairs.
bool parseFormBody(const std::string& body, std::map<std::string, std::string>* out)
{
    out->clear();
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t amp = body.find('&', start);
        if (amp == std::string::npos)
            amp = body.size();
        std::string pair = body.substr(start, amp - start);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            std::string name, value;
            // Without "=", eq is npos and the whole pair becomes the name, with an empty value.
            if (!percentDecode(pair.substr(0, eq), &name))
                return false;
            if (eq != std::string::npos && !percentDecode(pair.substr(eq + 1), &value))
                return false;
            (*out)[name] = value;
        }
        // After the last pair this passes body.size(), which ends the loop.
        start = amp + 1;
    }
    return true;
}

std::string htmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace qelserver
