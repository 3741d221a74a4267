/*
 * Opens the maintenance and setup components that the options window's buttons launch. Each
 * launcher creates a component by its identifier through the automation registry, hands it session
 * values from contexto() (connection, company, key, user, branch), calls one member and reads back
 * a result where one is needed. A vb::Error in most launchers is shown by conTrampa with that
 * launcher's prompt. ActivarTiposComprobante and ActivarClasificaciones show only a failure to
 * create the component and drop later errors silently. The price-list formats run an external
 * program instead of a component.
 */
#include "lanzadoresopciones.h"

#include "listsetup/sesionopciones.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "db/rdobinding.h"
#include "suite/clsentorno.h"
#include "suite/vymobjects/latebound.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QDir>
#include <QStringList>

#include <optional>
#include <vector>

namespace listsetup {

namespace {

// Message style passed to MsgInfo when the price-list program cannot be started.
constexpr int kExclamacion = 48;

// One component created by identifier and reached by member name.
class Componente {
public:
    // The component is created in the constructor, so a creation failure leaves no object behind;
    // crear catches a vb::Error raised from emplace at this point.
    explicit Componente(const QString &identificador)
        : m_objeto(automation::Registry::instance().create(identificador))
    {
    }
    // Calls a method by name, late bound; arguments go in the order the component's member
    // expects.
    vb::Variant llamar(const QString &miembro, std::vector<vb::Variant> args = {})
    {
        return vymobjects::miembro(m_objeto, miembro, vb::CallKind::Method, std::move(args));
    }
    // Assigns a plain value (Let), as for keys, company codes and paths.
    void escribir(const QString &propiedad, const vb::Variant &valor)
    {
        vymobjects::miembro(m_objeto, propiedad, vb::CallKind::PropertyLet, {valor});
    }
    // Assigns an object reference (Set); the connection goes through here because it is an object,
    // not a value.
    void asignar(const QString &propiedad, const vb::Variant &objeto)
    {
        vymobjects::miembro(m_objeto, propiedad, vb::CallKind::PropertySet, {objeto});
    }
    vb::Variant leer(const QString &propiedad)
    {
        return vymobjects::miembro(m_objeto, propiedad, vb::CallKind::PropertyGet);
    }

private:
    vb::DispatchRef m_objeto;
};

// Wraps the session connection's object in a Variant so components can receive it by reference
// through asignar.
vb::Variant conexion()
{
    return vb::Variant(db::connectionObject(contexto().conexion));
}

vb::Variant empresa()
{
    return vb::Variant(contexto().empresa);
}

vb::Variant clave()
{
    return vb::Variant(contexto().appKey);
}

vb::Variant usuario()
{
    return vb::Variant(contexto().usuario);
}

// Runs a launcher; an error shows `prompt` and leaves the result as it started.
template <class F> void conTrampa(const QString &prompt, F &&cuerpo)
{
    try {
        // Only vb::Error is caught; any other exception passes on to the caller.
        cuerpo();
    } catch (const vb::Error &error) {
        MostrarError(prompt, error);
    }
}

// Creates a component whose later failures end quietly; one that cannot be created at all (not
// installed) is said, so that its button does not seem dead.
bool crear(std::optional<Componente> &componente, const QString &identificador,
           const QString &prompt)
{
    try {
        componente.emplace(identificador);
        return true;
    } catch (const vb::Error &error) {
        MostrarError(prompt, error);
        return false;
    }
}

} // namespace

// Returns true only when the component reports IDModificado of 1 or more after ActivarABM;
// IDModificado 0 gives false, and so does an error, since guardado starts false and is not set
// again.
bool ActivarListaGenerica(int16_t vista, int32_t idValor)
{
    bool guardado = false;
    conTrampa(QStringLiteral("Error al intentar levantar el componente ABMGenerico"), [&] {
        Componente lista(QStringLiteral("ABMGenerico.clsAMBGenerico"));
        lista.asignar(QStringLiteral("Coneccion"), conexion());
        lista.escribir(QStringLiteral("AppKey"), clave());
        lista.escribir(QStringLiteral("Empresa"), empresa());
        lista.llamar(QStringLiteral("ActivarABM"),
                     {vb::Variant(vista), vb::Variant(idValor), vb::Variant(QString())});
        // Read after ActivarABM returns, so it reflects what the user did in that session of the
        // list.
        guardado = vb::CLng(lista.leer(QStringLiteral("IDModificado"))) >= 1;
    });
    return guardado;
}

void ActivarListasContacto(int16_t lista, uint8_t modo)
{
    conTrampa(QStringLiteral("Error - ActivarABMGenerico."), [&] {
        Componente listas(QStringLiteral("vymobjects.clsListasContacto"));
        listas.asignar(QStringLiteral("Conexion"), conexion());
        listas.llamar(QStringLiteral("ActivarLista"),
                      {vb::Variant(lista), vb::Variant(modo), vb::Variant(QString())});
    });
}

// Splits on commas and keeps only parts whose numeric value is above zero; for example "3,x,0,5"
// gives 3 and 5, and an empty string gives no pages.
QList<int32_t> PaginasAsistente(const QString &paginas)
{
    QList<int32_t> resultado;
    for (const QString &parte : paginas.split(u','))
        if (vb::Val(parte) > 0)
            resultado.append(vb::CLng(vb::Variant(vb::Val(parte))));
    return resultado;
}

void ActivarAsistenteCFG(const QString &accion, const QString &paginas)
{
    conTrampa(QStringLiteral("Error - ActivarAsistenteCFG"), [&] {
        Componente asistente(QStringLiteral("vymobjects.clsAsistenteConfiguracion"));
        // The component is created before this check, so a failed creation is still reported; any
        // action other than AddWizard, or a blank page list, ends here without starting the
        // wizard.
        if (accion.compare(QLatin1String("AddWizard"), Qt::CaseInsensitive) != 0
            || paginas.trimmed().isEmpty())
            return;
        // Pages are added first, then company and user are set, and Iniciar receives the
        // connection last.
        for (int32_t pagina : PaginasAsistente(paginas))
            asistente.llamar(QStringLiteral("AgregarPagina"), {vb::Variant(pagina)});
        asistente.escribir(QStringLiteral("Empresa"), empresa());
        asistente.escribir(QStringLiteral("Usuario"), usuario());
        asistente.llamar(QStringLiteral("Iniciar"), {conexion()});
    });
}

void ActivarABMCotizaciones(uint8_t tipo, const QString &pathApp, const QString &infoWeb)
{
    conTrampa(QStringLiteral("Error - ActivarABMCotizaciones"), [&] {
        // PathApp and InfoWEB are set before Cotizaciones is called, so the component has them
        // when it opens.
        Componente monedas(QStringLiteral("vymobjects.clsMonedasYCotizaciones"));
        monedas.escribir(QStringLiteral("PathApp"), vb::Variant(pathApp));
        monedas.escribir(QStringLiteral("InfoWEB"), vb::Variant(infoWeb));
        monedas.llamar(QStringLiteral("Cotizaciones"),
                       {conexion(), vb::Variant(tipo), vb::Variant(int16_t(0)),
                        vb::Variant(int16_t(0)), vb::Variant(vb::DateSerial(1901, 1, 1)),
                        vb::Variant(int16_t(0)), vb::Variant(int16_t(0))});
    });
}

void ActivarABMMonedas(uint8_t tipo)
{
    conTrampa(QStringLiteral("Error - ActivarABMMonedas"), [&] {
        Componente monedas(QStringLiteral("vymobjects.clsMonedasYCotizaciones"));
        // Only tipo 1 (currencies) and tipo 2 (quotation types) call anything; any other value
        // creates the component and does nothing more.
        if (tipo == 1)
            monedas.llamar(QStringLiteral("Monedas"),
                           {conexion(), vb::Variant(int16_t(0)), vb::Variant(int16_t(1)),
                            vb::Variant(QString())});
        else if (tipo == 2)
            monedas.llamar(QStringLiteral("TiposCotizacion"),
                           {conexion(), vb::Variant(int16_t(0)), vb::Variant(QString())});
    });
}

int16_t ActivarRecetas()
{
    // Stays 0 when creation or the call fails, because conTrampa leaves codigo untouched.
    int16_t codigo = 0;
    conTrampa(QStringLiteral("Error al intentar levantar el componente Recetas"), [&] {
        Componente recetas(QStringLiteral("vymobjects.clsRecetasImp"));
        recetas.asignar(QStringLiteral("Conexion"), conexion());
        recetas.escribir(QStringLiteral("AppKey"), clave());
        codigo = vb::CInt(recetas.llamar(QStringLiteral("Recetas"),
                                         {vb::Variant(int16_t(0)), vb::Variant(QString())}));
    });
    // A returned 9 is reported here as an error inside the component; the code is still returned
    // to the caller.
    if (codigo == 9)
        dialogo().MsgError(QStringLiteral("Ocurrió algún error en el componente Recetas"), {}, {},
                           {});
    return codigo;
}

void ActivarCatImpReceta()
{
    conTrampa(QStringLiteral("Error al intentar levantar el componente Recetas"), [&] {
        // Same setup as ActivarRecetas, but opens the recipe categories for the session company
        // and returns nothing.
        Componente recetas(QStringLiteral("vymobjects.clsRecetasImp"));
        recetas.asignar(QStringLiteral("Conexion"), conexion());
        recetas.escribir(QStringLiteral("AppKey"), clave());
        recetas.llamar(QStringLiteral("CategoriaReceta"),
                       {vb::Variant(int32_t(contexto().empresa)), vb::Variant(QString())});
    });
}

void ActivarTiposComprobante()
{
    std::optional<Componente> catalogo;
    // Creation failures are shown with this prompt so that the button does not seem to do nothing;
    // crear returns false and nothing else runs.
    if (!crear(catalogo, QStringLiteral("CFGComprobantes.clsOrganizar"),
               QStringLiteral("Error - ActivarTiposComprobante")))
        return;
    // Errors after creation are dropped without a message.
    try {
        catalogo->asignar(QStringLiteral("Connect"), conexion());
        catalogo->escribir(QStringLiteral("KeyApp"), clave());
        catalogo->escribir(QStringLiteral("Empresa"), empresa());
        catalogo->escribir(QStringLiteral("Sucursal"), vb::Variant(contexto().sucursal));
        catalogo->escribir(QStringLiteral("TipoLlamado"), vb::Variant(uint8_t(1)));
        catalogo->llamar(QStringLiteral("Organizar"));
    } catch (const vb::Error &) {
        // The catalogue has told the user what went wrong inside it.
    }
}

void ActivarClasificaciones()
{
    std::optional<Componente> comentarios;
    // Same pattern as ActivarTiposComprobante: only a creation failure is shown to the user.
    if (!crear(comentarios, QStringLiteral("notesbox.clsfrmComentario"),
               QStringLiteral("Error - btnClasificaciones")))
        return;
    try {
        comentarios->asignar(QStringLiteral("Connect"), conexion());
        comentarios->escribir(QStringLiteral("KeyApp"), clave());
        comentarios->escribir(QStringLiteral("Empresa"), empresa());
        comentarios->llamar(QStringLiteral("IngresoClasificacionComentario"),
                            {vb::Variant(int32_t(0)), vb::Variant(QString())});
    } catch (const vb::Error &) {
        // The classifications have told the user what went wrong inside them.
    }
}

void ActivarDescargas(const QString &pathApp, const QString &infoWeb)
{
    // Unlike the other launchers, no connection is assigned as a property; it is passed to
    // Configurar together with a mode argument.
    conTrampa(QStringLiteral("Error - btnCFGDescargas"), [&] {
        Componente descargas(QStringLiteral("vymobjects.clsDescargaCotizacion"));
        descargas.escribir(QStringLiteral("PathApp"), vb::Variant(pathApp));
        descargas.escribir(QStringLiteral("InfoWEB"), vb::Variant(infoWeb));
        descargas.escribir(QStringLiteral("Modo"), vb::Variant(int16_t(0)));
        descargas.llamar(QStringLiteral("Configurar"), {conexion(), vb::Variant(int16_t(2))});
    });
}

void ActivarPorcentajesDescuento()
{
    // The component receives connection, key and company before Mostrar opens it.
    conTrampa(QStringLiteral("Error - btnPorcDescuentos"), [&] {
        Componente descuentos(QStringLiteral("vymobjects.clsDescuentosPorcentaje"));
        descuentos.asignar(QStringLiteral("Conexion"), conexion());
        descuentos.escribir(QStringLiteral("AppKey"), clave());
        descuentos.escribir(QStringLiteral("Empresa"), empresa());
        descuentos.llamar(QStringLiteral("Mostrar"));
    });
}

void ActivarAtributos()
{
    conTrampa(QStringLiteral("Error - btnAtributos"), [&] {
        Componente atributos(QStringLiteral("vymobjects.clsAtributosArticulo"));
        atributos.asignar(QStringLiteral("Conexion"), conexion());
        atributos.escribir(QStringLiteral("AppKey"), clave());
        atributos.escribir(QStringLiteral("Empresa"), empresa());
        atributos.llamar(QStringLiteral("Mostrar"),
                         {vb::Variant(int16_t(0)), vb::Variant(QString())});
    });
}

// Builds the command line for the price-list program; company 5 gives "EMP=5|KEY=" followed by the
// session key.
QString ArgumentosFormatoListas()
{
    return QStringLiteral("EMP=%1|KEY=%2").arg(contexto().empresa).arg(contexto().appKey);
}

// The program is looked for under Aplicaciones in the user folder that clsEntorno resolves for the
// session key.
void ActivarFormatoListas()
{
    clsEntorno entorno;
    entorno.Contexto(contexto().appKey);
    const QString programa
        = QDir(entorno.CarpetaUsuario()).filePath(QStringLiteral("Aplicaciones/pricesheet"));
    // When the program cannot be started, the message shows the path with the platform's native
    // separators so the user can check it.
    if (!utilidades().EjecutarPrograma(programa, ArgumentosFormatoListas(), false))
        dialogo().MsgInfo(QStringLiteral("No se pudo iniciar el programa de formatos de listas "
                                         "de precios:\n%1")
                              .arg(QDir::toNativeSeparators(programa)),
                          kExclamacion, contexto().titulo);
}

} // namespace listsetup
