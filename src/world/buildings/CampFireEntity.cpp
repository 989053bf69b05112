/*
 * Runs a storage that burns. On the server, EntityUpdate checks whether the stored items hold
 * enough of some fuel; if so, Burn counts down one timer for each kind of item, and if not, the
 * fire goes out. A timer that runs out puts an entry into _prepared, and about once a second
 * ApplyPrepared hands the gathered entries to the storage in one call. The lit state and the
 * burning time are sync fields and are also saved as text through ExtraData.
 */
#include "world/buildings/CampFireEntity.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

void ConvertItem::Describe(TypeBuilder<ConvertItem>& type) {
    type.Field("item", &ConvertItem::item);
    type.Field("isFuel", &ConvertItem::isFuel);
    type.Field("convertInterval", &ConvertItem::convertInterval);
    type.Field("convertedItem", &ConvertItem::convertedItem);
}

void CampFireEntity::Describe(TypeBuilder<CampFireEntity>& type) {
    type.Base<StorageEntity>();
    type.Field("convertItems", &CampFireEntity::convertItems);
    type.Field("onInitialTurnOn", &CampFireEntity::onInitialTurnOn);
    type.Field("onInitialTurnOff", &CampFireEntity::onInitialTurnOff);
    type.Field("onTurnOn", &CampFireEntity::onTurnOn);
    type.Field("onTurnOff", &CampFireEntity::onTurnOff);
}

bool CampFireEntity::CanTurnOn() const {
    return HasFuel(GameInstance::ServerStorageHandlers->GetStorageEntityItems(this));
}

void CampFireEntity::TurnOn() {
    if (!CanTurnOn())
        return;
    SetIsTurnOn(true);
    SetTurnOnElapsed(0);
}

void CampFireEntity::TurnOff() {
    SetIsTurnOn(false);
    SetTurnOnElapsed(0);
}

std::string CampFireEntity::ExtraData() const {
    return fmt::format("{}:{}", IsTurnOn() ? 255 : 0, Text::Number(TurnOnElapsed()));
}

// Text without exactly two parts is ignored. Otherwise each half counts by itself: "255:12.5"
// lights the fire at 12.5 seconds, while "300:4" keeps the lit state and only sets the time to 4.
// Fuel is not checked here; EntityUpdate puts a fire without fuel out again.
void CampFireEntity::SetExtraData(std::string value) {
    const std::vector<std::string> parts = Text::Split(value, ':');
    if (parts.size() != 2)
        return;
    if (const std::optional<int32_t> byte = Text::ParseInt(parts[0]); byte && *byte >= 0 && *byte <= 255)
        SetIsTurnOn(*byte != 0);
    if (const std::optional<float> elapsed = Text::ParseFloat(parts[1]))
        SetTurnOnElapsed(*elapsed);
}

void CampFireEntity::PrepareRelatesData() {
    StorageEntity::PrepareRelatesData();
    for (const ConvertItem& row : convertItems) {
        GameInstance::AddItems(row.item.item);
        GameInstance::AddItems(row.convertedItem.item);
    }
}

void CampFireEntity::OnSetup() {
    StorageEntity::OnSetup();
    _isTurnOn.onChange.Add(this, &CampFireEntity::OnIsTurnOnChange);
}

void CampFireEntity::EntityUpdate() {
    StorageEntity::EntityUpdate();
    if (!IsServer() || !IsSpawned())
        return;
    // A fire that is out forgets its timers, so after relighting each kind of item waits a full
    // interval again.
    if (!IsTurnOn()) {
        _remainingTimes.clear();
        return;
    }
    const std::vector<CharacterItemPtr> items = GameInstance::ServerStorageHandlers->GetStorageEntityItems(this);
    if (HasFuel(items))
        Burn(items, Time::UnscaledDeltaTime());
    else
        TurnOff();
}

void CampFireEntity::OnNetworkDestroy(uint8_t reason) {
    StorageEntity::OnNetworkDestroy(reason);
    // The next fire may be this copy again.
    _prepared.clear();
    _remainingTimes.clear();
    if (IsServer())
        TurnOff();
}

void CampFireEntity::FillTable(Table& table, bool fuelOnly) const {
    for (const ConvertItem& row : convertItems) {
        // Rows without an item are skipped. Fuel rows are in both tables: in the one they keep the
        // fire going, in the other they are used up like any other conversion.
        if (row.item.item && (row.isFuel || !fuelOnly))
            table.insert_or_assign(row.item.item->DataId(), row);
    }
}

bool CampFireEntity::HasFuel(const std::vector<CharacterItemPtr>& items) const {
    const Table& fuels = _fuels.Get([this](Table& table) { FillTable(table, true); });
    OrderedMap<int32_t, int32_t> totals;
    for (const CharacterItemPtr& item : items) {
        const ConvertItem* fuel = NotEmptySlot(item) ? Find(fuels, item->dataId) : nullptr;
        if (!fuel)
            continue;
        // Stacks of one kind add up, but different fuels do not. If a fuel needs 5, stacks of 3
        // and 2 reach 5 at the second stack and are enough; 3 of one fuel and 2 of another are
        // not.
        int32_t& total = totals[item->dataId];
        total = GenericUtils::Increase(total, item->amount);
        if (total >= fuel->item.amount)
            return true;
    }
    return fuels.empty();
}

void CampFireEntity::Burn(const std::vector<CharacterItemPtr>& items, float deltaTime) {
    SetTurnOnElapsed(TurnOnElapsed() + deltaTime);
    const Table& conversions = _conversions.Get([this](Table& table) { FillTable(table, false); });
    OrderedSet<int32_t> handled;
    for (const CharacterItemPtr& item : items) {
        const ConvertItem* row = NotEmptySlot(item) ? Find(conversions, item->dataId) : nullptr;
        // A kind that lies in several stacks is handled once a step, or its timer would run faster
        // with each further stack.
        if (!row || !handled.insert(item->dataId).second)
            continue;
        // A kind seen for the first time starts with a full interval. With an interval of 1 and
        // steps of 0.4, the timer goes to 0.6, 0.2 and -0.2, so the third step prepares a
        // conversion and sets it back to 1.
        float& remaining = _remainingTimes.try_emplace(item->dataId, row->convertInterval).first.value();
        remaining -= deltaTime;
        if (remaining <= 0) {
            remaining = row->convertInterval;
            Prepare(*row);
        }
    }

    _batchCountDown -= deltaTime;
    if (_batchCountDown <= 0) {
        _batchCountDown = BATCH_SECONDS;
        ApplyPrepared();
    }
}

void CampFireEntity::Prepare(const ConvertItem& row) {
    // A side without an item or with no amount becomes the pair 0, 0. Plain fuel thus gives an
    // entry that takes something and adds nothing, and a row that is empty on both sides gives
    // none.
    const auto partOf = [](const ItemAmount& part) {
        return part.item && part.amount > 0 ? std::pair(part.item->DataId(), part.amount) : std::pair(0, 0);
    };
    const auto [dataId, amount] = partOf(row.item);
    const auto [convertedDataId, convertedAmount] = partOf(row.convertedItem);
    if (amount > 0 || convertedAmount > 0)
        _prepared.push_back({dataId, amount, convertedDataId, convertedAmount});
}

Task<> CampFireEntity::ApplyPrepared() {
    IServerStorageHandlers& storages = *GameInstance::ServerStorageHandlers;
    // While the storage is busy, the entries stay in _prepared and are tried again with the next
    // batch.
    if (_prepared.empty() || storages.IsStorageBusy(GetStorageId()))
        co_return;
    // What falls due during the wait goes with the next batch.
    const auto overflow = co_await storages.ConvertStorageItems(GetStorageId(), std::exchange(_prepared, {}));
    for (const CharacterItemPtr& item : overflow)
        DropOnGround(item, RewardGivenType::BuildingDrop);
}

void CampFireEntity::OnIsTurnOnChange(bool isInitial, bool isTurnOn) {
    if (isInitial)
        (isTurnOn ? onInitialTurnOn : onInitialTurnOff).Raise();
    else
        (isTurnOn ? onTurnOn : onTurnOff).Raise();
}

} // namespace Orvane
