#pragma once
// The showhand table's picture and sound tables, by the numbers the server
// and the scene use.
#include "protocol/SHProtocol.h"

// Stems of the action buttons' images ("%s_01.png" normal, "%s_02.png"
// pressed); "" hides the button.
enum SHButtonImage {
    SH_BUTTON_NONE = 0,
    SH_BUTTON_SWAP = 1,
    SH_BUTTON_KEEP = 2,
    SH_BUTTON_PASS = 3,
    SH_BUTTON_OPEN = 4,
    SH_BUTTON_SHOW_HAND = 5,
    SH_BUTTON_FOLD = 6,
    SH_BUTTON_CALL = 7,
    SH_BUTTON_RAISE = 8,
};
static const char* const SHButtonImageTable[9] = {
    "",
    "Showhand/suoha_btnhuan",
    "Showhand/suoha_btnbuhuan",
    "Showhand/suoha_btnguopai",
    "Showhand/suoha_btnkaipai",
    "Showhand/suoha_btnsuoha",
    "DZPoke/dezhou_btnqipai",
    "DZPoke/dezhou_btngenzhu",
    "DZPoke/dezhou_btnjiazhu",
};

// The operator modes: which buttons the row shows.
enum SHOperatorMode {
    SH_MODE_NONE = 0,       // all hidden
    SH_MODE_SWAP = 1,       // swap, keep
    SH_MODE_FOLD_SHOW = 2,  // fold, show hand
    SH_MODE_FOLD_CALL = 3,  // fold, call
    SH_MODE_CALL_RAISE = 4, // fold, call, raise
    SH_MODE_PASS_RAISE = 5, // fold, pass, raise
    SH_MODE_OPEN = 6,       // fold, open, raise, show hand
    SH_MODE_CALL_SHOW = 7,  // fold, call, show hand
};
constexpr int SH_MODE_COUNT = 8;
// Images of "Button_left", "Button_mid", "Button_right", "Button_add" by mode.
static const int SHOperatorModeTable[SH_MODE_COUNT][4] = {
    {SH_BUTTON_NONE, SH_BUTTON_NONE, SH_BUTTON_NONE, SH_BUTTON_NONE},
    {SH_BUTTON_SWAP, SH_BUTTON_KEEP, SH_BUTTON_NONE, SH_BUTTON_NONE},
    {SH_BUTTON_FOLD, SH_BUTTON_SHOW_HAND, SH_BUTTON_NONE, SH_BUTTON_NONE},
    {SH_BUTTON_FOLD, SH_BUTTON_CALL, SH_BUTTON_NONE, SH_BUTTON_NONE},
    {SH_BUTTON_FOLD, SH_BUTTON_CALL, SH_BUTTON_RAISE, SH_BUTTON_NONE},
    {SH_BUTTON_FOLD, SH_BUTTON_PASS, SH_BUTTON_RAISE, SH_BUTTON_NONE},
    {SH_BUTTON_FOLD, SH_BUTTON_OPEN, SH_BUTTON_RAISE, SH_BUTTON_SHOW_HAND},
    {SH_BUTTON_FOLD, SH_BUTTON_CALL, SH_BUTTON_SHOW_HAND, SH_BUTTON_NONE},
};

// A seat view's tip by code: the action codes 0 to 6, then the offline
// mark (7), pass (8, which the seat view takes as "hide the tip"), keep (9)
// and swap the hole card (10).
constexpr int SH_TIP_OFFLINE = 7;
constexpr int SH_TIP_CLEAR = 8;
constexpr int SH_TIP_COUNT = 11;
static const char* const SHPromptImageTable[SH_TIP_COUNT] = {
    "DZPoke/dezhou_tsqipai.png",
    "DZPoke/dezhou_tsrangpai.png",
    "DZPoke/dezhou_tsgenzhu.png",
    "DZPoke/dezhou_tsxiazhu.png",
    "DZPoke/dezhou_tsjiazhu.png",
    "Showhand/suoha_tssuoha.png",
    "Showhand/suoha_tskaipai.png",
    "DZPoke/dezhou_tsdiaoxian.png",
    "Showhand/suoha_tsguopai.png",
    "Showhand/suoha_tsbuhuanpai.png",
    "Showhand/suoha_tshuandipai.png",
};

// The winner's frame by number of cards (entry = count - 2).
static const char* const SHWinFrameImageTable[4] = {
    "Showhand/suoha_kuang_02.png",
    "Showhand/suoha_kuang_03.png",
    "Showhand/suoha_kuang_04.png",
    "Showhand/suoha_kuang_05.png",
};

// The best hand's type at the showdown.
static const char* const SHCardTypeImageTable[SH_CARD_TYPE_COUNT] = {
    "Showhand/suoha_pxgaopai.png",
    "Showhand/suoha_pxyidui.png",
    "Showhand/suoha_pxliangdui.png",
    "Showhand/suoha_pxsantiao.png",
    "Showhand/suoha_pxshunzi.png",
    "Showhand/suoha_pxtonghua.png",
    "Showhand/suoha_pxhulu.png",
    "Showhand/suoha_pxtiezhi.png",
    "Showhand/suoha_pxtonghuashun.png",
    "Showhand/suoha_pxhuajiatonghuashun.png",
};

// The folded hand's card picture.
constexpr const char* SH_FOLDED_CARD = "Public/Card/poker16.png";

// Sounds.
constexpr const char* SH_SOUND_CLICK = "Sound/dz_sh/dz_effect_btn_click.mp3";
constexpr const char* SH_SOUND_CHIP = "Sound/dz_sh/dz_effect_chip.mp3";
constexpr const char* SH_SOUND_CHANGE = "Sound/dz_sh/dz_effect_change.mp3";
constexpr const char* SH_SOUND_WIN = "Sound/dz_sh/dz_effect_win.mp3";
constexpr const char* SH_SOUND_FAIL = "Sound/dz_sh/dz_effect_fail.mp3";
constexpr const char* SH_SOUND_GAME_START = "Sound/dz_sh/dz_effect_game_start.mp3";
constexpr const char* SH_MUSIC = "Sound/dz_sh/dz_music_bg.mp3";
