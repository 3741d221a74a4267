#include "rowarena.h"

#include <mutex>
#include <new>

namespace grid {

namespace {

// The chunks of arenas that are gone, for the next ones. Without it a view loaded again (another
// month, or the same one refreshed) into a new grid would take its memory afresh: the heap gives
// the pages of a grid it gets back to the system at once, and faulting them in again costs about
// as much as laying out the rows. What is kept is bounded: past the limit chunks go back to the
// heap.
class ChunkPool {
public:
    std::unique_ptr<char[]> take(std::size_t bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_chunks.empty()) {
                std::unique_ptr<char[]> chunk = std::move(m_chunks.back());
                m_chunks.pop_back();
                return chunk;
            }
        }
        return std::make_unique_for_overwrite<char[]>(bytes);
    }

    void give(std::vector<std::unique_ptr<char[]>> &chunks, std::size_t most)
    {
        std::lock_guard lock(m_mutex);
        for (auto &chunk : chunks) {
            if (m_chunks.size() == most)
                break;
            m_chunks.push_back(std::move(chunk));
        }
        chunks.clear(); // those past the limit
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<char[]>> m_chunks;
};

// Never destroyed: a grid held by a static object can outlive any other static.
ChunkPool &chunkPool()
{
    static ChunkPool *pool = new ChunkPool;
    return *pool;
}

// The rows of a month view of a million journal lines (about 700 MB). The pool holds only what
// grids gave back, so a smaller company never keeps more than its own grids used; a bound below
// the largest view made each reload of it fault in the rest afresh, which took as long again as
// laying out its rows.
constexpr std::size_t kPooledBytes = std::size_t(1) << 30;

} // namespace

RowArena::~RowArena()
{
    chunkPool().give(m_chunks, kPooledBytes / kChunk);
}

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
        m_chunks.push_back(chunkPool().take(kChunk));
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
