#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace grid {

// The memory of one engine's rows: the rows, their text slots and their format arrays. A month
// view writes 150,000 rows, and the general heap spends more on a malloc and a free for each of
// these pieces than the rows cost to fill. Small blocks are cut from large chunks and kept on a
// free list per size when released, for the next block of that size; the chunks go back only
// with the arena, at once, to a pool the next arena takes them from. Not thread-safe, like the
// engine; the pool is.
class RowArena {
public:
    RowArena() = default;
    ~RowArena();
    RowArena(const RowArena &) = delete;
    RowArena &operator=(const RowArena &) = delete;

    void *allocate(std::size_t bytes);
    void deallocate(void *block, std::size_t bytes) noexcept;

private:
    static constexpr std::size_t kStep = 16; // block sizes are rounded up to this
    static constexpr std::size_t kLargest = 1024; // larger blocks (wide grids) come from the heap
    // Small enough to come from the heap's own free memory rather than fresh pages.
    static constexpr std::size_t kChunk = 64 * 1024;

    struct FreeBlock {
        FreeBlock *next;
    };
    std::array<FreeBlock *, kLargest / kStep> m_free{}; // by size class
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char *m_next = nullptr; // the unused rest of the last chunk
    char *m_end = nullptr;
};

// Hands a container's memory to an arena; every container of one engine shares its arena.
template <typename T>
struct ArenaAllocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit ArenaAllocator(RowArena *arena) noexcept : arena(arena) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U> &other) noexcept : arena(other.arena) {}

    T *allocate(std::size_t n) { return static_cast<T *>(arena->allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { arena->deallocate(p, n * sizeof(T)); }

    template <typename U>
    friend bool operator==(const ArenaAllocator &a, const ArenaAllocator<U> &b) noexcept
    {
        return a.arena == b.arena;
    }

    RowArena *arena;
};

} // namespace grid
