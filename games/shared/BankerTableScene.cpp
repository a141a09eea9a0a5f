#include "games/shared/BankerTableScene.h"

#include "2d/Sprite.h"
#include "actions/ActionInterval.h"
#include "common/AudioManager.h"
#include "common/TextTable.h"
#include "event/Touch.h"
#include "games/shared/BankerGameDelegateBase.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

namespace {

std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

} // namespace

BankerTableScene::BankerTableScene(const BankerTableLook& look)
    : _look(look)
    , _countdown(0.0f)
    , _selectedChip(kNoChip)
    , _canRequestPlayerList(true)
    , _canApplyBanker(true)
    , _bankInfo(nullptr)
    , _roomInfo(nullptr)
    , _playerList(nullptr)
    , _tipSprite(nullptr)
    , _glow(nullptr)
    , _applyButton(nullptr)
    , _chipCursor(nullptr)
{
}

BankerTableScene::~BankerTableScene() = default;

// --- Betting input -----------------------------------------------------------------------------

bool BankerTableScene::onTouchBegan(Touch* touch, Event* /*event*/)
{
    const BankerRoomInfo* room = bankerRoom();
    if (_selectedChip == kNoChip || !room || !touch) {
        return false;
    }
    if (!isBettingState(room->getGameState())) {
        return false;
    }
    const int area = hitArea(touch->getLocation());
    if (area != kNoArea) {
        sendAreaBet(area, room->chipValues[_selectedChip]);
    }
    return true;
}

void BankerTableScene::onButtonTouch(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !widget) {
        return;
    }
    const int tag = widget->getTag();
    if (tag >= TAG_CHIP_BUTTON && tag < TAG_CHIP_BUTTON + BANKER_CHIP_KINDS) {
        selectChip(tag - TAG_CHIP_BUTTON, dynamic_cast<ui::Button*>(widget));
        return;
    }
    switch (tag) {
    case TAG_APPLY_BUTTON:
        if (_canApplyBanker) {
            sendBankerRequest(BJL_CMD_APPLY_BANKER);
            _canApplyBanker = false;
            if (_applyButton) {
                _applyButton->setEnabled(false);
            }
        } else {
            showMessage(textOf("bjl_upspeed_apply_banker"), false);
        }
        break;
    case TAG_ROOM_BUTTON:
        if (_roomInfo) {
            _roomInfo->show(!_roomInfo->isVisible());
        }
        break;
    case TAG_PLAYERS_BUTTON:
        if (!_playerList) {
            break;
        }
        if (_playerList->isVisible()) {
            _playerList->show(false);
            break;
        }
        if (_canRequestPlayerList) {
            sendBankerRequest(BJL_CMD_PLAYER_LIST);
            _canRequestPlayerList = false;
        }
        _playerList->show(true);
        break;
    default: onPanelButton(tag); break;
    }
}

void BankerTableScene::showTip(int type)
{
    if (!_tipSprite) {
        return;
    }
    if (type >= 1 && type <= 3) {
        _tipSprite->setSpriteFrame(_look.tipImages[type]);
    }
    // A tip shown while the last one still fades starts its own fade.
    _tipSprite->stopAllActions();
    _tipSprite->setOpacity(255);
    _tipSprite->runAction(FadeOut::create(kTipFade));
}

// --- The delegate's callbacks -------------------------------------------------------------------

void BankerTableScene::showMessage(const std::string& text, bool leaveAfter)
{
    if (leaveAfter) {
        showLeaveWarning(text);
    } else {
        UIWarning::create(text, this);
    }
}

void BankerTableScene::onPlayerInfo() { updateMyInfo(); }

void BankerTableScene::updateApplyButton()
{
    const BankerRoomInfo* room = bankerRoom();
    const BankerPlayerInfo* me = bankerPlayer();
    if (!_applyButton || !room || !me) {
        return;
    }
    const std::string myId = me->getUserId();
    for (const std::string& id : room->applicantIds) {
        if (id == myId) {
            return;
        }
    }
    _applyButton->setEnabled(me->getGold() >= room->getBankerLimit() && myId != room->getBankerId());
}

void BankerTableScene::updatePhaseClock()
{
    const BankerRoomInfo* room = bankerRoom();
    if (!room) {
        return;
    }
    if (_bankInfo) {
        _bankInfo->setStateImage(room->getGameState());
        _bankInfo->setBetTime(static_cast<float>(room->getTime()));
    }
    _countdown = static_cast<float>(room->getTime());
}

void BankerTableScene::setBankerInfo()
{
    const BankerRoomInfo* room = bankerRoom();
    if (!_bankInfo || !room) {
        return;
    }
    _bankInfo->setBankerInfo(room->getBankerRounds(), room->getBankerId(), room->getBankerGold(),
        static_cast<float>(room->getBankerScore()));
}

void BankerTableScene::onApplyBanker() { updateApplyButton(); }

void BankerTableScene::onBankerList(int flag)
{
    const BankerRoomInfo* room = bankerRoom();
    if (!_bankInfo || !room) {
        return;
    }
    if (flag == 1) {
        _bankInfo->setBankerListGold(room->applicantIds, room->applicantGold);
    } else {
        _bankInfo->setBankerListText(room->applicantIds, room->applicantTexts);
    }
}

void BankerTableScene::onPlayerList()
{
    const BankerRoomInfo* room = bankerRoom();
    if (_playerList && room) {
        _playerList->setPlayerList(room->playerIds, room->playerTexts);
    }
}

void BankerTableScene::onPlayerListAdd() { onPlayerList(); }

// --- Timers ------------------------------------------------------------------------------------

void BankerTableScene::onClockTick(float /*dt*/)
{
    _countdown -= 1.0f;
    if (_countdown < 0.0f) {
        _countdown = 0.0f;
        return;
    }
    const BankerRoomInfo* room = bankerRoom();
    if (_countdown < kClockSoundBelow && room && isBettingState(room->getGameState())) {
        AudioManager::getInstance()->playEffect(_look.clockSound, false);
    }
    if (_bankInfo) {
        _bankInfo->setBetTime(_countdown);
    }
}

void BankerTableScene::rearmPlayerListRequest(float /*dt*/) { _canRequestPlayerList = true; }

void BankerTableScene::rearmApplyBanker(float /*dt*/) { _canApplyBanker = true; }

void BankerTableScene::onCheerTick(float /*dt*/) { AudioManager::getInstance()->playEffect(_look.cheerSound, false); }
