#pragma once

#include "ui/character/ShownCharacter.h"
#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {

/// A view of one entry of a character's own data.
template <class T>
class UIDataForCharacter : public UISelectionEntry<T> {
public:
    /// The playing character when none was set.
    ICharacterData* Character() const { return _character.Get(); }
    void SetCharacter(ICharacterData* character) { _character.Set(character); }
    /// Where the entry stands in its list.
    int IndexOfData() const { return _indexOfData; }
    void SetIndexOfData(int indexOfData) { _indexOfData = indexOfData; }

    virtual void Setup(T data, ICharacterData* character, int indexOfData) {
        SetCharacter(character);
        _indexOfData = indexOfData;
        this->SetData(std::move(data));
    }

    bool IsOwningCharacter() const { return _character.IsPlaying(); }

private:
    ShownCharacter _character;
    int _indexOfData = 0;
};

} // namespace Orvane
