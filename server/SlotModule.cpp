/*
 * Runs one slot room: it checks each player frame, draws the result, moves the coins and answers
 * with the new balance. onMessage sends each command to its handler, and the handlers share one
 * Hand per account, which carries the win and the open bonus rounds from one frame to the next. A
 * spin or a double-up takes the stake with stakeCoins, pays with payCoins and closes with
 * settleRound, or abandonRound when paying fails. A bonus round has no stake and changes the
 * balance directly. In all three the Hand is updated after the store has accepted the result, so a
 * failed write leaves it as it was.
 */
#include "server/SlotModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "protocol/ShuihuProtocol.h"
#include "server/Log.h"

namespace qelserver {

namespace {

using namespace ShuihuField;

static_assert(SHUIHU_SPIN_LINES == slot::kLines, "a spin plays every line of the rules");
static_assert(SHUIHU_BONUS_LIGHTS == slot::kRingPositions, "the client lights the ring the rules turn");
// readBet accepts a single character up to '0' + kMaxBet, so a limit of 10 would run past '9' and
// let a non-digit through.
static_assert(SHUIHU_MAX_BET_PER_LINE < 10, "a bet is read as one digit");

constexpr int kMinBet = SHUIHU_MIN_BET_PER_LINE;
constexpr int kMaxBet = SHUIHU_MAX_BET_PER_LINE;
constexpr std::size_t kRankSize = 10;
// A win of this many total stakes is told to the rest of the room.
constexpr int kPrizeStakes = 100;

// Used both when a player enters with rounds left and when a spin is refused because of them, so
// both cases send the same frame.
Fields openBonusFields(int rounds)
{
    Fields f(OpenBonus::FIELD_COUNT);
    f[OpenBonus::BONUS_ROUNDS] = std::to_string(rounds);
    return f;
}

std::string joinInts(const int* values, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ",";
        out += std::to_string(values[i]);
    }
    return out;
}

// A whole number of 1 to 5 and nothing else.
bool readBet(const std::string& text, int* bet)
{
    // The length test comes first, so an empty text never reaches text[0]. "3" gives 3; "0", "6"
    // and "12" are refused.
    if (text.size() != 1 || text[0] < '0' + kMinBet || text[0] > '0' + kMaxBet)
        return false;
    *bet = text[0] - '0';
    return true;
}

// Rounds a spin can win at most, with room to spare.
constexpr int kMostBonusRounds = 1000;

// The stored bonus rounds: "rounds,stake credits", each in range.
bool readBonusText(const std::string& text, int* rounds, int* stakeCredits)
{
    // With 9 lines, "3,18" reads as 3 rounds at a stake of 18 credits, and the stake must lie
    // between 9 and 45. The outputs may already be written when this returns false, so a caller
    // has to reset them, as onEnter does with the rounds.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    auto number = [](const std::string& digits, int lo, int hi, int* out) {
        // Four digits are enough for kMostBonusRounds and keep atoi far from overflow. Signs,
        // blanks and a second comma fail the digit test.
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *out = std::atoi(digits.c_str());
        return *out >= lo && *out <= hi;
    };
    return number(text.substr(0, comma), 1, kMostBonusRounds, rounds)
        && number(text.substr(comma + 1), kMinBet * slot::kLines, kMaxBet * slot::kLines, stakeCredits);
}

// A decimal amount in coins ("%f"), as cents; false for anything else.
bool readCoins(const std::string& text, int64_t* cents)
{
    if (text.empty() || text.size() > 32)
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Text after the number, infinities, NaN, zero and negative amounts are all refused here. The
    // upper bound keeps the value times 100 well inside int64_t for llround.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0 || v > 1e12)
        return false;
    *cents = std::llround(v * 100.0);
    // A positive amount can still round to nothing: 0.004 coins becomes 0 cents and is refused.
    return *cents > 0;
}

} // namespace

double SlotModule::creditRatio() const
{
    const double ratio = ctx().room().antes;
    // A ratio below one cent per credit, or one that is not a number, falls back to one coin per
    // credit, so stakes never become zero or negative.
    return ratio >= 0.01 ? ratio : 1.0;
}

int64_t SlotModule::creditsToCents(int64_t credits) const
{
    // At a ratio of 0.5, 9 credits are 4.5 coins, or 450 cents. The result is rounded once, after
    // the multiplication.
    return std::llround(static_cast<double>(credits) * creditRatio() * 100.0);
}

int64_t SlotModule::balanceOf(const std::string& account) const
{
    // The result of the lookup is not checked; the starting 0 stands for a balance that was not
    // filled in.
    int64_t cents = 0;
    balanceCents(account, &cents);
    return cents;
}

void SlotModule::refuse(const PlayerInfo& player, const char* text) { send(player.session, CMD_MESSAGE, {text}); }

std::string SlotModule::bonusText(int rounds, int stakeCredits)
{
    return rounds > 0 ? std::to_string(rounds) + "," + std::to_string(stakeCredits) : std::string();
}

bool SlotModule::onEnter(const PlayerInfo& player, std::string* refusal)
{
    int64_t cents = 0;
    // This check runs before anything is sent or a Hand is created, so a refused player leaves no
    // trace in the room.
    if (!balanceCents(player.account, &cents)) {
        *refusal = "账号不存在，请重新登录";
        return false;
    }
    const std::string ratio = rateText(creditRatio());
    Fields answer(EnterAnswer::FIELD_COUNT);
    answer[EnterAnswer::USER_ID] = std::to_string(player.userId);
    answer[EnterAnswer::BALANCE] = formatCents(cents);
    answer[EnterAnswer::ROOM_NAME] = ctx().room().name;
    answer[EnterAnswer::CREDIT_RATIO] = ratio;
    send(player.session, CMD_ENTER_ROOM, answer);
    Fields room(ShuihuField::RoomInfo::FIELD_COUNT);
    room[ShuihuField::RoomInfo::ROOM_NUMBER] = std::to_string(ctx().room().id);
    room[ShuihuField::RoomInfo::ROOM_NAME] = ctx().room().name;
    room[ShuihuField::RoomInfo::CREDIT_RATIO] = ratio;
    send(player.session, SHUIHU_CMD_ROOM_INFO, room);
    // operator[] creates an empty Hand on the first visit. On a later visit to the same module,
    // the win in hand is still there, while the rounds are read again from the store.
    Hand& hand = _hands[player.account];
    // The store has the rounds of an earlier visit, also of an earlier run of the server.
    const std::string stored = storedHand(player.account);
    hand.bonusRounds = 0;
    if (!stored.empty() && !readBonusText(stored, &hand.bonusRounds, &hand.bonusStakeCredits)) {
        serverLog("slot room %d: the stored bonus rounds of %s (\"%s\") do not read; none are offered", ctx().room().id,
            player.account.c_str(), stored.c_str());
        hand.bonusRounds = 0;
    }
    if (hand.bonusRounds > 0)
        send(player.session, SHUIHU_CMD_OPEN_BONUS, openBonusFields(hand.bonusRounds));
    return true;
}

void SlotModule::onLeave(const PlayerInfo& player)
{
    // The hand stays: bonus rounds not played wait for the next visit.
    (void)player;
}

void SlotModule::onMessage(const PlayerInfo& player, const Frame& frame)
{
    switch (frame.command) {
    case SHUIHU_CMD_SPIN: spin(player, frame.fields); break;
    case SHUIHU_CMD_MODE: enterBibei(player, frame.fields); break;
    case SHUIHU_CMD_DOUBLE: doubleUp(player, frame.fields); break;
    case SHUIHU_CMD_BONUS_STEP: bonusStep(player); break;
    case SHUIHU_CMD_RANK: sendRank(player); break;
    default:
        serverLogRepeat(
            "slot room %d: command %d from %s ignored", ctx().room().id, frame.command, player.account.c_str());
        break;
    }
}

void SlotModule::spin(const PlayerInfo& player, const Fields& fields)
{
    int bet = 0;
    if (fields.size() <= SpinRequest::BET_PER_LINE || !readBet(fields[SpinRequest::BET_PER_LINE], &bet)) {
        serverLogRepeat("slot room %d: spin from %s with a bad bet; ignored", ctx().room().id, player.account.c_str());
        refuse(player, "押注无效");
        return;
    }
    Hand& hand = _hands[player.account];
    // A new spin overwrites the rounds and their stake further down, so open rounds must be played
    // out first.
    if (hand.bonusRounds > 0) {
        refuse(player, "请先完成小玛丽游戏");
        send(player.session, SHUIHU_CMD_OPEN_BONUS, openBonusFields(hand.bonusRounds));
        return;
    }
    // The stake covers all lines: a bet of 2 on 9 lines is 18 credits. The bonus rounds later pay
    // on this same figure.
    const int stakeCredits = bet * slot::kLines;
    const int64_t stake = creditsToCents(stakeCredits);
    if (balanceOf(player.account) < stake) {
        refuse(player, "您的金币不足");
        return;
    }
    if (!stakeCoins(player.account, stake)) {
        refuse(player, kTextNotStored);
        return;
    }
    int icons[slot::kCells];
    if (!_queued.empty()) {
        const std::vector<int> next = _queued.front();
        _queued.erase(_queued.begin());
        // A queued list that is too short is filled up with icon 0, and extra entries are ignored.
        for (int c = 0; c < slot::kCells; ++c)
            icons[c] = c < static_cast<int>(next.size()) ? next[static_cast<std::size_t>(c)] : 0;
    } else {
        for (int c = 0; c < slot::kCells; ++c)
            icons[c] = slot::drawIcon(ctx().random());
    }
    const slot::SpinScore score = slot::scoreSpin(icons, bet);
    const int64_t win = creditsToCents(score.total());
    int64_t balance = 0;
    // The bonus text goes into the same payCoins call as the win, so the rounds and the coins are
    // stored together. The call is made for a losing spin too.
    const std::string bonus = bonusText(score.bonusRounds, stakeCredits);
    if (!payCoins(player.account, win, &balance, &bonus)) {
        // The stake stays with its open round and comes back at the next start.
        abandonRound();
        refuse(player, kTextNotStored);
        return;
    }
    settleRound();
    balance = balanceOf(player.account);
    // The win replaces the earlier one, so a losing spin leaves nothing to double.
    hand.winCents = win;
    hand.bonusRounds = score.bonusRounds;
    hand.bonusStakeCredits = stakeCredits;
    Fields spun(Spin::FIELD_COUNT);
    spun[Spin::ICONS] = joinInts(icons, slot::kCells);
    spun[Spin::WIN] = formatCents(win);
    spun[Spin::BALANCE] = formatCents(balance);
    spun[Spin::BONUS_ROUNDS] = std::to_string(score.bonusRounds);
    send(player.session, SHUIHU_CMD_SPIN, spun);
    if (win > 0)
        recordWin(player, win);
    // Both sides are in credits, so the room's ratio plays no part: at 1 per line on 9 lines, the
    // win must reach 900 credits.
    if (score.total() >= kPrizeStakes * stakeCredits) {
        Fields prize(Prize::FIELD_COUNT);
        prize[Prize::ACCOUNT] = player.account;
        prize[Prize::USER_ID] = std::to_string(player.userId);
        prize[Prize::ROOM_NAME] = ctx().room().name;
        prize[Prize::WIN] = formatCents(win);
        broadcast(SHUIHU_CMD_PRIZE, prize, player.session);
    }
}

void SlotModule::enterBibei(const PlayerInfo& player, const Fields& fields)
{
    // This answers with a mode but stores none; doubleUp checks the win in hand again for itself.
    const std::string mode = fields.size() > Mode::NAME ? fields[Mode::NAME] : std::string();
    Hand& hand = _hands[player.account];
    // Only a win in hand can be doubled; otherwise the player stays at the reels.
    const bool bibei = mode == SHUIHU_MODE_NAME_BIBEI && hand.winCents > 0 && hand.bonusRounds <= 0;
    Fields answer(Mode::FIELD_COUNT);
    answer[Mode::NAME] = bibei ? SHUIHU_MODE_NAME_BIBEI : SHUIHU_MODE_NAME_SLOT;
    answer[Mode::BALANCE] = formatCents(balanceOf(player.account));
    send(player.session, SHUIHU_CMD_MODE, answer);
}

void SlotModule::doubleUp(const PlayerInfo& player, const Fields& fields)
{
    Hand& hand = _hands[player.account];
    int64_t stake = 0;
    const std::string choiceText
        = fields.size() > DoubleRequest::CHOICE ? fields[DoubleRequest::CHOICE] : std::string();
    // Any text that is not one character long becomes -1, and other characters fall outside 0 to
    // 2, so the test below refuses them all.
    const int choice = choiceText.size() == 1 ? choiceText[0] - '0' : -1;
    if (fields.size() <= DoubleRequest::STAKE || !readCoins(fields[DoubleRequest::STAKE], &stake) || choice < 0
        || choice > 2) {
        serverLogRepeat("slot room %d: double-up from %s with a bad stake or guess; ignored", ctx().room().id,
            player.account.c_str());
        refuse(player, "押注无效");
        return;
    }
    // The client stakes half, once or twice its win; a cent of rounding is let through.
    if (hand.winCents <= 0 || stake > 2 * hand.winCents + 1) {
        refuse(player, "押注超过可比倍的得分");
        return;
    }
    if (balanceOf(player.account) < stake) {
        refuse(player, "您的金币不足");
        return;
    }
    if (!stakeCoins(player.account, stake)) {
        refuse(player, kTextNotStored);
        return;
    }
    int left = 0, right = 0;
    if (!_queuedDice.empty()) {
        left = _queuedDice.front().first;
        right = _queuedDice.front().second;
        _queuedDice.erase(_queuedDice.begin());
    } else {
        std::uniform_int_distribution<int> die(1, 6);
        left = die(ctx().random());
        right = die(ctx().random());
    }
    const int outcome = slot::diceOutcome(left, right);
    // The stake has already left the balance, so the multiple from diceReturn is the whole
    // payment, not an addition to a returned stake.
    const int64_t win = stake * slot::diceReturn(choice, outcome);
    int64_t balance = 0;
    if (!payCoins(player.account, win, &balance)) {
        abandonRound();
        refuse(player, kTextNotStored);
        return;
    }
    settleRound();
    balance = balanceOf(player.account);
    // The result becomes the new win in hand and the limit for the next throw; a return of 0 ends
    // the doubling.
    hand.winCents = win;
    Fields thrown(Double::FIELD_COUNT);
    thrown[Double::DICE] = std::to_string(left) + "," + std::to_string(right);
    thrown[Double::OUTCOME] = std::to_string(outcome);
    thrown[Double::WIN] = formatCents(win);
    thrown[Double::BALANCE] = formatCents(balance);
    send(player.session, SHUIHU_CMD_DOUBLE, thrown);
    if (win > 0)
        recordWin(player, win);
}

void SlotModule::bonusStep(const PlayerInfo& player)
{
    Hand& hand = _hands[player.account];
    int inner[SHUIHU_BONUS_INNER_ICONS];
    for (int& icon : inner)
        icon = slot::drawIcon(ctx().random());
    int target = 0;
    int64_t win = 0;
    // The count after this round is worked out first, because 0 selects the closing draw below and
    // the same number is what gets stored.
    const int roundsLeft = hand.bonusRounds > 0 ? hand.bonusRounds - 1 : 0;
    if (hand.bonusRounds > 0) {
        if (roundsLeft == 0) {
            // The last round ends on a wild of the ring.
            static const int wilds[] = {3, 9, 15, 21};
            target = wilds[std::uniform_int_distribution<int>(0, 3)(ctx().random())];
        } else {
            target = std::uniform_int_distribution<int>(0, slot::kRingPositions - 1)(ctx().random());
        }
        const int ringIcon = slot::kRingIcons[target];
        // For example, a ring pay of 5 on 18 credits at a ratio of 1 is 90 coins, or 9000 cents;
        // two matching inner icons double it twice, to 36000. Ring icon 0 is never doubled.
        win = creditsToCents(static_cast<int64_t>(slot::kRingPays[ringIcon]) * hand.bonusStakeCredits);
        // Every inner reel showing the lit icon doubles the round's win once more.
        for (int icon : inner)
            if (ringIcon != 0 && icon == ringIcon)
                win *= 2;
    } else {
        // A request with no round left: a round that ends the game.
        target = 3;
    }
    // The round counts once its win and the rounds left are stored together.
    const std::string left = bonusText(roundsLeft, hand.bonusStakeCredits);
    int64_t balance = 0;
    // A round without a win moves no coins, so just the new bonus text is stored. If either write
    // fails, the rounds in the Hand stay unchanged and the next request draws this round afresh.
    const bool stored = win > 0 ? adjustCoins(player.account, win, &balance, &left) : storeHand(player.account, left);
    if (!stored) {
        refuse(player, kTextNotStored);
        return;
    }
    hand.bonusRounds = roundsLeft;
    hand.bonusPosition = target;
    balance = balanceOf(player.account);
    // Added rather than replaced, unlike in spin and doubleUp: the wins of the bonus rounds build
    // on that of the spin, and the sum can be doubled afterwards.
    hand.winCents += win;
    Fields step(BonusStep::FIELD_COUNT);
    step[BonusStep::ICONS] = joinInts(inner, SHUIHU_BONUS_INNER_ICONS);
    step[BonusStep::STEP_VALUE] = "0";
    step[BonusStep::TARGET] = std::to_string(target);
    step[BonusStep::WIN] = formatCents(win);
    step[BonusStep::EXTRA_VALUE] = "0";
    step[BonusStep::BALANCE] = formatCents(balance);
    step[BonusStep::BONUS_ROUNDS] = std::to_string(hand.bonusRounds);
    send(player.session, SHUIHU_CMD_BONUS_STEP, step);
    if (win > 0)
        recordWin(player, win);
}

void SlotModule::recordWin(const PlayerInfo& player, int64_t cents)
{
    RankEntry entry;
    entry.name = player.account;
    entry.cents = cents;
    entry.time = static_cast<long long>(std::time(nullptr));
    _rank.push_back(entry);
    // The stable sort keeps the earlier of two equal wins ahead, so a new win that only ties the
    // last place of a full list is cut off again. An account can hold several places.
    std::stable_sort(
        _rank.begin(), _rank.end(), [](const RankEntry& a, const RankEntry& b) { return a.cents > b.cents; });
    if (_rank.size() > kRankSize)
        _rank.resize(kRankSize);
}

void SlotModule::sendRank(const PlayerInfo& player)
{
    // Records are separated by ";" and the fields inside a record by "#". With no wins yet, the
    // list is sent as an empty field.
    std::string list;
    for (const RankEntry& e : _rank) {
        if (!list.empty())
            list += ";";
        Fields record(RankRecord::FIELD_COUNT);
        record[RankRecord::NAME] = e.name;
        record[RankRecord::GOLD] = formatCents(e.cents);
        record[RankRecord::TIME] = std::to_string(e.time);
        list += joinFields(record, '#');
    }
    Fields f(Rank::FIELD_COUNT);
    f[Rank::LIST] = list;
    send(player.session, SHUIHU_CMD_RANK, f);
}

ModuleFactory slotModuleFactory()
{
    // The RoomInfo argument is unused, because the module reads its room through ctx().
    return [](const RoomInfo&) -> std::unique_ptr<GameModule> { return std::make_unique<SlotModule>(); };
}

} // namespace qelserver
