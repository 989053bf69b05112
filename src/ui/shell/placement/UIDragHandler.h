#pragma once

#include "engine/widgets/controls/ScrollView.h"
#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Lets the player carry an element over the screen. Wherever it is let go, it returns to where it came from.
///
/// A drop target, an Engine::IDropListener, finds the handler on the event's `dragged` object, and takes it by
/// setting IsDropped while CanDrop holds.
class UIDragHandler : public Component, public Engine::IDragListener {
public:
    /// Which drags scroll the list around the element instead of carrying it.
    enum class ScrollViewAllowing { None, AllowVerticalScrolling, AllowHorizontalScrolling };

    /// What is carried; its own object when unset.
    Ref<SceneObject> rootTransform;
    ScrollViewAllowing scrollViewAllowing = ScrollViewAllowing::None;
    /// The nearest above it when unset.
    Ref<Engine::ScrollView> scrollView;
    Event<> onStart;
    Event<> onBeginDrag;
    Event<> onEndDrag;

    static void Describe(TypeBuilder<UIDragHandler>& type);

    /// The objects of the handlers whose element is being carried.
    static const std::vector<Ref<SceneObject>>& DraggingObjects();

    virtual bool CanDrag() const { return true; }
    virtual bool CanDrop() const { return CanDrag() && !_isDropped && !_isScrolling; }
    bool IsScrolling() const { return _isScrolling; }
    void SetIsScrolling(bool isScrolling) { _isScrolling = isScrolling; }
    bool IsDropped() const { return _isDropped; }
    void SetIsDropped(bool isDropped) { _isDropped = isDropped; }
    /// The pointer targets on and below the element, which let the pointer through while it is carried.
    const std::vector<Ref<Graphic>>& CacheGraphics() const { return _cacheGraphics; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    /// Where a carried element came from.
    struct Home {
        Ref<SceneObject> parent;
        int siblingIndex = 0;
        Vector3 localPosition;
        Vector3 localScale;
    };

    bool BelongsToScrollView(Vector2 movement) const;
    void PickUp();
    void PutBack();
    void SetTouchable(bool touchable);

    std::vector<Ref<Graphic>> _cacheGraphics;
    Ref<Button> _attachedButton;
    std::optional<Home> _home;
    /// A second finger or button must not take over a drag that is under way.
    std::optional<int> _pointerId;
    bool _isScrolling = false;
    bool _isDropped = false;
};

} // namespace Orvane
