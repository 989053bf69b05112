/*
 * Each frame, reads the shared clock as a fraction of a day and uses that one fraction for the
 * ambient color, the light's color and the light's angle.
 */
#include "world/features/SampleDayNightTimeApplyer.h"

#include "engine/graphics/Atmosphere.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "world/features/DayNightTimeUpdater.h"

namespace Orvane {

void SampleDayNightTimeApplyer::Describe(TypeBuilder<SampleDayNightTimeApplyer>& type) {
    type.Field("ambientColor", &SampleDayNightTimeApplyer::ambientColor);
    type.Field("directionalColor", &SampleDayNightTimeApplyer::directionalColor);
    type.Field("directionalLight", &SampleDayNightTimeApplyer::directionalLight);
    type.Field("timeOfDayPercent", &SampleDayNightTimeApplyer::timeOfDayPercent);
}

void SampleDayNightTimeApplyer::Update() {
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    // Without an active network the fraction keeps its last value, so one set by hand still drives
    // the lighting.
    if (manager && manager->IsNetworkActive()) {
        const float hours = GameInstance::Singleton()->DayNightTimeUpdater()->TimeOfDay();
        timeOfDayPercent = hours / BaseDayNightTimeUpdater::HOURS_PER_DAY;
    }
    Engine::Atmosphere::Current().ambientLight = ambientColor.Evaluate(timeOfDayPercent);
    // The light is optional; the ambient color is set either way.
    if (directionalLight) {
        directionalLight->color = directionalColor.Evaluate(timeOfDayPercent);
        // A full day is one full turn. At 0.25, six o'clock, the pitch is 0; at 0.5, noon, it is
        // 90; at midnight it is -90.
        directionalLight->Owner().SetLocalEulerAngles({timeOfDayPercent * 360 - 90, 170, 0});
    }
}

} // namespace Orvane
