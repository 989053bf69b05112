#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A component of which the first to be created serves the whole run, whatever scenes come and go.
template <class Self, class Base = Component>
class PersistentSingleton : public Base {
public:
    /// Null until one has been created.
    static Self* Singleton() { return _singleton; }

protected:
    /// For OnCreate. False for a latecomer, whose object has then been destroyed.
    bool BecomeSingleton() {
        if (_singleton) {
            Destroy(&this->Owner());
            return false;
        }
        _singleton = static_cast<Self*>(this);
        World::KeepAcrossScenes(this->Owner().Root());
        return true;
    }

private:
    static inline Ref<Self> _singleton;
};

} // namespace Orvane
