#pragma once

#include "gamedata/Lazy.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {

/// What a fire does with one kind of item, once an interval.
struct ConvertItem {
    ItemAmount item;
    bool isFuel = false;
    float convertInterval = 0;
    /// Nothing, for plain fuel.
    ItemAmount convertedItem;

    static void Describe(TypeBuilder<ConvertItem>& type);
};

/// A storage that burns the fuel in it and meanwhile turns other items into something else. It goes out when the fuel
/// runs short; one that knows no fuel burns without.
class CampFireEntity : public StorageEntity {
public:
    /// Of two rows for one item, the later counts.
    std::vector<ConvertItem> convertItems;
    Event<> onInitialTurnOn;
    Event<> onInitialTurnOff;
    Event<> onTurnOn;
    Event<> onTurnOff;

    static void Describe(TypeBuilder<CampFireEntity>& type);

    const std::vector<ConvertItem>& ConvertItems() const { return convertItems; }
    bool IsTurnOn() const { return _isTurnOn; }
    void SetIsTurnOn(bool isTurnOn) { _isTurnOn = isTurnOn; }
    /// The seconds since it was lit.
    float TurnOnElapsed() const { return _turnOnElapsed; }
    void SetTurnOnElapsed(float seconds) { _turnOnElapsed = seconds; }

    // On the server.
    bool CanTurnOn() const;
    void TurnOn();
    void TurnOff();

    /// "255:12.5" for a fire that has burnt that long, "0:0" for one that is out.
    std::string ExtraData() const override;
    void SetExtraData(std::string value) override;
    void PrepareRelatesData() override;

protected:
    void OnSetup() override;
    void EntityUpdate() override;
    void OnNetworkDestroy(uint8_t reason) override;

private:
    /// Rows by the data id of their item.
    using Table = OrderedMap<int32_t, ConvertItem>;

    static constexpr float BATCH_SECONDS = 1;

    void FillTable(Table& table, bool fuelOnly) const;
    bool HasFuel(const std::vector<CharacterItemPtr>& items) const;
    void Burn(const std::vector<CharacterItemPtr>& items, float deltaTime);
    void Prepare(const ConvertItem& row);
    Task<> ApplyPrepared();
    void OnIsTurnOnChange(bool isInitial, bool isTurnOn);

    Engine::SyncField<bool> _isTurnOn{this, RELIABLY_TO_ALL};
    Engine::SyncField<float> _turnOnElapsed{this};
    Lazy<Table> _fuels;
    Lazy<Table> _conversions;
    /// Until the next conversion of each kind of item.
    OrderedMap<int32_t, float> _remainingTimes;
    /// Conversions are gathered and applied together, since each batch costs the storage a write.
    std::vector<StorageConvertItemsEntry> _prepared;
    float _batchCountDown = BATCH_SECONDS;
};

} // namespace Orvane
