#pragma once
// The operator's member pages the client opens in the system browser, by set,
// and how a page's address is made.
#include <string>

// The sets the hall's and the login's buttons open.
enum HALLWebPageSet {
    WEBPAGE_BANK = 0,
    WEBPAGE_EXCHANGE = 1,
    WEBPAGE_RECHARGE = 2,
    WEBPAGE_ACCOUNT = 3,
    WEBPAGE_MATCH = 4,
    WEBPAGE_PROMOTION = 5,
    WEBPAGE_SERVICE = 6,
    WEBPAGE_SIGNIN = 7,
    WEBPAGE_PROMOTION_SYS = 8,
    WEBPAGE_SET_COUNT = 9
};

// Navigator layouts.
enum HALLWebPageMode { WEBPAGE_ONE_PAGE = 0, WEBPAGE_MULTI_PAGE = 1 };

struct HALLWebPageInfo {
    const char* page;  // page name on the web host
    const char* title; // button title (UTF-8)
};

struct HALLWebPageSetInfo {
    int mode;               // HALLWebPageMode
    const char* groupTitle; // the one group of a multi-page set; null for a one-page set
    const HALLWebPageInfo* pages;
    int count;
};

// The set's layout and pages; null for a number outside 0 to 8.
const HALLWebPageSetInfo* findWebPageSet(int set);

// The address opened for a page: url + "?uid=" + account + "&key=" + session
// key + "&opentype=2", account and key percent-encoded so that neither can
// add or change a parameter. Empty for an empty url.
std::string buildWebPageURL(const std::string& url, const std::string& account, const std::string& key);

// The text as UTF-8 in a new zero-terminated array that the caller deletes
// with delete[]. Every text of this program is UTF-8 already, so this is a
// copy; a null text gives an empty one.
char* ansiToUtf8(const char* text);
