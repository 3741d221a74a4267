#pragma once

#include "vb/variant.h"

#include <memory>
#include <utility>
#include <vector>

namespace db {

// The rows of a result set: values in row-major order, in fixed chunks so that reading many
// rows never moves the values already read (moving a growing array of Variants costs more than
// reading them). Chunks stay below the allocator's mmap threshold, so freed ones are reused
// without fresh page faults. Slots are constructed only as values arrive.
class RowStore {
public:
    explicit RowStore(int columns) : m_columns(columns) {}
    ~RowStore();
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    int columns() const { return m_columns; }
    int rowCount() const { return m_columns == 0 ? 0 : int(m_count / std::size_t(m_columns)); }

    // Appends the next value; a row is complete after columns() values.
    void push(vb::Variant &&value)
    {
        pushMade([&] { return std::move(value); });
    }
    // Appends the value `make` returns, built in its slot rather than moved there.
    template <class Make> void pushMade(Make &&make)
    {
        if (m_count % kChunkValues == 0 && m_count / kChunkValues == m_chunks.size())
            m_chunks.push_back(
                static_cast<vb::Variant *>(::operator new(kChunkValues * sizeof(vb::Variant))));
        new (m_chunks[m_count / kChunkValues] + m_count % kChunkValues) vb::Variant(make());
        ++m_count;
    }

    // Drops every value and keeps the chunks, so that a set read one row at a time refills the
    // same memory.
    void clear();
    // Trades rows with a store of as many columns.
    void swap(RowStore &other) noexcept
    {
        std::swap(m_count, other.m_count);
        m_chunks.swap(other.m_chunks);
    }

    vb::Variant &at(int row, int column)
    {
        const std::size_t i = std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
        return m_chunks[i / kChunkValues][i % kChunkValues];
    }
    const vb::Variant &at(int row, int column) const
    {
        return const_cast<RowStore *>(this)->at(row, column);
    }

private:
    static constexpr std::size_t kChunkValues = 2048;

    int m_columns;
    std::size_t m_count = 0;
    std::vector<vb::Variant *> m_chunks;
};

inline void RowStore::clear()
{
    for (std::size_t i = 0; i < m_count; ++i)
        m_chunks[i / kChunkValues][i % kChunkValues].~Variant();
    m_count = 0;
}

inline RowStore::~RowStore()
{
    clear();
    for (vb::Variant *chunk : m_chunks)
        ::operator delete(chunk);
}

} // namespace db
