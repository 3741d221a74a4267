#pragma once

#include "gridtypes.h"
#include "rowarena.h"

#include "vb/variant.h"

#include <QHashFunctions>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace grid {

// The looks of one engine's cells, each kept once: a long grid has a handful of looks over many
// cells (a month view's lines share three or four), so a cell refers to its look by number
// instead of carrying colours, font flags and borders of its own. Look 0 is the plain one.
//
// Looks no cell uses any more are freed by a sweep: the engine marks the looks its rows use and
// the rest are dropped, their numbers reused by later looks. A sweep is due once the looks added
// since the last one weigh at least as much as the looks it kept, as 4,096 looks and as an eighth
// of the rows (a kilobyte of picture weighs a look): a cell whose colour or picture keeps
// changing holds the table to the looks in use plus that much, and a sweep's walk over the rows
// is paid for by the looks added before it. A look in use keeps its number and its place, so a
// reference to one stays valid while some cell uses it; one to a look that has gone shows it
// plain or as another look.
class LookTable {
public:
    static constexpr uint32_t kPlain = 0;

    LookTable();

    // The number of the look of `format` (its data aside), added when new. `likely` (a cell's
    // look before a change) is tried first.
    uint32_t intern(const CellFormat &format, uint32_t likely = kPlain)
    {
        const Key key = keyOf(format);
        if (m_keys[likely] == key && (!format.hasExtras() || sameLook(format, m_looks[likely])))
            return likely;
        const uint32_t recent = m_recent[KeyHash()(key) % m_recent.size()];
        if (!format.hasExtras() && m_keys[recent] == key)
            return recent;
        return find(format, key);
    }
    const CellFormat &operator[](uint32_t look) const { return m_looks[look]; }
    // The looks kept: those in use and those unused since the last sweep.
    std::size_t count() const { return m_looks.size() - m_free.size(); }

    // Whether a sweep is due on a grid of `rows` rows.
    bool sweepDue(std::size_t rows) const
    {
        return m_addedWeight >= std::max({kSweepFloor, m_keptWeight, rows / 8});
    }
    // Drops every look but the plain one and those `markUsed(mark)` passes to `mark`.
    template <typename MarkUsed>
    void sweep(const MarkUsed &markUsed)
    {
        std::vector<bool> used(m_looks.size());
        used[kPlain] = true;
        markUsed([&used](uint32_t look) { used[look] = true; });
        dropUnused(used);
    }

private:
    static constexpr std::size_t kSweepFloor = 4096;

    // The settings of a look packed in four words, a picture or a font of its own by a hash of
    // it: comparing and hashing these costs a row writer little per cell.
    struct Key {
        uint64_t words[4];
        friend bool operator==(const Key &, const Key &) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &key) const noexcept
        {
            uint64_t h = key.words[0] * 0x9E3779B97F4A7C15ull;
            h = (h ^ (h >> 29) ^ key.words[1]) * 0xBF58476D1CE4E5B9ull;
            h = (h ^ (h >> 31) ^ key.words[2]) * 0x94D049BB133111EBull;
            h = (h ^ (h >> 29) ^ key.words[3]) * 0x9E3779B97F4A7C15ull;
            return static_cast<std::size_t>(h ^ (h >> 32));
        }
    };
    static Key keyOf(const CellFormat &f)
    {
        // Colours are signed (system colours have the high bit set): widened without their sign.
        auto word = [](VbColor v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); };
        auto byte = [](int8_t v) { return static_cast<uint64_t>(static_cast<uint8_t>(v)); };
        return {{word(f.backColor) | word(f.foreColor) << 32,
                 word(f.borderColor) | byte(f.alignment) << 32 | byte(f.checked) << 40
                     | byte(f.bold) << 48 | byte(f.italic) << 56,
                 byte(f.underline) | byte(f.strikeout) << 8 | byte(f.border[0]) << 16
                     | byte(f.border[1]) << 24 | byte(f.border[2]) << 32 | byte(f.border[3]) << 40
                     | uint64_t(f.hasExtras()) << 48,
                 f.hasExtras() ? extrasHash(f) : 0}};
    }
    // Hashes a picture by its size and cache key, not its pixels: copies of one picture share
    // the key, and equal pictures under two keys are merely kept twice.
    static uint64_t extrasHash(const CellFormat &f);
    // A key no look has: that of a freed number, which nothing finds.
    static constexpr Key kFreed{{~0ull, ~0ull, ~0ull, ~0ull}};
    static std::size_t weightOf(const CellFormat &look);
    bool matches(const CellFormat &format, const Key &key, uint32_t look) const;
    uint32_t find(const CellFormat &format, const Key &key);
    void dropUnused(const std::vector<bool> &used);

    std::deque<CellFormat> m_looks; // their data always Empty
    std::vector<Key> m_keys;        // by look
    std::unordered_multimap<Key, uint32_t, KeyHash> m_byKey;
    std::vector<uint32_t> m_free;   // numbers of swept looks, for new ones
    std::size_t m_addedWeight = 0;  // of the looks added since the last sweep
    std::size_t m_keptWeight = 0;   // of the looks the last sweep kept
    // Looks found lately, by the low bits of their key's hash: cells written together repeat a
    // few looks, which are found here without a walk through the table's buckets.
    std::array<uint32_t, 64> m_recent{};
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
    // The index of the column's cell; -1 when it has no format. With `data`, also the cell's
    // data (an Empty one when it has none).
    int find(int col, const vb::Variant **data = nullptr) const;
    int col(int i) const { return m_entries[i].col; }
    uint32_t look(int i) const { return m_entries[i].look; }
    bool hasData(int i) const { return m_entries[i].hasData; }
    // The data of the k-th cell that has some, for walks over the row that count them.
    const vb::Variant &dataAt(int k) const { return dataBlock()[k]; }
    // Changes cell i in place, which keeps having data or not having it; `k` counts the data
    // before it.
    void set(int i, int k, uint32_t look, vb::Variant &&data)
    {
        m_entries[i].look = look;
        if (m_entries[i].hasData)
            dataBlock()[k] = std::move(data);
    }
    // Calls f(col, look, data) for each cell in column order.
    template <typename F>
    void forEach(const F &f) const
    {
        static const vb::Variant none;
        for (uint32_t i = 0, k = 0; i < m_size; ++i)
            f(m_entries[i].col, m_entries[i].look, m_entries[i].hasData ? dataBlock()[k++] : none);
    }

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
