/*
 * Keeps each distinct cell look once and packs each row's formatted cells and texts into single
 * blocks of the engine's arena. find() tries a recent-hit slot, then the key multimap, and
 * otherwise stores a copy under a reused or new number, adding its weight toward the next sweep.
 * dropUnused() frees the unmarked looks, erases their map entries and resets the weights.
 * RowFormats and RowTexts never hold the arena: callers pass the same one to every allocating call
 * and to release().
 */
#include "rowstore.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>

namespace grid {

LookTable::LookTable()
{
    // Look 0 is registered first, so kPlain always names a default format.
    m_looks.emplace_back();
    m_keys.push_back(keyOf(m_looks.front()));
    m_byKey.emplace(m_keys.front(), kPlain);
}

uint64_t LookTable::extrasHash(const CellFormat &f)
{
    const QImage &picture = f.picture();
    uint64_t h = qHash(f.fontName());
    h = h * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint32_t>(f.fontSize())
        ^ uint64_t(static_cast<uint8_t>(f.pictureAlignment())) << 32;
    h = h * 0xBF58476D1CE4E5B9ull ^ static_cast<uint64_t>(picture.cacheKey());
    return h * 0x94D049BB133111EBull ^ (uint64_t(uint32_t(picture.width())) << 32)
        ^ uint32_t(picture.height());
}

std::size_t LookTable::weightOf(const CellFormat &look)
{
    // A kilobyte of picture weighs as much as a look.
    return 1 + static_cast<std::size_t>(look.picture().sizeInBytes()) / 1024;
}

bool LookTable::matches(const CellFormat &format, const Key &key, uint32_t look) const
{
    // The key alone decides a look without extras; with a picture or font its fourth word is only
    // a hash, so the whole look is compared too.
    return m_keys[look] == key && (!format.hasExtras() || sameLook(format, m_looks[look]));
}

uint32_t LookTable::find(const CellFormat &format, const Key &key)
{
    const std::size_t hash = KeyHash()(key);
    // A reference into the slot array, so each return below also records the hit for the next
    // lookup of a key in this slot.
    uint32_t &recent = m_recent[hash % m_recent.size()];
    if (matches(format, key, recent))
        return recent;
    for (auto [it, end] = m_byKey.equal_range(key); it != end; ++it) {
        if (matches(format, key, it->second))
            return recent = it->second;
    }
    // Swept numbers are reused before the deque grows, keeping numbers dense and the sweep's bit
    // vector short.
    if (m_free.empty()) {
        recent = static_cast<uint32_t>(m_looks.size());
        m_looks.push_back(format);
        m_keys.push_back(key);
    } else {
        recent = m_free.back();
        m_free.pop_back();
        m_looks[recent] = format;
        m_keys[recent] = key;
    }
    // Stored looks carry no data; a cell's data lives in its row.
    m_looks[recent].data = vb::Variant();
    m_byKey.emplace(key, recent);
    m_addedWeight += weightOf(m_looks[recent]);
    return recent;
}

void LookTable::dropUnused(const std::vector<bool> &used)
{
    m_keptWeight = 0;
    for (uint32_t look = 0; look < m_looks.size(); ++look) {
        if (used[look])
            m_keptWeight += weightOf(m_looks[look]);
        else if (m_keys[look] != kFreed) {
            m_looks[look] = CellFormat();
            m_keys[look] = kFreed;
            m_free.push_back(look);
        }
    }
    // Runs after the keys are set to kFreed, which is how it finds the entries of dropped looks.
    std::erase_if(m_byKey, [this](const auto &entry) { return m_keys[entry.second] == kFreed; });
    m_addedWeight = 0;
}

int RowFormats::find(int col, const vb::Variant **data) const
{
    // A row has a few cells: one walk finds the cell and counts the data before it.
    static const vb::Variant none;
    // Entries are in column order, so the walk stops past `col`; with cells in columns 1, 3 and 5
    // and data on 1 and 5, find(5) has k = 1 and returns dataBlock()[1].
    for (uint32_t i = 0, k = 0; i < m_size && m_entries[i].col <= col; ++i) {
        if (m_entries[i].col == col) {
            if (data)
                *data = m_entries[i].hasData ? &dataBlock()[k] : &none;
            return static_cast<int>(i);
        }
        k += m_entries[i].hasData;
    }
    return -1;
}

void RowFormats::assign(std::vector<FormattedCell> &cells, RowArena &arena)
{
    const auto size = static_cast<uint32_t>(cells.size());
    const auto dataCount = static_cast<uint32_t>(std::count_if(
        cells.begin(), cells.end(), [](const FormattedCell &c) { return !c.data.isEmpty(); }));
    // A second pass that changes only looks keeps both counts and overwrites the same block.
    if (size != m_size || dataCount != m_dataCount) {
        release(arena);
        if (size == 0)
            return;
        m_entries = static_cast<Entry *>(arena.allocate(bytes(size, dataCount)));
        m_size = size;
        m_dataCount = dataCount;
        // The data slots are constructed here so the moves below assign into live objects.
        std::uninitialized_default_construct_n(dataBlock(), dataCount);
    }
    vb::Variant *data = dataBlock();
    for (uint32_t i = 0; i < size; ++i) {
        FormattedCell &cell = cells[i];
        const bool hasData = !cell.data.isEmpty();
        m_entries[i] = Entry{cell.col, cell.look, hasData};
        if (hasData)
            *data++ = std::move(cell.data);
    }
}

void RowFormats::release(RowArena &arena) noexcept
{
    if (!m_entries)
        return;
    std::destroy_n(dataBlock(), m_dataCount);
    arena.deallocate(m_entries, bytes(m_size, m_dataCount));
    m_entries = nullptr;
    m_size = 0;
    m_dataCount = 0;
}

void RowTexts::resize(std::size_t count, RowArena &arena)
{
    if (count == m_size)
        return;
    QString *block = nullptr;
    if (count > 0) {
        // The new block is filled before release(), since the old slots are the source of the
        // moves; release() then destroys the moved-from strings.
        block = static_cast<QString *>(arena.allocate(count * sizeof(QString)));
        const std::size_t kept = std::min<std::size_t>(count, m_size);
        std::uninitialized_move_n(m_slots, kept, block);
        std::uninitialized_default_construct(block + kept, block + count);
    }
    release(arena);
    m_slots = block;
    m_size = static_cast<uint32_t>(count);
}

void RowTexts::release(RowArena &arena) noexcept
{
    if (!m_slots)
        return;
    std::destroy_n(m_slots, m_size);
    // The byte count must equal the one allocated, since the arena picks the free list by it.
    arena.deallocate(m_slots, m_size * sizeof(QString));
    m_slots = nullptr;
    m_size = 0;
}

} // namespace grid
