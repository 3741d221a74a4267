#include "outsidecomponent.h"

#include "automation/registry.h"
#include "common/noinstalado.h"
#include "dialogs/clsdialog.h"
#include "vb/error.h"

#include <QStringList>

namespace vymobjects {

namespace {

OutsideComponent::Notifier &notifier()
{
    static OutsideComponent::Notifier current = [](const QString &className,
                                                    const QString &operation) {
        dialogs::clsDialog dialog;
        common::AvisarNoInstalado(dialog, className, className + u'.' + operation);
    };
    return current;
}

} // namespace

OutsideComponent::OutsideComponent(QString className) : m_className(std::move(className)) {}

void OutsideComponent::setNotifier(Notifier n)
{
    notifier() = std::move(n);
}

int OutsideComponent::memberId(const QString &name) const
{
    // Any member exists: the real component's members are not known here.
    const QString key = name.toLower();
    auto it = m_ids.constFind(key);
    if (it != m_ids.constEnd())
        return *it;
    m_names << name;
    const int id = int(m_names.size());
    m_ids.insert(key, id);
    return id;
}

vb::Variant OutsideComponent::invoke(int id, vb::CallKind kind, std::span<vb::Variant> args)
{
    // Converting the component to a value (its default member) gives Empty: 0 or "".
    if (id == vb::kDefaultMember)
        return {};
    if (id < 1 || id > m_names.size())
        vb::raise(vb::err::ObjectDoesNotSupportProperty, m_className);
    switch (kind) {
    case vb::CallKind::PropertyLet:
    case vb::CallKind::PropertySet:
        if (!args.empty())
            m_values.insert(id, args.back());
        return {};
    case vb::CallKind::PropertyGet:
        if (args.empty()) {
            // A value the caller assigned reads back; any other reads as a part of the
            // component ("Datos", then "Movimiento"), which is Empty as a value.
            auto it = m_values.find(id);
            if (it == m_values.end())
                it = m_values.insert(id, vb::Variant(vb::DispatchRef(
                                             new OutsideComponent(m_className))));
            return *it;
        }
        break;
    case vb::CallKind::Method:
        break;
    }
    // A caller prepares the component with several calls before the one that would open it
    // (pages added, then the start): one command, one message.
    if (m_told)
        return {};
    m_told = true;
    notifier()(m_className, m_names[id - 1]);
    return {};
}

} // namespace vymobjects

namespace {

// The outside components the shell's commands create; what each is for is the table of parts
// that are not installed (common/noinstalado.cpp).
constexpr const char *kComponents[] = {
    "clsListasContacto",   "clsAsistenteConfiguracion", "clsCuentas",
    "clsFichaContacto",    "clsVisorComprobantes",      "clsEmpresasAsistente",
    "clsGeneradorAsientos", "clsMonedasYCotizaciones",  "clsDescargaCotizacion",
    "clsTareasDiversas",   "clsRecetasImp",             "clsListaTiposPrecio",
    "clsDescuentosPorcentaje", "clsAtributosArticulo",
};

// Components of other suite libraries that are not installed either, under their own identifiers.
struct KnownElsewhere {
    const char *identifier;
    const char *className;
};
constexpr KnownElsewhere kOtherLibraries[] = {
    {"goodsmgr.clsGoods", "clsGoods"},
};

void registerComponent(const QString &identifier, const QString &className)
{
    automation::Registry::instance().registerClass(
        identifier, [className] { return new vymobjects::OutsideComponent(className); });
}

const bool registered = [] {
    for (const char *name : kComponents) {
        const QString className = QString::fromLatin1(name);
        registerComponent(QStringLiteral("vymobjects.") + className, className);
    }
    for (const KnownElsewhere &k : kOtherLibraries)
        registerComponent(QString::fromLatin1(k.identifier), QString::fromLatin1(k.className));
    return true;
}();

} // namespace
