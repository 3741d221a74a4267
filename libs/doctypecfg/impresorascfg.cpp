/*
 * Backs the workstation printer grid and the single-type printer choice, both kept in the
 * configuration file's XML under a Comprobante element per type ID. Printer names and trays come
 * from a replaceable source that defaults to the system's. GrillaImpresoras::Cargar fills the
 * printer and tray lists, then one row per document type plus the Conformes and Vauchers rows. The
 * edit hooks check and change those rows, and CompartirRollo keeps rows on the same printer and
 * tray in step. ValidarCFGTotal reports the first incomplete ticket row, and GrabarCFGTotal
 * rewrites the file from every row, while GrabarCFGImpresora writes one type's choice directly.
 */
#include "impresorascfg.h"

#include "archivocfg.h"
#include "recursos.h"
#include "rutinas.h"
#include "tiposimpresion.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <algorithm>

namespace doctypecfg {

namespace {

const QString kComprobante = QStringLiteral("Comprobante");
const QString kID = QStringLiteral("ID");
const QString kImpresora = QStringLiteral("Impresora");
const QString kBandeja = QStringLiteral("Bandeja");
const QString kTicketera = QStringLiteral("Ticketera");
const QString kRollo = QStringLiteral("Rollo");

FuenteImpresoras &fuenteGuardada()
{
    // One source is kept for the whole process. It starts with no callbacks, which
    // fuenteImpresoras fills in.
    static FuenteImpresoras fuente;
    return fuente;
}

QString leer(const QString &xml, int32_t id, const QString &clave)
{
    return ObtenerValorXML(xml, kComprobante, kID, QString::number(id), clave);
}

void escribir(QString &xml, int32_t id, const QString &clave, const QString &valor)
{
    AsignarValorXML(xml, kComprobante, kID, QString::number(id), clave, valor);
}

// An unsaved file is an error the dialog shows, not a silent refusal to close.
void grabar(const QString &xml)
{
    if (!GrabarArchivoCFG(xml))
        throw vb::Error(75,
                        QStringLiteral("No se pudo grabar el archivo ") + RutaArchivoCFG() + u'.');
}

// A number read from the start of a text, as decimal text without a fraction.
QString entero(const QString &texto)
{
    return QString::number(static_cast<qint64>(vb::Val(texto)));
}

} // namespace

FuenteImpresoras fuenteImpresoras()
{
    // The defaults go only into the returned copy, and the stored source keeps whatever
    // setFuenteImpresoras gave it.
    FuenteImpresoras fuente = fuenteGuardada();
    if (!fuente.nombres)
        fuente.nombres = [] { return ui::printerNames(); };
    if (!fuente.bandejas)
        fuente.bandejas = [](const QString &impresora) { return ui::printerTrays(impresora); };
    return fuente;
}

void setFuenteImpresoras(FuenteImpresoras fuente)
{
    fuenteGuardada() = std::move(fuente);
}

QString ObtenerBandejas(const QString &impresora)
{
    QStringList lineas;
    for (const ui::PrinterTray &bandeja : fuenteImpresoras().bandejas(impresora)) {
        // Bins numbered 1000 or more are left out. Example: bin 7 named "Tray 1" gives the line
        // "7|7- Tray 1".
        if (bandeja.bin >= 1000)
            continue;
        const QString bin = QString::number(bandeja.bin);
        lineas << bin + u'|' + bin + QStringLiteral("- ") + bandeja.name;
    }
    return lineas.join(QStringLiteral("\r\n"));
}

void GrillaImpresoras::Cargar(db::Connection &conexion, int32_t sucursal)
{
    m_filas.clear();
    m_impresoras.clear();
    m_bandejas.clear();
    // The tray lists must be built before the rows below, because agregar resolves each stored
    // tray number through m_bandejas.
    for (const QString &nombre : fuenteImpresoras().nombres()) {
        const QString impresora = nombre.trimmed();
        m_impresoras << impresora;
        QStringList items;
        // Trays are asked for by the untrimmed name but stored under the trimmed one.
        const QString lineas = ObtenerBandejas(nombre);
        for (const QString &linea : lineas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const int barra = linea.indexOf(u'|');
            // Each line becomes "#number;label", so "7|7- Tray 1" gives "#7;7- Tray 1". A
            // printer's items are then joined with '|'.
            items << u'#' + entero(linea.left(barra)) + u';' + linea.mid(barra + 1).trimmed();
        }
        m_bandejas.emplace_back(impresora, items.join(u'|'));
    }

    const QString xml = LeerArchivoCFG();
    auto agregar = [&](int32_t id, const QString &nombre, bool conTicket) {
        FilaImpresora fila;
        fila.id = id;
        fila.nombre = nombre;
        fila.impresora = leer(xml, id, kImpresora);
        const QString bandeja = leer(xml, id, kBandeja);
        // The tray's label is looked up only when both printer and tray are stored. A tray number
        // the printer does not list leaves the label empty.
        if (!fila.impresora.isEmpty() && !bandeja.isEmpty())
            fila.bandeja = ObtenerNombreBandeja(fila.impresora, bandeja);
        if (conTicket) {
            const double ticketera = vb::Val(leer(xml, id, kTicketera));
            fila.ticketera = ticketera != 0;
            const QStringList rollo = leer(xml, id, kRollo).split(u'-');
            // The roll is split only when the ticket flag is exactly 1 and the text has one '-'.
            // "A-15" gives serie "A" and numero "15", while "A-1-2" leaves both empty.
            if (ticketera == 1 && rollo.size() == 2) {
                fila.serie = rollo.at(0);
                fila.numero = rollo.at(1);
            }
        }
        m_filas.push_back(fila);
        // The pointer stays valid only until the next push_back. It is used at once, below, to
        // take the check box off the Vauchers row.
        return &m_filas.back();
    };
    for (const TipoImpresion &tipo : TiposConImpresora(conexion, sucursal, true))
        agregar(tipo.codigo, tipo.nombre, true);
    agregar(kIdConformes, TextoRecurso(409), false);
    agregar(kIdVauchers, QStringLiteral("Vauchers"), false)->conCasilla = false;
    // Rows are ordered by name, with letter case counting. stable_sort keeps equal names in the
    // order they were added.
    std::stable_sort(m_filas.begin(), m_filas.end(),
                     [](const FilaImpresora &a, const FilaImpresora &b) {
                         return QString::compare(a.nombre, b.nombre, Qt::CaseSensitive) < 0;
                     });
}

QString GrillaImpresoras::listaImpresoras() const
{
    // Resource text 416 is the first item, ahead of the printers in the order the source gave
    // them.
    QString lista = TextoRecurso(416);
    for (const QString &impresora : m_impresoras)
        lista += u'|' + impresora;
    return lista;
}

QString GrillaImpresoras::ObtenerListaBandejas(const QString &impresora) const
{
    // Matching on "name:=" keeps "HP" from matching a printer called "HP2". The first match wins.
    const QString prefijo = impresora + QStringLiteral(":=");
    for (const auto &[nombre, lista] : m_bandejas) {
        const QString entrada = nombre + QStringLiteral(":=") + lista;
        if (entrada.startsWith(prefijo))
            return entrada.mid(prefijo.size()).trimmed();
    }
    return {};
}

QString GrillaImpresoras::ObtenerNombreBandeja(const QString &impresora,
                                               const QString &bandeja) const
{
    // Example: stored tray "7" looks for "#7" and returns "7- Tray 1". No match gives an empty
    // text.
    const QString buscado = u'#' + bandeja.trimmed();
    for (const QString &item : ObtenerListaBandejas(impresora).split(u'|')) {
        const int separador = item.indexOf(u';');
        if (separador >= 0 && item.left(separador).trimmed() == buscado)
            return item.mid(separador + 1).trimmed();
    }
    return {};
}

// Returns whether the cell may be edited. For the tray column of a row with a printer, it also
// fills lista with that printer's '|'-separated "#number;label" items; otherwise lista is left
// empty.
bool GrillaImpresoras::AntesDeEditar(int fila, int col, QString &lista) const
{
    lista.clear();
    if (col == ColDocumento)
        return false;
    if (col == ColTicketera && !m_filas.at(fila).conCasilla)
        return false;
    if (col != ColBandeja)
        return true;
    const FilaImpresora &f = m_filas.at(fila);
    if (f.impresora.isEmpty())
        return false;
    lista = ObtenerListaBandejas(f.impresora);
    return true;
}

bool GrillaImpresoras::ValidarEdicion(int fila, int col, const QString &texto, bool marcado)
{
    FilaImpresora &f = m_filas.at(fila);
    // The Conformes row skips the printer-required rule, the tray reset, the saved-roll swap, the
    // length and integer checks, and roll sharing after the edit.
    const bool libre = f.id == kIdConformes;
    // Rows other than Conformes take no edits to columns after ColImpresora until a printer is
    // chosen.
    if (!libre && col > ColImpresora && f.impresora.isEmpty())
        return false;
    switch (col) {
    case ColImpresora:
        // Choosing another printer clears the tray, because the tray belonged to the old printer.
        if (!libre && texto.trimmed() != f.impresora.trimmed())
            f.bandeja.clear();
        f.impresora = texto;
        break;
    case ColBandeja:
        f.bandeja = texto;
        break;
    case ColTicketera:
        // Unticking puts serie and numero aside and clears them, and ticking again brings them
        // back.
        if (!libre && marcado && !f.ticketera) {
            f.serie = f.serieGuardada;
            f.numero = f.numeroGuardado;
        } else if (!libre && !marcado && f.ticketera) {
            f.serieGuardada = f.serie;
            f.numeroGuardado = f.numero;
            f.serie.clear();
            f.numero.clear();
        }
        // A row without the check box never ends up marked.
        f.ticketera = marcado && f.conCasilla;
        break;
    case ColSerie:
        // The series takes at most 3 characters.
        if (!libre && texto.size() > 3)
            return false;
        f.serie = texto;
        break;
    case ColNumero:
        if (!libre && !ValidarEntero(texto))
            return false;
        f.numero = texto;
        break;
    default:
        return false;
    }
    return true;
}

void GrillaImpresoras::DespuesDeEditar(int fila, int col)
{
    // Conformes rows neither give nor take a shared roll.
    if (m_filas.at(fila).id != kIdConformes)
        CompartirRollo(fila, col == ColImpresora || col == ColBandeja);
}

void GrillaImpresoras::CompartirRollo(int fila, bool impresoraOBandeja)
{
    FilaImpresora &editada = m_filas.at(fila);
    for (int r = 0; r < static_cast<int>(m_filas.size()); ++r) {
        FilaImpresora &otra = m_filas.at(r);
        if (r == fila || otra.id == kIdConformes || otra.impresora != editada.impresora
            || otra.bandeja != editada.bandeja)
            continue;
        // After a printer or tray change, the edited row copies the first other row on the same
        // printer and tray, then stops. After a ticket, series or number change, the edited row is
        // copied to every such row.
        FilaImpresora &destino = impresoraOBandeja ? editada : otra;
        const FilaImpresora &origen = impresoraOBandeja ? otra : editada;
        // A row without the check box still gets the roll but stays unticked.
        destino.ticketera = origen.ticketera && destino.conCasilla;
        destino.serie = origen.serie;
        destino.numero = origen.numero;
        if (impresoraOBandeja)
            return;
    }
}

std::optional<std::pair<int, int>> GrillaImpresoras::ValidarCFGTotal() const
{
    // Row numbers refer to the sorted m_filas. Only ticket rows are checked, the series before the
    // number.
    for (int r = 0; r < static_cast<int>(m_filas.size()); ++r) {
        const FilaImpresora &f = m_filas.at(r);
        if (!f.ticketera)
            continue;
        if (f.serie.isEmpty())
            return std::make_pair(r, int(ColSerie));
        if (f.numero.isEmpty() || !ValidarEntero(f.numero))
            return std::make_pair(r, int(ColNumero));
    }
    return std::nullopt;
}

void GrillaImpresoras::GrabarCFGTotal() const
{
    // The file is reread here, and only the rows' IDs are written into that text.
    QString xml = LeerArchivoCFG();
    for (const FilaImpresora &f : m_filas) {
        escribir(xml, f.id, kImpresora, f.impresora.trimmed());
        // The tray goes back to a number taken from its label, so "7- Tray 1" becomes "7". An
        // empty tray is written empty.
        escribir(xml, f.id, kBandeja,
                 f.bandeja.trimmed().isEmpty() ? QString() : entero(f.bandeja));
        escribir(xml, f.id, kTicketera, f.ticketera ? QStringLiteral("1") : QStringLiteral("0"));
        // A row that is not a ticket printer gets an empty roll.
        escribir(xml, f.id, kRollo,
                 f.ticketera ? f.serie.trimmed() + u'-' + f.numero.trimmed() : QString());
    }
    grabar(xml);
}

void GrabarCFGImpresora(db::Connection &conexion, int32_t sucursal, int32_t tipo,
                        const ImpresoraElegida &eleccion)
{
    QString xml = LeerArchivoCFG();
    const std::vector<TipoImpresion> tipos = TiposConImpresora(conexion, sucursal, false);
    const QString bandeja = eleccion.bandeja ? QString::number(*eleccion.bandeja) : QString();
    const QString ticketera = eleccion.ticketera ? QStringLiteral("1") : QStringLiteral("0");
    const QString rollo = eleccion.ticketera
                              ? eleccion.serie.trimmed() + u'-' + eleccion.numero.trimmed()
                              : QString();
    auto todo = [&](int32_t id) {
        escribir(xml, id, kImpresora, eleccion.impresora);
        escribir(xml, id, kBandeja, bandeja);
        escribir(xml, id, kTicketera, ticketera);
        escribir(xml, id, kRollo, rollo);
    };
    // With mismaParaTodos, every listed type gets the same four values. Otherwise only tipo gets
    // all four.
    if (eleccion.mismaParaTodos) {
        for (const TipoImpresion &t : tipos)
            todo(t.codigo);
    } else {
        todo(tipo);
        // Other types whose stored printer and tray equal the new choice take its ticket flag and
        // roll, so they keep sharing a roll as CompartirRollo does in the grid.
        for (const TipoImpresion &t : tipos) {
            if (t.codigo != tipo && leer(xml, t.codigo, kImpresora) == eleccion.impresora
                && leer(xml, t.codigo, kBandeja) == bandeja) {
                escribir(xml, t.codigo, kTicketera, ticketera);
                escribir(xml, t.codigo, kRollo, rollo);
            }
        }
    }
    // Nothing reaches the file until this single write of the whole text.
    grabar(xml);
}

} // namespace doctypecfg
