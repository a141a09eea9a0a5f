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

// events
#include "event/Touch.h"
#include "event/EventDispatcher.h"

// rendering, resources and text
#include "base/Data.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "2d/AnimationFrame.h"
#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "base/UserDefault.h"

// audio, network and platform services
#include "audio/include/AudioEngine.h"
#include "platform/Device.h"
