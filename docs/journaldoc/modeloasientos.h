#pragma once

#include "grillaasientos.h"

#include "vb/error.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace grid {
class GridEngine;
}

namespace journaldoc {

// The amount and rate formats of a currency.
struct FormatosMoneda {
    QString importe = QStringLiteral("#,##0.00");
    QString tasa = QStringLiteral("#,##0.000");
    // The currency's symbol; empty when unknown.
    QString simbolo;
};

// What the grid model takes from the document's configuration.
struct AjustesGrilla {
    int16_t monedaContable = 0;
    // The document's date format of the heading rows.
    QString formatoFecha = QStringLiteral("dd/mm/yy");
    // The formats of a currency; the defaults when not given.
    std::function<FormatosMoneda(int16_t)> datoMoneda;
    // The width of a text in the document's font, in twips.
    std::function<int(const QString &)> anchoTexto;
    QString textoNuevoAsiento = QStringLiteral("Nuevo Asiento");
    // 0 lines by account label, otherwise by order of entry.
    uint8_t ordenCuentas = 0;
    // Shows an error with the text of message `mensaje` (the document's error box).
    std::function<void(int mensaje, const vb::Error &error)> informarError;
};

// The row editor beside the grid (edit mode, header fields, row-change handling). Without one
// nothing is ever being edited.
class EditorAsientos {
public:
    virtual ~EditorAsientos() = default;
    virtual void TerminarEdicion() = 0;
    virtual void CargarAutoriza() = 0;
    virtual void CambioFila() = 0;
};

// The entries grid model over the grid engine: row kinds, keys and dates in the cell data, the
// balance of an entry, its difference row, merging lines of one account, rates per currency and
// the order of an entry's lines. It draws nothing; the grid widget shows the engine.
class ModeloAsientos : public GrillaAsientos {
public:
    // The six columns and the title row are set up on `grilla`, which outlives the model.
    ModeloAsientos(grid::GridEngine &grilla, AjustesGrilla ajustes);

    grid::GridEngine &Engine() { return m_grilla; }
    AjustesGrilla &Ajustes() { return m_ajustes; }
    void setEditor(EditorAsientos *editor) { m_editor = editor; }
    // The edit-panel row marker: r while row r is edited, -r when the cursor rests on row r.
    int MarcaEdicion() const { return m_marca; }
    void setMarcaEdicion(int marca) { m_marca = marca; }
    // The client width in twips that column 1 fills.
    void setAnchoCliente(int twips) { m_anchoCliente = twips; }

    // GrillaAsientos.
    int Rows() const override;
    int FixedRows() const override;
    void setRows(int filas) override;
    int Row() const override { return m_fila; }
    void setRow(int fila) override { m_fila = fila; }
    void Seleccionar(int fila, int colDesde, int colHasta) override;
    void InsertarFila(int fila) override;
    vb::Variant Dato(int fila, int col) const override;
    void setDato(int fila, int col, const vb::Variant &dato) override;
    QString Texto(int fila, int col) const override;
    void setRedraw(bool redibujar) override;
    void AjustarColumnaCuenta(int margen) override;
    void Enfocar() override {}
    AsientoActual &Actual() override { return m_actual; }
    void EscribirFilaCabezal(const QString &nombreLibro) override;
    void EscribirFilaLinea(const RenglonAsiento &r) override;
    bool ActualizarAsiento() override;
    void AgregarFilaNuevoAsiento() override;
    void CargarAsientoActual() override;
    void LimpiarAsientoActual() override;
    void QuitarFilasAsiento(int32_t id) override;
    void FijarIconoEstado(int fila, int16_t estado) override;
    int16_t TipoAsientoFila(int fila) const override;
    void LeerClaveLinea(int fila, ClaveRenglon &clave) const override;
    bool HayCuentasCerradasGrilla(vb::Date fecha) const override;
    bool HayCuentasCerradasMoneda(vb::Date fecha, int16_t moneda) const override;
    int ContarLineasMoneda(int fila, int16_t moneda) const override;
    void CargarAutoriza() override;
    bool EnEdicion() const override { return m_marca > 0; }
    void TerminarEdicion() override;
    void setCambioFila(bool activo) override { m_cambioFila = activo; }
    bool CambioFilaActivo() const { return m_cambioFila; }
    void CambioFila() override;

    // The state picture key of a heading row ("" none).
    QString IconoFila(int fila) const;
    // Shows picture `clave` on heading row `fila` ("" clears it).
    void FijarIconoFila(int fila, const QString &clave);
    // Whether the cursor row lies outside the current entry.
    bool CambioDeAsiento() const;
    // Whether row `fila` heads an entry: an entry key and no line key.
    bool EsFilaCabezal(int fila) const;
    // The row height of a row that is not being edited.
    static constexpr int kAltoFilaMinimo = 250;

    // Row scans over the current entry.
    int PrimeraFilaAsiento(int fila) const;
    int UltimaFilaAsiento(int fila, int32_t clave) const;
    int32_t VerificadorAsientoFila(int fila) const;
    void FijarTipoVerificadorFila(int fila, int16_t libro, int32_t autoriza);
    bool CuentaCerradaFila(int fila) const;
    int FilaCuentaDuplicada(int32_t cuenta, int16_t proyecto, int16_t departamento,
                            int32_t clave) const;
    bool MonedaUnica() const;
    double TotalDebe() const;
    // The balance check at the precision the currencies show. Unbalanced: `lado` true when the
    // difference belongs on the debit side, and the accounting and foreign differences.
    bool AsientoCierra(bool &lado, double &diferencia, double &diferenciaME) const;
    // Writes the difference row at `fila` (inserting it when asked) when the entry does not
    // balance; true when it wrote it.
    bool FilaDiferencia(int fila, bool insertar);
    void ColorearImportes();
    void CambiarClaveAsiento(int32_t nueva);
    // The weighted rate of the entry's lines in `moneda`, leaving out row `excluida`; 0 when
    // no other line of that currency exists or its foreign amounts sum 0.
    double TasaPromedioMoneda(int16_t moneda, int excluida) const;
    void AplicarTasaMoneda(int16_t moneda, double tasa, bool mantenerContable);
    // The rate of the entry's first line in `moneda` (accounting amount over exact foreign
    // amount, four decimals); its rate text when the foreign amount is 0; 0 when none.
    double TasaCambioMonedaCuenta(int16_t moneda) const;
    // The rate shown on the current entry's first line in the foreign currency `moneda`; 0 for
    // the accounting currency or when no line uses it.
    double TasaCambioAsiento(int16_t moneda) const;

    // Folds a line into the row of the same account; false (nothing written) when the two
    // cancel out.
    bool SumarLineaEnFila(const RenglonAsiento &linea);
    void GuardarClaveLinea(int fila, const ClaveRenglon &clave);
    // Debit lines first, then credit lines, each side by label or by order of entry; the
    // difference row stays last.
    void OrdenarCuentasAsiento(int inicio);

private:
    void ordenarCuentas(int inicio);
    bool llevaClave(int fila, int32_t clave) const;
    bool esDebe(int fila) const;
    int columnaImporte(int fila) const;
    FormatosMoneda formatos(int16_t moneda) const;
    bool extranjera(int16_t moneda) const;
    void colorTexto(int fila, int col, uint32_t color);
    void borde(int fila, int lado, uint32_t color);
    int relleno();
    // The key text of a line, as a value the rows with that key share.
    const vb::Variant &claveCompartida(const ClaveRenglon &clave);
    // A heading's book and authoriser as its cell keeps them, "book:authoriser".
    const vb::Variant &datoTipoVerificador(int16_t libro, int32_t autoriza);
    // A value as `formato` shows it: a Date or a Double, the last one formatted in `ultimo`.
    struct TextoFormateado {
        vb::Variant valor;
        QString formato;
        QString texto;
    };
    QString formatoEnCarga(std::optional<TextoFormateado> &ultimo, const vb::Variant &valor,
                           const QString &formato) const;

    grid::GridEngine &m_grilla;
    AjustesGrilla m_ajustes;
    EditorAsientos *m_editor = nullptr;
    AsientoActual m_actual;
    int m_fila = 0;
    int m_marca = 0;
    int m_anchoCliente = 0;
    bool m_cambioFila = true;
    bool m_sinDibujo = false;
    int m_relleno = -1; // the heading rows' padding, measured once
    QHash<std::pair<quint64, quint32>, vb::Variant> m_claves; // see claveCompartida
    // The keys of m_claves by the address of their text, which is theirs while m_claves holds it.
    QHash<const QChar *, ClaveRenglon> m_clavesPorTexto;
    struct TipoVerificador {
        int16_t libro;
        int32_t autoriza;
        vb::Variant dato;
    };
    std::optional<TipoVerificador> m_tipoVerificador; // the last one made
    std::optional<TextoFormateado> m_fechaCabezal;    // the heading's date (formatoEnCarga)
    std::optional<TextoFormateado> m_tasaLinea;       // a foreign line's rate (formatoEnCarga)
};

} // namespace journaldoc
