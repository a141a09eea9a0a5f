#pragma once
// The engine's public headers in one include, as the game code expects.

// core
#include "base/Macros.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/AutoreleasePool.h"
#include "base/Vector.h"
#include "base/Map.h"
#include "base/Types.h"
#include "base/CCString.h"
#include "base/RandomHelper.h"
#include "base/Scheduler.h"
#include "base/Director.h"
#include "math/Vec2.h"
#include "math/Geometry.h"
#include "math/AffineTransform.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Layer.h"
#include "platform/GLView.h"
#include "platform/Application.h"

// actions
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "actions/ActionInterval.h"
#include "actions/ActionInstant.h"
#include "actions/ActionEase.h"
#include "actions/ActionCamera.h"
#include "actions/TweenFunction.h"

// events
#include "event/Touch.h"
#include "event/Event.h"
#include "event/EventTouch.h"
#include "event/EventMouse.h"
#include "event/EventKeyboard.h"
#include "event/EventCustom.h"
#include "event/EventListener.h"
#include "event/EventListenerTouch.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerCustom.h"
#include "event/EventDispatcher.h"
#include "event/IMEDelegate.h"
#include "event/IMEDispatcher.h"

// rendering, resources and text

// audio, network and platform services
