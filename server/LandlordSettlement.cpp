/*
 * Works out what each seat pays or receives after a landlord game, as plain arithmetic on the
 * values passed in. settleLandlordGame turns the multiple from landlordMultiple into a stake per
 * farmer, then limits the losing side's payments to its balances. springFlags comes first in a
 * game's settlement, because its two results feed the multiple.
 */
#include "server/LandlordSettlement.h"

#include <algorithm>

namespace qelserver {
namespace {

// Far above any game one pack can give (13 bombs and a rocket); keeps the
// products below from overflowing whatever the counts say.
constexpr int kMaxDoublings = 20;

} // namespace

int64_t landlordMultiple(const LandlordStakes& stakes)
{
    int doublings = std::max(0, stakes.bombs) + std::max(0, stakes.rockets) + (stakes.spring ? 1 : 0)
        + (stakes.antiSpring ? 1 : 0);
    // One bomb and a spring give 1 << 2 = 4; with nothing counted the multiple is 1.
    return int64_t{1} << std::min(doublings, kMaxDoublings);
}

LandlordSettlement settleLandlordGame(const LandlordStakes& stakes)
{
    LandlordSettlement out;
    out.multiple = landlordMultiple(stakes);
    const int points = std::max(1, std::min(stakes.callPoints, 3));
    out.totalMultiple = points * out.multiple;
    const int landlord = stakes.landlord >= 0 && stakes.landlord < 3 ? stakes.landlord : 0;
    const int64_t base = std::max<int64_t>(0, stakes.baseCents);
    int64_t owed = 0;
    for (int s = 0; s < 3; ++s) {
        if (s == landlord)
            continue;
        int64_t stake = base * out.totalMultiple;
        if (stakes.doubled[s])
            stake *= 2;
        if (stakes.doubled[landlord])
            stake *= 2;
        // Base 100, 2 points and one bomb make 400, or 1600 when this farmer and the landlord both
        // doubled.
        out.stakeCents[s] = stake;
        owed += stake;
    }
    if (stakes.landlordWon) {
        for (int s = 0; s < 3; ++s) {
            if (s == landlord)
                continue;
            // Each farmer is capped alone, so one's short purse never raises the other's payment.
            int64_t pay = std::min(out.stakeCents[s], std::max<int64_t>(0, stakes.balanceCents[s]));
            out.changeCents[s] = -pay;
            out.changeCents[landlord] += pay;
        }
        return out;
    }
    // Stakes of 400 and 200 against a balance of 100: the parts are 66 and 33, and the leftover 1
    // makes the first farmer's 67.
    const int64_t paid = std::min(owed, std::max<int64_t>(0, stakes.balanceCents[landlord]));
    out.changeCents[landlord] = -paid;
    int64_t shared = 0;
    int first = -1;
    for (int s = 0; s < 3; ++s) {
        if (s == landlord)
            continue;
        if (first < 0)
            first = s;
        // The product of a stake and a balance may not fit 64 bits.
        int64_t part = owed > 0 ? static_cast<int64_t>(static_cast<__int128>(out.stakeCents[s]) * paid / owed) : 0;
        out.changeCents[s] = part;
        shared += part;
    }
    // What integer division left over goes to the first farmer.
    if (first >= 0)
        out.changeCents[first] += paid - shared;
    return out;
}

void springFlags(int landlord, bool landlordWon, const int plays[3], bool* spring, bool* antiSpring)
{
    const int lord = landlord >= 0 && landlord < 3 ? landlord : 0;
    const int f1 = (lord + 1) % 3;
    const int f2 = (lord + 2) % 3;
    *spring = landlordWon && plays[f1] == 0 && plays[f2] == 0;
    *antiSpring = !landlordWon && plays[lord] <= 1;
}

} // namespace qelserver
