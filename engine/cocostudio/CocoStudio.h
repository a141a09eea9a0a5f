#pragma once
// What the screens' code includes for layouts: the loader, the timelines and
// the lookup helper; and the armatures.
#include "cocostudio/ActionTimeline/ActionTimeline.h"
#include "cocostudio/ActionTimeline/CSLoader.h"
#include "cocostudio/Armature.h"
#include "cocostudio/ArmatureAnimation.h"
#include "cocostudio/ArmatureDataManager.h"
#include "cocostudio/LayoutLookup.h"
#include "cocostudio/LayoutNodeInfo.h"
