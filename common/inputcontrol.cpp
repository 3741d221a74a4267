#include "inputcontrol.h"

#include <QMutex>

#include <map>

namespace common {

namespace {
struct FactoryTable {
    QMutex mutex;
    std::map<InputControlKind, InputControlFactory> factories;
};

// Function-local so registrations from other libraries' static initialisers find it built.
FactoryTable &table()
{
    static FactoryTable instance;
    return instance;
}
} // namespace

void InputControls::registerFactory(InputControlKind kind, InputControlFactory factory)
{
    FactoryTable &t = table();
    QMutexLocker lock(&t.mutex);
    t.factories[kind] = std::move(factory);
}

bool InputControls::has(InputControlKind kind)
{
    FactoryTable &t = table();
    QMutexLocker lock(&t.mutex);
    return t.factories.contains(kind);
}

std::unique_ptr<InputControl> InputControls::create(InputControlKind kind, QWidget *parent)
{
    InputControlFactory factory;
    {
        FactoryTable &t = table();
        QMutexLocker lock(&t.mutex);
        auto it = t.factories.find(kind);
        if (it == t.factories.end())
            return nullptr;
        factory = it->second;
    }
    return factory(parent);
}

} // namespace common
