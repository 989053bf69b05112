/*
 * Simulates particles and hands them out as specks to draw. Play starts a round; each Advance then
 * moves the living particles, removes the expired ones, emits new ones through Emit and Spawn, and
 * rebuilds the box from SpeckAt. The round's time and the fraction of a particle still owed carry
 * over between calls, so each step of time must be passed to Advance once.
 */
#include "engine/graphics/ParticleEmitter.h"

#include "engine/base/Random.h"
#include "engine/graphics/Sprite.h"

namespace Orvane::Engine {

namespace {

float DrawBetween(Vector2 range) {
    return Random::Range(range.x, range.y);
}

Vector3 DrawLevelDirection() {
    const float angle = Random::Range(0.0f, 2 * Math::PI);
    return {std::cos(angle), 0, std::sin(angle)};
}

// Drawing the cosine evenly, rather than the angle, spreads directions evenly over the cap of the
// sphere instead of crowding them round its middle. At 90 degrees `rise` runs from 0 to 1, which
// gives a half sphere.
Vector3 DrawUpward(float spreadDegrees) {
    const float rise = Random::Range(std::cos(spreadDegrees * Math::DEG_TO_RAD), 1.0f);
    return Math::UP * rise + DrawLevelDirection() * std::sqrt(std::max(1 - rise * rise, 0.0f));
}

} // namespace

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& type) {
    type.Base<Drawable>();
    type.Field("playOnAwake", &ParticleEmitter::playOnAwake);
    type.Field("loop", &ParticleEmitter::loop);
    type.Field("duration", &ParticleEmitter::duration);
    type.Field("rate", &ParticleEmitter::rate);
    type.Field("burst", &ParticleEmitter::burst);
    type.Field("maxParticles", &ParticleEmitter::maxParticles);
    type.Field("shape", &ParticleEmitter::shape);
    type.Field("radius", &ParticleEmitter::radius);
    type.Field("spread", &ParticleEmitter::spread);
    type.Field("boxSize", &ParticleEmitter::boxSize);
    type.Field("lifetime", &ParticleEmitter::lifetime);
    type.Field("speed", &ParticleEmitter::speed);
    type.Field("size", &ParticleEmitter::size);
    type.Field("spin", &ParticleEmitter::spin);
    type.Field("acceleration", &ParticleEmitter::acceleration);
    type.Field("drag", &ParticleEmitter::drag);
    type.Field("followsObject", &ParticleEmitter::followsObject);
    type.Field("color", &ParticleEmitter::color);
    type.Field("sizeOverLife", &ParticleEmitter::sizeOverLife);
    type.Field("sprite", &ParticleEmitter::sprite);
    type.Field("additive", &ParticleEmitter::additive);
    type.Operation("Play", &ParticleEmitter::Play);
    type.Operation("Stop", &ParticleEmitter::Stop);
}

// Playing again in the middle of a round restarts it, burst included, and leaves the living
// particles alone.
void ParticleEmitter::Play() {
    _isEmitting = _isBurstDue = true;
    _roundTime = _owed = 0;
}

void ParticleEmitter::Advance(float seconds) {
    // The exponential makes the slowing independent of the frame rate: two steps of half a second
    // slow as much as one of a second.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + acceleration * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.degrees += particle.spin * seconds;
    }
    // Expired particles go before Emit runs, so that their places are free again under
    // maxParticles.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (_isEmitting)
        Emit(seconds);

    _bounds = {Owner().Position(), {}};
    for (size_t i = 0; i < _particles.size(); ++i) {
        const Speck speck = SpeckAt(i);
        // A square turned by 45 degrees is 1.41 times its side across, so 1.5 covers any turn.
        _bounds.Encapsulate(Bounds{speck.position, Vector3(speck.size * 1.5f)});
    }
}

ParticleEmitter::Speck ParticleEmitter::SpeckAt(size_t index) const {
    const Particle& particle = _particles[index];
    const float life = Math::InverseLerp(0, particle.lifetime, particle.age);
    return {
        .position = particle.position + (followsObject ? Owner().Position() : Vector3()),
        .size = particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(life)),
        .degrees = particle.degrees,
        .color = color.Evaluate(life),
    };
}

void ParticleEmitter::OnEnable() {
    Drawable::OnEnable();
    if (playOnAwake)
        Play();
}

void ParticleEmitter::OnDisable() {
    Drawable::OnDisable();
    Stop();
    Clear();
}

void ParticleEmitter::Emit(float seconds) {
    if (std::exchange(_isBurstDue, false))
        Spawn(burst);
    // Without looping, only the rest of the round counts: at rate 10, with 0.75 of 1 second gone,
    // a step of 0.5 owes 2.5 particles and not 5.
    _owed += rate * (loop ? seconds : std::min(seconds, duration - _roundTime));
    const int count = Math::FloorToInt(_owed);
    // Of 2.5 owed, 2 spawn and 0.5 waits, so that low rates still emit at short frames.
    _owed -= float(count);
    Spawn(count);

    _roundTime += seconds;
    if (_roundTime >= duration) {
        _roundTime = 0;
        // A looping emitter has its next burst in the following Advance; any other stops here.
        _isEmitting = _isBurstDue = loop;
    }
}

void ParticleEmitter::Spawn(int count) {
    const SceneObject& object = Owner();
    // Only the x scale counts, and without its sign, so that a mirrored object does not turn sizes
    // negative.
    const float scale = std::abs(object.Scale().x);
    // Particles over the limit are dropped, not put off, since Emit has already taken them off
    // `_owed`. With 498 of 500 alive and 5 due, 2 spawn.
    for (int i = std::min(count, maxParticles - Count(_particles)); i > 0; --i) {
        const Ray start = DrawStart();
        // Directions are turned into the world at birth, so turning the object later does not bend
        // a particle's path.
        _particles.push_back({
            .position = object.PointToWorld(start.origin) - (followsObject ? object.Position() : Vector3()),
            .velocity = object.DirectionToWorld(start.direction) * DrawBetween(speed) * scale,
            .lifetime = DrawBetween(lifetime),
            .size = DrawBetween(size) * scale,
            .degrees = spin == Vector2() ? 0 : Random::Range(0.0f, 360.0f),
            .spin = DrawBetween(spin),
        });
    }
}

Ray ParticleEmitter::DrawStart() const {
    switch (shape) {
    case Shape::Sphere: {
        const Vector3 direction = Random::OnUnitSphere();
        // Volume grows with the cube of the distance, so the cube root fills the sphere evenly: a
        // draw of 0.5 lands at 0.79 of the radius.
        return {direction * radius * std::cbrt(Random::Value()), direction};
    }
    case Shape::Ring: {
        const Vector3 direction = DrawLevelDirection();
        return {direction * radius, direction};
    }
    case Shape::Box:
        return {(Vector3{Random::Value(), Random::Value(), Random::Value()} - 0.5f) * boxSize, DrawUpward(spread)};
    case Shape::Cone:
        break;
    }
    // The square root does the same for the disc's area; without it particles would crowd the
    // centre.
    return {DrawLevelDirection() * radius * std::sqrt(Random::Value()), DrawUpward(spread)};
}

} // namespace Orvane::Engine
