/*
 * Converts between coins and credits through one factor, the ratio in whole hundredths, used in
 * both directions: ratio 0.5 gives 50, so 10 coins are 20 credits and back.
 */
#include "games/shuihu/ShuihuPlayerInfo.h"

#include <cmath>

float shuihuCreditFactor(float creditRatio)
{
    const float product = creditRatio * 100.0f;
    return static_cast<float>(std::floor(static_cast<double>(product)));
}

double shuihuCreditOf(double balance, float creditRatio)
{
    const float f = shuihuCreditFactor(creditRatio);
    // Written as a negation so that NaN also gives 0.
    if (!(f > 0) || !std::isfinite(f)) {
        return 0;
    }
    return balance * 100.0 / f;
}

double shuihuBalanceOf(double credit, float creditRatio) { return shuihuCreditFactor(creditRatio) * credit / 100.0; }

void ShuihuPlayerInfo::setBalanceAndCredit(double balance)
{
    setBalance(balance);
    setCredit(shuihuCreditOf(balance, creditRatio));
}
