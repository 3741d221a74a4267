#pragma once

#include "gridtypes.h"
#include "rowarena.h"

#include "vb/variant.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace grid {

// The looks of one engine's cells, each kept once: a long grid has a handful of looks over many
// cells (a month view's lines share three or four), so a cell refers to its look by number
// instead of carrying colours, font flags and borders of its own. Look 0 is the plain one. A
// look stays while the engine lasts, so a reference to one stays valid.
class LookTable {
public:
    static constexpr uint32_t kPlain = 0;

    LookTable();

    // The number of the look of `format` (its data aside), added when new.
    uint32_t intern(const CellFormat &format);
    const CellFormat &operator[](uint32_t look) const { return m_looks[look]; }

private:
    std::deque<CellFormat> m_looks; // their data always Empty
    std::unordered_multimap<std::size_t, uint32_t> m_byHash;
    uint32_t m_last = kPlain; // cells written together repeat their looks: tried first
};

// A formatted cell on its way in or out of a row.
struct FormattedCell {
    int col;
    uint32_t look;
    vb::Variant data;
};

// The formatted cells of one row, by column, in one block of the engine's arena: a column and a
// look number for each cell, then the data of the cells that have some (in the same order). A
// month view's line costs 8 bytes per formatted cell plus its data, not a whole format per cell.
// The row frees the block through release(); the arena is not kept here.
class RowFormats {
public:
    RowFormats() = default;
    RowFormats(const RowFormats &) = delete;
    RowFormats &operator=(const RowFormats &) = delete;

    bool empty() const { return m_size == 0; }
    int size() const { return static_cast<int>(m_size); }
    // The index of the column's cell; -1 when it has no format.
    int find(int col) const;
    int col(int i) const { return m_entries[i].col; }
    uint32_t look(int i) const { return m_entries[i].look; }
    // The cell's data; an Empty one when it has none.
    const vb::Variant &data(int i) const;

    // Replaces the cells with `cells`, in column order, moving their data. The block is reused
    // when it has the same shape, as when a second pass over a row changes only its looks.
    void assign(std::vector<FormattedCell> &cells, RowArena &arena);
    void release(RowArena &arena) noexcept;

private:
    struct Entry {
        int32_t col;
        uint32_t look : 31;
        uint32_t hasData : 1;
    };
    static_assert(sizeof(Entry) == 8);

    vb::Variant *dataBlock() const { return reinterpret_cast<vb::Variant *>(m_entries + m_size); }
    static std::size_t bytes(uint32_t size, uint32_t dataCount)
    {
        return size * sizeof(Entry) + dataCount * sizeof(vb::Variant);
    }

    Entry *m_entries = nullptr;
    uint32_t m_size = 0;
    uint32_t m_dataCount = 0;
};

// The texts of one row, a slot per column, in one block of the engine's arena. As with the
// formats, the row frees the block.
class RowTexts {
public:
    RowTexts() = default;
    RowTexts(const RowTexts &) = delete;
    RowTexts &operator=(const RowTexts &) = delete;

    std::size_t size() const { return m_size; }
    QString &operator[](std::size_t i) { return m_slots[i]; }
    const QString &operator[](std::size_t i) const { return m_slots[i]; }
    QString *begin() { return m_slots; }
    QString *end() { return m_slots + m_size; }
    const QString *begin() const { return m_slots; }
    const QString *end() const { return m_slots + m_size; }

    // Keeps the first `count` texts, adding empty slots as needed.
    void resize(std::size_t count, RowArena &arena);
    void release(RowArena &arena) noexcept;

private:
    QString *m_slots = nullptr;
    uint32_t m_size = 0;
};

} // namespace grid
