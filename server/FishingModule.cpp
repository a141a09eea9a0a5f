/*
 * Runs a fishing room in which the client reports hits and the server prices and judges them.
 * Entering sends the balance and then the room's settings. Each hit report passes through field
 * checks, the room's own price, a balance check and a random draw; the net result is then booked,
 * and only after that announced. Refused reports that carry a readable fish id still get an
 * answer, with zero cost and bonus.
 */
#include "server/FishingModule.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "protocol/FishProtocol.h"
#include "rules/FISHKindTable.h"
#include "server/Log.h"

namespace qelserver {

namespace {

using namespace FishField;

constexpr int kMaxLevelLimit = 1000;
constexpr const char* kNoCoinsText = "金币不足，请充值后再来。";

// A whole number in range, and nothing else: "12", "-3"; not "12x" or "".
bool parseInt(const std::string& text, long lo, long hi, long* out)
{
    // Eleven characters are enough for the longest 32-bit value, "-2147483648".
    if (text.empty() || text.size() > 11) {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long v = strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < lo || v > hi) {
        return false;
    }
    *out = v;
    return true;
}

// A field the client left out reads as empty, which parseInt refuses and atof turns into 0.
std::string field(const Frame& frame, std::size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

} // namespace

FishingModule::FishingModule(const FishingConfig& config) : _config(config)
{
    // Hit levels are checked against maxLevel, so it is kept from 1 to 1000 whatever the
    // configuration says. An interval that is not finite or is under 0.05 becomes 0.3 rather than
    // the nearest bound.
    if (_config.maxLevel < 1) {
        _config.maxLevel = 1;
    }
    if (_config.maxLevel > kMaxLevelLimit) {
        _config.maxLevel = kMaxLevelLimit;
    }
    if (!std::isfinite(_config.fireInterval) || _config.fireInterval < 0.05) {
        _config.fireInterval = 0.3;
    }
}

int64_t FishingModule::unitCents() const
{
    double antes = ctx().room().antes;
    // Rounding matters because a stake such as 0.1 has no exact binary form; it gives 10 cents. A
    // stake that comes to zero or less falls back to 100 cents, so a shot is never free.
    int64_t cents = std::isfinite(antes) ? std::llround(antes * 100.0) : 0;
    return cents > 0 ? cents : 100;
}

bool FishingModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    (void)refusal;
    int64_t coins = 0;
    balanceCents(player.account, &coins);
    const RoomInfo& room = ctx().room();
    Fields answer(EnterAnswer::FIELD_COUNT);
    answer[EnterAnswer::USER_ID] = std::to_string(player.userId);
    answer[EnterAnswer::COINS] = formatCents(coins);
    answer[EnterAnswer::NAME] = player.account;
    answer[EnterAnswer::UNUSED_3] = "0";
    answer[EnterAnswer::ROOM_NAME] = room.name;
    answer[EnterAnswer::RATE] = "1";
    send(player.session, CMD_ENTER_ROOM, answer);
    const std::string interval = rateText(_config.fireInterval);
    Fields info(FishField::RoomInfo::FIELD_COUNT);
    info[FishField::RoomInfo::ROOM_VALUE] = std::to_string(room.id);
    info[FishField::RoomInfo::ROOM_NAME] = room.name;
    info[FishField::RoomInfo::UNIT_PRICE] = formatCents(unitCents());
    info[FishField::RoomInfo::MAX_LEVEL] = std::to_string(_config.maxLevel);
    info[FishField::RoomInfo::FIRE_INTERVAL] = interval;
    send(player.session, FISH_CMD_ROOM_INFO, info);
    return true;
}

void FishingModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    if (frame.command == FISH_CMD_HIT) {
        onHit(player, frame);
    }
    // Nothing else is the fishing game's to answer.
}

// Forgetting the account lets a wrong price be logged once more after the player returns.
void FishingModule::onLeave(const PlayerInfo& player) { _priceWarned.erase(player.account); }

// The balance is read here, so a caller that books a shot must do so first for the answer to show
// the new amount.
void FishingModule::answerHit(const PlayerInfo& player, const std::string& fishId, int64_t a, int64_t b)
{
    int64_t coins = 0;
    balanceCents(player.account, &coins);
    Fields f(Hit::FIELD_COUNT);
    f[Hit::VALID] = "1";
    f[Hit::FISH_ID] = fishId;
    f[Hit::COST] = formatCents(a);
    f[Hit::BONUS] = formatCents(b);
    f[Hit::COINS] = formatCents(coins);
    send(player.session, FISH_CMD_HIT, f);
}

void FishingModule::onHit(const PlayerInfo& player, const Frame& frame)
{
    long id = 0;
    if (!parseInt(field(frame, HitRequest::FISH_ID), -2147483647L - 1, 2147483647L, &id)) {
        // Without an id there is no fish to answer for.
        serverLogRepeat("fishing room %d: %s reported a hit without a fish id (%s); ignored", ctx().room().id,
            player.account.c_str(), logQuote(field(frame, HitRequest::FISH_ID), 16).c_str());
        return;
    }
    // The id goes back in plain decimal form, so "007" is answered as "7".
    const std::string fishId = std::to_string(id);
    long kind = 0;
    long level = 0;
    if (!parseInt(field(frame, HitRequest::KIND), 1, FISH_KIND_COUNT - 1, &kind)
        || !parseInt(field(frame, HitRequest::LEVEL), 1, _config.maxLevel, &level)) {
        serverLogRepeat("fishing room %d: %s reported fish %s of kind %s at level %s; freed, not judged",
            ctx().room().id, player.account.c_str(), fishId.c_str(),
            logQuote(field(frame, HitRequest::KIND), 16).c_str(),
            logQuote(field(frame, HitRequest::LEVEL), 16).c_str());
        answerHit(player, fishId, 0, 0);
        return;
    }
    // The room's price is what a shot costs; the client's is only compared.
    const int64_t unit = unitCents();
    const double claimed = atof(field(frame, HitRequest::UNIT_PRICE).c_str());
    // The negated comparison also catches a claimed price of NaN, which would slip past a plain
    // "greater than" test. The difference is logged once per player and does not stop the shot.
    if (!(std::fabs(claimed * 100.0 - static_cast<double>(unit)) < 0.5) && !_priceWarned[player.account]) {
        _priceWarned[player.account] = true;
        serverLogRepeat("fishing room %d: %s fires at unit price %s; the room's is %s", ctx().room().id,
            player.account.c_str(), logQuote(field(frame, HitRequest::UNIT_PRICE), 24).c_str(),
            formatCents(unit).c_str());
    }

    // For example, a unit of 10 cents at level 5 costs 50 cents.
    const int64_t cost = unit * level;
    int64_t coins = 0;
    balanceCents(player.account, &coins);
    if (coins < cost) {
        serverLogRepeat("fishing room %d: %s cannot pay a shot of %s; sent away", ctx().room().id,
            player.account.c_str(), formatCents(cost).c_str());
        answerHit(player, fishId, 0, 0);
        ctx().kick(player.session, kNoCoinsText);
        return;
    }

    std::uniform_int_distribution<int> draw(0, 10000);
    const bool caught = fishIsCatch(static_cast<int>(kind), draw(ctx().random()));
    // The multiplier includes the stake, so the bonus is the net gain: a cost of 50 with a
    // multiplier of 20 gives 19 * 50 = 950. A miss books -50 instead.
    const int64_t bonus = caught ? (fishKindInfo(static_cast<int>(kind)).multiplier - 1) * cost : 0;
    // The shot and its catch in one movement: what the answer announces is
    // stored, or nothing is.
    if (!adjustCoins(player.account, caught ? bonus : -cost)) {
        serverLog("fishing room %d: the hit of %s on fish %s was not stored; freed, not judged", ctx().room().id,
            player.account.c_str(), fishId.c_str());
        answerHit(player, fishId, 0, 0);
        ctx().kick(player.session, kTextNotStored);
        return;
    }
    // Both counters follow the booking, so shots that were refused or not stored are left out.
    ++_reports;
    if (caught)
        ++_catches;
    answerHit(player, fishId, cost, bonus);
}

ModuleFactory fishingModuleFactory(const FishingConfig& config)
{
    // The configuration is captured by value, so the factory can outlive the argument and each
    // room starts from the same settings.
    return [config](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<FishingModule>(config); };
}

} // namespace qelserver
