/*
 * Turns imported spreadsheet rows into journal entries and stores them through common::Asientos.
 * Rows are cut into entries by their date text and their sides, where a debit after a credit
 * starts a new entry. ValidarDatos lists cells that cannot be read or whose sums overflow the
 * money type, and setFilasIlegibles takes the rows whose entries Armar must refuse. Armar folds an
 * entry's rows into one line per account, ImportarAsiento writes it inside a savepoint, and
 * Importar commits entries in groups of kAsientosPorGrupo, marking rows importada only after a
 * commit. With a register, fingerprint counts let a rerun or a concurrent import skip entries
 * already stored.
 */
#include "contabilizacion.h"

#include "importes.h"

#include "common/asientos.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QHash>

#include <algorithm>

namespace bulkimport {

namespace {

// Amounts stay scaled integers and become double only when handed to the library's lines.
double comoDoble(vb::Currency valor)
{
    return double(valor.scaled) / double(vb::Currency::scale);
}

// Plain difference of the scaled values, with no overflow check; Armar uses it to net a line
// against a row of the other side.
vb::Currency operator-(vb::Currency a, vb::Currency b)
{
    return {a.scaled - b.scaled};
}

// Role columns are one-based and 0 means the role is not mapped, which reads as empty; a row
// shorter than the column also reads empty, but the row index must be in range, since at throws.
QString celdaDe(const std::vector<FilaImportada> &filas, const ParametrosImportacion &p, int fila,
                RolColumna rol)
{
    const int c = p.roles.columna(rol);
    return c > 0 ? filas.at(fila).campos.value(c - 1) : QString();
}

bool esNumero(const QString &texto)
{
    return LeerImporte(texto).has_value();
}

// With a debit/credit type column, a row is debit when that cell equals valorDebe, case aside;
// otherwise it is debit only when its Debe cell reads as an amount.
bool esDebeDe(const std::vector<FilaImportada> &filas, const ParametrosImportacion &p, int fila)
{
    if (p.roles.columna(TipoDH))
        return celdaDe(filas, p, fila, TipoDH).compare(p.valorDebe, Qt::CaseInsensitive) == 0;
    return esNumero(celdaDe(filas, p, fila, Debe));
}

// A date cell that holds text the layout cannot read (an empty one is no date at all).
bool fechaIlegibleDe(const std::vector<FilaImportada> &filas, const ParametrosImportacion &p,
                     int fila)
{
    const QString fecha = celdaDe(filas, p, fila, Fecha);
    return !fecha.trimmed().isEmpty() && !p.formato.ConvertirFecha(fecha, p.anioActual);
}

// Takes rows while their date text equals the first row's and stops at the first debit after a
// credit: rows D, C, C, D of one date make an entry of three. A different date ends it only when
// readable or empty; after an unreadable first date only an empty one does. The first row is
// always taken.
int finDeAsiento(const std::vector<FilaImportada> &filas, const ParametrosImportacion &p,
                 int primera)
{
    const QString textoFecha = celdaDe(filas, p, primera, Fecha);
    // An entry whose first date cannot be read is ended by its sides alone.
    const bool primeraIlegible = fechaIlegibleDe(filas, p, primera);
    bool haber = false;
    int r = primera;
    for (; r < int(filas.size()); ++r) {
        // A row whose date cannot be read stays in the entry: split off, it would make two
        // incomplete entries of one.
        const QString fecha = celdaDe(filas, p, r, Fecha);
        if (fecha != textoFecha && (r == primera || !fechaIlegibleDe(filas, p, r))
            && !(primeraIlegible && !fecha.trimmed().isEmpty()))
            break;
        const bool debe = esDebeDe(filas, p, r);
        if (!debe)
            haber = true;
        else if (haber)
            break;
    }
    return r;
}

// The amount a row brings to its entry: the side's amount or the debit-or-credit amount.
std::optional<vb::Currency> importeDe(const std::vector<FilaImportada> &filas,
                                      const ParametrosImportacion &p, int fila, bool debe)
{
    // A mapped debit-or-credit amount column serves both sides; otherwise the side picks the Debe
    // or Haber column. An unmapped column gives no amount, and callers take a missing or
    // unreadable one as zero.
    const RolColumna rol = p.roles.columna(ValorDH) ? ValorDH : debe ? Debe : Haber;
    if (!p.roles.columna(rol))
        return std::nullopt;
    return LeerImporte(celdaDe(filas, p, fila, rol));
}

} // namespace

// Two passes: the first checks each row's cells on their own, the second sums each entry as
// finDeAsiento cuts them. Rows are reported one-based, with the title found by the role's column
// number.
std::vector<CeldaIlegible> ValidarDatos(const std::vector<FilaImportada> &filas, int primeraFila,
                                        const ParametrosImportacion &p, const QStringList &titulos)
{
    std::vector<CeldaIlegible> ilegibles;
    const auto campo = [&](const FilaImportada &f, RolColumna rol) {
        const int c = p.roles.columna(rol);
        return c > 0 ? f.campos.value(c - 1) : QString();
    };
    const auto agregar = [&](int fila, RolColumna rol, const QString &valor) {
        ilegibles.push_back({fila + 1, titulos.value(p.roles.columna(rol)), valor});
    };
    const RolColumna importes[] = {ValorDH, Debe, Haber, MonedaExtranjera};
    std::vector<bool> conIlegibles(filas.size());
    for (int r = primeraFila; r < int(filas.size()); ++r) {
        const FilaImportada &f = filas[r];
        const std::size_t antes = ilegibles.size();
        const QString fecha = campo(f, Fecha);
        const QString codigo = campo(f, Cuenta).trimmed();
        bool conImportes = false;
        for (RolColumna rol : importes) {
            if (!p.roles.columna(rol))
                continue;
            const QString valor = campo(f, rol).trimmed();
            conImportes = conImportes || !valor.isEmpty();
            // Only a non-empty amount that does not read as a number is reported; an empty amount
            // cell is allowed.
            if (!valor.isEmpty() && !esNumero(valor))
                agregar(r, rol, valor);
        }
        for (RolColumna rol : {Fecha, Cuenta, Leyenda, TipoDH})
            if (p.roles.columna(rol) && !EsTexto(campo(f, rol)))
                agregar(r, rol, campo(f, rol));
        // A row without a date is reported only when it carries an amount or an account code, so a
        // blank row passes; a dated row whose account did not resolve, cuenta 0, is reported under
        // its code.
        if (fecha.trimmed().isEmpty()) {
            if (conImportes || !codigo.isEmpty())
                agregar(r, Fecha, fecha);
        } else {
            if (!p.formato.ConvertirFecha(fecha, p.anioActual))
                agregar(r, Fecha, fecha);
            if (f.cuenta == 0)
                agregar(r, Cuenta, codigo);
        }
        // Rows with anything reported stay out of the sums below, so a bad cell does not bring a
        // second report for its row.
        conIlegibles[r] = ilegibles.size() > antes;
    }
    // The sums of each entry, by side and by account, must fit the money type as well.
    for (int r = primeraFila; r < int(filas.size());) {
        if (celdaDe(filas, p, r, Fecha).trimmed().isEmpty()) {
            ++r;
            continue;
        }
        // Entries start only at dated rows, as in RecorrerAsientos; the max keeps the walk moving
        // by at least one row.
        const int fin = std::max(finDeAsiento(filas, p, r), r + 1);
        vb::Currency totales[2];
        // porCuenta adds each row's amount whatever its side, so it bounds what Armar's
        // per-account sums can reach.
        QHash<int32_t, vb::Currency> porCuenta;
        for (int i = r; i < fin; ++i) {
            if (conIlegibles[i] || filas[i].cuenta == 0)
                continue;
            const bool debe = esDebeDe(filas, p, i);
            const vb::Currency importe = importeDe(filas, p, i, debe).value_or(vb::Currency{});
            // Only the first overflowing row of an entry is reported, under the column its amount
            // came from; the rest of that entry is not summed.
            if (!SumarImporte(totales[debe ? 0 : 1], importe)
                || !SumarImporte(porCuenta[filas[i].cuenta], importe)) {
                const RolColumna rol
                    = p.roles.columna(ValorDH) ? ValorDH : debe ? Debe : Haber;
                agregar(i, rol, celdaDe(filas, p, i, rol));
                break;
            }
        }
        r = fin;
    }
    // Stable by row, so each row keeps the order its cells were found in and an overflow report
    // joins its row.
    std::stable_sort(ilegibles.begin(), ilegibles.end(),
                     [](const CeldaIlegible &a, const CeldaIlegible &b) { return a.fila < b.fila; });
    return ilegibles;
}

// Keeps references to the rows and the transactions, so both must outlive this object; the rows
// are written to, through importada, during a run.
Contabilizador::Contabilizador(std::vector<FilaImportada> &filas,
                               const ParametrosImportacion &parametros, FabricaAsientos asientos,
                               Transacciones &transacciones)
    : m_filas(filas), m_p(parametros), m_asientos(std::move(asientos)),
      m_transacciones(transacciones)
{
}

// Takes zero-based row positions; positions outside the rows are ignored, and a new call replaces
// the earlier marks.
void Contabilizador::setFilasIlegibles(const std::vector<int> &filas)
{
    m_ilegibles.assign(m_filas.size(), false);
    for (int fila : filas)
        if (fila >= 0 && fila < int(m_ilegibles.size()))
            m_ilegibles[fila] = true;
}

QString Contabilizador::celda(int fila, RolColumna rol) const
{
    return celdaDe(m_filas, m_p, fila, rol);
}

bool Contabilizador::esDebe(int fila) const
{
    return esDebeDe(m_filas, m_p, fila);
}

bool Contabilizador::ilegible(int fila) const
{
    // Rows past the vector, as when setFilasIlegibles was never called, count as readable.
    return fila < int(m_ilegibles.size()) && m_ilegibles[fila];
}

int Contabilizador::FinDeAsiento(int primera) const
{
    return finDeAsiento(m_filas, m_p, primera);
}

// The lines keep their amounts exact until they go to the library.
struct Contabilizador::AsientoArmado {
    // Empty when the first row's date cannot be read, which also keeps Armar from folding any row.
    std::optional<vb::Date> fecha;
    QString leyenda;
    std::vector<LineaImportada> lineas;
    vb::Currency totalDebe;
    vb::Currency totalHaber;
    bool legible = true; // no unreadable cell and no sum past the money type
    int fin = 0;         // the first row after the entry

    // Stored only with a date, no refused row or overflow, and at least one line.
    bool grabable() const { return fecha && legible && !lineas.empty(); }
};

Contabilizador::AsientoArmado Contabilizador::Armar(int primera) const
{
    AsientoArmado a;
    a.leyenda = celda(primera, Leyenda).trimmed();
    a.fecha = m_p.formato.ConvertirFecha(celda(primera, Fecha), m_p.anioActual);
    a.fin = FinDeAsiento(primera);
    // An entry with a cell that cannot be read, a date among them, is not stored at all.
    for (int r = primera; r < a.fin && a.fecha && a.legible; ++r) {
        const bool debe = esDebe(r);
        a.legible = !ilegible(r);
        const FilaImportada &fila = m_filas[r];
        // Rows without a resolved account add nothing, not even to the side totals.
        if (fila.cuenta == 0 || !a.legible)
            continue;
        const vb::Currency importe = importeDe(m_filas, m_p, r, debe).value_or(vb::Currency{});
        vb::Currency importeME = importe;
        // A separate foreign amount is read only for an account in a currency other than the
        // accounting one; otherwise, or when that cell cannot be read, the row's own amount is
        // used.
        if (m_p.roles.columna(MonedaExtranjera) && fila.monedaCuenta != 0
            && fila.monedaCuenta != m_p.monedaContable)
            importeME = LeerImporte(celda(r, MonedaExtranjera)).value_or(importe);
        // A sum past the money type would wrap round into a wrong balanced entry.
        if (!SumarImporte(debe ? a.totalDebe : a.totalHaber, importe)) {
            a.legible = false;
            continue;
        }

        // Each account keeps one line: a row of its side adds to it, one of the other side nets
        // against it. Debit 100 then credit 30 leaves debit 70; debit 100 then credit 130 leaves
        // credit 30; equal amounts leave a zero line. The totals still add each row to its own
        // side.
        auto it = std::find_if(a.lineas.begin(), a.lineas.end(),
                               [&](const LineaImportada &l) { return l.cuenta == fila.cuenta; });
        if (it == a.lineas.end()) {
            a.lineas.push_back({fila.cuenta, debe, importe, importeME});
            continue;
        }
        LineaImportada linea = *it;
        if (linea.debe == debe) {
            // Overflow while adding to a line refuses the entry like an overflowing side total.
            a.legible
                = SumarImporte(linea.importe, importe) && SumarImporte(linea.importeME, importeME);
        } else if (linea.importe.scaled >= importe.scaled) {
            linea.importe = linea.importe - importe;
            linea.importeME = linea.importeME - importeME;
        } else {
            linea.importe = importe - linea.importe;
            linea.importeME = importeME - linea.importeME;
            linea.debe = debe;
        }
        // A changed line goes to the end: the lines keep the order of their last change.
        a.lineas.erase(it);
        a.lineas.push_back(linea);
    }
    return a;
}

QString Contabilizador::Huella(const AsientoArmado &asiento) const
{
    // Dereferences the date, so it is called only for entries that grabable accepts.
    return HuellaAsiento(m_p.empresa, *asiento.fecha, asiento.leyenda, asiento.lineas);
}

AsientoImportado Contabilizador::ImportarAsiento(int primera)
{
    AsientoImportado salida;
    // A fresh library object for each entry, its header cleared and filled with the run's company,
    // user and book before the rows are read.
    std::unique_ptr<common::Asientos> asientos = m_asientos();
    common::AsientoCabecera &cabecera = asientos->Asiento().Cabecera;
    cabecera = {};
    cabecera.ID = 0;
    cabecera.FechaIngreso = vb::Now();
    cabecera.FechaEstado = cabecera.FechaIngreso;
    cabecera.Empresa = m_p.empresa;
    cabecera.Usuario = m_p.usuario;
    cabecera.UsuarioModificacion = m_p.usuario;
    cabecera.Estado = common::kAsientoNormal;
    cabecera.Libro = m_p.libro;

    const AsientoArmado armado = Armar(primera);
    // siguiente is set even when nothing is stored, so the caller always moves past the entry.
    salida.siguiente = armado.fin;
    if (!armado.grabable())
        return salida;
    const QString huella = m_registro ? Huella(armado) : QString();
    // The run holds the write lock: the register shows what every workstation has committed.
    const int ocurrencia = primera < int(m_ocurrencias.size()) ? m_ocurrencias[primera] : 0;
    if (m_registro && ocurrencia > 0 && m_registro->Grabados(huella) >= ocurrencia) {
        salida.resultado = kGrabadoEntretanto;
        return salida;
    }
    cabecera.Leyenda = armado.leyenda;
    cabecera.FechaAsiento = *armado.fecha;
    const auto deLado = [&](bool debe) {
        return std::count_if(armado.lineas.begin(), armado.lineas.end(),
                             [&](const LineaImportada &l) { return l.debe == debe; });
    };
    // Normal only when debits equal credits and each side has a line, inconclusive otherwise;
    // closed accounts on the date turn either into a draft below.
    salida.resultado
        = armado.totalDebe == armado.totalHaber && deLado(true) > 0 && deLado(false) > 0
              ? kNormal
              : kInconcluso;
    if (salida.resultado == kInconcluso)
        cabecera.Estado = common::kAsientoInconcluso;
    std::vector<common::AsientoLinea> &destino = asientos->Asiento().Lineas;
    destino.clear();
    for (const LineaImportada &l : armado.lineas) {
        common::AsientoLinea linea;
        linea.Cuenta = l.cuenta;
        linea.Debe = l.debe;
        linea.Importe = comoDoble(l.importe);
        linea.ImporteMonedaCuenta = comoDoble(l.importeME);
        destino.push_back(linea);
    }
    if (asientos->HayCuentasCerradas(cabecera.FechaAsiento)) {
        salida.resultado = kBorrador;
        cabecera.Estado = common::kAsientoBorrador;
    }
    // The savepoint lets a failing entry be undone without the rest of the open transaction;
    // m_puntoAbierto tells Importar's handler a failure came from inside it, and stays set if
    // VolverAlPunto itself throws. The register note sits in the same savepoint.
    m_transacciones.PuntoDeGuardado();
    m_puntoAbierto = true;
    try {
        const int32_t id = asientos->GrabarAsiento();
        if (m_registro)
            m_registro->Anotar(huella, id);
        m_transacciones.LiberarPunto();
    } catch (const vb::Error &) {
        m_transacciones.VolverAlPunto();
        // Only this entry is lost; the transaction stays open for the rest of the group.
        salida.resultado = kNoImportado;
    }
    m_puntoAbierto = false;
    return salida;
}

void Contabilizador::RecorrerAsientos(int primeraFila,
                                      const std::function<void(int, int, const QString &)> &f) const
{
    // Walks the entries as Importar does, skipping undated rows, and hands each entry's first row,
    // end and fingerprint, empty when the entry cannot be stored, to f.
    for (int primera = primeraFila; primera < int(m_filas.size());) {
        if (celda(primera, Fecha).trimmed().isEmpty()) {
            ++primera;
            continue;
        }
        const AsientoArmado armado = Armar(primera);
        const int fin = std::max(armado.fin, primera + 1);
        f(primera, fin, armado.grabable() ? Huella(armado) : QString());
        primera = fin;
    }
}

int Contabilizador::MarcarGrabados(int primeraFila)
{
    if (!m_registro)
        return 0;
    // Each stored fingerprint's count is used up once per matching entry in file order: with two
    // equal entries and a count of 1, only the first is marked.
    QHash<QString, int> porSaltar = m_registro->AsientosGrabados();
    int asientos = 0;
    RecorrerAsientos(primeraFila, [&](int primera, int fin, const QString &huella) {
        const auto grabados = huella.isEmpty() ? porSaltar.end() : porSaltar.find(huella);
        const bool grabado = grabados != porSaltar.end() && grabados.value() > 0;
        if (grabado) {
            --grabados.value();
            ++asientos;
        }
        // Every entry's rows are set, so marks from an earlier call are cleared where the register
        // no longer matches.
        for (int r = primera; r < fin; ++r)
            m_filas[r].importada = grabado;
    });
    return asientos;
}

void Contabilizador::EjecutarImportacion(int primeraFila, ResumenImportacion &resumen,
                                         const std::function<void(int)> &avance)
{
    resumen = {};
    // Reset on each run; ImportarAsiento reads a zero here as no occurrence to check.
    m_ocurrencias.assign(m_filas.size(), 0);
    // The marked entries are the ones MarcarGrabados told of; any other one is looked for in the
    // register when its turn comes.
    if (m_registro) {
        QHash<QString, int> vistas;
        // Numbers each fingerprint's occurrences in file order for ImportarAsiento, and counts the
        // entries MarcarGrabados left marked.
        RecorrerAsientos(primeraFila, [&](int primera, int, const QString &huella) {
            if (!huella.isEmpty())
                m_ocurrencias[primera] = ++vistas[huella];
            resumen.yaGrabados += m_filas[primera].importada;
        });
    }
    Importar(primeraFila, resumen, avance);
}

void Contabilizador::ReanudarImportacion(ResumenImportacion &resumen,
                                         const std::function<void(int)> &avance)
{
    // Every tramo from reanudar on belongs to the group left uncommitted and was counted once as
    // not imported, by descartar or by its own savepoint failure; dropping it and that count lets
    // the retry count it afresh.
    while (!resumen.tramos.empty() && resumen.tramos.back().desde >= resumen.reanudar) {
        --resumen.noImportados;
        resumen.tramos.pop_back();
    }
    Importar(resumen.reanudar, resumen, avance);
}

void Contabilizador::Importar(int desde, ResumenImportacion &resumen,
                              const std::function<void(int)> &avance)
{
    int fila = desde;
    resumen.reanudar = fila;
    std::vector<std::size_t> grupo; // entries stored in the open transaction, by their tramo
    bool abierta = false;
    // Only stored results add to total; failed entries and entries stored meanwhile have counters
    // of their own.
    const auto contar = [&resumen](ResultadoAsiento resultado) {
        switch (resultado) {
        case kNormal:
            ++resumen.exito;
            break;
        case kInconcluso:
            ++resumen.inconclusos;
            break;
        case kBorrador:
            ++resumen.borradores;
            break;
        case kNoImportado:
            ++resumen.noImportados;
            return;
        case kGrabadoEntretanto:
            ++resumen.grabadosEntretanto;
            return;
        }
        ++resumen.total;
    };
    // A group that cannot be committed is undone whole: none of its entries is stored.
    const auto descartar = [&] {
        abierta = false;
        m_puntoAbierto = false;
        try {
            // A failing rollback is ignored: the group is counted as not imported either way.
            m_transacciones.RollbackTrans();
        } catch (const vb::Error &) {
        }
        for (const std::size_t t : grupo) {
            resumen.tramos[t].resultado = kNoImportado;
            contar(kNoImportado);
        }
        grupo.clear();
    };
    // Only a committed group makes its entries stored: their rows are marked then.
    const auto confirmar = [&] {
        if (!abierta)
            return;
        try {
            // On a failed commit the group is discarded and the error goes to the caller, with
            // reanudar still at the group's first row.
            m_transacciones.CommitTrans();
        } catch (const vb::Error &) {
            descartar();
            throw;
        }
        abierta = false;
        // The next retry starts after the committed rows.
        resumen.reanudar = fila;
        for (const std::size_t t : grupo) {
            const ResumenImportacion::Tramo &tramo = resumen.tramos[t];
            for (int r = tramo.desde; r < tramo.hasta; ++r)
                m_filas[r].importada = true;
            contar(tramo.resultado);
        }
        grupo.clear();
    };
    try {
        while (fila < int(m_filas.size())) {
            // Rows already marked are skipped, so entries MarcarGrabados found stored are not
            // written again.
            if (celda(fila, Fecha).trimmed().isEmpty() || m_filas[fila].importada) {
                ++fila;
                continue;
            }
            // A transaction opens at the first entry to write, and reanudar remembers where that
            // group began.
            if (!abierta) {
                resumen.reanudar = fila;
                m_transacciones.BeginTrans();
                abierta = true;
            }
            const int primera = fila;
            const AsientoImportado asiento = ImportarAsiento(primera);
            fila = std::max(asiento.siguiente, primera + 1);
            if (asiento.resultado == kGrabadoEntretanto) {
                // Committed by the other import, it stays stored whatever becomes of this group.
                for (int r = primera; r < fila; ++r)
                    m_filas[r].importada = true;
                contar(kGrabadoEntretanto);
            } else {
                resumen.tramos.push_back({primera, fila, asiento.resultado});
                // A failed entry was undone by its savepoint and is counted now; it does not count
                // toward the group size, so only stored entries bring a commit.
                if (asiento.resultado == kNoImportado)
                    contar(kNoImportado);
                else
                    grupo.push_back(resumen.tramos.size() - 1);
            }
            // Commits every kAsientosPorGrupo stored entries, bounding what a failure can undo.
            if (int(grupo.size()) >= kAsientosPorGrupo)
                confirmar();
            // Reports the next row to look at, after the entry just handled.
            if (avance)
                avance(fila);
        }
        // Commits the last, partly filled group.
        confirmar();
    } catch (const vb::Error &) {
        // The entries whole so far stay stored, as each would have in a transaction of its own;
        // an entry caught half-way through its savepoint leaves nothing of the group trusted.
        if (m_puntoAbierto)
            descartar();
        else
            confirmar();
        // The caller sees the error after the whole entries are committed or the broken group is
        // undone, and can resume from resumen.reanudar.
        throw;
    }
}

} // namespace bulkimport
