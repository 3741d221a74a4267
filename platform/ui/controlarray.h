#pragma once

#include "vb/error.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

namespace ui {

// An indexed set of controls on a form (bMenu(i), hlASI(i), cfCombo(i)). Element 0 is placed
// on the form; Load makes a further element as a copy of it (same parent, look and place,
// hidden until shown), Unload removes one again. T provides Index/setIndex and
// copyPropertiesFrom(const T &). Missing elements raise the VB errors forms expect.
template <typename T>
class ControlArray {
public:
    // `first` is element 0, owned by its parent widget.
    explicit ControlArray(T *first)
    {
        first->setIndex(0);
        m_items[0] = first;
    }

    // Error 340 when there is no element with this index.
    T *operator()(int index) const
    {
        const auto it = m_items.find(index);
        if (it == m_items.end() || !it->second)
            throw vb::Error(340, QStringLiteral("El elemento %1 de la matriz de controles no existe")
                                     .arg(index));
        return it->second;
    }

    bool exists(int index) const
    {
        const auto it = m_items.find(index);
        return it != m_items.end() && it->second;
    }

    std::vector<int> indexes() const
    {
        std::vector<int> result;
        for (const auto &[index, control] : m_items)
            if (control)
                result.push_back(index);
        return result;
    }

    int UBound() const { return indexes().back(); }

    // Error 360 when the element is already loaded.
    T *Load(int index)
    {
        if (exists(index))
            throw vb::Error(360, QStringLiteral("El objeto ya está cargado"));
        T *first = (*this)(0);
        auto *control = new T(first->parentWidget());
        control->copyPropertiesFrom(*first);
        control->setIndex(index);
        control->hide();
        m_items[index] = control;
        return control;
    }

    // Error 362 for element 0, which belongs to the form.
    void Unload(int index)
    {
        if (index == 0)
            throw vb::Error(362, QStringLiteral(
                                     "No se pueden descargar controles creados en tiempo de diseño"));
        T *control = (*this)(index);
        m_items.erase(index);
        delete control;
    }

private:
    std::map<int, QPointer<T>> m_items;
};

} // namespace ui
