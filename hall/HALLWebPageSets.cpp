/*
 * Holds the fixed tables of member pages and turns a page into the address to open. findWebPageSet
 * hands out pointers into static data, which callers must not free, while the array from
 * ansiToUtf8 belongs to its caller.
 */
#include "hall/HALLWebPageSets.h"

#include <cstring>

#include "hall/UrlEncode.h"

namespace {

const HALLWebPageInfo kBank[] = {{"bank.aspx", "银行"}};
const HALLWebPageInfo kExchange[] = {
    {"bank_Exchange.aspx", " 兑换 "},
    {"exchange_record.aspx", " 兑换记录 "},
};
const HALLWebPageInfo kRecharge[] = {
    {"stored_value.aspx", " 充值 "},
    {"web_stored_record.aspx", " 充值记录 "},
};
const HALLWebPageInfo kAccount[] = {
    {"user_info.aspx", " 个人信息 "},
    {"game_record.aspx", " 游戏记录 "},
    {"finance.aspx", " 棋牌财务记录 "},
    {"financedw.aspx", " 电玩财务记录 "},
    {"bank_finance.aspx", " 银行中心财务记录 "},
    {"ac_security.aspx", " 账户安全 "},
    {"user_info_edit.aspx", " 修改个人信息 "},
    {"report_record.aspx", " 举报记录 "},
};
const HALLWebPageInfo kMatch[] = {
    {"match_info.aspx", " 赛事安排 "},
    {"instant_ranking.aspx", " 即时排名 "},
    {"history_ranking.aspx", " 历史排名 "},
    {"my_results.aspx", " 我的成绩 "},
    {"points_race.aspx", " 积分赛 "},
};
const HALLWebPageInfo kPromotion[] = {
    {"lottery.aspx", " 活动信息 "},
    {"lottery_game1.aspx", " 棋牌抽奖 "},
    {"lottery_stored.aspx", " 充值抽奖 "},
    {"lottery_water.aspx", " 棋牌流水兑换 "},
    {"lottery_water_fishing.aspx", " 捕鱼流水兑换 "},
    {"lottery_rebate_intro2.aspx", " 满局送分 "},
    {"lottery_SignIn.aspx", " 签到奖励 "},
};
const HALLWebPageInfo kService[] = {{"customer.aspx", "客服中心"}};
const HALLWebPageInfo kSignIn[] = {{"lottery_SignIn.aspx", "签到奖励"}};
const HALLWebPageInfo kPromotionSys[] = {{"promotion_sys.aspx", "推广系统"}};

// Taking the array by reference lets the compiler deduce N, so the count follows the table:
// kExchange gives 2, and a row added there needs no other change.
template <int N>
constexpr HALLWebPageSetInfo oneSet(int mode, const char* group, const HALLWebPageInfo (&pages)[N])
{
    return {mode, group, pages, N};
}

// The set number is used directly as the index, so the rows must stay in the order of
// HALLWebPageSet: 3, WEBPAGE_ACCOUNT, has to reach kAccount.
const HALLWebPageSetInfo kSets[WEBPAGE_SET_COUNT] = {
    oneSet(WEBPAGE_ONE_PAGE, nullptr, kBank),
    oneSet(WEBPAGE_MULTI_PAGE, "兑换", kExchange),
    oneSet(WEBPAGE_MULTI_PAGE, "充值", kRecharge),
    oneSet(WEBPAGE_MULTI_PAGE, "个人中心", kAccount),
    oneSet(WEBPAGE_MULTI_PAGE, "比赛", kMatch),
    oneSet(WEBPAGE_MULTI_PAGE, "活动", kPromotion),
    oneSet(WEBPAGE_ONE_PAGE, nullptr, kService),
    oneSet(WEBPAGE_ONE_PAGE, nullptr, kSignIn),
    oneSet(WEBPAGE_ONE_PAGE, nullptr, kPromotionSys),
};

} // namespace

const HALLWebPageSetInfo* findWebPageSet(int set)
{
    if (set < 0 || set >= WEBPAGE_SET_COUNT) {
        return nullptr;
    }
    return &kSets[set];
}

std::string buildWebPageURL(const std::string& url, const std::string& account, const std::string& key)
{
    if (url.empty()) {
        return "";
    }
    // For "h/bank.aspx", account "a&b" and key "k1" this gives
    // "h/bank.aspx?uid=a%26b&key=k1&opentype=2". The url goes in as it is, so it must not carry a
    // query already.
    return url + "?uid=" + percentEncode(account) + "&key=" + percentEncode(key) + "&opentype=2";
}

char* ansiToUtf8(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    // The empty parentheses zero the array, which supplies the terminator; a null text gets one
    // zero byte.
    char* copy = new char[length + 1]();
    if (length > 0) {
        std::memcpy(copy, text, length);
    }
    return copy;
}
