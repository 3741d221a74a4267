/*
 * Keeps a journal's entries in a six-column grid: each entry is a heading row that carries the
 * entry id in column 0's data and no key in column 1's, followed by line rows that carry the same
 * id and a line key text in column 1's data. The row writers fill rows in single passes. The scans
 * start from the current entry's heading (`m_actual.filaCabezal`) and walk forward while rows
 * carry `m_actual.id`, so `CargarAsientoActual` must set that record first. `AsientoCierra` sums
 * the sides, and `ActualizarAsiento` sorts, colours and appends a difference row on top of it.
 * With drawing off (`setRedraw(false)`) the grid works in bulk, and repeated texts and keys are
 * shared through small caches.
 */
#include "modeloasientos.h"

#include "iconosasientos.h"

#include "grid/gridengine.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace journaldoc {

namespace {

constexpr uint32_t kAzul = 0x800000;           // credit accounts and amounts
constexpr uint32_t kTextoVentana = 0x80000008; // debit amounts
constexpr uint32_t kBordeCabezal = 0xEADBB9;
constexpr uint32_t kBlanco = 0xFFFFFF;
constexpr int kAltoMinimo = ModeloAsientos::kAltoFilaMinimo;
constexpr int kArriba = 1;
constexpr int kAbajo = 3;
constexpr int16_t kEstadoInconcluso = 2;

// The account text of the difference row that `FilaDiferencia` writes.
const QString kEtiquetaDiferencia = QStringLiteral("................?");

// A line key's field when it is a whole number between blanks.
std::optional<long long> EnteroCampo(QStringView campo)
{
    // Blanks around the field are allowed and one sign may lead: " -12 " gives -12, while "1.5",
    // "+" or "" give none.
    campo = campo.trimmed();
    const bool negativo = campo.startsWith(u'-');
    if (negativo || campo.startsWith(u'+'))
        campo = campo.mid(1);
    // At most 18 digits, so the running value can never overflow a long long.
    if (campo.isEmpty() || campo.size() > 18)
        return std::nullopt;
    long long valor = 0;
    for (QChar c : campo) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return negativo ? -valor : valor;
}

// An amount as a plain number, rounded as `formato` shows it: the column's format shows it and a
// spreadsheet takes it as a number.
QString ImporteComoNumero(const vb::Variant &importe, const QString &formato)
{
    // Formats, reads the text back as a number and prints that number, so the rounding of the
    // format stays in the value: under a two-decimal format 1.236 comes back as 1.24.
    return vb::CStr(vb::Variant(vb::CDbl(vb::Variant(vb::Format(importe, formato)))));
}

} // namespace

ModeloAsientos::ModeloAsientos(grid::GridEngine &grilla, AjustesGrilla ajustes)
    : m_grilla(grilla), m_ajustes(std::move(ajustes))
{
    // One fixed row holds the titles, and the body starts with no rows.
    m_grilla.setCols(6);
    m_grilla.setRows(1);
    m_grilla.setFixedRows(1);
    m_grilla.setFixedCols(0);
    static const int anchos[] = {kAnchoCuentaDebe, 1400, 1500, 1500, 1050, 1200};
    static const char *const titulos[]
        = {"Cuenta", "", "Debe", "Haber", "T. Cambio", "Importe M/E"};
    for (int c = 0; c < 6; ++c) {
        m_grilla.setColWidth(c, anchos[c]);
        m_grilla.setText(0, c, QString::fromLatin1(titulos[c]));
        grid::Column &col = m_grilla.editColumn(c);
        // The two account columns align left and the four amount columns align right.
        col.alignment = c < 2 ? grid::alignLeftCenter : grid::alignRightCenter;
        // The accounting amounts are kept as plain numbers under the column's format, so a
        // spreadsheet takes them as numbers; each foreign amount shows in its own currency's
        // format, which a spreadsheet reads as a number too.
        if (c == kColDebe || c == kColHaber)
            col.format = formatos(m_ajustes.monedaContable).importe;
    }
    // The column edits above take effect only once the grid is told of them.
    m_grilla.columnsChanged();
}

// Cells.

int ModeloAsientos::Rows() const
{
    return m_grilla.rows();
}

int ModeloAsientos::FixedRows() const
{
    return m_grilla.fixedRows();
}

void ModeloAsientos::setRows(int filas)
{
    m_grilla.setRows(filas);
}

void ModeloAsientos::Seleccionar(int fila, int, int)
{
    m_fila = fila;
}

void ModeloAsientos::InsertarFila(int fila)
{
    m_grilla.addItem(QString(), fila);
}

vb::Variant ModeloAsientos::Dato(int fila, int col) const
{
    return m_grilla.cellData(fila, col);
}

void ModeloAsientos::setDato(int fila, int col, const vb::Variant &dato)
{
    m_grilla.updateFormat(fila, col, [&dato](grid::CellFormat &f) { f.data = dato; });
}

QString ModeloAsientos::Texto(int fila, int col) const
{
    return m_grilla.text(fila, col);
}

// Nested calls are harmless: bulk mode starts only on the switch from drawing to not drawing and
// ends only on the way back.
void ModeloAsientos::setRedraw(bool redibujar)
{
    // Nothing is painted while rows are written; the view repaints once at the end.
    if (!redibujar && !m_sinDibujo)
        m_grilla.beginBulk();
    else if (redibujar && m_sinDibujo)
        m_grilla.endBulk();
    m_sinDibujo = !redibujar;
    // Forgets the cached date and rate texts, so later formatting reflects current settings.
    if (redibujar) {
        m_fechaCabezal.reset();
        m_tasaLinea.reset();
    }
}

void ModeloAsientos::AjustarColumnaCuenta(int margen)
{
    // No known client width means there is nothing to share out yet.
    if (m_anchoCliente <= 0)
        return;
    int otras = margen;
    for (int c : {2, 3, 4, 5})
        otras += std::max(0, m_grilla.column(c).width);
    // The line editor's two account boxes overlap and leave an account in sight only as wide as
    // column 0: the debit column needs as much room as the credit one.
    const int cuentas = std::max(0, m_anchoCliente - otras);
    // Example: client 10000, margin 200 and columns 2 to 5 at 1500, 1500, 1050 and 1200 leave 4550
    // for the accounts; debit takes 2275 (or `kAnchoCuentaDebe` if that is larger) and credit
    // takes the rest, never below 0.
    const int debe = std::max(kAnchoCuentaDebe, cuentas / 2);
    m_grilla.setColWidth(kColCuenta, debe);
    m_grilla.setColWidth(kColHaberCuenta, std::max(0, cuentas - debe));
}

void ModeloAsientos::colorTexto(int fila, int col, uint32_t color)
{
    m_grilla.updateFormat(fila, col, [color](grid::CellFormat &f) { f.foreColor = color; });
}

void ModeloAsientos::borde(int fila, int lado, uint32_t color)
{
    // The border is set on all six cells of the row; `lado` indexes the border array (`kArriba` or
    // `kAbajo`).
    m_grilla.updateFormat(fila, 0, fila, 5, [lado, color](grid::CellFormat &f) {
        f.border[lado] = 1;
        f.borderColor = color;
    });
}

FormatosMoneda ModeloAsientos::formatos(int16_t moneda) const
{
    // Without a currency callback every currency gets empty formats.
    return m_ajustes.datoMoneda ? m_ajustes.datoMoneda(moneda) : FormatosMoneda{};
}

bool ModeloAsientos::extranjera(int16_t moneda) const
{
    // Currency 0 or a negative number is never foreign, and neither is the accounting currency.
    return moneda >= 1 && moneda != m_ajustes.monedaContable;
}

bool ModeloAsientos::llevaClave(int fila, int32_t clave) const
{
    // The bounds check makes every forward scan stop at the grid's end as well as at a row of
    // another entry.
    return fila >= 0 && fila < Rows() && NumeroDato(Dato(fila, kColCuenta)) == clave;
}

bool ModeloAsientos::esDebe(int fila) const
{
    // A debit line has its account text in column 0 and a credit line in column 1, as
    // `EscribirFilaLinea` writes them.
    return !Texto(fila, kColCuenta).isEmpty();
}

int ModeloAsientos::columnaImporte(int fila) const
{
    return esDebe(fila) ? kColDebe : kColHaber;
}

// Row writers.

void ModeloAsientos::GuardarClaveLinea(int fila, const ClaveRenglon &clave)
{
    setDato(fila, kColHaberCuenta, vb::Variant(TextoClave(clave)));
}

void ModeloAsientos::LeerClaveLinea(int fila, ClaveRenglon &clave) const
{
    // Rows up to and including `FixedRows()`, and rows past the end, leave `clave` as the caller
    // gave it.
    if (fila <= FixedRows() || fila >= Rows())
        return;
    const vb::Variant &dato = m_grilla.cellData(fila, kColHaberCuenta);
    if (dato.isEmpty())
        return;
    // A key the rows share is known by its text's identity, without reading the text.
    if (dato.isString()) {
        // Keys written through `claveCompartida` share one string, so the string's data pointer
        // finds the key without parsing. A shared key with account 0 leaves `clave` untouched.
        const auto compartida = m_clavesPorTexto.constFind(dato.asString().constData());
        if (compartida != m_clavesPorTexto.cend()) {
            if (compartida->cuenta != 0)
                clave = *compartida;
            return;
        }
    }
    // Read twice for every line of every entry a view loads: the fields are read in place, and
    // whether the key leads with 0 (no line's key) is told by its first field when that is a
    // plain whole number, as keys are written, rather than by reading the whole text as a
    // number once more.
    long long campos[5] = {0, 0, 0, 0, 0};
    std::optional<long long> primero;
    const QString texto = TextoDato(dato);
    // Split by hand: a tokenizer's general text search costs more than the fields' reading.
    qsizetype inicio = 0;
    // `k == texto.size()` acts as a final separator, so the last field is read too; at most five
    // fields are taken. Example: "120|3|0|1|2" gives {120, 3, 0, 1, 2}, and a field that is not a
    // plain whole number counts as 0.
    for (qsizetype k = 0, i = 0; k <= texto.size() && i < 5; ++k) {
        if (k < texto.size() && texto[k] != u'|')
            continue;
        const std::optional<long long> campo
            = EnteroCampo(QStringView(texto).sliced(inicio, k - inicio));
        if (i == 0)
            primero = campo;
        campos[i++] = campo.value_or(0);
        inicio = k + 1;
    }
    // When the first field is unreadable, the whole value read as a number decides instead.
    if (primero ? *primero == 0 : NumeroDato(dato) == 0)
        return;
    // The fields are narrowed to the key's member types without range checks.
    clave = {static_cast<int32_t>(campos[0]), static_cast<int16_t>(campos[1]),
             static_cast<int16_t>(campos[2]), static_cast<int16_t>(campos[3]),
             static_cast<int16_t>(campos[4])};
}

void ModeloAsientos::EscribirFilaLinea(const RenglonAsiento &r)
{
    // The row's texts, data and colours are written in one pass each: a month view writes
    // 100,000 of these rows.
    QString textos[6];
    // The account text goes into the column of its side, and the other account column stays empty.
    textos[r.debe ? kColCuenta : kColHaberCuenta] = r.textoCuenta;
    const int col = r.debe ? kColDebe : kColHaber;
    vb::Variant importeME(0.0);
    // A foreign line shows the accounting amount as a bare number, the rate and the foreign amount
    // in the currency's formats, and keeps accounting ÷ rate as the foreign amount's data; a rate
    // of 0 gives 0.
    if (extranjera(r.clave.moneda)) {
        const FormatosMoneda f = formatos(r.clave.moneda);
        textos[col] = vb::CStr(vb::Variant(r.importe));
        textos[kColTasa] = formatoEnCarga(m_tasaLinea, vb::Variant(r.tasa), f.tasa);
        textos[kColImporteME] = vb::Format(vb::Variant(r.importeMonedaCuenta), f.importe);
        importeME = vb::Variant(r.tasa != 0 ? r.importe / r.tasa : 0.0);
    } else {
        // A line in the accounting currency leaves the rate and foreign columns empty, with
        // foreign data 0.
        textos[col] = vb::CStr(vb::Variant(r.importeMonedaCuenta));
    }
    for (int c = 0; c < 6; ++c)
        m_grilla.setText(r.fila, c, textos[c]);
    const vb::Variant id(m_actual.id);
    const vb::Variant &clave = claveCompartida(r.clave);
    const vb::Variant cierre(r.fechaCerrada);
    // Cell data layout for a line: column 0 the entry id that `llevaClave` reads, column 1 the
    // shared key, column 2 the closing date that `CuentaCerradaFila` reads, column 5 the foreign
    // amount that sums and rates read.
    m_grilla.updateRowFormats(r.fila, 0, 5, [&](int c, grid::CellFormat &f) {
        switch (c) {
        case kColCuenta:
            f.data = id;
            break;
        case kColHaberCuenta:
            f.data = clave;
            f.foreColor = kAzul;
            break;
        case kColDebe:
            f.data = cierre;
            break;
        case kColHaber:
            f.foreColor = kAzul;
            break;
        case kColImporteME:
            f.data = importeME;
            break;
        default:
            break;
        }
        // A white bottom border separates the line from the next one.
        if (r.bordeBlanco) {
            f.border[kAbajo] = 1;
            f.borderColor = kBlanco;
        }
    });
}

const vb::Variant &ModeloAsientos::claveCompartida(const ClaveRenglon &c)
{
    // A view holds few distinct keys over many lines: the lines share one text per key. The
    // table is emptied when it grows past what any entry list needs, so it stays small.
    constexpr qsizetype kMaximo = 4096;
    // Packs the five fields exactly (account in the high 32 bits, then project and department,
    // with currency and order in the second word), so no two keys collide.
    const std::pair<quint64, quint32> k((quint64(quint32(c.cuenta)) << 32)
                                            | (quint64(quint16(c.proyecto)) << 16)
                                            | quint16(c.departamento),
                                        (quint32(quint16(c.moneda)) << 16) | quint16(c.orden));
    auto it = m_claves.constFind(k);
    if (it == m_claves.cend()) {
        // Both tables are emptied together. Rows already written keep their strings, but those
        // strings are no longer in `m_clavesPorTexto`, so `LeerClaveLinea` falls back to parsing
        // them.
        if (m_claves.size() >= kMaximo) {
            m_claves.clear();
            m_clavesPorTexto.clear();
        }
        it = m_claves.insert(k, vb::Variant(TextoClave(c)));
        // The text lookup is keyed by the data pointer of the string held in `m_claves`, which is
        // the string the rows receive.
        m_clavesPorTexto.insert(it->asString().constData(), c);
    }
    return *it;
}

const vb::Variant &ModeloAsientos::datoTipoVerificador(int16_t libro, int32_t autoriza)
{
    // Most headings of a view share their book and authoriser, and so one text.
    if (!m_tipoVerificador || m_tipoVerificador->libro != libro
        || m_tipoVerificador->autoriza != autoriza)
        m_tipoVerificador = {libro, autoriza, vb::Variant(UnirEnteros({libro, autoriza}, ':'))};
    return m_tipoVerificador->dato;
}

QString ModeloAsientos::formatoEnCarga(std::optional<TextoFormateado> &ultimo,
                                       const vb::Variant &valor, const QString &formato) const
{
    // With drawing on, every value is formatted afresh.
    if (!m_sinDibujo)
        return vb::Format(valor, formato);
    // While rows are written with drawing off (a view's load) a value formatted as the one before
    // it takes its text: the headings of one day share it, the lines of a currency their day's
    // rate. Drawing again forgets it, so that a new regional setting shows.
    const auto bits = [](const vb::Variant &v) {
        // Values are compared by their bit patterns, so equality is exact: 0.0 and -0.0 count as
        // different, and a NaN matches itself.
        return std::bit_cast<uint64_t>(v.type() == vb::VarType::Date ? v.asDate().serial
                                                                     : v.asDouble());
    };
    // The cache is reused only when the type, the bits and the format all match the previous call.
    if (!ultimo || ultimo->valor.type() != valor.type() || bits(ultimo->valor) != bits(valor)
        || ultimo->formato != formato)
        ultimo = {valor, formato, vb::Format(valor, formato)};
    return ultimo->texto;
}

// Merges a new line into an existing row of the same account and returns false when the result is
// zero. Example: an existing debit of 100 and a new credit of 30 leave a debit of 70, while a new
// credit of 150 turns the row into a credit of 50.
bool ModeloAsientos::SumarLineaEnFila(const RenglonAsiento &linea)
{
    const int fila = linea.fila;
    const bool debeExistente = esDebe(fila);
    const int col = columnaImporte(fila);
    const bool enME = !Texto(fila, kColImporteME).isEmpty();
    const double contableExistente = m_grilla.value(fila, col);
    // A row that shows a foreign amount is merged in that currency; otherwise the accounting
    // amount is used.
    const double existente = enME ? NumeroDato(Dato(fila, kColImporteME)) : contableExistente;
    const bool foranea = extranjera(linea.clave.moneda);

    bool debe = linea.debe;
    double importe = 0;
    double contable = linea.importe;
    // On the same side both amounts simply add up.
    if (debeExistente == linea.debe) {
        importe = existente + linea.importeMonedaCuenta;
        contable = contableExistente + linea.importe;
    } else {
        // On opposite sides the larger side wins and keeps the difference.
        if (linea.importeMonedaCuenta <= existente) {
            debe = debeExistente;
            importe = existente - linea.importeMonedaCuenta;
        } else {
            importe = linea.importeMonedaCuenta - existente;
        }
        // For a foreign currency the accounting amount is the absolute difference of the two
        // accounting amounts.
        if (foranea)
            contable = std::fabs(contableExistente - linea.importe);
    }
    // A zero result writes nothing.
    if (importe == 0)
        return false;
    RenglonAsiento r = linea;
    r.debe = debe;
    r.importeMonedaCuenta = importe;
    r.importe = contable;
    // The merged foreign row's rate is recomputed as accounting ÷ foreign amount.
    r.tasa = foranea ? contable / importe : linea.tasa;
    r.clave.orden = 999;
    EscribirFilaLinea(r);
    return true;
}

// Computed once per model; a negative `m_relleno` means not computed yet.
int ModeloAsientos::relleno()
{
    if (m_relleno >= 0)
        return m_relleno;
    m_relleno = 0;
    if (m_ajustes.anchoTexto) {
        const int ancho = m_ajustes.anchoTexto(QStringLiteral("     88/88/88"));
        const int blanco = m_ajustes.anchoTexto(QStringLiteral(" "));
        // The number of blanks that widens the sample date text to 1000 measured units. Example: a
        // sample of 700 with a blank of 30 gives (1000 − 700) ÷ 30 = 10. A sample already at 1000
        // or more, or no measuring callback, gives 0.
        if (ancho < 1000 && blanco > 0)
            m_relleno = (1000 - ancho) / blanco;
    }
    return m_relleno;
}

void ModeloAsientos::EscribirFilaCabezal(const QString &nombreLibro)
{
    const int fila = m_actual.filaCabezal;
    QString textos[6];
    const QString fecha
        = formatoEnCarga(m_fechaCabezal, vb::Variant(m_actual.fecha), m_ajustes.formatoFecha);
    const QString leyenda = m_actual.leyenda.trimmed();
    // Column 1 shows the date, `relleno() + 5` blanks, then the legend; `CargarAsientoActual`
    // strips the date prefix and trims the blanks to get the legend back.
    const int blancos = relleno() + 5;
    QString &titulo = textos[kColHaberCuenta];
    titulo.reserve(fecha.size() + blancos + leyenda.size());
    titulo.append(fecha);
    titulo.resize(titulo.size() + blancos, QLatin1Char(' '));
    titulo.append(leyenda);
    // The book name shows only for a book above 0.
    if (m_actual.libro > 0)
        textos[kColTasa] = nombreLibro;
    for (int c = 0; c < 6; ++c)
        m_grilla.setText(fila, c, textos[c]);
    // A heading below the first body row gets a top border to separate it from the entry above,
    // and the pending row change is dropped.
    const bool separada = fila > FixedRows();
    if (separada)
        m_cambioFila = false;
    // Data, alignment, shading and the separating border in one pass over the row.
    m_grilla.updateRowFormats(fila, 0, 5, [&](int c, grid::CellFormat &f) {
        switch (c) {
        case kColCuenta:
            f.data = vb::Variant(m_actual.id);
            break;
        case kColDebe:
            f.data = vb::Variant(m_actual.fecha);
            break;
        case kColHaber:
            f.data = vb::Variant(m_actual.estado);
            break;
        case kColTasa:
            f.data = vb::Variant(m_actual.fechaModificado);
            f.alignment = grid::alignLeftCenter;
            break;
        case kColImporteME:
            f.data = datoTipoVerificador(m_actual.libro, m_actual.autoriza);
            break;
        default:
            break;
        }
        f.backColor = kColorCabezal;
        if (separada) {
            f.border[kArriba] = 1;
            f.borderColor = kBordeCabezal;
        }
    });
}

void ModeloAsientos::AgregarFilaNuevoAsiento()
{
    // The row has no entry id, so the scans treat it as belonging to no entry.
    const int fila = m_grilla.addItem(QString());
    m_grilla.setText(fila, 0, m_ajustes.textoNuevoAsiento);
}

// The current-entry record.

void ModeloAsientos::LimpiarAsientoActual()
{
    // Resets every field, then dates the record today and stamps it now.
    m_actual = AsientoActual{};
    m_actual.fecha = vb::Today();
    m_actual.fechaModificado = vb::Now();
}

bool ModeloAsientos::CambioDeAsiento() const
{
    // Reads the id of the selected row.
    const double clave = NumeroDato(Dato(m_fila, kColCuenta));
    // With no current entry, any row that carries an id starts a change.
    if (m_actual.filaCabezal == -1)
        return clave != 0;
    // A row without an id, such as the new-entry row, changes the entry when the current entry
    // balances or when the row above belongs to another entry; the guard keeps `m_fila - 1` inside
    // the grid.
    if (clave == 0) {
        bool lado = false;
        double diferencia = 0, diferenciaME = 0;
        if (AsientoCierra(lado, diferencia, diferenciaME))
            return true;
        return m_fila >= FixedRows() && m_fila >= 1
               && NumeroDato(Dato(m_fila - 1, kColCuenta)) != m_actual.id;
    }
    return clave != m_actual.id;
}

void ModeloAsientos::CargarAsientoActual()
{
    // Defaults are set before the heading is read, so an entry without a heading gets a fresh
    // record.
    m_actual.estado = kEstadoSinGrabar;
    m_actual.leyenda.clear();
    m_actual.libro = 0;
    m_actual.fecha = vb::Today();
    m_actual.autoriza = 0;
    if (CambioDeAsiento()) {
        m_actual.filaCabezal = PrimeraFilaAsiento(m_fila);
        // A row of no entry leaves no entry behind: the record must not keep a stale key.
        if (m_actual.filaCabezal < 0)
            m_actual.id = 0;
    }
    const int cabezal = m_actual.filaCabezal;
    // Reads everything back from the cells that `EscribirFilaCabezal` wrote.
    if (cabezal >= 0 && cabezal < Rows()) {
        m_actual.id = static_cast<int32_t>(NumeroDato(Dato(cabezal, kColCuenta)));
        m_actual.fecha = vb::CDate(Dato(cabezal, kColDebe));
        m_actual.estado = static_cast<int16_t>(NumeroDato(Dato(cabezal, kColHaber)));
        const vb::Variant sello = Dato(cabezal, kColTasa);
        m_actual.fechaModificado
            = sello.isEmpty() || sello.isNull() ? vb::Date{} : vb::CDate(sello);
        m_actual.libro = TipoAsientoFila(cabezal);
        m_actual.autoriza = VerificadorAsientoFila(cabezal);
        // The legend follows the date as the document's format wrote it, whatever its width.
        const QString fecha = vb::Format(vb::Variant(m_actual.fecha), m_ajustes.formatoFecha);
        const QString texto = Texto(cabezal, kColHaberCuenta);
        m_actual.leyenda = (texto.startsWith(fecha) ? texto.mid(fecha.size()) : texto).trimmed();
    } else if (m_actual.id == 0) {
        m_actual.filaCabezal = m_fila;
        m_actual.estado = 0;
        m_actual.fechaModificado = vb::Now();
    }
}

void ModeloAsientos::FijarIconoEstado(int fila, int16_t estado)
{
    // Set on every heading a view loads: the keys are made once, and the rows share them.
    static const QString claves[] = {QStringLiteral("borrador"), QStringLiteral("asiento"),
                                     QStringLiteral("inconcluso")};
    static const QString grabar = QStringLiteral("borradorgrabar");
    // A negative state selects the save icon, states 0 to 2 their own keys, and any other state an
    // empty key, which removes the icon.
    FijarIconoFila(fila, estado < 0 ? grabar : estado <= 2 ? claves[estado] : QString());
}

bool ModeloAsientos::EsFilaCabezal(int fila) const
{
    // A heading is a row with an entry id whose column 1 data reads as 0.
    return fila >= 0 && fila < Rows() && NumeroDato(Dato(fila, kColHaberCuenta)) == 0
           && NumeroDato(Dato(fila, kColCuenta)) != 0;
}

void ModeloAsientos::FijarIconoFila(int fila, const QString &clave)
{
    if (fila < 0 || fila >= Rows())
        return;
    // Only a heading with a non-empty key shows an icon; in every other case both the row data and
    // the picture are cleared.
    const bool muestra = EsFilaCabezal(fila) && !clave.isEmpty();
    // The row data keeps the icon key, which `IconoFila` reads back.
    m_grilla.setRowData(fila, muestra ? vb::Variant(clave) : vb::Variant());
    const QImage imagen = muestra ? IconoAsiento(clave) : QImage();
    m_grilla.updateFormat(fila, kColCuenta, [&imagen](grid::CellFormat &f) {
        f.setPicture(imagen);
        f.setPictureAlignment(0); // left centre
    });
}

QString ModeloAsientos::IconoFila(int fila) const
{
    return TextoDato(m_grilla.rowData(fila));
}

// Scans.

int ModeloAsientos::PrimeraFilaAsiento(int fila) const
{
    if (fila < FixedRows() || fila >= Rows())
        return -1;
    const double clave = NumeroDato(Dato(fila, kColCuenta));
    if (clave == 0)
        return -1;
    // Walks upward, across rows of other entries if needed, to the nearest row with this id and no
    // key; -1 when none is found.
    for (int r = fila; r >= FixedRows(); --r) {
        if (NumeroDato(Dato(r, kColCuenta)) == clave && NumeroDato(Dato(r, kColHaberCuenta)) == 0)
            return r;
    }
    return -1;
}

int ModeloAsientos::UltimaFilaAsiento(int fila, int32_t clave) const
{
    int ultima = -1;
    // -1 when the row right after `fila` does not carry `clave`.
    for (int r = fila + 1; r < Rows() && llevaClave(r, clave); ++r)
        ultima = r;
    return ultima;
}

int16_t ModeloAsientos::TipoAsientoFila(int fila) const
{
    const QString dato = TextoDato(Dato(fila, kColImporteME));
    // Column 5 holds "book:authoriser"; the book is the part before the colon.
    return dato.isEmpty() ? 0 : static_cast<int16_t>(vb::Val(dato.section(QLatin1Char(':'), 0, 0)));
}

int32_t ModeloAsientos::VerificadorAsientoFila(int fila) const
{
    const QString dato = TextoDato(Dato(fila, kColImporteME));
    return dato.isEmpty() ? 0 : static_cast<int32_t>(vb::Val(dato.section(QLatin1Char(':'), 1, 1)));
}

void ModeloAsientos::FijarTipoVerificadorFila(int fila, int16_t libro, int32_t autoriza)
{
    setDato(fila, kColImporteME, datoTipoVerificador(libro, autoriza));
}

bool ModeloAsientos::CuentaCerradaFila(int fila) const
{
    if (!llevaClave(fila, m_actual.id))
        return false;
    const vb::Variant cierre = Dato(fila, kColDebe);
    // Days are compared by whole serial days: a closing time late on the entry's own day still
    // counts as closed.
    return vb::IsDate(cierre)
           && std::floor(vb::CDate(cierre).serial) >= std::floor(m_actual.fecha.serial);
}

bool ModeloAsientos::HayCuentasCerradasMoneda(vb::Date fecha, int16_t moneda) const
{
    // With no current entry the scan starts at row 0, and the `r >= 1` guard ends it at once.
    for (int r = m_actual.filaCabezal + 1; r >= 1 && llevaClave(r, m_actual.id); ++r) {
        const vb::Variant cierre = Dato(r, kColDebe);
        if (!vb::IsDate(cierre) || std::floor(vb::CDate(cierre).serial) < std::floor(fecha.serial))
            continue;
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        // A currency of -1 matches a line in any currency.
        if (moneda < 0 || c.moneda == moneda)
            return true;
    }
    return false;
}

bool ModeloAsientos::HayCuentasCerradasGrilla(vb::Date fecha) const
{
    return HayCuentasCerradasMoneda(fecha, -1);
}

int ModeloAsientos::ContarLineasMoneda(int fila, int16_t moneda) const
{
    int n = 0;
    // Starts at `fila`, clamped to 0, and counts until the first row outside the current entry.
    for (int r = std::max(fila, 0); llevaClave(r, m_actual.id); ++r) {
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        n += c.moneda == moneda;
    }
    return n;
}

int ModeloAsientos::FilaCuentaDuplicada(int32_t cuenta, int16_t proyecto, int16_t departamento,
                                        int32_t clave) const
{
    if (m_actual.filaCabezal < 0)
        return -1;
    for (int r = m_actual.filaCabezal + 1; r < Rows() && llevaClave(r, clave); ++r) {
        // The row in `m_marca` is passed over; `TerminarEdicion` makes it negative, after which no
        // row matches it.
        if (r == m_marca)
            continue;
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        if (c.cuenta == cuenta && c.proyecto == proyecto && c.departamento == departamento)
            return r;
    }
    return -1;
}

bool ModeloAsientos::MonedaUnica() const
{
    bool primera = true;
    int16_t moneda = 0;
    // With one line or none the entry counts as being in a single currency.
    for (int r = m_actual.filaCabezal + 1; r >= 1 && llevaClave(r, m_actual.id); ++r) {
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        if (primera) {
            moneda = c.moneda;
            primera = false;
        } else if (c.moneda != moneda) {
            return false;
        }
    }
    return true;
}

double ModeloAsientos::TotalDebe() const
{
    double total = 0;
    for (int r = m_actual.filaCabezal + 1; r >= 1 && llevaClave(r, m_actual.id); ++r) {
        const QString clave = TextoDato(Dato(r, kColHaberCuenta));
        // Lines without a key and empty-line keys are left out of the total.
        if (!clave.isEmpty() && clave != kClaveRenglonVacio && esDebe(r))
            total += m_grilla.value(r, kColDebe);
    }
    return total;
}

bool ModeloAsientos::AsientoCierra(bool &lado, double &diferencia, double &diferenciaME) const
{
    const bool unica = MonedaUnica();
    double debe = 0, haber = 0, debeME = 0, haberME = 0;
    int enDebe = 0, enHaber = 0;
    int16_t ultimaMoneda = m_ajustes.monedaContable;
    // Rows are read from below the heading up to the grid's end; the break below usually ends the
    // loop sooner.
    for (int r = m_actual.filaCabezal + 1; r >= 1 && r < Rows(); ++r) {
        if (!llevaClave(r, m_actual.id)) {
            // A single foreign row inside the entry (one being filled) is passed over.
            if (r == Rows() - 1 || !llevaClave(r + 1, m_actual.id))
                break;
            continue;
        }
        const QString clave = TextoDato(Dato(r, kColHaberCuenta));
        if (clave.isEmpty() || clave == kClaveRenglonVacio)
            continue;
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        // Foreign sums are kept only when the entry uses one currency; otherwise both foreign sums
        // stay 0 and compare equal.
        const bool foranea = unica && extranjera(c.moneda);
        if (esDebe(r)) {
            debe += m_grilla.value(r, kColDebe);
            ++enDebe;
            if (foranea)
                debeME += NumeroDato(Dato(r, kColImporteME));
        } else {
            haber += m_grilla.value(r, kColHaber);
            ++enHaber;
            if (foranea)
                haberME += NumeroDato(Dato(r, kColImporteME));
        }
        ultimaMoneda = c.moneda;
    }
    // Sides balance when they show the same amount; equal sums show the same without being
    // formatted, which spares a loaded view two formattings per side of every entry.
    const auto iguales = [this](double a, double b, int16_t moneda) {
        // Equal sums balance without the cost of formatting them.
        if (a == b)
            return true;
        const QString formato = formatos(moneda).importe;
        return vb::Format(vb::Variant(a), formato) == vb::Format(vb::Variant(b), formato);
    };
    // Both sides need at least one line for the entry to balance.
    const bool cierra = enDebe > 0 && enHaber > 0
                        && iguales(debe, haber, m_ajustes.monedaContable)
                        && iguales(debeME, haberME, ultimaMoneda);
    if (cierra)
        return true;
    // `lado` and the differences are written only when the entry does not balance, so callers
    // start them at false and 0. `lado` true means the credit side is larger. Example: debit 100
    // and credit 80 give a difference of 20 with `lado` false.
    if (debe > haber) {
        diferencia = debe - haber;
    } else if (debe < haber) {
        lado = true;
        diferencia = haber - debe;
    } else if (debeME <= haberME) {
        lado = true;
        diferenciaME = haberME - debeME;
    } else {
        diferenciaME = debeME - haberME;
    }
    return false;
}

bool ModeloAsientos::FilaDiferencia(int fila, bool insertar)
{
    bool lado = false;
    double diferencia = 0, diferenciaME = 0;
    if (AsientoCierra(lado, diferencia, diferenciaME))
        return false;
    if (insertar)
        m_grilla.addItem(QString(), fila);
    // When only the accounting amounts differ, the foreign column shows that same number.
    if (diferenciaME == 0 && diferencia > 0)
        diferenciaME = diferencia;
    RenglonAsiento r;
    r.fila = fila;
    // A larger credit side (`lado` true) gets a debit difference row, and the other way round,
    // which offsets the gap.
    r.debe = lado;
    r.textoCuenta = kEtiquetaDiferencia;
    // The row is written with the current entry id, so the scans count it as part of the entry.
    r.clave = {-1, 0, 0, 0, 999};
    r.importeMonedaCuenta = diferenciaME;
    r.importe = diferencia;
    r.tasa = 1;
    EscribirFilaLinea(r);
    return true;
}

bool ModeloAsientos::ActualizarAsiento()
{
    const int cabezal = m_actual.filaCabezal;
    if (cabezal < 0)
        return false;
    // Row changes and the selected row are saved here and restored at the end, because the writes
    // below would otherwise disturb them.
    const bool cambio = m_cambioFila;
    m_cambioFila = false;
    const int filaActual = m_fila;
    // Sorting comes first so that the last row found below is the entry's real last line.
    OrdenarCuentasAsiento(cabezal);
    bool lado = false;
    double d = 0, dME = 0;
    const bool cierra = AsientoCierra(lado, d, dME);
    if (cabezal > FixedRows())
        borde(cabezal, kArriba, kBordeCabezal);
    int ultima = -1;
    for (int r = cabezal + 1; r < Rows() && llevaClave(r, m_actual.id); ++r) {
        m_grilla.setRowHeight(r, kAltoMinimo);
        const int col = columnaImporte(r);
        // A balanced entry shows debits in the window text colour and credits in blue; an
        // unbalanced entry highlights every amount.
        const uint32_t color
            = cierra ? (col == kColDebe ? kTextoVentana : kAzul) : kColorResaltado;
        m_grilla.updateRowFormats(r, 0, 5, [col, color](int c, grid::CellFormat &f) {
            if (c == col)
                f.foreColor = color;
            f.border[kAbajo] = 1;
            f.borderColor = kBlanco;
        });
        ultima = r;
    }
    bool agregada = false;
    if (ultima > 0) {
        // The state check can ask for a difference row, but `FilaDiferencia` adds none when the
        // entry balances; no row is added either when the last row is an empty line.
        if ((m_actual.estado == kEstadoInconcluso || !cierra)
            && TextoDato(Dato(ultima, kColHaberCuenta)) != kClaveRenglonVacio
            && FilaDiferencia(ultima + 1, true)) {
            ++ultima;
            colorTexto(ultima, columnaImporte(ultima), kColorResaltado);
            agregada = true;
        }
        // The entry's last row, the difference row included, gets a blue bottom border.
        borde(ultima, kAbajo, kAzul);
    }
    m_fila = filaActual;
    m_cambioFila = cambio;
    return agregada;
}

void ModeloAsientos::ColorearImportes()
{
    if (m_actual.filaCabezal < 0)
        return;
    // Stops at the first row outside the current entry; nothing happens when there is no current
    // entry.
    for (int r = m_actual.filaCabezal + 1; llevaClave(r, m_actual.id); ++r) {
        const int col = columnaImporte(r);
        colorTexto(r, col, col == kColDebe ? kTextoVentana : kAzul);
    }
}

void ModeloAsientos::CambiarClaveAsiento(int32_t nueva)
{
    // The id changes only after the loop, so `llevaClave` matches the old id on every row it
    // rewrites.
    for (int r = m_actual.filaCabezal; r >= 0 && r < Rows(); ++r) {
        m_grilla.setRowHeight(r, kAltoMinimo);
        if (!llevaClave(r, m_actual.id))
            break;
        setDato(r, kColCuenta, vb::Variant(nueva));
    }
    m_actual.id = nueva;
}

void ModeloAsientos::QuitarFilasAsiento(int32_t id)
{
    // Rows are removed in bulk, and drawing resumes only if it was on before the call.
    const bool dibujando = !m_sinDibujo;
    setRedraw(false);
    m_grilla.removeRows(FixedRows(), [&](int r) { return llevaClave(r, id); });
    if (dibujando)
        setRedraw(true);
}

// The average rate is the accounting total ÷ the foreign total over the entry's lines in `moneda`.
// Example: 100 foreign at 500 and 50 foreign at 260 give 760 ÷ 150 ≈ 5.067.
double ModeloAsientos::TasaPromedioMoneda(int16_t moneda, int excluida) const
{
    const auto deLaMoneda = [&](int r) {
        if (TextoDato(Dato(r, kColHaberCuenta)) == kClaveRenglonVacio)
            return false;
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        return c.moneda == moneda && NumeroDato(Dato(r, kColHaberCuenta)) != 0;
    };
    bool hay = false;
    // A first pass only checks that such a line exists; with no current entry it returns 0 before
    // the unguarded second loop runs.
    for (int r = m_actual.filaCabezal + 1; r >= 1 && llevaClave(r, m_actual.id) && !hay; ++r)
        hay = deLaMoneda(r);
    if (!hay)
        return 0;
    double enME = 0, contable = 0;
    bool otra = false;
    for (int r = m_actual.filaCabezal + 1; llevaClave(r, m_actual.id); ++r) {
        if (!deLaMoneda(r))
            continue;
        enME += NumeroDato(Dato(r, kColImporteME));
        contable += m_grilla.value(r, columnaImporte(r));
        otra = otra || r != excluida;
    }
    const double promedio = enME == 0 ? 0 : contable / enME;
    // When the only such line is `excluida`, there is no other rate to average, so the result is
    // 0.
    return otra ? promedio : 0;
}

void ModeloAsientos::AplicarTasaMoneda(int16_t moneda, double tasa, bool mantenerContable)
{
    const FormatosMoneda f = formatos(moneda);
    const QString formatoContable = formatos(m_ajustes.monedaContable).importe;
    for (int r = m_actual.filaCabezal + 1; r >= 1 && r < Rows(); ++r) {
        // Rows of other entries are skipped rather than ending the scan, so the loop runs to the
        // grid's end.
        if (!llevaClave(r, m_actual.id))
            continue;
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        if (c.moneda != moneda || NumeroDato(Dato(r, kColHaberCuenta)) == 0)
            continue;
        const int col = columnaImporte(r);
        // Example at rate 4: keeping the accounting amount, 200 gives a foreign amount of 50;
        // otherwise a foreign amount of 50 gives 200, rounded as the accounting currency shows it.
        if (mantenerContable) {
            setDato(r, kColImporteME,
                    tasa == 0 ? vb::Variant(QStringLiteral("0"))
                              : vb::Variant(m_grilla.value(r, col) / tasa));
        } else {
            // The amount as the accounting currency shows it.
            m_grilla.setText(r, col,
                             ImporteComoNumero(vb::Variant(tasa * NumeroDato(Dato(r, kColImporteME))),
                                               formatoContable));
        }
        // The rate and foreign amount texts are reformatted in the currency's formats in both
        // cases.
        m_grilla.setText(r, kColTasa, vb::Format(vb::Variant(tasa), f.tasa));
        m_grilla.setText(r, kColImporteME, vb::Format(Dato(r, kColImporteME), f.importe));
    }
}

double ModeloAsientos::TasaCambioMonedaCuenta(int16_t moneda) const
{
    const auto cuatroDecimales
        = [](double v) { return vb::CDbl(vb::Variant(vb::CCur(vb::Variant(v)))); };
    // The first line in the currency decides; a line without a key is skipped.
    for (int r = m_actual.filaCabezal + 1; r >= 1 && llevaClave(r, m_actual.id); ++r) {
        ClaveRenglon c;
        LeerClaveLinea(r, c);
        if (c.moneda != moneda || NumeroDato(Dato(r, kColHaberCuenta)) == 0)
            continue;
        const double enME = NumeroDato(Dato(r, kColImporteME));
        try {
            if (enME != 0) {
                // The rate is the first numeric amount text ÷ the foreign amount, cut to currency
                // precision; e.g. 1000 ÷ 3 gives 333.3333.
                for (int col : {kColDebe, kColHaber}) {
                    const vb::Variant texto(Texto(r, col));
                    if (vb::IsNumeric(texto))
                        return cuatroDecimales(vb::CDbl(texto) / enME);
                }
                return 0;
            }
            // With a foreign amount of 0, the rate column's text is read instead.
            return vb::CDbl(vb::Variant(vb::CCur(vb::Variant(Texto(r, kColTasa)))));
        } catch (const vb::Error &e) {
            // A conversion error is reported as message 929, and the rate is 0.
            if (m_ajustes.informarError)
                m_ajustes.informarError(929, e);
            return 0;
        }
    }
    return 0;
}

double ModeloAsientos::TasaCambioAsiento(int16_t moneda) const
{
    try {
        // Returns the rate of the first foreign line in `moneda`, and stops at the first row
        // outside the entry.
        for (int r = m_actual.filaCabezal + 1; r >= 1 && r < Rows(); ++r) {
            if (!llevaClave(r, m_actual.id))
                return 0;
            if (TextoDato(Dato(r, kColHaberCuenta)) == kClaveRenglonVacio)
                continue;
            ClaveRenglon c;
            LeerClaveLinea(r, c);
            if (extranjera(c.moneda) && c.moneda == moneda)
                return m_grilla.value(r, kColTasa);
        }
    } catch (const vb::Error &) {
        // The rate found so far: none.
    }
    return 0;
}

void ModeloAsientos::OrdenarCuentasAsiento(int inicio)
{
    // A key that cannot be read leaves the rows in the order reached so far.
    try {
        ordenarCuentas(inicio);
    } catch (const vb::Error &e) {
        if (m_ajustes.informarError)
            m_ajustes.informarError(914, e);
    }
}

void ModeloAsientos::ordenarCuentas(int inicio)
{
    const int ultima = UltimaFilaAsiento(inicio, m_actual.id);
    // Fewer than two lines need no sorting.
    if (ultima <= inicio + 1)
        return;
    struct Linea {
        int fila;
        bool debe;
        bool diferencia;
        QString etiqueta;
        int orden;
    };
    // Setting 0 sorts by account label; any other value sorts by the order number in the line key.
    const bool porEtiqueta = m_ajustes.ordenCuentas == 0;
    // An entry has a few lines: they are sorted without touching the heap.
    QVarLengthArray<Linea, 8> lineas;
    lineas.reserve(ultima - inicio);
    for (int r = inicio + 1; r <= ultima; ++r) {
        // The order number is read from the line key only when it decides.
        ClaveRenglon c;
        if (!porEtiqueta)
            LeerClaveLinea(r, c);
        const bool debe = esDebe(r);
        lineas.push_back({r, debe, TextoDato(Dato(r, kColHaberCuenta)) == kClaveRenglonVacio,
                          Texto(r, debe ? kColCuenta : kColHaberCuenta), c.orden});
    }
    // Equal lines keep their order (the row breaks ties, so the sort needs no buffer of its
    // own), and long imported entries cost n log n.
    std::sort(lineas.begin(), lineas.end(), [porEtiqueta](const Linea &a, const Linea &b) {
        // Difference rows go last, debits come before credits, then label (ignoring case) or order
        // number decides, and the original row breaks any tie.
        if (a.diferencia != b.diferencia)
            return b.diferencia;
        if (a.debe != b.debe)
            return a.debe;
        if (porEtiqueta) {
            if (const int orden = a.etiqueta.compare(b.etiqueta, Qt::CaseInsensitive))
                return orden < 0;
        } else if (a.orden != b.orden) {
            return a.orden < b.orden;
        }
        return a.fila < b.fila;
    });
    // Rows move into place one by one; the rows not yet placed keep their relative order.
    QVarLengthArray<int, 8> posicion;
    posicion.reserve(lineas.size());
    for (const Linea &l : lineas)
        posicion.push_back(l.fila);
    // Each line moves up into its slot in turn. Example: after heading 2, the sorted rows [5, 3,
    // 4] move row 5 to row 3, the remaining positions shift to [4, 5], and both are then already
    // in place.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const int destino = inicio + 1 + static_cast<int>(i);
        const int desde = posicion[i];
        if (desde == destino)
            continue;
        m_grilla.moveRow(desde, destino);
        // Moving a row up pushes every row between the destination and its old place down by one,
        // so their recorded positions are updated to match.
        for (qsizetype j = i + 1; j < posicion.size(); ++j) {
            if (posicion[j] >= destino && posicion[j] < desde)
                ++posicion[j];
        }
    }
}

// The row editor.

void ModeloAsientos::CargarAutoriza()
{
    if (m_editor)
        m_editor->CargarAutoriza();
}

void ModeloAsientos::TerminarEdicion()
{
    if (m_editor)
        m_editor->TerminarEdicion();
    // Making the mark negative stops `FilaCuentaDuplicada` from skipping that row, while the
    // number itself is kept.
    if (m_marca > 0)
        m_marca = -m_marca;
}

void ModeloAsientos::CambioFila()
{
    // The editor is told of a row change only while one is pending.
    if (m_editor && m_cambioFila)
        m_editor->CambioFila();
}

} // namespace journaldoc
