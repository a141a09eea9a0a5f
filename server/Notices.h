#pragma once
// The operator's three notices: the login notice board, the hall marquee and
// the scrolling notice inside a game (command 91). Kept in the data folder as
// notices.json so an operator can change them; seeded on first run.
#include <string>

namespace qelserver {

struct Notices {
    std::string login;
    std::string hall;
    std::string game;
};

Notices defaultNotices();

// Loads dataDir/notices.json; the defaults when it is absent. A file that
// does not parse, or a text that is missing, falls back to the defaults with
// a log line. An empty dataDir gives the defaults.
Notices loadNotices(const std::string& dataDir);

// Writes the defaults to dataDir/notices.json when it is absent, for the
// operator to change. The back end does it once its accounts are open.
void keepDefaultNotices(const std::string& dataDir);

// The game notice is sent inside one field as "text#passes"; the characters
// that split frames and records are taken out.
std::string gameNoticeField(const std::string& text, int passes);

} // namespace qelserver
