#include "inputcontrol.h"

#include "automation/registry.h"

#include <QDir>
#include <QLibrary>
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

namespace {
InputControlFactory findFactory(InputControlKind kind)
{
    FactoryTable &t = table();
    QMutexLocker lock(&t.mutex);
    auto it = t.factories.find(kind);
    return it == t.factories.end() ? InputControlFactory() : it->second;
}

// Loading the library runs its registrations; it stays loaded for the life of the program.
void loadControlLibrary(InputControlKind kind)
{
    const QString name = kind == InputControlKind::Date ? QStringLiteral("datectl")
                                                        : QStringLiteral("calcctl");
    QLibrary library(QDir(automation::Registry::instance().libraryFolder()).filePath(name));
    library.load();
}
} // namespace

std::unique_ptr<InputControl> InputControls::create(InputControlKind kind, QWidget *parent)
{
    InputControlFactory factory = findFactory(kind);
    if (!factory) {
        loadControlLibrary(kind);
        factory = findFactory(kind);
    }
    return factory ? factory(parent) : nullptr;
}

} // namespace common
