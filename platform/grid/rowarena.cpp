#include "rowarena.h"

#include <new>

namespace grid {

void *RowArena::allocate(std::size_t bytes)
{
    if (bytes == 0 || bytes > kLargest)
        return ::operator new(bytes);
    const std::size_t size = (bytes + kStep - 1) / kStep * kStep;
    FreeBlock *&free = m_free[size / kStep - 1];
    if (free) {
        FreeBlock *block = free;
        free = block->next;
        return block;
    }
    if (static_cast<std::size_t>(m_end - m_next) < size) {
        // The rest of the old chunk (less than one block) is left unused.
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(kChunk));
        m_next = m_chunks.back().get();
        m_end = m_next + kChunk;
    }
    void *block = m_next;
    m_next += size;
    return block;
}

void RowArena::deallocate(void *block, std::size_t bytes) noexcept
{
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = (bytes + kStep - 1) / kStep * kStep;
    FreeBlock *&free = m_free[size / kStep - 1];
    free = new (block) FreeBlock{free};
}

} // namespace grid
