#pragma once

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"

/// The engine's everyday words, which game code uses without a prefix. Everything else is written `Engine::…`.
namespace Orvane {

namespace Assets = Engine::Assets;
namespace Log = Engine::Log;
namespace Math = Engine::Math;
namespace Random = Engine::Random;
namespace Text = Engine::Text;
namespace Time = Engine::Time;
namespace World = Engine::World;

using Engine::Bounds, Engine::Color, Engine::Quaternion, Engine::Ray, Engine::Rect, Engine::Vector2, Engine::Vector3;

using Engine::Contains, Engine::Count, Engine::Find, Engine::HasIndex, Engine::IndexOf, Engine::ValueOr;
using Engine::EnumName, Engine::HasFlag, Engine::OrderedMap, Engine::OrderedSet, Engine::ScopeExit;

using Engine::Delay, Engine::NextFrame, Engine::Task, Engine::UnscaledDelay;
using Engine::Event, Engine::Ref;

using Engine::Asset, Engine::AssetRef, Engine::Cast, Engine::Component, Engine::SceneObject, Engine::TypeBuilder;
using Engine::Destroy, Engine::Inactive, Engine::Instantiate, Engine::LayerMask;

} // namespace Orvane
