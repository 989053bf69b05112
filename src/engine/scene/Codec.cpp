/*
 * Turns content data into the engine's built-in value types, one Read for each codec that Codec.h
 * only declares. The vector types share ReadVector, and rotations, colours, rectangles, bounds and
 * curves are built on it as well. Data of the wrong shape is reported through Fail on the piece of
 * data at fault, and the code after such a call relies on it not returning.
 */
#include "engine/scene/Codec.h"

namespace Orvane::Engine {
namespace {

// Accepts one number for all components or a list of exactly the vector's length: 2 read as a
// Vector3 gives (2, 2, 2), while a list of two numbers fails. Components go through the codec of
// the scalar type, so an integer vector gets the integer range check.
template <class Vector>
Vector ReadVector(const Data& data) {
    using Scalar = typename Vector::value_type;
    if (data.IsNumber())
        return Vector(ReadValue<Scalar>(data));
    const std::vector<Data> elements = data.Elements();
    if (Count(elements) != Vector::length())
        data.Fail(fmt::format("expected {} numbers", Vector::length()));
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i)
        vector[i] = ReadValue<Scalar>(elements[i]);
    return vector;
}

int64_t ReadEnumerator(const Data& data, const EnumInfo& info) {
    const std::string name = data.Text();
    const std::optional<int64_t> value = info.ValueOf(name);
    if (!value)
        data.Fail(fmt::format("{} has no '{}'", info.Name(), name));
    return *value;
}

} // namespace

// A list combines its names as flags: names with the values 1 and 4 give 5, and an empty list
// gives 0. Data that isn't a list must be a single name.
int64_t Detail::ReadEnum(const Data& data, const EnumInfo& info) {
    if (!data.IsList())
        return ReadEnumerator(data, info);
    int64_t flags = 0;
    for (const Data& flag : data.Elements())
        flags |= ReadEnumerator(flag, info);
    return flags;
}

void Codec<bool>::Read(const Data& data, bool& value) {
    value = data.Bool();
}

void Codec<float>::Read(const Data& data, float& value) {
    // Tested while still a double, since converting a value beyond the range of float is undefined
    // behaviour.
    if (std::abs(data.Number()) > std::numeric_limits<float>::max())
        data.Fail("the number is too large");
    value = static_cast<float>(data.Number());
}

void Codec<double>::Read(const Data& data, double& value) {
    value = data.Number();
}

void Codec<std::string>::Read(const Data& data, std::string& value) {
    value = data.Text();
}

void Codec<Vector2>::Read(const Data& data, Vector2& value) {
    value = ReadVector<Vector2>(data);
}

void Codec<Vector3>::Read(const Data& data, Vector3& value) {
    value = ReadVector<Vector3>(data);
}

void Codec<Vector4>::Read(const Data& data, Vector4& value) {
    value = ReadVector<Vector4>(data);
}

void Codec<Vector2Int>::Read(const Data& data, Vector2Int& value) {
    value = ReadVector<Vector2Int>(data);
}

void Codec<Vector3Int>::Read(const Data& data, Vector3Int& value) {
    value = ReadVector<Vector3Int>(data);
}

void Codec<Quaternion>::Read(const Data& data, Quaternion& value) {
    // The content holds three Euler angles, not the four components of the quaternion.
    value = Math::Euler(ReadVector<Vector3>(data));
}

void Codec<Color>::Read(const Data& data, Color& value) {
    if (data.IsText()) {
        const std::optional<Color> color = Color::Parse(data.Text());
        if (!color)
            data.Fail(fmt::format("'{}' is not a colour", data.Text()));
        value = *color;
        return;
    }
    // Three channels get an alpha of 1; any other count must satisfy the four of a Vector4.
    const Vector4 channels =
        data.Elements().size() == 3 ? Vector4(ReadVector<Vector3>(data), 1) : ReadVector<Vector4>(data);
    value = {channels.x, channels.y, channels.z, channels.w};
}

void Codec<Rect>::Read(const Data& data, Rect& value) {
    const auto numbers = ReadVector<Vector4>(data);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

// Either member may be left out, and then keeps what the value held before. Any other key fails.
void Codec<Bounds>::Read(const Data& data, Bounds& value) {
    for (const auto& [key, member] : data.Members()) {
        if (key != "center" && key != "size")
            member.Fail("bounds have a center and a size");
        (key == "center" ? value.center : value.size) = ReadVector<Vector3>(member);
    }
}

// A key is [time, value], or four numbers that bring their own tangents. Plain keys take the slope
// of the straight line to each neighbour: [0, 0] and [2, 4] give a slope of 2, stored as the first
// key's outTangent and the second's inTangent.
void Codec<Curve>::Read(const Data& data, Curve& value) {
    value.keys.clear();
    bool previousIsPlain = false;
    for (const Data& element : data.Elements()) {
        const bool isPlain = element.Elements().size() == 2;
        const Vector4 numbers = isPlain ? Vector4(ReadVector<Vector2>(element), 0, 0) : ReadVector<Vector4>(element);
        Curve::Key key{numbers.x, numbers.y, numbers.z, numbers.w};
        if (!value.keys.empty()) {
            Curve::Key& previous = value.keys.back();
            // Strictly increasing times also keep the division below from having a zero divisor.
            if (key.time <= previous.time)
                element.Fail("the keys of a curve must be in order of time");
            const float slope = (key.value - previous.value) / (key.time - previous.time);
            // The outgoing slope is known only once the next key has been read, so the previous
            // key is completed here. A key written with four numbers keeps its own tangent, even
            // beside a plain one.
            previous.outTangent = previousIsPlain ? slope : previous.outTangent;
            key.inTangent = isPlain ? slope : key.inTangent;
        }
        value.keys.push_back(key);
        previousIsPlain = isPlain;
    }
}

// A lone colour in text becomes a single stop at time 0. Otherwise each element is a pair of time
// and colour, and two stops may share a time, unlike the keys of a curve.
void Codec<Gradient>::Read(const Data& data, Gradient& value) {
    value.stops.clear();
    if (data.IsText()) {
        value.stops.push_back({0, ReadValue<Color>(data)});
        return;
    }
    for (const Data& element : data.Elements()) {
        const std::vector<Data> stop = element.Elements();
        if (stop.size() != 2)
            element.Fail("expected a time and a colour");
        value.stops.push_back({ReadValue<float>(stop[0]), ReadValue<Color>(stop[1])});
    }
    if (!std::ranges::is_sorted(value.stops, {}, &Gradient::Stop::time))
        data.Fail("the stops of a gradient must be in order of time");
}

void Codec<LayerMask>::Read(const Data& data, LayerMask& value) {
    if (data.IsText() && data.Text() == "all") {
        value = LayerMask::All();
    } else if (data.IsRecord()) {
        const auto members = data.Members();
        if (members.size() != 1 || members[0].first != "except")
            data.Fail("expected {\"except\": [layers]}");
        // The exception is read as a mask by this same codec and then inverted, so it can take any
        // form that a mask can.
        value = ~ReadValue<LayerMask>(members[0].second);
    } else {
        // Cleared first because the loop only adds bits; layers from an earlier value would
        // otherwise stay set.
        value = {};
        for (const Data& layer : data.Elements())
            value.bits |= LayerMask::Of(static_cast<int>(layer.Integer(0, LAYER_COUNT - 1)));
    }
}

} // namespace Orvane::Engine
