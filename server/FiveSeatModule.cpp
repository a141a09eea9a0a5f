/*
 * Reads an account's cents, starting from 0, and formats them as text.
 */
#include "server/FiveSeatModule.h"

namespace qelserver {

std::string FiveSeatModule::balanceText(const PlayerInfo& player) const
{
    int64_t cents = 0;
    balanceCents(player.account, &cents);
    return formatCents(cents);
}

} // namespace qelserver
