#pragma once

#include "core/Vocabulary.h"
#include "engine/base/DurationHistogram.h"

namespace Orvane::MMO {
class DatabaseNetworkManager;
class MapNetworkManager;
} // namespace Orvane::MMO

namespace Orvane::Server {

/// What a process's roles cost while it served, for whoever measures the cluster: how long each frame's step took and,
/// on a map server, how many logic ticks ran, from the first player's arrival; on the database service, how long the
/// character saves took to be answered. Logged, with the process's peak memory, in one line of `name=value` pairs when
/// asked, which the server does as it stops.
class LoadFigures {
public:
    /// The map is the one that this process serves, if any.
    LoadFigures(Ref<MMO::DatabaseNetworkManager> service, std::string mapId);
    /// Once each frame.
    void Frame();
    void Log() const;

private:
    Ref<MMO::DatabaseNetworkManager> _service;
    Ref<MMO::MapNetworkManager> _map;
    /// The steps that ran a logic tick of the map server, and those between its ticks, which only serve the network.
    Engine::DurationHistogram _tickSteps;
    Engine::DurationHistogram _betweenTickSteps;
    double _betweenTickMilliseconds = 0;
    std::string _mapId;
    double _firstSaveTime = -1;
    Engine::DurationHistogram _steps;
    double _startTime = 0;
    double _lastTime = 0;
    /// A map server's frames from its first player on, by the ticks they ran: none, one, and more.
    int64_t _framesByTicks[3] = {};
    int _mostTicksInAFrame = 0;
    int64_t _firstSkippedTicks = 0;
    int64_t _lastSkippedTicks = 0;
    int64_t _firstTick = -1;
    int64_t _lastTick = 0;
    uint64_t _firstBytesSent = 0;
    uint64_t _lastBytesSent = 0;
};

} // namespace Orvane::Server
