#include "valuerelease.h"

namespace vbscript {

void releaseValues(std::vector<vb::Variant> &values)
{
    thread_local std::vector<vb::Variant> *underWay = nullptr;
    if (underWay) {
        for (vb::Variant &v : values)
            if (v.isObject() || v.isArray())
                underWay->push_back(std::move(v));
        values.clear();
        return;
    }
    std::vector<vb::Variant> queue;
    queue.swap(values);
    underWay = &queue;
    while (!queue.empty()) {
        // Dropped outside the queue: releasing it may append to the queue.
        const vb::Variant last = std::move(queue.back());
        queue.pop_back();
    }
    underWay = nullptr;
}

} // namespace vbscript
