#pragma once

#include "engine/graphics/Drawable.h"

namespace Orvane::Engine {

class Sprite;

/// Sparks, smoke and the like: small pictures that face the camera. Time passes for them only where a platform draws.
class ParticleEmitter : public Drawable {
public:
    /// Where particles start and which way they fly. `Sphere`: within `radius`, outward. `Cone`: on a level disc,
    /// upward within `spread`. `Ring`: on a level circle, outward. `Box`: within `boxSize`, upward within `spread`.
    enum class Shape { Sphere, Cone, Ring, Box };

    /// One particle as it is drawn.
    struct Speck {
        Vector3 position;
        float size = 0;
        float degrees = 0;
        Color color;
    };

    /// Plays whenever it is enabled.
    bool playOnAwake = true;
    bool loop = true;
    /// The seconds of one round of emission.
    float duration = 1;
    /// Particles a second.
    float rate = 10;
    /// Particles at the start of each round.
    int burst = 0;
    int maxParticles = 500;

    Shape shape = Shape::Cone;
    float radius = 0.1f;
    /// In degrees from the object's up.
    float spread = 20;
    Vector3 boxSize{1};

    // Each particle draws these from between the two numbers.
    Vector2 lifetime{1};
    Vector2 speed{1};
    Vector2 size{0.2f};
    /// Degrees a second.
    Vector2 spin;

    /// In world space.
    Vector3 acceleration;
    /// How quickly speed dies away, a second.
    float drag = 0;
    /// Otherwise particles stay behind when the object moves.
    bool followsObject = false;
    /// These two run from 0 to 1 over a particle's life. The curve multiplies the size, unless it has no keys.
    Gradient color;
    Curve sizeOverLife;
    /// A soft dot when there is none.
    Sprite* sprite = nullptr;
    bool additive = false;

    ParticleEmitter() : Drawable(Kind::Particles) {}

    static void Describe(TypeBuilder<ParticleEmitter>& type);

    /// Starts a round from its beginning.
    void Play();
    /// Emits no more; the particles live out their lives.
    void Stop() { _isEmitting = false; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }

    /// For the platform.
    void Advance(float seconds);
    size_t SpeckCount() const { return _particles.size(); }
    Speck SpeckAt(size_t index) const;
    Bounds WorldBounds() const override { return _bounds; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        /// From the object's position when it follows the object, otherwise in the world.
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float degrees = 0;
        float spin = 0;
    };

    void Emit(float seconds);
    void Spawn(int count);
    /// In the object's space.
    Ray DrawStart() const;

    std::vector<Particle> _particles;
    Bounds _bounds;
    bool _isEmitting = false;
    bool _isBurstDue = false;
    float _roundTime = 0;
    /// The fraction of a particle that earlier frames left over.
    float _owed = 0;
};

} // namespace Orvane::Engine
