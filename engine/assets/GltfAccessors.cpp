/*
 * Reads glTF accessors into plain arrays of floats or indices and refuses data that does not fit
 * the file. readFloats() and readIndices() both start with elementsOf(), which checks the
 * accessor, takes its count off the budget in the shared context and returns a window known to lie
 * inside its buffer view; bufferViewBytes() has by then checked that view against its buffer. The
 * reading loops rely on this and check no bounds themselves. Failures leave as ModelFormatError.
 */
#include <cmath>
#include <cstring>

#include "engine/assets/GltfConversion.h"

namespace engine {

namespace {

size_t componentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        // 0 marks an unknown type, which elementsOf() turns into a refusal.
        default:
            return 0;
    }
}

size_t componentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        // Only scalars and vectors are read; matrix types end here.
        default:
            return 0;
    }
}

// A checked window on an accessor's data.
struct Elements {
    // Stays null for an accessor without elements.
    const unsigned char* first = nullptr;
    // Bytes from the start of one element to the next, which is more than the element's size when
    // data is interleaved.
    size_t stride = 0;
    size_t count = 0;
    size_t components = 0;
    int componentType = 0;
    bool normalized = false;
};

Elements elementsOf(GltfContext& context, int index, int type, const std::string& what) {
    const tinygltf::Model& gltf = context.gltf;
    checkIndex(index, gltf.accessors.size(), what + ": accessor");
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<size_t>(index)];
    const std::string name = what + " (accessor " + std::to_string(index) + ")";
    if (accessor.sparse.isSparse) throw ModelFormatError(name + " is sparse, which is not read");
    if (accessor.type != type) throw ModelFormatError(name + " has the wrong element type");
    Elements e;
    e.components = componentsOf(type);
    e.componentType = accessor.componentType;
    e.normalized = accessor.normalized;
    const size_t bytes = componentBytes(accessor.componentType);
    if (bytes == 0) throw ModelFormatError(name + " has an unknown component type");
    e.count = accessor.count;
    // Compared before subtracting, as the unsigned budget would wrap below zero. It starts at 16
    // << 20 = 16777216 and is shared by all reads with this context, so an accessor read twice is
    // paid for twice. It also bounds what the readers reserve.
    if (e.count > context.elementsLeft) {
        throw ModelFormatError(name + " asks for " + std::to_string(e.count) +
                               " elements, beyond what one model may hold");
    }
    context.elementsLeft -= e.count;
    // An empty accessor is valid and needs no buffer view. It must leave here, because count - 1
    // below would wrap to a huge number.
    if (e.count == 0) return e;
    if (accessor.bufferView < 0) throw ModelFormatError(name + " has no data");
    size_t viewSize = 0;
    const unsigned char* view = bufferViewBytes(gltf, accessor.bufferView, viewSize);
    const size_t elementBytes = bytes * e.components;
    const size_t declaredStride =
        gltf.bufferViews[static_cast<size_t>(accessor.bufferView)].byteStride;
    // A stride of 0 means tightly packed: three floats then lie 3 * 4 = 12 bytes apart.
    e.stride = declaredStride ? declaredStride : elementBytes;
    if (e.stride < elementBytes) throw ModelFormatError(name + " has a stride below its size");
    // offset + stride * (count - 1) + size <= view size, checked so no product can wrap.
    const bool fits = accessor.byteOffset <= viewSize &&
                      elementBytes <= viewSize - accessor.byteOffset &&
                      e.count - 1 <= (viewSize - accessor.byteOffset - elementBytes) / e.stride;
    // With a view of 100 bytes, offset 4, elements of 12 bytes and stride 16, (100 - 4 - 12) / 16
    // is 5, so up to 6 elements fit; the sixth starts at byte 84 and ends at 96.
    if (!fits) {
        throw ModelFormatError(name + " has " + std::to_string(e.count) +
                               " elements; its buffer view of " + std::to_string(viewSize) +
                               " bytes holds fewer");
    }
    e.first = view + accessor.byteOffset;
    return e;
}

template <class T>
T load(const unsigned char* at) {
    T value;
    // Copied rather than cast, since the file's bytes need not be aligned for T.
    std::memcpy(&value, at, sizeof value);
    return value;
}

float componentAsFloat(const unsigned char* at, int componentType) {
    // Normalised integers map to [0, 1] or [-1, 1] as glTF defines.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return load<float>(at);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            // The signed range has one value more below zero: -128 / 127 is about -1.008, so it is
            // held at -1. The same goes for -32768 below.
            return std::max(static_cast<float>(load<int8_t>(at)) / 127.0f, -1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return static_cast<float>(load<uint8_t>(at)) / 255.0f;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return std::max(static_cast<float>(load<int16_t>(at)) / 32767.0f, -1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return static_cast<float>(load<uint16_t>(at)) / 65535.0f;
        // readFloats() refuses unsigned 32-bit integers beforehand, so they do not turn into zeros
        // here.
        default:
            return 0.0f;
    }
}

}  // namespace

// Also refuses the -1 that tinygltf uses for an index the file does not give. The text reads, for
// example, "buffer 2 does not exist (the file has 2)".
void checkIndex(int index, size_t count, const std::string& what) {
    if (index < 0 || static_cast<size_t>(index) >= count) {
        throw ModelFormatError(what + " " + std::to_string(index) +
                               " does not exist (the file has " + std::to_string(count) + ")");
    }
}

const unsigned char* bufferViewBytes(const tinygltf::Model& gltf, int index, size_t& size) {
    checkIndex(index, gltf.bufferViews.size(), "buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(index)];
    checkIndex(view.buffer, gltf.buffers.size(), "buffer");
    const std::vector<unsigned char>& data = gltf.buffers[static_cast<size_t>(view.buffer)].data;
    // Written as a subtraction because offset + length could wrap. The first test keeps the
    // difference from going below zero.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
        throw ModelFormatError("buffer view " + std::to_string(index) +
                               " reaches past the end of its buffer");
    }
    size = view.byteLength;
    // Points into the parsed model's own buffer, so it is valid only while that model lives
    // unchanged.
    return data.data() + view.byteOffset;
}

std::vector<float> readFloats(GltfContext& context, int accessor, int type, bool acceptNormalized,
                              const std::string& what) {
    const Elements e = elementsOf(context, accessor, type, what);
    const bool isFloat = e.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Integers pass only if the caller allows them and the accessor marks them as normalised;
    // plain integers are refused, not converted.
    if (!isFloat && !(acceptNormalized && e.normalized &&
                      e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        throw ModelFormatError(what + " must be float numbers");
    }
    const size_t bytes = componentBytes(e.componentType);
    std::vector<float> out;
    out.reserve(e.count * e.components);
    for (size_t i = 0; i < e.count; ++i) {
        const unsigned char* element = e.first + i * e.stride;
        for (size_t c = 0; c < e.components; ++c) {
            const float value = componentAsFloat(element + c * bytes, e.componentType);
            // Later checks count on this: a NaN key time would pass the ordering test in
            // keyTimes(), as comparisons with NaN are false.
            if (!std::isfinite(value))
                throw ModelFormatError(what + " holds a number that is not finite");
            out.push_back(value);
        }
    }
    return out;
}

// Widens the three unsigned sizes to 32 bits. The values are not compared with a vertex count
// here, so that is left to the caller.
std::vector<uint32_t> readIndices(GltfContext& context, int accessor, const std::string& what) {
    const Elements e = elementsOf(context, accessor, TINYGLTF_TYPE_SCALAR, what);
    std::vector<uint32_t> out;
    out.reserve(e.count);
    for (size_t i = 0; i < e.count; ++i) {
        const unsigned char* at = e.first + i * e.stride;
        switch (e.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out.push_back(load<uint8_t>(at));
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                out.push_back(load<uint16_t>(at));
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                out.push_back(load<uint32_t>(at));
                break;
            default:
                // Tested per element, so an empty accessor gives an empty list whatever its known
                // component type.
                throw ModelFormatError(what + " must be unsigned integers");
        }
    }
    return out;
}

}  // namespace engine
