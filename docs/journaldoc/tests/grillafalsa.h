#pragma once

#include "docs/journaldoc/grillaasientos.h"

#include "vb/conversion.h"
#include "vb/format.h"

#include <QStringList>

#include <array>
#include <vector>

namespace journaldoc::testing {

// The grid model reduced to its cells: rows of data and text, a fixed title row, and the
// record routines as the document's grid keeps them. What the routines under test write and
// read is looked at directly.
class GrillaFalsa : public GrillaAsientos {
public:
    // One grid row: data cells, shown text cells, the heading row's legend, and the name of the
    // state icon.
    struct Fila {
        std::array<vb::Variant, 6> dato;
        std::array<QString, 6> texto;
        QString leyenda;
        QString marca;
    };

    // Starts with only the title row.
    GrillaFalsa() : filas(1) {}

    int Rows() const override { return static_cast<int>(filas.size()); }
    int FixedRows() const override { return 1; }
    // Growing the vector appends empty rows, and shrinking it drops rows from the end.
    void setRows(int n) override { filas.resize(static_cast<std::size_t>(n)); }
    int Row() const override { return fila; }
    void setRow(int f) override { fila = f; }
    void Seleccionar(int f, int, int) override { fila = f; }
    void InsertarFila(int f) override { filas.insert(filas.begin() + f, Fila{}); }
    // at() throws on a row or column out of range instead of reading past the vector.
    vb::Variant Dato(int f, int c) const override { return filas.at(f).dato.at(c); }
    void setDato(int f, int c, const vb::Variant &d) override { filas.at(f).dato.at(c) = d; }
    QString Texto(int f, int c) const override { return filas.at(f).texto.at(c); }
    void setRedraw(bool r) override { redibujar = r; }
    void AjustarColumnaCuenta(int) override {}
    void Enfocar() override {}

    AsientoActual &Actual() override { return actual; }

    // Rewrites the current heading row. Column 0 holds the id, 2 the date, 3 the state, 4 the
    // modification stamp, and 5 the text "book:authoriser", so book 1 with authoriser 7 gives
    // "1:7". The book's name is shown only for a positive book.
    void EscribirFilaCabezal(const QString &nombreLibro) override
    {
        Fila &f = filas.at(actual.filaCabezal);
        f = Fila{};
        f.dato[0] = vb::Variant(actual.id);
        f.dato[2] = vb::Variant(actual.fecha);
        f.dato[3] = vb::Variant(actual.estado);
        f.dato[4] = vb::Variant(actual.fechaModificado);
        f.dato[5] = vb::Variant(QStringLiteral("%1:%2").arg(actual.libro).arg(actual.autoriza));
        f.texto[1] = vb::CStr(vb::Variant(actual.fecha)) + QStringLiteral("     ") + actual.leyenda;
        f.leyenda = actual.leyenda;
        if (actual.libro > 0)
            f.texto[4] = nombreLibro;
    }

    // Rewrites a line row. Debit lines take text columns 0 and 2 and credit lines take 1 and 3.
    // Column 2 of the data holds the account's closing date, or stays empty when the account has
    // none.
    void EscribirFilaLinea(const RenglonAsiento &r) override
    {
        Fila &f = filas.at(r.fila);
        f = Fila{};
        f.dato[0] = vb::Variant(actual.id);
        f.dato[1] = vb::Variant(TextoClave(r.clave));
        f.dato[2] = r.fechaCerrada.isEmpty() ? vb::Variant()
                                             : vb::Variant(vb::CDate(vb::Variant(r.fechaCerrada)));
        f.texto[r.debe ? 0 : 1] = r.textoCuenta;
        f.texto[r.debe ? 2 : 3] = vb::Format(vb::Variant(r.importe), QStringLiteral("#,##0.00"));
        // Rate and foreign amount are shown only when the currency is neither the accounting one
        // nor 0.
        if (r.clave.moneda != monedaContable && r.clave.moneda != 0) {
            f.texto[4] = vb::Format(vb::Variant(r.tasa), QStringLiteral("#,##0.000"));
            f.texto[5] = vb::Format(vb::Variant(r.importeMonedaCuenta), QStringLiteral("#,##0.00"));
        }
        // Every line written is kept in renglones for the tests to inspect.
        renglones.push_back(r);
    }

    bool ActualizarAsiento() override
    {
        // Counts the calls and always reports false.
        ++cerrados;
        return false;
    }

    void AgregarFilaNuevoAsiento() override
    {
        filas.emplace_back();
        filas.back().texto[0] = QStringLiteral("Nuevo Asiento");
    }

    void CargarAsientoActual() override
    {
        actual.estado = kEstadoSinGrabar;
        // The last row and any row past it start an unsaved entry at that row with state 0.
        if (fila >= Rows() - 1) {
            actual.filaCabezal = fila;
            actual.estado = 0;
            return;
        }
        int f = fila;
        // Walks up to the nearest row whose column 1 reads as 0, which is the heading row,
        // stopping at row 0 at worst.
        while (f > 0 && NumeroDato(Dato(f, 1)) != 0)
            --f;
        const Fila &c = filas.at(f);
        actual.filaCabezal = f;
        actual.id = static_cast<int32_t>(NumeroDato(c.dato[0]));
        actual.fecha = vb::CDate(c.dato[2]);
        actual.estado = vb::CInt(c.dato[3]);
        actual.fechaModificado = vb::CDate(c.dato[4]);
        // Missing parts of "book:authoriser" read as 0.
        const QStringList libro = TextoDato(c.dato[5]).split(QLatin1Char(':'));
        actual.libro = static_cast<int16_t>(vb::Val(libro.value(0)));
        actual.autoriza = static_cast<int32_t>(vb::Val(libro.value(1)));
        actual.leyenda = c.leyenda;
    }

    void LimpiarAsientoActual() override { actual = AsientoActual{}; }

    void QuitarFilasAsiento(int32_t id) override
    {
        // Drops every row carrying that id. If nothing remains, the title row is put back so
        // Rows() never goes below 1.
        std::erase_if(filas, [id](const Fila &f) { return NumeroDato(f.dato[0]) == id; });
        if (filas.empty())
            filas.resize(1);
    }

    void FijarIconoEstado(int f, int16_t estado) override
    {
        static const char *const marcas[] = {"borrador", "asiento", "inconcluso"};
        // A negative state is marked as a draft to store, 0 to 2 get their names, and any higher
        // state gets no mark.
        filas.at(f).marca = estado < 0    ? QStringLiteral("borradorgrabar")
                            : estado <= 2 ? QString::fromLatin1(marcas[estado])
                                          : QString();
    }

    int16_t TipoAsientoFila(int f) const override
    {
        // The number before the first ':' in data column 5.
        return static_cast<int16_t>(vb::Val(TextoDato(Dato(f, 5)).section(QLatin1Char(':'), 0, 0)));
    }

    void LeerClaveLinea(int f, ClaveRenglon &c) const override
    {
        // Leaves the key untouched for the title row and for heading rows, since neither holds a
        // key.
        if (f < 1 || NumeroDato(Dato(f, 1)) == 0)
            return;
        const QStringList p = TextoDato(Dato(f, 1)).split(QLatin1Char('|'));
        c = {static_cast<int32_t>(vb::Val(p.value(0))), static_cast<int16_t>(vb::Val(p.value(1))),
             static_cast<int16_t>(vb::Val(p.value(2))), static_cast<int16_t>(vb::Val(p.value(3))),
             static_cast<int16_t>(vb::Val(p.value(4)))};
    }

    bool HayCuentasCerradasGrilla(vb::Date fecha) const override
    {
        // A currency of -1 matches lines in any currency.
        return HayCuentasCerradasMoneda(fecha, -1);
    }

    bool HayCuentasCerradasMoneda(vb::Date fecha, int16_t moneda) const override
    {
        // Scans the rows after the heading while column 0 still holds the current id. A closing
        // date on or after fecha counts, so a date equal to fecha counts as closed.
        for (int f = actual.filaCabezal + 1;
             f >= 1 && f < Rows() && NumeroDato(Dato(f, 0)) == actual.id; ++f) {
            ClaveRenglon c;
            LeerClaveLinea(f, c);
            const vb::Variant cierre = Dato(f, 2);
            if ((moneda < 0 || c.moneda == moneda) && !cierre.isEmpty()
                && vb::CDate(cierre).serial >= fecha.serial)
                return true;
        }
        return false;
    }

    int ContarLineasMoneda(int desde, int16_t moneda) const override
    {
        int n = 0;
        // Counts only line rows of the current entry in that currency, starting at desde.
        for (int f = desde; f >= 1 && f < Rows() && NumeroDato(Dato(f, 0)) == actual.id; ++f) {
            ClaveRenglon c;
            LeerClaveLinea(f, c);
            n += c.moneda == moneda && NumeroDato(Dato(f, 1)) != 0;
        }
        return n;
    }

    void CargarAutoriza() override { ++autorizaCargado; }
    bool EnEdicion() const override { return enEdicion; }
    void TerminarEdicion() override
    {
        enEdicion = false;
        ++edicionesTerminadas;
    }
    void setCambioFila(bool activo) override { cambioFila = activo; }
    void CambioFila() override {}

    // The header rows of the grid, in order: the ids of the entries shown.
    QList<int32_t> ids() const
    {
        QList<int32_t> r;
        for (int f = 1; f < Rows(); ++f) {
            // A heading row is one with a positive id and a column 1 that reads as 0.
            if (NumeroDato(Dato(f, 0)) > 0 && NumeroDato(Dato(f, 1)) == 0)
                r << static_cast<int32_t>(NumeroDato(Dato(f, 0)));
        }
        return r;
    }
    int filaDe(int32_t id) const
    {
        for (int f = 1; f < Rows(); ++f) {
            if (NumeroDato(Dato(f, 0)) == id && NumeroDato(Dato(f, 1)) == 0)
                return f;
        }
        // -1 when no heading row has that id.
        return -1;
    }

    std::vector<Fila> filas;
    std::vector<RenglonAsiento> renglones;
    AsientoActual actual;
    int fila = 0;
    int16_t monedaContable = 1;
    bool redibujar = true;
    bool cambioFila = false;
    bool enEdicion = false;
    int cerrados = 0;
    int autorizaCargado = 0;
    int edicionesTerminadas = 0;
};

} // namespace journaldoc::testing
