#include "games/shared/BankerGameDelegateBase.h"

#include <cmath>

#include "base/Log.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "common/Utils.h"

std::string bankerText(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

std::string bankerReplyCodeText(const char* const (&keys)[BANKER_REPLY_CODE_COUNT], int code)
{
    int index = 0;
    if (code >= BANKER_REPLY_CODE_FIRST && code < BANKER_REPLY_CODE_FIRST + BANKER_REPLY_CODE_COUNT) {
        index = code - BANKER_REPLY_CODE_FIRST;
    }
    return bankerText(keys[index]);
}

void sendBankerRequest(int command)
{
    cocos2d::CCMessage message;
    message.command = command;
    message.build();
    sendMessage(&message);
}

void sendBankerBet(const std::string& roundId, int area, float amount)
{
    cocos2d::CCMessage message;
    message.command = BJL_CMD_BET;
    message.addParam(roundId.c_str());
    message.addParam(toString<int>(area).c_str());
    message.addParam(formatMoneyFixed(amount).c_str());
    message.build();
    sendMessage(&message);
}

int readBankerSeconds(int command, const char* text)
{
    const float kMaxSeconds = 999.0f;
    bool clamped = false;
    const float seconds = readFieldSeconds(text, kMaxSeconds, &clamped);
    if (clamped) {
        cocos2d::log("banker table: command %d: time '%.32s' is outside 0 to %.0f s; held at %.0f s", command, text,
            static_cast<double>(kMaxSeconds), static_cast<double>(seconds));
    }
    return static_cast<int>(std::trunc(seconds));
}
