#pragma once

#include "engine/net/ObservableList.h"
#include "engine/net/objects/NetElement.h"

namespace Orvane::Engine {

/// Who gets a list. Give them where it is declared, or in OnSetup.
struct SyncListOptions {
    /// Other clients see it as empty.
    bool ownerOnly = false;
};

/// What every SyncList shares, whatever it holds. Each operation is sent as it happens, reliably and in order.
class SyncListBase : public NetElement {
public:
    SyncListOptions options;

protected:
    SyncListBase(NetBehaviour* behaviour, SyncListOptions options) : NetElement(behaviour), options(options) {}

    bool MayEdit() const;
    void SendOperation(ListOperation operation, int index) const;

    virtual int ElementCount() const = 0;
    /// Writes the element that an Add, Insert, Set or Dirty concerns.
    virtual void WriteOperand(WireWriter& writer, ListOperation operation, int index) const = 0;
    /// Changes the list without announcing it. The index has been checked.
    virtual void Apply(WireReader& reader, ListOperation operation, int index) = 0;
    virtual void RaiseOperation(ListOperation operation, int index) = 0;

private:
    void WriteInitial(WireWriter& writer, bool isOwner) const override;
    void ReadInitial(WireReader& reader) override;
    void AnnounceInitial() override;
    void ReceiveFromServer(WireReader& reader) override;
    void OnOwnerChanged(ConnectionId previousOwner) override;

    void WriteOperation(ListOperation operation, int index) const;
};

/// A list that the server changes and clients follow. Its elements are wire Values, shared records included.
///
///     SyncList<std::shared_ptr<Item>> bag{this, {.ownerOnly = true}};
///
/// `onOperation` is raised at once on the server and on arrival on a client; at each spawn, after OnSetup, every peer
/// also raises AddInitial for each element. An element that was edited in place is sent by Set or Dirty. Once the
/// object is spawned, a client's changes are ignored.
template <class T>
class SyncList : public ObservableList<T>, public SyncListBase {
public:
    explicit SyncList(NetBehaviour* behaviour, SyncListOptions options = {}) : SyncListBase(behaviour, options) {}

    using ObservableList<T>::operator=;

protected:
    /// The form in which Set and Dirty send an element. A subclass may send only the part that can change.
    virtual void WriteUpdate(WireWriter& writer, const T& element) const { writer.Value(element); }
    virtual void ReadUpdate(WireReader& reader, T& element) { element = reader.Read<T>(); }

private:
    bool MayChange() override { return MayEdit(); }

    void Changed(ListOperation operation, int index) override {
        // Sent first, because a listener may change the list again.
        SendOperation(operation, index);
        RaiseOperation(operation, index);
    }

    int ElementCount() const override { return this->Count(); }

    void WriteOperand(WireWriter& writer, ListOperation operation, int index) const override {
        if (operation == ListOperation::Set || operation == ListOperation::Dirty) {
            WriteUpdate(writer, (*this)[index]);
        } else {
            writer.Value((*this)[index]);
        }
    }

    void Apply(WireReader& reader, ListOperation operation, int index) override {
        std::vector<T>& elements = this->_elements;
        switch (operation) {
        case ListOperation::Add:
        case ListOperation::AddInitial:
        case ListOperation::Insert:
            elements.insert(elements.begin() + index, reader.Read<T>());
            break;
        case ListOperation::Set:
        case ListOperation::Dirty:
            ReadUpdate(reader, elements[index]);
            break;
        case ListOperation::RemoveAt:
        case ListOperation::RemoveFirst:
        case ListOperation::RemoveLast:
            elements.erase(elements.begin() + index);
            break;
        case ListOperation::Clear:
            elements.clear();
            break;
        }
    }

    void RaiseOperation(ListOperation operation, int index) override { this->onOperation.Raise(operation, index); }
};

} // namespace Orvane::Engine
