/*
 * Turns a collider into a damage receiver for the entity above it, and keeps a history of its
 * poses so that the box can be put where it was at an earlier time. Creation measures the
 * collider, and Setup then copies the entity's tag and layer and saves the local pose. Damage is
 * scaled here and handed to the entity, which holds the hit points. AddTransformHistory fills a
 * ring of poses, Rewind moves the box to a pose interpolated from them, and Restore returns it to
 * the pose that Setup saved. The remaining questions are forwarded to the entity.
 */
#include "entities/DamageableHitBox.h"

#include "engine/animation/Animated.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "entities/DamageableEntity.h"

namespace Orvane {

namespace {

// Every side starts as the diameter, and only the one along the axis grows to the height. Radius
// 0.5 and height 2 on axis 1 give (1, 2, 1). A height below the diameter, say 0.5, gives (1, 1,
// 1), since a capsule is never shorter than its two round ends.
Bounds CapsuleBounds(Vector3 center, float radius, float height, int axis) {
    Vector3 size(2 * radius);
    size[axis] = std::max(height, 2 * radius);
    return {center, size};
}

/// What the entity answers as a Role, or the fallback if it is none.
template <class Role, class Answer>
Answer AskAs(DamageableEntity* entity, Answer (Role::*question)() const, Answer fallback) {
    const Role* role = Cast<Role>(entity);
    return role ? (role->*question)() : fallback;
}

} // namespace

void DamageableHitBox::Describe(TypeBuilder<DamageableHitBox>& type) {
    type.Field("position", &DamageableHitBox::position);
    type.Field("damageRate", &DamageableHitBox::damageRate);
}

std::optional<Bounds> DamageableHitBox::LocalBoundsOf(const Engine::Collider& collider) {
    if (const auto* box = Cast<Engine::BoxCollider>(&collider))
        return Bounds{box->Center(), box->Size()};
    if (const auto* sphere = Cast<Engine::SphereCollider>(&collider))
        return Bounds{sphere->Center(), Vector3(2 * sphere->Radius())};
    if (const auto* capsule = Cast<Engine::CapsuleCollider>(&collider))
        return CapsuleBounds(capsule->Center(), capsule->Radius(), capsule->Height(),
                             static_cast<int>(capsule->GetAxis()));
    // A mover's capsule is measured along y, which is index 1.
    if (const auto* mover = Cast<Engine::CapsuleMover>(&collider))
        return CapsuleBounds(mover->Center(), mover->Radius(), mover->Height(), 1);
    if (const auto* box = Cast<Engine::BoxCollider2D>(&collider))
        return Bounds{Math::ToVector3(box->Center()), Math::ToVector3(box->Size())};
    if (const auto* circle = Cast<Engine::CircleCollider2D>(&collider))
        return Bounds{Math::ToVector3(circle->Center()), Vector3(2 * circle->Radius())};
    if (const auto* capsule = Cast<Engine::CapsuleCollider2D>(&collider))
        return Bounds{Math::ToVector3(capsule->Center()), Math::ToVector3(capsule->Size())};
    return std::nullopt;
}

// Without a collider, or with one of an unsupported shape, the box keeps its default bounds and no
// body is added.
void DamageableHitBox::OnCreate() {
    const auto* collider = GetComponent<Engine::Collider>();
    if (!collider)
        return;
    const std::optional<Bounds> bounds = LocalBoundsOf(*collider);
    if (!bounds) {
        Log::Error(Owner().Name(), "Only box, {} and capsule colliders can serve as a damageable hit box in {} games",
                   collider->Is2D() ? "circle" : "sphere", collider->Is2D() ? "2D" : "3D");
        return;
    }
    _localBounds = *bounds;

    // The body is kinematic and free of gravity, so physics forces don't pull the box away from
    // its parent. A body that is already there is reused and changed in the same way.
    if (collider->Is2D()) {
        auto* body = GetOrAddComponent<Engine::RigidBody2D>();
        body->gravityScale = 0;
        body->isKinematic = true;
    } else {
        auto* body = GetOrAddComponent<Engine::RigidBody>();
        body->useGravity = false;
        body->isKinematic = true;
    }
}

// The layer matters to IsGameEntityHitBoxInDistance, which searches only the layer of the entity's
// own object. The local pose must be saved while the box is at rest, because Restore goes back to
// it.
void DamageableHitBox::Setup(uint8_t index) {
    _index = index;
    Owner().SetTag(Bearer().Owner().Tag());
    Owner().SetLayer(Bearer().Owner().Layer());
    _defaultLocalPosition = Owner().LocalPosition();
    _defaultLocalRotation = Owner().LocalRotation();
}

DamageableEntity* DamageableHitBox::GetDamageableEntity() const {
    // Inactive parents count too, so the entity is found while its object is switched off. A
    // failed search is not remembered and runs again on the next call.
    if (!_entity)
        _entity = FindInParents<DamageableEntity>(Inactive::Include);
    return _entity;
}

DamageableEntity& DamageableHitBox::Bearer() const {
    // This call also fills _entity, which the return below dereferences.
    if (!GetDamageableEntity())
        throw std::logic_error(fmt::format("The hit box {} belongs to no damageable entity", Owner().Path()));
    return *_entity;
}

Bounds DamageableHitBox::GetBounds() const {
    // A mirrored object has a negative scale, and abs keeps the size positive: size 2 at scale
    // -1.5 gives 3.
    return {Owner().PointToWorld(_localBounds.center), _localBounds.size * glm::abs(Owner().Scale())};
}

void DamageableHitBox::ReceiveDamage(const DamageHit& hit) {
    // IsDead asks for CurrentHp, which comes from the entity, so once the entity dies all its
    // boxes stop taking damage through here.
    if (Bearer().IsServer() && !IsDead() && CanReceiveDamageFrom(hit.instigator))
        ReceiveDamageWithoutConditionCheck(hit);
}

// Scales a copy of the hit and stamps it with this box's position before the entity applies it. At
// a damageRate of 2 each amount doubles, and at 0 nothing is left of it. Callers have to make the
// checks of ReceiveDamage themselves.
void DamageableHitBox::ReceiveDamageWithoutConditionCheck(const DamageHit& hit) {
    DamageHit scaled = hit;
    scaled.position = position;
    for (auto amount = scaled.damageAmounts.begin(); amount != scaled.damageAmounts.end(); ++amount)
        amount.value() *= damageRate;
    Bearer().ApplyDamage(scaled);
}

DamageableHitBox::TransformHistory DamageableHitBox::PresentPose(int64_t time) const {
    // A server poses a skeleton only when somebody asks.
    EnsurePose();
    return {time, Owner().Position(), Owner().Rotation(), GetBounds()};
}

void DamageableHitBox::EnsurePose() const {
    // The history asks many times a second, so what animates the box is looked for once, as far as the parents go.
    if (!_animators) {
        // An empty list still marks the search as done, so a box with no animator doesn't search
        // again on each call.
        _animators.emplace();
        for (Engine::Animated* animated : FindAllInParents<Engine::Animated>(Inactive::Include))
            _animators->emplace_back(animated);
    }
    for (Engine::Animated* animated : *_animators) {
        // An animator on a parent's object must have that object switched on. One on the box's own
        // object is not held to this.
        const SceneObject& holder = animated ? animated->Owner() : Owner();
        if (animated && (&holder == &Owner() || holder.IsActiveSelf()) &&
            (!animated->IsDestroyed() || holder.IsDestroyed()))
            animated->EnsurePose();
    }
}

void DamageableHitBox::OnParentChanged() {
    // The new parents may bring other animators, so the next EnsurePose searches again.
    _animators.reset();
}

void DamageableHitBox::AddTransformHistory(int64_t time, int maxHistorySize) {
    const size_t limit = static_cast<size_t>(std::max(maxHistorySize, 0));
    TransformHistory present = PresentPose(time);
    // Once full, the newest takes the place of the oldest, and nothing moves.
    if (limit > 0 && _histories.size() == limit) {
        // With a limit of 3 and times 10, 20 and 30, adding 40 overwrites slot 0 and moves
        // _oldestHistory to 1. HistoryAt(0) is then 20, and HistoryAt(2) wraps round to slot 0,
        // which is 40.
        _histories[_oldestHistory] = present;
        _oldestHistory = (_oldestHistory + 1) % limit;
        return;
    }
    // Reached while the ring is filling or after the limit has changed. Rotating puts the oldest
    // first, so that appending and erasing from the front keep the order. Five poses under a new
    // limit of 3 become six, and the three oldest go. A limit of 0 leaves none.
    std::ranges::rotate(_histories, _histories.begin() + static_cast<ptrdiff_t>(_oldestHistory));
    _oldestHistory = 0;
    _histories.push_back(present);
    if (_histories.size() > limit)
        _histories.erase(_histories.begin(), _histories.end() - static_cast<ptrdiff_t>(limit));
}

// The history must not be empty, as the index is taken modulo its size.
const DamageableHitBox::TransformHistory& DamageableHitBox::HistoryAt(size_t index) const {
    return _histories[(_oldestHistory + index) % _histories.size()];
}

DamageableHitBox::TransformHistory DamageableHitBox::GetTransformHistory(int64_t currentTime,
                                                                         int64_t rewindTime) const {
    if (_histories.empty())
        return PresentPose(currentTime);

    size_t first = 0;
    // Stops at the first neighbours that enclose rewindTime. With poses at 10, 20 and 30, a rewind
    // to 25 stops at index 1. If no pair fits, first ends on the last pose, which is then paired
    // with the present one.
    while (first + 1 < _histories.size() &&
           !(HistoryAt(first).time <= rewindTime && rewindTime <= HistoryAt(first + 1).time))
        ++first;
    const bool isRecorded = first + 1 < _histories.size();
    const TransformHistory& before = HistoryAt(isRecorded ? first : _histories.size() - 1);
    const TransformHistory after = isRecorded ? HistoryAt(first + 1) : PresentPose(currentTime);

    // The times are subtracted as integers before the conversion, because a large timestamp would
    // lose precision as a float. Rewinding to 25 between 20 and 30 gives t = 0.5. Equal times
    // would divide by zero, so t is 0 and the earlier pose is taken.
    const auto span = static_cast<float>(after.time - before.time);
    const float t = span > 0 ? static_cast<float>(rewindTime - before.time) / span : 0;
    return {rewindTime,
            Math::Lerp(before.position, after.position, t),
            Math::Slerp(before.rotation, after.rotation, t),
            {Math::Lerp(before.bounds.center, after.bounds.center, t),
             Math::Lerp(before.bounds.size, after.bounds.size, t)}};
}

// Moves the real object, so call Restore before the next AddTransformHistory, or the rewound pose
// could be recorded as the present one.
void DamageableHitBox::Rewind(int64_t currentTime, int64_t rewindTime) {
    const TransformHistory past = GetTransformHistory(currentTime, rewindTime);
    Owner().SetPose(past.position, past.rotation);
}

void DamageableHitBox::Restore() {
    // Goes back to the local pose from Setup, not to the one just before Rewind, so Setup must
    // have run. The scale is passed through as it is, since Rewind doesn't touch it.
    Owner().SetLocalPose(_defaultLocalPosition, _defaultLocalRotation, Owner().LocalScale());
}

BaseGameEntity* DamageableHitBox::Entity() const {
    // Gives null for a box without an entity, where the methods that go through Bearer throw.
    // GetObjectId and its like rely on this.
    return GetDamageableEntity();
}

Engine::NetIdentity& DamageableHitBox::Identity() const {
    return Bearer().Identity();
}

SceneObject* DamageableHitBox::EntityTransform() const {
    return Bearer().EntityTransform();
}

EntityInfo DamageableHitBox::GetInfo() const {
    return Bearer().GetInfo();
}

bool DamageableHitBox::IsHide() const {
    return Bearer().IsHide();
}

int32_t DamageableHitBox::CurrentHp() const {
    return Bearer().CurrentHp();
}

void DamageableHitBox::SetCurrentHp(int32_t value) {
    Bearer().SetCurrentHp(value);
}

bool DamageableHitBox::IsImmune() const {
    return Bearer().IsImmune();
}

bool DamageableHitBox::IsInSafeArea() const {
    return Bearer().IsInSafeArea();
}

void DamageableHitBox::SetIsInSafeArea(bool isInSafeArea) {
    Bearer().SetIsInSafeArea(isInSafeArea);
}

SceneObject* DamageableHitBox::OpponentAimTransform() const {
    return Bearer().OpponentAimTransform();
}

bool DamageableHitBox::CanReceiveDamageFrom(const EntityInfo& instigator) const {
    return Bearer().CanReceiveDamageFrom(instigator);
}

bool DamageableHitBox::SetAsTargetInOneClick() const {
    // Bearer throws when there is no entity, whereas the questions put through AskAs pass on
    // whatever GetDamageableEntity finds.
    return Cast<IBaseActivatableEntity>(&Bearer()) && Bearer().SetAsTargetInOneClick();
}

bool DamageableHitBox::NotBeingSelectedOnClick() const {
    return Cast<IBaseActivatableEntity>(&Bearer()) && Bearer().NotBeingSelectedOnClick();
}

float DamageableHitBox::GetActivatableDistance() const {
    return AskAs(GetDamageableEntity(), &IBaseActivatableEntity::GetActivatableDistance, 0.0f);
}

bool DamageableHitBox::ShouldClearTargetAfterActivated() const {
    return AskAs(GetDamageableEntity(), &IBaseActivatableEntity::ShouldClearTargetAfterActivated, false);
}

bool DamageableHitBox::ShouldBeAttackTarget() const {
    // The fallback is true here, so an entity that can't be activated still counts as something to
    // attack.
    return AskAs(GetDamageableEntity(), &IActivatableEntity::ShouldBeAttackTarget, true);
}

bool DamageableHitBox::ShouldNotActivateAfterFollowed() const {
    return AskAs(GetDamageableEntity(), &IActivatableEntity::ShouldNotActivateAfterFollowed, false);
}

bool DamageableHitBox::CanActivate() const {
    return AskAs(GetDamageableEntity(), &IActivatableEntity::CanActivate, false);
}

void DamageableHitBox::OnActivate() {
    // For an entity without this role the call does nothing.
    if (auto* activatable = Cast<IActivatableEntity>(GetDamageableEntity()))
        activatable->OnActivate();
}

bool DamageableHitBox::CanHoldActivate() const {
    return AskAs(GetDamageableEntity(), &IHoldActivatableEntity::CanHoldActivate, false);
}

void DamageableHitBox::OnHoldActivate() {
    if (auto* activatable = Cast<IHoldActivatableEntity>(GetDamageableEntity()))
        activatable->OnHoldActivate();
}

} // namespace Orvane
