/*
 * Turns the slot machine's network frames into changes on the room, player, bonus and dice records
 * and on the line evaluator, then makes one call on the scene, which reads the new values back
 * through the getters. The handlers write first and call last, because the scene acts on the
 * records at once. The requests are static and leave the records alone; a result shows when its
 * message comes back through onMessage. Credits are derived from the balance and the ratio that
 * the room info brings.
 */
#include "games/shuihu/SHuGameDelegate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextFormat.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;
using namespace ShuihuField;

// onBonusStepMessage and onDoubleMessage fill these arrays by the protocol's counts, not by the
// arrays' own sizes. Should one side change alone, the build stops here instead of a loop running
// past an array.
static_assert(sizeof(MaliGameInfo::icons) / sizeof(int) == SHUIHU_BONUS_INNER_ICONS, "a reel a bonus icon");
static_assert(SHUIHU_SPIN_LINES == SHUIHU_LINES, "a spin plays every line the reels draw");
static_assert(sizeof(BibeiGameInfo::dice) / sizeof(int) == SHUIHU_DICE, "a value a die");

namespace {

// Gives the empty text when there is no text table, so callers need no check of their own.
std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

int fieldInt(const CCMessage* m, unsigned int i) { return readFieldInt(m->getField(i)); }

// Balances are read as double; wins, ratios and the bonus extra value go through fieldFloat.
double fieldReal(const CCMessage* m, unsigned int i) { return readFieldReal(m->getField(i)); }

float fieldFloat(const CCMessage* m, unsigned int i) { return readFieldFloat(m->getField(i)); }

} // namespace

// The evaluator gets its lines, tables, wild and icon groups before makeIdleLayout is asked for a
// first picture. ShuihuLayer::build reads the evaluator's icons when it places its cells, which
// can be before any spin was answered.
SHuGameDelegate::SHuGameDelegate(IShuihuSceneCallback* scene)
    : _scene(scene)
    , _mali(nullptr)
    , _bibei(nullptr)
    , _room(new ShuihuRoomInfo())
    , _player(nullptr)
    , _logic(nullptr)
{
    _mali = new MaliGameInfo();
    _bibei = new BibeiGameInfo();
    _player = new ShuihuPlayerInfo();
    _logic = new ShuihuLineLogic();
    _logic->loadLines();
    _logic->loadTables();
    _logic->wildIcon = SHUIHU_ICON_WILD;
    _logic->setMenRange(SHUIHU_ICON_LUZHISHEN, SHUIHU_ICON_LINCHONG, SHUIHU_ICON_SONGJIANG);
    _logic->setArmsRange(SHUIHU_ICON_AXE, SHUIHU_ICON_SPEAR, SHUIHU_ICON_KNIFE);
    // Seeds the process-wide rand(), which ShuihuLayer::showLineSprite also draws from.
    srand(static_cast<unsigned>(time(nullptr)));
    _logic->makeIdleLayout();
}

// The connection lets go of this object before the records are deleted, since a message handled
// after that would write to freed memory.
SHuGameDelegate::~SHuGameDelegate()
{
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->clearDelegate(this);
    }
    delete _room;
    delete _mali;
    delete _bibei;
    delete _player;
    delete _logic;
}

// --- Connection events -----------------------------------------------------------

void SHuGameDelegate::leaveWith(const char* key)
{
    if (_scene) {
        _scene->showMessageAndLeave(textOf(key));
    }
}

void SHuGameDelegate::onConnectTimeout() { leaveWith("Connect_Timeout"); }

void SHuGameDelegate::onDisconnected()
{
    // The flag is set in disconnectForLeave and not cleared again, so this delegate stays quiet
    // about later disconnections too.
    if (_leaving) {
        return;
    }
    leaveWith("Disconnect");
}

void SHuGameDelegate::onConnectError(int /*error*/) { leaveWith("Connect_Error"); }

void SHuGameDelegate::disconnectForLeave()
{
    // Set before disconnect(), so that a disconnection reported from inside that call already
    // finds the flag.
    _leaving = true;
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

// --- Requests ---------------------------------------------------------------------

void SHuGameDelegate::sendSpin(int betPerLine)
{
    // A bet out of range is dropped, not clamped, and the caller is not told: only the log shows
    // it.
    if (betPerLine < SHUIHU_MIN_BET_PER_LINE || betPerLine > SHUIHU_MAX_BET_PER_LINE) {
        cocos2d::log("slot: a bet of %d per line is outside 1 to 5; not sent", betPerLine);
        return;
    }
    Fields f(SpinRequest::FIELD_COUNT);
    f[SpinRequest::BET_PER_LINE] = std::to_string(betPerLine);
    f[SpinRequest::LINES] = std::to_string(SHUIHU_SPIN_LINES);
    sendRequest(SHUIHU_CMD_SPIN, f);
}

// Only asks: the scene changes to the dice layer when onModeMessage receives the mode name.
void SHuGameDelegate::sendEnterBibei()
{
    Fields f(ModeRequest::FIELD_COUNT);
    f[ModeRequest::NAME] = SHUIHU_MODE_NAME_BIBEI;
    sendRequest(SHUIHU_CMD_MODE, f);
}

void SHuGameDelegate::sendBibeiBet(float stake, int choice)
{
    // A plain range comparison would let NaN through, hence isfinite; neither NaN nor an infinity
    // can be written as a stake.
    if (!std::isfinite(stake) || choice < BIBEI_SMALL || choice > BIBEI_BIG) {
        cocos2d::log("slot: a double-up stake of %f on %d is not sent", static_cast<double>(stake), choice);
        return;
    }
    Fields f(DoubleRequest::FIELD_COUNT);
    f[DoubleRequest::STAKE] = formatMoneyFixed(stake);
    f[DoubleRequest::CHOICE] = std::to_string(choice);
    sendRequest(SHUIHU_CMD_DOUBLE, f);
}

void SHuGameDelegate::sendMaliStep() { sendRequest(SHUIHU_CMD_BONUS_STEP); }

void SHuGameDelegate::sendRankRequest() { sendRequest(SHUIHU_CMD_RANK); }

// --- Received messages --------------------------------------------------------------

void SHuGameDelegate::recomputeCredit()
{
    // Needs the new balance stored first. The ratio is the player's copy, which onRoomInfoMessage
    // writes.
    _player->setCredit(shuihuCreditOf(_player->getBalance(), _player->creditRatio));
}

// Routes a frame by its command to one handler. A null message or an unknown command changes
// nothing; the two plain message commands go straight to the scene and touch no record.
void SHuGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    case SHUIHU_CMD_ROOM_INFO: onRoomInfoMessage(m); break;
    case SHUIHU_CMD_MODE: onModeMessage(m); break;
    case SHUIHU_CMD_SPIN: onSpinMessage(m); break;
    case SHUIHU_CMD_BONUS_STEP: onBonusStepMessage(m); break;
    case SHUIHU_CMD_OPEN_BONUS: onOpenBonusMessage(m); break;
    case SHUIHU_CMD_DOUBLE: onDoubleMessage(m); break;
    case SHUIHU_CMD_RANK: onRankMessage(m); break;
    case SHUIHU_CMD_PRIZE: onPrizeMessage(m); break;
    case CMD_NOTICE: onNoticeMessage(m); break;
    case CMD_MESSAGE:
        if (_scene) {
            _scene->showMessage(m->getField(GameField::MessageBox::TEXT));
        }
        break;
    case CMD_MESSAGE_LEAVE:
        if (_scene) {
            _scene->showMessageAndLeave(m->getField(GameField::MessageBox::TEXT));
        }
        break;
    default: break;
    }
}

// The balance at entry is kept a second time as the base for the session gain. Credits are not
// worked out here, because the ratio that recomputeCredit uses arrives with the room info; this
// message's ratio goes only into the room value.
void SHuGameDelegate::onEnterRoomReply(CCMessage* m)
{
    _player->setUserId(fieldInt(m, EnterAnswer::USER_ID));
    const double balance = fieldReal(m, EnterAnswer::BALANCE);
    _player->setBalance(balance);
    _player->setEntryBalance(balance);
    _room->setRoomName(m->getField(EnterAnswer::ROOM_NAME));
    _room->setRoomValue(fieldFloat(m, EnterAnswer::CREDIT_RATIO));
    if (_scene) {
        _scene->onEnterRoom();
    }
}

// The ratio is stored twice: the room's copy serves ShuihuLayer::winCredits, the player's copy
// serves recomputeCredit. They must change together, or the win and the credits would be shown in
// different units. A ratio that gives no whole credits is logged and still stored.
void SHuGameDelegate::onRoomInfoMessage(CCMessage* m)
{
    _room->setRoomNumber(fieldInt(m, RoomInfo::ROOM_NUMBER));
    _room->setRoomName(m->getField(RoomInfo::ROOM_NAME));
    const float ratio = fieldFloat(m, RoomInfo::CREDIT_RATIO);
    if (shuihuCreditFactor(ratio) <= 0) {
        cocos2d::log("slot: a credit ratio of %g gives no whole credits; credits show 0", static_cast<double>(ratio));
    }
    _room->setCreditRatio(ratio);
    _player->creditRatio = ratio;
    _player->setCredit(shuihuCreditOf(_player->getBalance(), _room->getCreditRatio()));
    if (_scene) {
        _scene->onRoomInfo();
    }
}

// The mode name must be stored before onModeChanged, which reads it from the room record to pick
// the layer.
void SHuGameDelegate::onModeMessage(CCMessage* m)
{
    _room->setModeName(m->getField(Mode::NAME));
    _player->setBalanceAndCredit(fieldReal(m, Mode::BALANCE));
    if (_scene) {
        _scene->onModeChanged();
    }
}

// Icons beyond the number of cells are ignored, and a value that is no icon is logged but still
// handed on. The evaluation has to follow setIcons and precede onSpinResult: the reels start at
// once from the evaluator's icons, and the win display later reads its result kind and lines.
void SHuGameDelegate::onSpinMessage(CCMessage* m)
{
    std::vector<int> cells;
    const FieldPieces pieces = splitFieldText(m->getField(Spin::ICONS), ',');
    for (size_t i = 0; i < pieces.size() && i < static_cast<size_t>(SHUIHU_CELLS); ++i) {
        const int icon = readFieldInt(pieces[i].c_str());
        if (icon < 0 || icon >= SHUIHU_ICON_KINDS) {
            cocos2d::log("slot: icon %d in cell %d is not an icon; shown as the wild", icon, static_cast<int>(i));
        }
        cells.push_back(icon);
    }
    _logic->setIcons(cells);
    _player->setWin(fieldFloat(m, Spin::WIN));
    _player->setBalance(fieldReal(m, Spin::BALANCE));
    recomputeCredit();
    _player->setBonusRounds(fieldInt(m, Spin::BONUS_ROUNDS));
    _logic->evaluate();
    if (_scene) {
        _scene->onSpinResult();
    }
}

void SHuGameDelegate::onBonusStepMessage(CCMessage* m)
{
    const FieldPieces icons = splitFieldText(m->getField(BonusStep::ICONS), ',');
    for (int i = 0; i < SHUIHU_BONUS_INNER_ICONS; ++i) {
        _mali->icons[i] = readFieldInt(fieldPieceAt(icons, static_cast<size_t>(i)));
    }
    _mali->setStepValue(fieldInt(m, BonusStep::STEP_VALUE));
    int target = fieldInt(m, BonusStep::TARGET);
    // Valid lights run from 0 to SHUIHU_BONUS_LIGHTS - 1; another value becomes 0 before it is
    // stored, so readers of the record get a light that exists.
    if (target < 0 || target >= SHUIHU_BONUS_LIGHTS) {
        cocos2d::log("slot: bonus light %d is not 0 to %d; light 0 is used", target, SHUIHU_BONUS_LIGHTS - 1);
        target = 0;
    }
    _mali->setTarget(target);
    const float win = fieldFloat(m, BonusStep::WIN);
    _mali->setBonusWin(win);
    // Adds the step to the win so far, where a spin or a dice result replaces it. After a spin win
    // of 20, steps of 5 and 3 leave 28. The sum is taken in double and narrowed once.
    _player->setWin(narrowToFloat(static_cast<double>(_player->getWin()) + static_cast<double>(win)));
    _mali->setExtraValue(fieldFloat(m, BonusStep::EXTRA_VALUE));
    _player->setBalance(fieldReal(m, BonusStep::BALANCE));
    recomputeCredit();
    _player->setBonusRounds(fieldInt(m, BonusStep::BONUS_ROUNDS));
    if (_scene) {
        _scene->onBonusStep();
    }
}

// The round count is stored first, because the scene builds the bonus layer inside the call below.
void SHuGameDelegate::onOpenBonusMessage(CCMessage* m)
{
    _player->setBonusRounds(fieldInt(m, OpenBonus::BONUS_ROUNDS));
    if (_scene) {
        _scene->onOpenBonus();
    }
}

// Reads exactly SHUIHU_DICE pieces, however many the field holds. The win is the message's own
// value, not a sum.
void SHuGameDelegate::onDoubleMessage(CCMessage* m)
{
    const FieldPieces dice = splitFieldText(m->getField(Double::DICE), ',');
    for (int i = 0; i < SHUIHU_DICE; ++i) {
        _bibei->dice[i] = readFieldInt(fieldPieceAt(dice, static_cast<size_t>(i)));
    }
    _bibei->setResult(fieldInt(m, Double::OUTCOME));
    _player->setWin(fieldFloat(m, Double::WIN));
    _player->setBalanceAndCredit(fieldReal(m, Double::BALANCE));
    _player->setDoubleFactor(1.0f);
    if (_scene) {
        _scene->onDiceResult();
    }
}

void SHuGameDelegate::onRankMessage(CCMessage* m)
{
    std::vector<std::string> names;
    std::vector<std::string> golds;
    std::vector<std::string> times;
    parseShuihuRankList(m->getField(Rank::LIST), &names, &golds, &times);
    if (_scene) {
        _scene->showRankList(names, golds, times);
    }
}

void SHuGameDelegate::onPrizeMessage(CCMessage* m)
{
    // The player's own prize is skipped, so only other players' wins are announced.
    if (fieldInt(m, Prize::USER_ID) == _player->getUserId()) {
        return;
    }
    // The room, the account and the win are passed in this order, and the table's text has to keep
    // to it.
    const std::string text = formatTextArgs(textOf("Shuihu_prize"),
        {m->getField(Prize::ROOM_NAME), m->getField(Prize::ACCOUNT), m->getField(Prize::WIN)}, SHUIHU_PRIZE_TEXT_BYTES);
    if (_scene) {
        _scene->showMessage(text);
    }
}

// A notice is one record with '#' between its items; the text and the number of passes are picked
// by position.
void SHuGameDelegate::onNoticeMessage(CCMessage* m)
{
    const FieldPieces items = splitFieldText(m->getField(GameField::Notice::RECORD), '#');
    if (_scene) {
        _scene->showNotice(fieldPieceAt(items, GameField::NoticeRecord::TEXT),
            readFieldInt(fieldPieceAt(items, GameField::NoticeRecord::PASSES)));
    }
}

// --- The rank list ------------------------------------------------------------------

std::string shuihuRankTime(double seconds)
{
    // A long long holds up to about 9.22e18 and converting a double beyond it is undefined, so the
    // limits sit just inside. isfinite has to catch NaN, for which both comparisons are false.
    if (!std::isfinite(seconds) || seconds < -9.2e18 || seconds > 9.2e18) {
        return std::string();
    }
    const time_t t = static_cast<time_t>(static_cast<long long>(seconds));
    struct tm local;
    // The conversion fails when the year does not fit in an int; the rank row then gets an empty
    // time.
    if (!localtime_r(&t, &local)) {
        return std::string();
    }
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0: year 100, month 0, day 5 at 9:07 gives 2000-1-5
    // 09:07.
    snprintf(text, sizeof(text), "%d-%d-%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min);
    return text;
}

// Appends one entry to each of the three lists per record, so equal indexes belong to one row. The
// lists are not emptied first.
void parseShuihuRankList(const std::string& text, std::vector<std::string>* names, std::vector<std::string>* golds,
    std::vector<std::string>* times)
{
    for (const std::string& record : splitFieldText(text, ';')) {
        const FieldPieces items = splitFieldText(record, '#');
        names->push_back(fieldPieceAt(items, RankRecord::NAME));
        golds->push_back(fieldPieceAt(items, RankRecord::GOLD));
        times->push_back(shuihuRankTime(readFieldReal(fieldPieceAt(items, RankRecord::TIME))));
    }
}
