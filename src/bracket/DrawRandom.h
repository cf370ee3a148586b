#pragma once
// The draw's own random numbers. A draw is printed with its seed so that anyone can make it
// again and check it, on any machine: splitmix64 and the bounded helper below are fully defined
// here, where the standard distributions differ between standard libraries.

#include <cstdint>
#include <utility>
#include <vector>

namespace pelmar::bracket {

class DrawRandom {
public:
    explicit DrawRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound): the values below 2^64 mod bound are thrown back, so that no
    // remainder is more likely than another.
    std::uint64_t below(std::uint64_t bound)
    {
        if (bound <= 1)
            return 0;
        const std::uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const std::uint64_t x = next();
            if (x >= threshold)
                return x % bound;
        }
    }

    template <typename T>
    void shuffle(std::vector<T> &items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[below(i)]);
    }

private:
    std::uint64_t state_;
};

} // namespace pelmar::bracket
