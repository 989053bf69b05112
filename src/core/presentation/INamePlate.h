#pragma once

namespace Orvane {

class BaseGameEntity;

/// The view that an entity carries over its head.
class INamePlate {
public:
    virtual ~INamePlate() = default;

    virtual void ShowEntity(BaseGameEntity& entity) = 0;
};

} // namespace Orvane
