/*
 * Maps the evaluator's icon numbers to pictures, animation formats, frame counts and sounds. The
 * tables sized by SHUIHU_ICON_KINDS share one index, so an entry moved in one must move in the
 * others too. shuihuIconIndex turns any integer into a valid index and belongs in front of a
 * lookup by an icon that was received.
 */
#pragma once
// The slot machine's picture and sound names, by icon and by index.
#include "rules/ShuihuLineLogic.h"

// ShuihuLayer ends a spin on this custom event. Events are matched by this text, so the sender has
// to use the same name.
const char* const SHUIHU_EVENT_SLOT_STOP = "custom_event_slot_stop";

// The scrolling strip pictures, in the order they follow each other.
const char* const ShuihuStripImages[9] = {
    "Shuihu/Public/Common/Roll_01.png",
    "Shuihu/Public/Common/Roll_09.png",
    "Shuihu/Public/Common/Roll_07.png",
    "Shuihu/Public/Common/Roll_05.png",
    "Shuihu/Public/Common/Roll_06.png",
    "Shuihu/Public/Common/Roll_08.png",
    "Shuihu/Public/Common/Roll_03.png",
    "Shuihu/Public/Common/Roll_04.png",
    "Shuihu/Public/Common/Roll_02.png",
};

// By icon; the picture folder is 0 for the wild and 9 minus the icon otherwise.
const char* const ShuihuBrightIcons[SHUIHU_ICON_KINDS] = {
    "Shuihu/Public/Bright/0.png",
    "Shuihu/Public/Bright/8.png",
    "Shuihu/Public/Bright/7.png",
    "Shuihu/Public/Bright/6.png",
    "Shuihu/Public/Bright/5.png",
    "Shuihu/Public/Bright/4.png",
    "Shuihu/Public/Bright/3.png",
    "Shuihu/Public/Bright/2.png",
    "Shuihu/Public/Bright/1.png",
};
// Same order as the bright pictures: icon 3 is 6.png in both folders, so a cell can change between
// gray and bright by its icon alone.
const char* const ShuihuGrayIcons[SHUIHU_ICON_KINDS] = {
    "Shuihu/Public/Gray/0.png",
    "Shuihu/Public/Gray/8.png",
    "Shuihu/Public/Gray/7.png",
    "Shuihu/Public/Gray/6.png",
    "Shuihu/Public/Gray/5.png",
    "Shuihu/Public/Gray/4.png",
    "Shuihu/Public/Gray/3.png",
    "Shuihu/Public/Gray/2.png",
    "Shuihu/Public/Gray/1.png",
};
// %02d takes the frame number, and the folder follows the same 9 minus icon rule: frame 3 of icon
// 2 is Act_7_03.png.
const char* const ShuihuIconActFormats[SHUIHU_ICON_KINDS] = {
    "Shuihu/Animation/Icon/0/Act_0_%02d.png",
    "Shuihu/Animation/Icon/8/Act_8_%02d.png",
    "Shuihu/Animation/Icon/7/Act_7_%02d.png",
    "Shuihu/Animation/Icon/6/Act_6_%02d.png",
    "Shuihu/Animation/Icon/5/Act_5_%02d.png",
    "Shuihu/Animation/Icon/4/Act_4_%02d.png",
    "Shuihu/Animation/Icon/3/Act_3_%02d.png",
    "Shuihu/Animation/Icon/2/Act_2_%02d.png",
    "Shuihu/Animation/Icon/1/Act_1_%02d.png",
};
// Frame counts for the formats at the same index: icon 1 has 14 frames, those of folder 8. Adding
// or removing pictures means changing the count here as well.
const int ShuihuActFrameCounts[SHUIHU_ICON_KINDS] = {28, 14, 15, 11, 13, 12, 13, 15, 13};
// The frame number has no leading zero here, unlike in the act formats: frame 3 of icon 2 is
// Type_7_3.png.
const char* const ShuihuIconTypeFormats[SHUIHU_ICON_KINDS] = {
    "Shuihu/Animation/Icon/0/Type_0_%d.png",
    "Shuihu/Animation/Icon/8/Type_8_%d.png",
    "Shuihu/Animation/Icon/7/Type_7_%d.png",
    "Shuihu/Animation/Icon/6/Type_6_%d.png",
    "Shuihu/Animation/Icon/5/Type_5_%d.png",
    "Shuihu/Animation/Icon/4/Type_4_%d.png",
    "Shuihu/Animation/Icon/3/Type_3_%d.png",
    "Shuihu/Animation/Icon/2/Type_2_%d.png",
    "Shuihu/Animation/Icon/1/Type_1_%d.png",
};
// Counted apart from the act frames: icon 0 has 11 here and 28 there.
const int ShuihuTypeFrameCounts[SHUIHU_ICON_KINDS] = {11, 8, 7, 11, 9, 9, 9, 7, 9};

const char* const ShuihuFrameImages[5] = {
    "Shuihu/Public/Box/kuang_01.png",
    "Shuihu/Public/Box/kuang_02.png",
    "Shuihu/Public/Box/kuang_03.png",
    "Shuihu/Public/Box/kuang_04.png",
    "Shuihu/Public/Box/kuang_05.png",
};

// By icon, formats taking the run's level.
const char* const ShuihuLineSounds[SHUIHU_ICON_KINDS] = {
    "Shuihu/FirstPart/Axe%d.mp3",
    "Shuihu/FirstPart/Axe%d.mp3",
    "Shuihu/FirstPart/Spear%d.mp3",
    "Shuihu/FirstPart/Knife%d.mp3",
    "Shuihu/FirstPart/LuZhiShen%d.mp3",
    "Shuihu/FirstPart/LinChong%d.mp3",
    "Shuihu/FirstPart/SongJiang%d.mp3",
    "Shuihu/FirstPart/TiTianXingDao%d.mp3",
    "Shuihu/FirstPart/ZhongYiTang%d.mp3",
};

// Icons outside 0 to 8 have no pictures: they show as the wild.
inline int shuihuIconIndex(int icon) { return icon >= 0 && icon < SHUIHU_ICON_KINDS ? icon : 0; }
