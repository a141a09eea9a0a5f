#pragma once
// What the screens' code includes for layouts: the loader, the timelines and
// the lookup helper.
#include "cocostudio/ActionTimeline/ActionTimeline.h"
#include "cocostudio/ActionTimeline/CSLoader.h"
#include "cocostudio/LayoutLookup.h"
#include "cocostudio/LayoutNodeInfo.h"
