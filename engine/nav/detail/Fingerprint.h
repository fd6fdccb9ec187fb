#pragma once
// Private to engine/nav. A 64-bit FNV-1a hash, to tell whether a baked mesh was made from the
// same input as the one at hand and whether its bytes arrived whole. It catches accidents (an
// edited scene, a cut or damaged file), not a file forged to collide.

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace engine::detail {

class Fingerprint {
public:
    void add(std::span<const unsigned char> bytes) {
        for (const unsigned char byte : bytes) {
            value_ = (value_ ^ byte) * kPrime;
        }
    }
    // A number (no padding to hash); floats by their bits, so -0 and 0 differ as they may in
    // the mesh.
    template <class T>
    requires std::is_arithmetic_v<T>
    void add(T number) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &number, sizeof(T));
        add(bytes);
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void add(const std::vector<T>& numbers) {
        add(numbers.size());
        add(std::as_bytes(std::span(numbers)));
    }

    uint64_t value() const { return value_; }

private:
    void add(std::span<const std::byte> bytes) {
        add(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }

    static constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine::detail
