#pragma once

// The slots of the running procedures: each call takes its frame from the top and gives it back
// when it returns, so a call allocates nothing. Chunks stay where they are once made: a by-reference
// argument points into a caller's slot while frames come and go above it.

#include "vb/variant.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace vbscript {

class FrameStack {
public:
    // A frame's values, Empty when taken, and the references its code goes through: each points at
    // its own value until a by-reference argument points it at the caller's variable.
    struct Slots {
        vb::Variant *values;
        vb::Variant **refs;
        int count;
    };

    [[gnu::always_inline]] Slots push(int count)
    {
        if (m_current == nullptr || m_current->used + count > m_current->capacity) [[unlikely]]
            nextChunk(count);
        Chunk &c = *m_current;
        vb::Variant *values = c.values.get() + c.used;
        vb::Variant **refs = c.refs.get() + c.used;
        for (int i = 0; i < count; ++i)
            refs[i] = values + i;
        c.used += count;
        return {values, refs, count};
    }

    // The values are dropped first, while the frame still holds its place: dropping an object may
    // run its Class_Terminate, whose frame goes above.
    [[gnu::always_inline]] void pop(const Slots &s)
    {
        vb::Variant *values = s.values;
        const int count = s.count;
        for (int i = 0; i < count; ++i) {
            values[i].~Variant();
            new (values + i) vb::Variant();
        }
        m_current->used -= count;
        if (m_current->used == 0 && m_current != m_chunks.front().get()) [[unlikely]]
            previousChunk();
    }

private:
    struct Chunk {
        explicit Chunk(int n)
            : values(std::make_unique<vb::Variant[]>(n)),
              refs(std::make_unique<vb::Variant *[]>(n)), capacity(n)
        {
        }
        std::unique_ptr<vb::Variant[]> values;
        std::unique_ptr<vb::Variant *[]> refs;
        int capacity;
        int used = 0;
    };
    static constexpr int kChunkSlots = 256;

    // The frame does not fit in the chunk on top: the next one takes it (made, or made bigger, for a
    // procedure with more locals than a chunk holds).
    void nextChunk(int count)
    {
        size_t next = 0;
        if (m_current) {
            while (m_chunks[next].get() != m_current)
                ++next;
            ++next;
        }
        if (next == m_chunks.size() || m_chunks[next]->capacity < count) {
            auto chunk = std::make_unique<Chunk>(std::max(count, kChunkSlots));
            if (next == m_chunks.size())
                m_chunks.push_back(std::move(chunk));
            else
                m_chunks[next] = std::move(chunk);
        }
        m_current = m_chunks[next].get();
    }

    void previousChunk()
    {
        size_t i = 1;
        while (m_chunks[i].get() != m_current)
            ++i;
        m_current = m_chunks[i - 1].get();
    }

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    Chunk *m_current = nullptr;
};

// Takes a frame for the length of a call, given back however the call ends.
class FrameScope {
public:
    [[gnu::always_inline]] FrameScope(FrameStack &stack, int count)
        : m_stack(stack), m_slots(stack.push(count))
    {
    }
    [[gnu::always_inline]] ~FrameScope() { m_stack.pop(m_slots); }
    FrameScope(const FrameScope &) = delete;
    FrameScope &operator=(const FrameScope &) = delete;

    vb::Variant *values() const { return m_slots.values; }
    vb::Variant **refs() const { return m_slots.refs; }

private:
    FrameStack &m_stack;
    FrameStack::Slots m_slots;
};

} // namespace vbscript
