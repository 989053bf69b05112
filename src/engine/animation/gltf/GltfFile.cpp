/*
 * Parses a glTF file, as text or binary, and hands its contents out as plain vectors, matrices,
 * indices and image bytes. The constructor runs the parser, whose file access goes through
 * callbacks into the mounted content, and rejects versions and required extensions that are not
 * supported. The accessor readers then share one path: ReadAccessor calls ReadNumbers for the base
 * values and for sparse changes, and ReadNumbers gets its range from ViewBytes. Numbers travel as
 * doubles until the outermost reader converts them. Fail does not return, so code after a check
 * can rely on it.
 */
#include "engine/animation/gltf/GltfFile.h"

#include "engine/base/Files.h"
#include "engine/base/Text.h"

namespace Orvane::Engine::Gltf {
namespace {

/// An accessor without a buffer view takes memory that no bytes in the file account for.
constexpr size_t MOST_ELEMENTS = 1 << 22;

constexpr std::string_view SUPPORTED_EXTENSIONS[] = {"KHR_materials_unlit", "KHR_mesh_quantization",
                                                     "KHR_texture_transform"};

/// The files that a model names come from the mounted content, never from elsewhere on the machine.
std::optional<std::string> ReadBeside(const std::string& uri, void* folder) {
    // Normalizing first folds "..", so the containment check sees where the path leads:
    // "models/a/../b.bin" is checked as "models/b.bin".
    const std::string path = (*static_cast<std::filesystem::path*>(folder) / uri).lexically_normal().generic_string();
    return Files::IsContainedPath(path) ? Assets::ReadFile(path) : std::nullopt;
}

// Only the address of `folder` is kept, so it has to outlive the parser that uses these callbacks.
tinygltf::FsCallbacks ContentAccess(std::filesystem::path& folder) {
    return {
        .FileExists = [](const std::string& uri, void* from) { return ReadBeside(uri, from).has_value(); },
        .ExpandFilePath = [](const std::string& uri, void*) { return uri; },
        .ReadWholeFile =
            [](std::vector<unsigned char>* bytes, std::string*, const std::string& uri, void* from) {
                const std::optional<std::string> file = ReadBeside(uri, from);
                if (file)
                    bytes->assign(file->begin(), file->end());
                return file.has_value();
            },
        .user_data = &folder,
    };
}

// Takes the place of the parser's image decoder and leaves the bytes as they were in the file;
// returning true lets parsing go on.
bool KeepImageEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
    // The range of a buffer view has not been checked yet, so those are read later.
    if (image->bufferView < 0)
        image->image.assign(bytes, bytes + size);
    return true;
}

template <class T>
double ReadAs(const unsigned char* bytes, bool isNormalized) {
    T value;
    // The bytes may start at any address, so they are copied instead of read through a cast
    // pointer.
    std::memcpy(&value, bytes, sizeof value);
    // A signed byte of 127 becomes 1, while -128 gives about -1.008 and is raised to -1.
    if (std::is_integral_v<T> && isNormalized)
        return std::max(static_cast<double>(value) / std::numeric_limits<T>::max(), -1.0);
    return value;
}

/// One of the kinds of number that an accessor can hold.
struct ComponentFormat {
    int type;
    size_t size;
    double (*read)(const unsigned char* bytes, bool isNormalized);
};

constexpr ComponentFormat COMPONENT_FORMATS[] = {
    {TINYGLTF_COMPONENT_TYPE_BYTE, 1, ReadAs<int8_t>},
    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 1, ReadAs<uint8_t>},
    {TINYGLTF_COMPONENT_TYPE_SHORT, 2, ReadAs<int16_t>},
    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 2, ReadAs<uint16_t>},
    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, ReadAs<uint32_t>},
    {TINYGLTF_COMPONENT_TYPE_FLOAT, 4, ReadAs<float>},
};

size_t ComponentsOf(const tinygltf::Accessor& accessor) {
    return tinygltf::GetNumComponentsInType(accessor.type);
}

} // namespace

// The first taker gets the plain name. Later ones count on from the number stored for the stem, so
// "Arm" three times gives "Arm", "Arm 2" and "Arm 3"; a numbered name that is already in use is
// skipped.
std::string UniqueNames::Take(const std::string& wanted, std::string_view fallback) {
    const std::string stem(wanted.empty() ? fallback : wanted);
    std::string name = stem;
    while (!_taken.try_emplace(name, 1).second)
        name = fmt::format("{} {}", stem, ++_taken[stem]);
    return name;
}

File::File(AssetImport& import) : _import(import) {
    std::filesystem::path folder = std::filesystem::path(import.Name()).parent_path();
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(ContentAccess(folder));
    parser.SetImageLoader(KeepImageEncoded, nullptr);

    const std::string& bytes = import.Bytes();
    const auto size = static_cast<unsigned>(bytes.size());
    std::string error;
    std::string warning;
    // A binary file begins with these four letters; anything else is parsed as JSON text.
    const bool isParsed = bytes.starts_with("glTF")
                              ? parser.LoadBinaryFromMemory(&_model, &error, &warning,
                                                            reinterpret_cast<const unsigned char*>(bytes.data()), size)
                              : parser.LoadASCIIFromString(&_model, &error, &warning, bytes.data(), size, "");
    if (!isParsed)
        Fail("not a valid glTF file: " + Text::Trim(error));
    if (!_model.asset.version.starts_with("2."))
        Fail(fmt::format("glTF {} is not supported", _model.asset.version));
    for (const std::string& extension : _model.extensionsRequired) {
        if (!Contains(SUPPORTED_EXTENSIONS, extension))
            Fail(fmt::format("the extension {} is not supported", extension));
    }
}

std::vector<Vector4> File::ReadVectors(int index, Vector4 padding) const {
    const tinygltf::Accessor& accessor = At(_model.accessors, index, "accessor");
    const size_t components = ComponentsOf(accessor);
    if (components > 4)
        Fail(fmt::format("accessor {} does not hold vectors", index));
    const std::vector<double> numbers = ReadAccessor(accessor);
    std::vector<Vector4> vectors(accessor.count, padding);
    // The numbers lie flat: with 3 components, number 7 goes to vector 2, component 1.
    for (size_t i = 0; i < numbers.size(); ++i)
        vectors[i / components][static_cast<int>(i % components)] = static_cast<float>(numbers[i]);
    return vectors;
}

std::vector<Matrix4> File::ReadMatrices(int index) const {
    const tinygltf::Accessor& accessor = At(_model.accessors, index, "accessor");
    if (accessor.type != TINYGLTF_TYPE_MAT4)
        Fail(fmt::format("accessor {} does not hold matrices", index));
    const std::vector<double> numbers = ReadAccessor(accessor);
    std::vector<Matrix4> matrices(accessor.count);
    // Matrices are stored column by column, as in glm: number 13 goes to column 3, row 1.
    for (int i = 0; i < Count(numbers); ++i)
        matrices[i / 16][i / 4 % 4][i % 4] = static_cast<float>(numbers[i]);
    return matrices;
}

std::vector<uint32_t> File::ReadIndices(int index) const {
    std::vector<uint32_t> indices;
    for (const double number : ReadAccessor(At(_model.accessors, index, "accessor")))
        indices.push_back(static_cast<uint32_t>(Math::ToInt(number)));
    return indices;
}

std::string File::ReadImage(int index) const {
    const tinygltf::Image& image = At(_model.images, index, "image");
    // A negative view means that KeepImageEncoded has already stored the bytes in the image.
    const std::span<const unsigned char> bytes = image.bufferView < 0 ? image.image : ViewBytes(image.bufferView);
    return {bytes.begin(), bytes.end()};
}

std::span<const unsigned char> File::ViewBytes(int index) const {
    const tinygltf::BufferView& view = At(_model.bufferViews, index, "buffer view");
    const std::vector<unsigned char>& buffer = At(_model.buffers, view.buffer, "buffer").data;
    // Subtracting from the size, rather than adding offset and length, keeps huge values from
    // wrapping around and passing. The first test keeps the subtraction itself from wrapping.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        Fail(fmt::format("buffer view {} lies outside its buffer", index));
    return std::span(buffer).subspan(view.byteOffset, view.byteLength);
}

std::vector<double> File::ReadNumbers(const Layout& layout) const {
    const auto format = std::ranges::find(COMPONENT_FORMATS, layout.componentType, &ComponentFormat::type);
    if (format == std::end(COMPONENT_FORMATS))
        Fail(fmt::format("the component type {} is not supported", layout.componentType));
    // Refusing 0 also keeps count - 1 below from wrapping.
    if (layout.count == 0 || layout.count > MOST_ELEMENTS)
        Fail(fmt::format("an accessor has {} elements", layout.count));
    // Without a view the elements are all zero, and sparse changes may then fill some in.
    if (layout.view < 0)
        return std::vector<double>(layout.count * layout.components);

    const std::span<const unsigned char> bytes = ViewBytes(layout.view);
    const size_t elementSize = format->size * layout.components;
    // A stride of 0 means tightly packed. Three floats take 12 bytes, so 0 becomes 12 and 16 stays
    // 16. ViewBytes has already checked the index used here.
    const size_t stride = std::max(_model.bufferViews[layout.view].byteStride, elementSize);
    // The last element needs only its own size, not a full stride: 3 elements of 12 bytes at
    // stride 16 need 2 * 16 + 12 = 44 bytes.
    if (layout.offset > bytes.size() || (layout.count - 1) * stride + elementSize > bytes.size() - layout.offset)
        Fail(fmt::format("an accessor reaches outside buffer view {}", layout.view));

    std::vector<double> numbers;
    numbers.reserve(layout.count * layout.components);
    for (size_t element = 0; element < layout.count; ++element) {
        const unsigned char* start = &bytes[layout.offset + element * stride];
        for (size_t component = 0; component < layout.components; ++component)
            numbers.push_back(format->read(start + component * format->size, layout.isNormalized));
    }
    if (!std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); }))
        Fail(fmt::format("buffer view {} holds a number that is not finite", layout.view));
    return numbers;
}

std::vector<double> File::ReadAccessor(const tinygltf::Accessor& accessor) const {
    const size_t components = ComponentsOf(accessor);
    std::vector<double> numbers = ReadNumbers({accessor.bufferView, accessor.byteOffset, accessor.count, components,
                                               accessor.componentType, accessor.normalized});
    const auto& sparse = accessor.sparse;
    if (!sparse.isSparse)
        return numbers;

    // A negative count turns into a huge one here, which ReadNumbers refuses.
    const auto count = static_cast<size_t>(sparse.count);
    const std::vector<double> targets =
        ReadNumbers({sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset), count, 1,
                     sparse.indices.componentType});
    const std::vector<double> values =
        ReadNumbers({sparse.values.bufferView, static_cast<size_t>(sparse.values.byteOffset), count, components,
                     accessor.componentType, accessor.normalized});
    // Each target is an element number, so target 5 with 3 components overwrites numbers 15 to 17.
    // If a target repeats, the later value stays.
    for (size_t i = 0; i < count; ++i) {
        if (targets[i] < 0 || targets[i] >= static_cast<double>(accessor.count))
            Fail("a sparse index lies outside its accessor");
        std::copy_n(&values[i * components], components, &numbers[static_cast<size_t>(targets[i]) * components]);
    }
    return numbers;
}

} // namespace Orvane::Engine::Gltf
