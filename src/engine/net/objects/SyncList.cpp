/*
 * Repeats the server's edits on the clients' copies of a list. An edit travels as an operation, an
 * index and, where one is needed, the element; the client checks the index, applies the edit and
 * then tells its listeners. An index counts in the list as the earlier operations left it, so a
 * lost or overtaken operation would put the copies out of step. Whole lists travel through
 * WriteInitial, or as a run of AddInitial when an owner-only list changes hands.
 */
#include "engine/net/objects/SyncList.h"

#include "engine/net/objects/NetIdentity.h"

namespace Orvane::Engine {
namespace {

bool Inserts(ListOperation operation) {
    return operation == ListOperation::Add || operation == ListOperation::AddInitial ||
           operation == ListOperation::Insert;
}

bool CarriesElement(ListOperation operation) {
    return Inserts(operation) || operation == ListOperation::Set || operation == ListOperation::Dirty;
}

} // namespace

bool SyncListBase::MayEdit() const {
    return !SpawnedIdentity() || SpawnedIdentity()->IsServer();
}

void SyncListBase::SendOperation(ListOperation operation, int index) const {
    const NetIdentity* identity = SpawnedIdentity();
    if (!identity || identity->Subscribers().empty()) {
        return;
    }
    WriteOperation(operation, index);
    if (options.ownerOnly) {
        SendTo(identity->ConnectionId(), {});
    } else {
        SendToSubscribers({});
    }
}

void SyncListBase::WriteOperation(ListOperation operation, int index) const {
    WireWriter& message = BeginMessage();
    message.Values(operation, index);
    if (CarriesElement(operation)) {
        // The element is read from the list as it stands now, so the edit must already have been
        // made.
        WriteOperand(message, operation, index);
    }
}

void SyncListBase::WriteInitial(WireWriter& writer, bool isOwner) const {
    const int count = isOwner || !options.ownerOnly ? ElementCount() : 0;
    writer.Packed(count);
    for (int index = 0; index < count; ++index) {
        WriteOperand(writer, ListOperation::AddInitial, index);
    }
}

void SyncListBase::ReadInitial(WireReader& reader) {
    // Elements left from before would otherwise end up behind the new ones: inserting a and b into
    // a list that holds x gives a, b, x.
    Apply(reader, ListOperation::Clear, -1);
    const auto count = static_cast<int>(reader.CheckedCount(reader.Read<int32_t>()));
    for (int index = 0; index < count; ++index) {
        Apply(reader, ListOperation::AddInitial, index);
    }
}

void SyncListBase::AnnounceInitial() {
    const int initialCount = ElementCount();
    // The count is taken anew each round because a listener may change the list. If five elements
    // shrink to two, the loop ends at two; elements added meanwhile do not lengthen it.
    for (int index = 0; index < std::min(initialCount, ElementCount()); ++index) {
        RaiseOperation(ListOperation::AddInitial, index);
    }
}

void SyncListBase::ReceiveFromServer(WireReader& reader) {
    const auto operation = reader.Read<ListOperation>();
    const auto index = reader.Read<int32_t>();
    // With three elements an insertion may name 0 to 3, the other indexed operations 0 to 2. In an
    // empty list the latter find no index that fits.
    const int lastIndex = Inserts(operation) ? ElementCount() : ElementCount() - 1;
    const bool fits = operation == ListOperation::Clear ? index == -1 : index >= 0 && index <= lastIndex;
    if (operation > ListOperation::AddInitial || !fits) {
        throw WireError("the operation does not fit the list");
    }
    Apply(reader, operation, index);
    RaiseOperation(operation, index);
}

void SyncListBase::OnOwnerChanged(ConnectionId previousOwner) {
    if (!options.ownerOnly || !SpawnedIdentity()->IsServer()) {
        return;
    }
    // Written directly, because SendOperation would address the present owner and not the previous
    // one.
    WriteOperation(ListOperation::Clear, -1);
    SendTo(previousOwner, {});
    for (int index = 0; index < ElementCount(); ++index) {
        SendOperation(ListOperation::AddInitial, index);
    }
}

} // namespace Orvane::Engine
