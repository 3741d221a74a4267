#include "outsidecomponent.h"

#include "automation/registry.h"
#include "dialogs/clsdialog.h"
#include "vb/error.h"

#include <QStringList>

namespace vymobjects {

namespace {

constexpr int kInformation = 64;

OutsideComponent::Notifier &notifier()
{
    static OutsideComponent::Notifier current = [](const QString &message, const QString &title) {
        dialogs::clsDialog dialog;
        dialog.MsgInfo(message, kInformation, title);
    };
    return current;
}

} // namespace

OutsideComponent::OutsideComponent(QString className, QString description)
    : m_className(std::move(className)), m_description(std::move(description))
{
}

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

QString OutsideComponent::message(const QString &operation) const
{
    // The description names the function with its article ("Las tareas diversas"); set inside
    // the sentence, the verb agrees with "función" whatever its number.
    QString function = m_description;
    if (!function.isEmpty())
        function[0] = function[0].toLower();
    return QStringLiteral("Esta función (%1) pertenece a un componente de la suite que no se "
                          "instala con este sistema.\nAquí se abriría: %2 (%3).")
        .arg(function, operation, m_className);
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
                                             new OutsideComponent(m_className, m_description))));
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
    notifier()(message(m_names[id - 1]), m_description);
    return {};
}

} // namespace vymobjects

namespace {

// The outside components the shell's commands create, with what each one is for.
struct Known {
    const char *className;
    const char *description;
};
constexpr Known kComponents[] = {
    {"clsListasContacto", "El mantenimiento de las listas de contactos"},
    {"clsAsistenteConfiguracion", "El asistente de configuración"},
    {"clsCuentas", "El asistente de cuentas"},
    {"clsFichaContacto", "La ficha de contactos"},
    {"clsVisorComprobantes", "El visor de comprobantes"},
    {"clsEmpresasAsistente", "El asistente y mantenimiento de empresas"},
    {"clsGeneradorAsientos", "El generador de asientos"},
    {"clsMonedasYCotizaciones", "El mantenimiento de monedas y cotizaciones"},
    {"clsDescargaCotizacion", "La descarga de cotizaciones"},
    {"clsTareasDiversas", "Las tareas diversas"},
    {"clsRecetasImp", "El mantenimiento de recetas de impuestos"},
    {"clsListaTiposPrecio", "El mantenimiento de tipos de precios"},
    {"clsDescuentosPorcentaje", "El mantenimiento de porcentajes de descuento"},
    {"clsAtributosArticulo", "El mantenimiento de atributos de artículos"},
};

// Components of other suite libraries that are not installed either, under their own identifiers.
struct KnownElsewhere {
    const char *identifier;
    const char *className;
    const char *description;
};
constexpr KnownElsewhere kOtherLibraries[] = {
    {"goodsmgr.clsGoods", "clsGoods", "El mantenimiento de artículos"},
};

const bool registered = [] {
    for (const Known &k : kComponents) {
        const QString className = QString::fromLatin1(k.className);
        const QString description = QString::fromUtf8(k.description);
        automation::Registry::instance().registerClass(
            QStringLiteral("vymobjects.") + className,
            [className, description] { return new vymobjects::OutsideComponent(className, description); });
    }
    for (const KnownElsewhere &k : kOtherLibraries) {
        const QString className = QString::fromLatin1(k.className);
        const QString description = QString::fromUtf8(k.description);
        automation::Registry::instance().registerClass(
            QString::fromLatin1(k.identifier),
            [className, description] { return new vymobjects::OutsideComponent(className, description); });
    }
    return true;
}();

} // namespace
