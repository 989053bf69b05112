#pragma once

#include "engine/base/Event.h"

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvane::Engine {

/// What happened to a list. The numbers travel on the wire.
enum class ListOperation : uint8_t { Add, Clear, Insert, RemoveAt, Set, Dirty, RemoveFirst, RemoveLast, AddInitial };

/// A list that can only be changed through operations that it announces.
/// A rule written against it serves a plain record and a synchronised list alike.
/// A copy is a plain list of the same elements, without the listeners.
template <class T>
class ObservableList {
public:
    using value_type = T;

    /// Raised after every change, with the index that it concerned (-1 for `Clear`).
    Event<ListOperation, int> onOperation;

    ObservableList() = default;
    ObservableList(std::vector<T> elements) : _elements(std::move(elements)) {}
    ObservableList(std::initializer_list<T> elements) : _elements(elements) {}
    ObservableList(const ObservableList& other) : _elements(other._elements) {}
    virtual ~ObservableList() = default;

    ObservableList& operator=(const ObservableList& other) {
        Assign(other._elements);
        return *this;
    }

    int Count() const { return static_cast<int>(_elements.size()); }
    bool IsEmpty() const { return _elements.empty(); }
    bool HasIndex(int index) const { return index >= 0 && index < Count(); }
    const std::vector<T>& Elements() const { return _elements; }
    auto begin() const { return _elements.begin(); }
    auto end() const { return _elements.end(); }

    /// The reference lasts only until the next change.
    const T& operator[](int index) const {
        assert(HasIndex(index));
        return _elements[index];
    }

    /// The first index whose element passes the test, or -1.
    int FindIndex(auto&& test) const {
        for (int index = 0; index < Count(); ++index) {
            if (test(_elements[index])) {
                return index;
            }
        }
        return -1;
    }

    void Add(T element) {
        if (MayChange()) {
            _elements.push_back(std::move(element));
            Changed(ListOperation::Add, Count() - 1);
        }
    }

    void Insert(int index, T element) {
        assert(index >= 0 && index <= Count());
        if (MayChange()) {
            _elements.insert(_elements.begin() + index, std::move(element));
            Changed(ListOperation::Insert, index);
        }
    }

    void Set(int index, T element) {
        assert(HasIndex(index));
        if (MayChange()) {
            _elements[index] = std::move(element);
            Changed(ListOperation::Set, index);
        }
    }

    /// Announces that the element was edited in place.
    void Dirty(int index) {
        assert(HasIndex(index));
        if (MayChange()) {
            Changed(ListOperation::Dirty, index);
        }
    }

    void RemoveAt(int index) {
        assert(HasIndex(index));
        if (MayChange()) {
            const ListOperation operation = index == 0             ? ListOperation::RemoveFirst
                                            : index == Count() - 1 ? ListOperation::RemoveLast
                                                                   : ListOperation::RemoveAt;
            _elements.erase(_elements.begin() + index);
            Changed(operation, index);
        }
    }

    void Clear() {
        if (MayChange()) {
            _elements.clear();
            Changed(ListOperation::Clear, -1);
        }
    }

    /// Clears the list and adds the elements one by one. They come by value, so a list may be given its own.
    void Assign(std::vector<T> elements) {
        Clear();
        for (T& element : elements) {
            Add(std::move(element));
        }
    }

protected:
    /// Asked before every change; a refusal leaves the list as it is.
    virtual bool MayChange() { return true; }

    /// Called after every change.
    virtual void Changed(ListOperation operation, int index) { onOperation.Raise(operation, index); }

    std::vector<T> _elements;
};

} // namespace Orvane::Engine
