#include "noinstalado.h"

#include "dialogservice.h"

#include <QDir>
#include <QFileInfo>

namespace common {

namespace {

struct Parte {
    const char *nombre;
    const char *paraQue;
};

// One row per part: what the user reads for it. The components are created by identifier, the
// documents opened by name, the programs started from the installation's Aplicaciones folder and
// the pages generated from the sources stored with the system.
constexpr Parte kPartes[] = {
    // Business components.
    {"clsListasContacto", "el mantenimiento de las listas de contactos"},
    {"clsAsistenteConfiguracion", "el asistente de configuración"},
    {"clsCuentas", "el asistente de cuentas"},
    {"clsFichaContacto", "la ficha de contactos"},
    {"clsVisorComprobantes", "el visor de comprobantes"},
    {"clsEmpresasAsistente", "el asistente y mantenimiento de empresas"},
    {"clsGeneradorAsientos", "el generador de asientos"},
    {"clsMonedasYCotizaciones", "el mantenimiento de monedas y cotizaciones"},
    {"clsDescargaCotizacion", "la descarga de cotizaciones"},
    {"clsTareasDiversas", "las tareas diversas"},
    {"clsRecetasImp", "el mantenimiento de recetas de impuestos"},
    {"clsListaTiposPrecio", "el mantenimiento de tipos de precios"},
    {"clsDescuentosPorcentaje", "el mantenimiento de porcentajes de descuento"},
    {"clsAtributosArticulo", "el mantenimiento de atributos de artículos"},
    {"clsGoods", "el mantenimiento de artículos"},
    {"clsMovFrecuentes", "las ventanas de los movimientos frecuentes y las tareas agendadas"},
    {"PublicarBaseDatos", "la publicación de la base de datos en la red"},
    // Documents.
    {"vymLedger", "el plan de cuentas"},
    {"vymPosting", "el ingreso fácil de comprobantes"},
    {"vymBudget", "el presupuesto"},
    {"vymFunds", "el flujo de caja"},
    {"vymindicators", "los indicadores financieros"},
    {"vymTrash", "la papelera de reciclaje"},
    {"vymRights", "la administración de usuarios y permisos"},
    {"vymReprice", "la actualización de precios"},
    {"vymCatalog", "el árbol de tipos de artículos"},
    // Programs.
    {"diary", "la agenda de contactos"},
    {"bulkimport10", "la importación de planes de cuentas"},
    {"bulkimport20", "la importación y exportación de datos"},
    {"safekeep", "la copia de seguridad, la restauración y la compactación de la base de datos"},
    {"itemloader", "la importación de artículos"},
    {"layoutstudio", "el diseñador de reportes"},
    // Pages, by the name of their stored source: they say so in their own text.
    {"frame_Conciliaciones", "la conciliación de cuentas"},
    {"dat_mk_PanelAyudas", "los tutoriales"},
    {"frame_AddOns", "los complementos"},
    {"iFrame_Query", "la consulta incrustada en la página"},
    // The company home page stands here for its panel windows, whose content it cannot show.
    {"frame_InfoInicial", "el contenido de las ventanas de los paneles"},
};

// The name a part is known by: a path loses its folder, a document or program its extension.
QString clave(const QString &nombre)
{
    QString base = QFileInfo(nombre.trimmed()).fileName();
    for (const char *extension : {".vbd", ".exe"})
        if (base.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            base.chop(4);
    return base;
}

} // namespace

QString ParaQueSirve(const QString &nombre)
{
    const QString buscado = clave(nombre);
    for (const Parte &parte : kPartes)
        if (buscado.compare(QLatin1String(parte.nombre), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(parte.paraQue);
    return {};
}

QString TextoNoInstalado(const QString &nombre)
{
    // "Esta función" keeps the verb singular whatever the number of what it is for.
    const QString paraQue = ParaQueSirve(nombre);
    return QStringLiteral("Esta función%1 pertenece a un componente de la suite que no se "
                          "instala con este sistema.")
        .arg(paraQue.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(paraQue));
}

QFileInfo ArchivoPrograma(const QString &ruta)
{
    const QString archivo = QDir::fromNativeSeparators(ruta.trimmed());
    if (archivo.isEmpty())
        return {};
    QFileInfo info(archivo);
    if (!info.exists() && archivo.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        info = QFileInfo(archivo.chopped(4));
    return info;
}

bool ProgramaNoInstalado(const QString &ruta)
{
    return !ParaQueSirve(ruta).isEmpty() && !ArchivoPrograma(ruta).exists();
}

void AvisarNoInstalado(DialogService &dialogs, const QString &nombre, const QString &detalle)
{
    QString titulo = ParaQueSirve(nombre);
    if (titulo.isEmpty())
        titulo = QStringLiteral("Componente no instalado");
    else
        titulo[0] = titulo[0].toUpper();
    dialogs.MsgError(TextoNoInstalado(nombre), titulo, titulo,
                     QStringLiteral("No instalado: ") + detalle);
}

} // namespace common
