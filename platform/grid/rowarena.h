#pragma once

#include <array>
#include <cstddef>
#include <memory>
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

} // namespace grid
