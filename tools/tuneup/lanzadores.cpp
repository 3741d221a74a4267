/*
 * Creates each maintenance component through the injected factory and drives it by member name
 * through a small late-bound wrapper. Each launcher sets the component's connection, key and
 * company properties, calls its show method, and reads whether something changed, either from a
 * property or from a by-reference argument that the call writes back into its vector. Any
 * vb::Error raised inside a launcher is caught there and passed to the session's reporter under
 * the launcher's name, so callers only see false. Accounts go through the injected accounts
 * maintenance instead, after a rights check on the chart of accounts.
 */
#include "lanzadores.h"

#include "sesionasistente.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "common/noinstalado.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>

#include <optional>
#include <vector>

namespace tuneup {

namespace {

// Message style passed to MsgInfo with the rights refusal in ABMCuentas.
constexpr int kExclamacion = 48;
// The rights object of the company's chart of accounts.
const QString kObjetoCuentas = QStringLiteral("Cuentas");

// A component driven by member name; by-reference arguments come back in `args`.
class Objeto {
public:
    explicit Objeto(vb::DispatchRef objeto) : m_objeto(std::move(objeto)) {}

    // Overload for callers that read results by reference: the same vector goes to invoke, so
    // after the call its elements hold what the component wrote back, as ConfigurarImpuestos reads
    // mostrar[1].
    vb::Variant llamar(const QString &miembro, std::vector<vb::Variant> &args)
    {
        return invocar(miembro, vb::CallKind::Method, args);
    }
    // Overload for braced temporaries whose written-back values are not wanted; the rvalue is
    // bound to a named parameter, so it reaches invocar as an lvalue.
    vb::Variant llamar(const QString &miembro, std::vector<vb::Variant> &&args = {})
    {
        return invocar(miembro, vb::CallKind::Method, args);
    }
    vb::Variant leer(const QString &propiedad)
    {
        std::vector<vb::Variant> ninguno;
        return invocar(propiedad, vb::CallKind::PropertyGet, ninguno);
    }
    void escribir(const QString &propiedad, const vb::Variant &valor)
    {
        std::vector<vb::Variant> args{valor};
        // A value holding an object is assigned with PropertySet and any other value with
        // PropertyLet, so callers never choose the kind.
        invocar(propiedad, valor.isObject() ? vb::CallKind::PropertySet : vb::CallKind::PropertyLet,
                args);
    }

private:
    vb::Variant invocar(const QString &miembro, vb::CallKind kind, std::vector<vb::Variant> &args)
    {
        // A null reference raises 91 before any lookup; the launcher's catch then reports it.
        if (!m_objeto)
            vb::raise(91);
        // Members are resolved by name on every call; a name the component lacks raises 438
        // carrying that name.
        const int id = m_objeto->memberId(miembro);
        if (id == vb::kUnknownMember)
            vb::raise(438, miembro);
        return m_objeto->invoke(id, kind, args);
    }

    vb::DispatchRef m_objeto;
};

} // namespace

Lanzadores::Fabrica FabricaRegistro()
{
    // The registry is looked up each time a component is created, not when the factory is made.
    return [](const QString &identificador) {
        return automation::Registry::instance().create(identificador);
    };
}

Lanzadores::Lanzadores(const SesionAsistente &sesion, Fabrica fabrica, MantenimientoCuentas cuentas)
    : m_sesion(sesion), m_fabrica(std::move(fabrica)), m_cuentas(std::move(cuentas))
{
}

bool Lanzadores::ABMGenerico(int16_t vista, int32_t id)
{
    try {
        // Held in an optional so the busy cursor can be dropped before the list is shown and the
        // user works in it.
        std::optional<ui::HourglassCursor> reloj(std::in_place);
        Objeto abm(m_fabrica(QStringLiteral("ABMGenerico.clsAMBGenerico")));
        abm.escribir(QStringLiteral("Coneccion"), vb::Variant(db::connectionObject(m_sesion.cnn)));
        abm.escribir(QStringLiteral("AppKey"), vb::Variant(m_sesion.appKey));
        abm.escribir(QStringLiteral("Empresa"), vb::Variant(m_sesion.empresa));
        reloj.reset();
        // A false ActivarABM is only reported with the view number; the method goes on to read
        // IDModificado, whose nonzero id means something was saved.
        if (!vb::CBool(
                abm.llamar(QStringLiteral("ActivarABM"), {vb::Variant(vista), vb::Variant(id)})))
            m_sesion.reportar(
                QStringLiteral("2 cls_ABMGenerico"),
                vb::Error(0, QStringLiteral("La lista %1 no se pudo abrir.").arg(vista)));
        return vb::CLng(abm.leer(QStringLiteral("IDModificado"))) != 0;
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMGenerico"), error);
        return false;
    }
}

bool Lanzadores::ConfigurarImpuestos()
{
    try {
        ui::HourglassCursor reloj;
        Objeto asistente(m_fabrica(QStringLiteral("vymobjects.clsAsistenteConfiguracion")));
        asistente.escribir(QStringLiteral("Empresa"), vb::Variant(m_sesion.empresa));
        // paso[1] starts false and AgregarPaso may write it back; whatever it holds afterwards is
        // what Mostrar receives as its second argument.
        std::vector<vb::Variant> paso{vb::Variant(int32_t(5)), vb::Variant(false)};
        asistente.llamar(QStringLiteral("AgregarPaso"), paso);
        std::vector<vb::Variant> mostrar{vb::Variant(db::connectionObject(m_sesion.cnn)), paso[1]};
        asistente.llamar(QStringLiteral("Mostrar"), mostrar);
        // Mostrar's second by-reference argument is the answer; an empty variant counts as nothing
        // changed.
        return !mostrar[1].isEmpty() && vb::CBool(mostrar[1]);
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ConfigurarImpuestos"), error);
        return false;
    }
}

bool Lanzadores::ABMRecetas()
{
    try {
        ui::HourglassCursor reloj;
        Objeto recetas(m_fabrica(QStringLiteral("vymobjects.clsRecetasImp")));
        recetas.escribir(QStringLiteral("Conexion"),
                         vb::Variant(db::connectionObject(m_sesion.cnn)));
        recetas.escribir(QStringLiteral("AppKey"), vb::Variant(m_sesion.appKey));
        std::vector<vb::Variant> args{vb::Variant(int32_t(0)), vb::Variant(QString()),
                                      vb::Variant(uint8_t(0))};
        recetas.llamar(QStringLiteral("MostrarRecetas"), args);
        // Status 9 is reported with an empty error, yet the result still comes from the saved id
        // in args[0].
        if (!args[2].isEmpty() && vb::CLng(args[2]) == 9)
            m_sesion.reportar(QStringLiteral("ABMRecetas_1"), vb::Error(0));
        return !args[0].isEmpty() && vb::CLng(args[0]) != 0;
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMRecetas"), error);
        return false;
    }
}

bool Lanzadores::ABMCatImpuestoReceta()
{
    try {
        ui::HourglassCursor reloj;
        Objeto recetas(m_fabrica(QStringLiteral("vymobjects.clsRecetasImp")));
        recetas.escribir(QStringLiteral("Conexion"),
                         vb::Variant(db::connectionObject(m_sesion.cnn)));
        recetas.escribir(QStringLiteral("AppKey"), vb::Variant(m_sesion.appKey));
        std::vector<vb::Variant> args{vb::Variant(int16_t(m_sesion.empresa)),
                                      vb::Variant(QString()), vb::Variant(uint8_t(0))};
        recetas.llamar(QStringLiteral("MostrarCombinaciones"), args);
        // Unlike ABMRecetas, the answer here is the third by-reference value, not the first.
        return !args[2].isEmpty() && vb::CLng(args[2]) != 0;
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMCatImpuestoReceta"), error);
        return false;
    }
}

bool Lanzadores::ABMTiposdePrecios()
{
    try {
        Objeto tipos(m_fabrica(QStringLiteral("vymobjects.clsListaTiposPrecio")));
        tipos.escribir(QStringLiteral("Conexion"), vb::Variant(db::connectionObject(m_sesion.cnn)));
        tipos.escribir(QStringLiteral("Empresa"), vb::Variant(int16_t(m_sesion.empresa)));
        tipos.escribir(QStringLiteral("AppKey"), vb::Variant(m_sesion.appKey));
        std::vector<vb::Variant> args{vb::Variant(int32_t(-1)), vb::Variant()};
        tipos.llamar(QStringLiteral("Mostrar"), args);
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMTiposdePrecios"), error);
    }
    // Price types never reload the page: the window tells nothing of what it changed.
    return false;
}

bool Lanzadores::ABMPorcentajeDescuentos()
{
    try {
        Objeto descuentos(m_fabrica(QStringLiteral("vymobjects.clsDescuentosPorcentaje")));
        descuentos.escribir(QStringLiteral("Conexion"),
                            vb::Variant(db::connectionObject(m_sesion.cnn)));
        descuentos.escribir(QStringLiteral("Empresa"), vb::Variant(int16_t(m_sesion.empresa)));
        descuentos.escribir(QStringLiteral("AppKey"), vb::Variant(m_sesion.appKey));
        std::vector<vb::Variant> args{vb::Variant()};
        descuentos.llamar(QStringLiteral("Mostrar"), args);
        // True whenever Mostrar returns without raising, so the page always reloads after the
        // discount window.
        return true;
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMPorcentajeDescuentos"), error);
        return false;
    }
}

bool Lanzadores::ABMAtributosArticulos()
{
    try {
        ui::HourglassCursor reloj;
        Objeto atributos(m_fabrica(QStringLiteral("vymobjects.clsAtributosArticulo")));
        atributos.escribir(QStringLiteral("Conexion"),
                           vb::Variant(db::connectionObject(m_sesion.cnn)));
        atributos.escribir(QStringLiteral("AppKey"), vb::Variant(m_sesion.appKey));
        atributos.escribir(QStringLiteral("Empresa"), vb::Variant(int16_t(m_sesion.empresa)));
        // The window answers through its by-reference values: the id it last saved, a text, its
        // status (9: it failed) and whether anything changed.
        std::vector<vb::Variant> args{vb::Variant(int32_t(0)), vb::Variant(QString()),
                                      vb::Variant(uint8_t(0)), vb::Variant(false)};
        atributos.llamar(QStringLiteral("Mostrar"), args);
        if (!args[2].isEmpty() && vb::CLng(args[2]) == 9)
            m_sesion.reportar(QStringLiteral("ABMAtributosArticulos_1"), vb::Error(0));
        // Either the change flag or a nonzero saved id reloads the page; a status 9 is reported
        // but does not prevent either from counting.
        return (!args[3].isEmpty() && vb::CBool(args[3]))
               || (!args[0].isEmpty() && vb::CLng(args[0]) != 0);
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMAtributosArticulos"), error);
        return false;
    }
}

bool Lanzadores::ABMTipoComprobante(int32_t sucursal)
{
    try {
        Objeto catalogo(m_fabrica(QStringLiteral("CFGComprobantes.clsOrganizar")));
        catalogo.escribir(QStringLiteral("Connect"),
                          vb::Variant(db::connectionObject(m_sesion.cnn)));
        catalogo.escribir(QStringLiteral("KeyApp"), vb::Variant(m_sesion.appKey));
        catalogo.escribir(QStringLiteral("Empresa"), vb::Variant(int16_t(m_sesion.empresa)));
        catalogo.escribir(QStringLiteral("Sucursal"), vb::Variant(sucursal));
        catalogo.escribir(QStringLiteral("TipoLlamado"), vb::Variant(uint8_t(1)));
        std::vector<vb::Variant> resultado{vb::Variant(int32_t(0))};
        catalogo.llamar(QStringLiteral("Organizar"), resultado);
        // The organizer's only by-reference value decides: nonzero reloads, empty or zero does
        // not.
        return !resultado[0].isEmpty() && vb::CLng(resultado[0]) != 0;
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMTipoComprobante"), error);
        return false;
    }
}

bool Lanzadores::ABMCuentas(const QString &parametros)
{
    // The window renames codes and changes opening balances ("ID=") or adds an account ("TC="):
    // the user needs the matching right on the chart of accounts.
    const QChar derecho = parametros.trimmed().startsWith(QLatin1String("ID="), Qt::CaseInsensitive)
                              ? u'M'
                              : u'A';
    try {
        // Without a permissions function the letters are empty, so every request is refused with
        // text 999.
        const QString letras = m_sesion.permisos ? m_sesion.permisos(kObjetoCuentas) : QString();
        if (!letras.contains(derecho)) {
            if (m_sesion.dialogs)
                m_sesion.dialogs->MsgInfo(m_sesion.textoRecurso(999), kExclamacion,
                                          m_sesion.titulo);
            return false;
        }
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMCuentas"), error);
        return false;
    }
    // The busy cursor starts only after the rights check, so it is not shown over the refusal
    // message.
    ui::HourglassCursor reloj;
    try {
        // A session without an accounts maintenance reports 429 as a component that is not
        // installed.
        if (!m_cuentas)
            vb::raise(429, QStringLiteral("clsCuentas"));
        // conexion() raises 91 when the connection is closed, which the catch below reports; only
        // a return of 1 reloads the page.
        return m_cuentas(m_sesion.conexion(), m_sesion.empresa, parametros) == 1;
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ABMCuentas"), error);
        return false;
    }
}

void Lanzadores::ABMArticulos(uint8_t modo)
{
    try {
        Objeto articulos(m_fabrica(QStringLiteral("goodsmgr.clsGoods")));
        articulos.escribir(QStringLiteral("Connect"),
                           vb::Variant(db::connectionObject(m_sesion.cnn)));
        articulos.escribir(QStringLiteral("Empresa"), vb::Variant(m_sesion.empresa));
        articulos.escribir(QStringLiteral("KeyApp"), vb::Variant(m_sesion.appKey));
        articulos.escribir(QStringLiteral("Usuario"), vb::Variant(m_sesion.usuario));
        articulos.escribir(QStringLiteral("Idioma"), vb::Variant(int16_t(1)));
        // Any modo other than 0 or 1 sets the properties and then opens nothing.
        if (modo == 0)
            articulos.llamar(QStringLiteral("MantenimientoArticulo"), {vb::Variant(QString())});
        else if (modo == 1)
            articulos.llamar(QStringLiteral("IngresoRapido"), {vb::Variant(QString())});
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ActivarEXE"), error);
    }
}

void Lanzadores::ActivarEXE(const QString &programa, const QString &argumentos)
{
    try {
        if (!m_sesion.utilidades)
            vb::raise(91, QStringLiteral("clsUtilidades"));
        // The program path is the installation path plus Aplicaciones: a base "/opt/app" and
        // "x.exe" give "/opt/app/Aplicaciones/x.exe".
        const QString base = vb::CStr(
            m_sesion.utilidades->LeerConfiguracionApp(m_sesion.appKey, QStringLiteral("Path")));
        const QString ruta
            = QDir(QDir(base).filePath(QStringLiteral("Aplicaciones"))).filePath(programa);
        // A successful start ends here; nothing tells the caller whether the program changed data.
        if (m_sesion.utilidades->EjecutarPrograma(ruta, argumentos, false))
            return;
        // The article import and the report designer belong to the suite: where they are not
        // installed the user reads what they are for, as for every other missing part.
        if (common::ProgramaNoInstalado(ruta)) {
            if (m_sesion.dialogs)
                common::AvisarNoInstalado(*m_sesion.dialogs, programa, ruta);
            return;
        }
        // Any other failure is raised as error 53 with the path in native separators and reported
        // by the catch below.
        throw vb::Error(53,
                        QStringLiteral("No se encontró o no se pudo iniciar el programa %1.")
                            .arg(QDir::toNativeSeparators(ruta)),
                        QStringLiteral("clsUtilidades"));
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("ActivarEXE"), error);
    }
}

} // namespace tuneup
