#pragma once

#include "buscarcuenta.h"
#include "modeloasientos.h"
#include "modelolinea.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace journaldoc {

class HostAsientos;

// A flat combo of the header strip: its items with their data, the selection and its state.
struct ComboCabezal {
    std::vector<std::pair<QString, int32_t>> items;
    int seleccion = -1;
    bool visible = true;
    bool habilitado = true;
    QString tag;

    bool TieneSeleccion() const
    {
        return seleccion >= 0 && seleccion < static_cast<int>(items.size());
    }
    int32_t DatoSeleccionado() const
    {
        return TieneSeleccion() ? items[static_cast<std::size_t>(seleccion)].second : 0;
    }
    // Selects the item whose data is `dato`; none when it is missing.
    void SeleccionarDato(int32_t dato);
};

// The header strip's values: day, book, legend and authoriser.
struct CabezalAsiento {
    bool visible = false;
    // The strip lies above the line editor (it lies below it when the heading row is out of view).
    bool sobreLinea = true;
    std::optional<vb::Date> fecha;
    bool fechaHabilitada = true;
    QString leyenda;
    ComboCabezal libros;
    ComboCabezal autoriza;
    // The book's name where the book combo is hidden (the opening-balance entry).
    QString textoLibro;
};

// Where the edit area puts the focus.
enum class FocoEdicion { Fecha, Libros, Leyenda, Autoriza, Linea, Grilla };

// The line editor as the edit mode and the line commit use it.
class LineaEdicion {
public:
    virtual ~LineaEdicion() = default;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool ValidateCtrl(int16_t &codigo) const = 0;
    // Puts the focus into box `caja`, handing it the typed character (0 none).
    virtual void SetFocusCtrl(int caracter, int caja) = 0;
    virtual bool CuentaIngresadaAlDebe() const = 0;
    virtual bool CuentaIngresadaAlHaber() const = 0;
    virtual ValorCuenta GetValorCuenta(bool debe) const = 0;
    virtual void InitRegistro() = 0;
    virtual void setPermitirDosCtas(bool permitir) = 0;
    virtual void setFechaAsiento(vb::Date fecha) = 0;
    virtual void SetCuenta(bool debe, const CuentaLinea &cuenta) = 0;
    virtual void setMonedaCombo(int16_t moneda) = 0;
    virtual void setImporteCta(double valor) = 0;
    virtual void setImporteTC(double valor) = 0;
    virtual void setImporteMC(double valor) = 0;
    virtual void SetDiferencia(bool debe, double diferencia) = 0;
};

// The line editor's values without its widgets, over the line model.
class LineaModelo : public LineaEdicion {
public:
    LineaModelo(int16_t monedaContable, std::function<FormatosMoneda(int16_t)> datoMoneda);

    ModeloLinea &Modelo() { return m_modelo; }
    // The box that last took the focus, and the character it was handed.
    int CajaEnfocada() const { return m_caja; }
    int CaracterRecibido() const { return m_caracter; }
    vb::Date FechaAsiento() const { return m_fecha; }
    // The symbol a currency shows in the currency box (its id when it has none).
    QString Simbolo(int16_t moneda) const;

    bool Visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool ValidateCtrl(int16_t &codigo) const override { return m_modelo.ValidateCtrl(codigo); }
    void SetFocusCtrl(int caracter, int caja) override
    {
        m_caracter = caracter;
        m_caja = caja;
        if (EnfocarVista)
            EnfocarVista();
    }
    // The view that shows the line follows every focus request.
    std::function<void()> EnfocarVista;
    bool CuentaIngresadaAlDebe() const override { return m_modelo.debe.id >= 1; }
    bool CuentaIngresadaAlHaber() const override { return m_modelo.haber.id >= 1; }
    ValorCuenta GetValorCuenta(bool debe) const override { return m_modelo.LeerValorCuenta(debe); }
    void InitRegistro() override;
    void setPermitirDosCtas(bool permitir) override { m_modelo.permitirDosCuentas = permitir; }
    void setFechaAsiento(vb::Date fecha) override { m_fecha = fecha; }
    void SetCuenta(bool debe, const CuentaLinea &cuenta) override;
    void setMonedaCombo(int16_t moneda) override;
    void setImporteCta(double valor) override;
    void setImporteTC(double valor) override;
    void setImporteMC(double valor) override;
    void SetDiferencia(bool debe, double diferencia) override
    {
        m_modelo.SetDiferencia(debe, diferencia);
    }
    // Enter in an account box: the account `texto` names goes into the side; false when none
    // was found for the entry's date or it repeats the other side's account.
    bool ResolverCuenta(bool debe, const QString &texto, BuscarCuenta &buscar);

private:
    void emparejar();

    int16_t m_monedaContable;
    std::function<FormatosMoneda(int16_t)> m_datoMoneda;
    ModeloLinea m_modelo;
    bool m_visible = false;
    int m_caja = 0;
    int m_caracter = 0;
    vb::Date m_fecha;
};

// What the editor needs of the rest of the document: rights, registering, rates and schedule.
class DocumentoEdicion {
public:
    virtual ~DocumentoEdicion() = default;
    virtual bool TieneDerecho(const QString &letra) = 0;
    // Shows the caption of the view being edited.
    virtual void MostrarVistaEdicion() = 0;
    // Registers the current entry; its stored id, 0 when nothing was saved.
    virtual int32_t GrabarAsientoActual(bool cierra) = 0;
    virtual bool GrabarCabezalActual() = 0;
    virtual void UnificarTasasAsiento() = 0;
    virtual bool AgendarAsiento(bool preguntar) = 0;
    // Moves the current entry, stored as `id`, into the schedule: both or neither are stored.
    virtual bool AgendarYEliminarAsiento(int32_t id) = 0;
    // Reads the entry again from the database into the grid at `fila`.
    virtual void RecargarAsiento(int32_t id, int fila) = 0;
    // Fills the book combo, system and opening-balance books left out.
    virtual void CargarComboLibros(ComboCabezal &libros) = 0;
    virtual int16_t LibroPorDefecto() const = 0;
    // The users who may authorise entries: "id|name" items split by carriage returns.
    virtual QString UsuariosAutorizan() = 0;
    // Whether the stored entry `id` is already verified.
    virtual bool AsientoVerificado(int32_t id) = 0;
    virtual void Enfocar(FocoEdicion foco) = 0;
};

// Edit mode and the line commit: one grid row is edited at a time in the header strip and the
// line editor, a typed line becomes part of the entry, and the entry is registered as soon as it
// balances or stored with its difference row when editing ends.
class EdicionAsientos : public EditorAsientos {
public:
    // All outlive the editor, which becomes the grid model's editor.
    EdicionAsientos(ModeloAsientos &grilla, HostAsientos &host, DocumentoEdicion &documento,
                    CabezalAsiento &cabezal, LineaEdicion &linea);
    ~EdicionAsientos() override;

    // EditorAsientos.
    void TerminarEdicion() override;
    void CargarAutoriza() override;
    void CambioFila() override;

    // The selection colours the grid shows after the last cursor change.
    uint32_t ColorFondoSeleccion() const { return m_fondoSeleccion; }
    uint32_t ColorTextoSeleccion() const { return m_textoSeleccion; }

    bool LineaAgregada() const { return m_lineaAgregada; }
    // Opens the cursor row for editing; a typed `caracter` goes to the box under `columna`.
    void EditarFila(int caracter, int columna = 0);
    void CargarLineaEditor(int fila);
    void CapturarCabezal();
    void SalirEdicion();
    void TeclaEdicion(int tecla);
    void AceptarLinea();
    bool PuedeModificarApertura(int32_t id, vb::Date fecha);
    void NuevoAsiento();
    void AgregarCuenta();
    // Enter in the legend or the authoriser: into the line editor, or the commit.
    void SeguirCabezal();
    // The day settled in the strip: the line editor checks accounts against it at once.
    void FechaCabezal(vb::Date fecha);

private:
    void editarFila(int caracter, int columna);
    void agregarCuenta();
    int mensaje(int numero, int estilo);
    bool extranjera(int16_t moneda) const;
    void ubicarEdicion();
    bool esCabezal(int fila) const;
    // Step of the commit for one side's account: false when the line is refused.
    bool sumarLado(ValorCuenta &v, bool debe, bool otroSinCuenta, double &tasaPrevia);
    // Step 7 of the commit: the entry keeps one rate per foreign currency.
    void conciliarTasas(int16_t moneda, double tasaLinea, double tasaPrevia, bool sinTasas);
    void bordeBlanco(int fila);
    void filaMinima(int fila);
    void filaPanel(int fila);

    ModeloAsientos &m_grilla;
    HostAsientos &m_host;
    DocumentoEdicion &m_doc;
    CabezalAsiento &m_cabezal;
    LineaEdicion &m_linea;
    bool m_lineaAgregada = false;
    uint32_t m_fondoSeleccion = 0;
    uint32_t m_textoSeleccion = 0;
};

} // namespace journaldoc
