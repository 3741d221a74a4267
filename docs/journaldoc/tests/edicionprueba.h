/*
 * Fixture for the entry editor tests. EdicionTest builds a grid model over a GridEngine, a
 * DocumentoFalso that records the editor's calls to the document, a line editor and a header, and
 * wires all of them into EdicionAsientos. Its helpers write stored entries straight into the grid,
 * type and commit lines, and read the rows back as short labels. RecargaTest adds VistasAsientos
 * and a DocumentoRecarga whose reload loads entries into the same grid model, for commands that
 * store an entry and then show it again.
 */
#pragma once

#include "hostprueba.h"

#include "docs/journaldoc/edicionasientos.h"

#include "grid/gridengine.h"
#include "vb/error.h"

namespace journaldoc::testing {

constexpr int16_t kPesos = 1;
constexpr int16_t kDolares = 2;
// 27 is the ASCII escape key code passed to TeclaEdicion.
constexpr int kEscape = 27;

// The journal document's registering as the editor sees it: a saved entry takes the given key
// and state in every row, as the library's registering leaves it.
class DocumentoFalso : public DocumentoEdicion {
public:
    explicit DocumentoFalso(ModeloAsientos &grilla) : m_grilla(grilla) {}

    bool TieneDerecho(const QString &letra) override { return derechos.contains(letra); }
    void MostrarVistaEdicion() override { ++vistas; }
    // Logs cierra, then returns 0 without touching the grid when idGrabado is 0. Otherwise an
    // entry with id 0 or below takes idGrabado as its key through CambiarClaveAsiento. The state
    // becomes 1 when cierra is true and 2 when it is false, and it is written into the header
    // row's kColHaber column, which the tests read back.
    int32_t GrabarAsientoActual(bool cierra) override
    {
        grabados.push_back(cierra);
        if (idGrabado == 0)
            return 0;
        AsientoActual &a = m_grilla.Actual();
        if (a.id <= 0)
            m_grilla.CambiarClaveAsiento(idGrabado);
        a.estado = cierra ? 1 : 2;
        m_grilla.setDato(a.filaCabezal, kColHaber, vb::Variant(a.estado));
        return a.id;
    }
    // The comma operator counts the call and then returns cabezalGrabado.
    bool GrabarCabezalActual() override { return ++cabezales, cabezalGrabado; }
    void UnificarTasasAsiento() override { ++unificadas; }
    // Counts the scheduling request and answers false.
    bool AgendarAsiento(bool) override { return ++agendados, false; }
    bool AgendarYEliminarAsiento(int32_t) override { return ++agendados, false; }
    void RecargarAsiento(int32_t id, int) override { recargados.push_back(id); }
    void CargarComboLibros(ComboCabezal &libros) override
    {
        libros.items = {{QStringLiteral("Diario"), 1}, {QStringLiteral("Ventas"), 7}};
    }
    int16_t LibroPorDefecto() const override { return 7; }
    QString UsuariosAutorizan() override { return QStringLiteral("3|Ana\r5|Luis\r"); }
    bool AsientoVerificado(int32_t id) override
    {
        // Raises error 3021 to model an entry that can no longer be read.
        if (verificacionFalla)
            throw vb::Error(3021, QStringLiteral("El asiento %1 no existe.").arg(id));
        return false;
    }
    void Enfocar(FocoEdicion f) override { foco = f; }

    // Rights are checked one letter at a time with contains, so "AM" grants both A and M.
    QString derechos = QStringLiteral("AM");
    int32_t idGrabado = 55;
    // The stored entry cannot be read (another workstation deleted it).
    bool verificacionFalla = false;
    std::vector<bool> grabados;
    std::vector<int32_t> recargados;
    bool cabezalGrabado = true;
    int vistas = 0, cabezales = 0, unificadas = 0, agendados = 0;
    FocoEdicion foco = FocoEdicion::Grilla;

private:
    ModeloAsientos &m_grilla;
};

// The "Cuenta N" text matches the labels that filas() and local() produce.
inline CuentaLinea cuenta(int32_t id, int16_t moneda = kPesos, const QString &cerrada = {})
{
    CuentaLinea c;
    c.id = id;
    c.moneda = moneda;
    c.texto = QStringLiteral("Cuenta %1").arg(id);
    c.fechaCerrada = cerrada;
    return c;
}

class EdicionTest : public DocumentoTest {
protected:
    // The order matters: documento and editor hold references to modelo, so it is built first, and
    // editor is built last over all of them.
    void SetUp() override
    {
        DocumentoTest::SetUp();
        AjustesGrilla ajustes;
        ajustes.monedaContable = kPesos;
        ajustes.datoMoneda = [](int16_t) { return FormatosMoneda{}; };
        modelo = std::make_unique<ModeloAsientos>(engine, ajustes);
        documento = std::make_unique<DocumentoFalso>(*modelo);
        linea = std::make_unique<LineaModelo>(kPesos, ajustes.datoMoneda);
        // The line editor's rate for an account currency comes from the grid model, while the
        // conversion quote is whatever cotizacion holds when it is asked.
        linea->Modelo().GetTCME = [this](int16_t m) { return modelo->TasaCambioMonedaCuenta(m); };
        linea->Modelo().TasaCambio = [this](int16_t, int16_t) { return cotizacion; };
        // The authoriser list starts hidden. CargarAutoriza decides whether to show it.
        cabezal.autoriza.visible = false;
        editor = std::make_unique<EdicionAsientos>(*modelo, *host, *documento, cabezal, *linea);
    }

    // A stored entry of today with its lines, then the new-entry row.
    void asiento(int32_t id, const std::vector<RenglonAsiento> &lineas)
    {
        AsientoActual &a = modelo->Actual();
        a = AsientoActual{};
        a.id = id;
        a.estado = 1;
        a.libro = 1;
        a.fecha = vb::Today();
        a.leyenda = QStringLiteral("Cobro");
        a.filaCabezal = modelo->Rows();
        modelo->InsertarFila(a.filaCabezal);
        modelo->EscribirFilaCabezal(QStringLiteral("Diario"));
        for (RenglonAsiento r : lineas) {
            r.fila = modelo->Rows();
            modelo->InsertarFila(r.fila);
            modelo->EscribirFilaLinea(r);
        }
        // The trailing spare row is added and the current entry is cleared, so the stored entry is
        // not left in edit mode.
        modelo->AgregarFilaNuevoAsiento();
        modelo->LimpiarAsientoActual();
    }

    // Only the account-currency amount is set, in pesos, and closed on cerrada when that is given.
    static RenglonAsiento local(int32_t id, bool debe, double importe, const QString &cerrada = {})
    {
        RenglonAsiento r;
        r.debe = debe;
        r.textoCuenta = QStringLiteral("Cuenta %1").arg(id);
        r.clave = {id, 0, 0, kPesos, 0};
        r.importeMonedaCuenta = importe;
        r.fechaCerrada = cerrada;
        return r;
    }

    // Types a line in the line editor and commits it.
    void teclear(bool debe, const CuentaLinea &c, double importe)
    {
        linea->SetCuenta(debe, c);
        linea->setImporteCta(importe);
        editor->AceptarLinea();
    }

    // Column 0 or 1 of each row below the titles, "D:" debit, "H:" credit.
    QStringList filas() const
    {
        QStringList r;
        for (int f = 1; f < modelo->Rows(); ++f) {
            const QString d = modelo->Texto(f, kColCuenta), h = modelo->Texto(f, kColHaberCuenta);
            r << (!d.isEmpty() && !modelo->Texto(f, kColDebe).isEmpty() ? "D:" + d
                  : !modelo->Texto(f, kColHaber).isEmpty()              ? "H:" + h
                  : modelo->EsFilaCabezal(f)                            ? QStringLiteral("cabezal")
                                                                        : d);
        }
        return r;
    }

    grid::GridEngine engine;
    std::unique_ptr<ModeloAsientos> modelo;
    std::unique_ptr<DocumentoFalso> documento;
    std::unique_ptr<LineaModelo> linea;
    CabezalAsiento cabezal;
    std::unique_ptr<EdicionAsientos> editor;
    // The default of 1 converts at par until a test sets another quote.
    double cotizacion = 1;
};

// The document whose re-reading loads the entry into the real grid, as the commands that store
// an entry and show it again expect.
class DocumentoRecarga : public DocumentoFalso {
public:
    using DocumentoFalso::DocumentoFalso;
    // Logs the id like the base class, then loads the entry at fila. vistas must be set first, and
    // RecargaTest sets it in SetUp.
    void RecargarAsiento(int32_t id, int fila) override
    {
        DocumentoFalso::RecargarAsiento(id, fila);
        vistas->CargarAsientoPorID(id, fila);
    }
    VistasAsientos *vistas = nullptr;
};

// The editing fixture with stored entries read into the editor's grid model.
class RecargaTest : public EdicionTest {
protected:
    // doc is a second document over the same grid model. The editor from EdicionTest still uses
    // documento, so derived fixtures pass doc to their own commands.
    void SetUp() override
    {
        EdicionTest::SetUp();
        vistasModelo = std::make_unique<VistasAsientos>(*host, *modelo, busqueda);
        doc = std::make_unique<DocumentoRecarga>(*modelo);
        doc->vistas = vistasModelo.get();
    }

    // Shows only the entries `ids` (joined by ",") in the grid model.
    void mostrar(const QString &ids)
    {
        // Dropping to the fixed rows first empties the grid, so only the listed entries are shown.
        modelo->setRows(modelo->FixedRows());
        vistasModelo->setVista(kVistaPersonalizada);
        vistasModelo->CargarVista(VistaDeAsientos(ids));
    }

    std::unique_ptr<VistasAsientos> vistasModelo;
    std::unique_ptr<DocumentoRecarga> doc;
};

} // namespace journaldoc::testing
