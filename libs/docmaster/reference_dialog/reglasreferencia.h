#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace docmaster {

class clsDReferencia;

// The five input boxes of the reference window as its rules see them. The window serves them
// with its widgets; the rules never touch a widget.
class CajasReferencia {
public:
    virtual ~CajasReferencia() = default;

    virtual QString numero() const = 0;
    // Only the rules call this, so it raises no change of its own: the rules apply their own
    // change rule after it.
    virtual void setNumero(const QString &texto) = 0;
    // The amount as the box reads it: rounded as its format shows it.
    virtual double importe() const = 0;
    virtual void setImporte(double valor) = 0;
    virtual void setFormatoImporte(const QString &formato) = 0;
    virtual QString pagos() const = 0;
    virtual void setPagos(const QString &texto) = 0;
    // Nothing while the box holds no committed date.
    virtual std::optional<vb::Date> librado() const = 0;
    virtual void setLibrado(vb::Date fecha) = 0;
    virtual std::optional<vb::Date> vence() const = 0;
    virtual void setVence(vb::Date fecha) = 0;
};

// The rules of the window in which the user enters, finds or is offered the reference of an
// account line. They work on the caller's record and write it only when the user accepts and
// every value has been checked; the record is stored later with its document. What the window
// shows beside the boxes (captions, what is visible or enabled, the marks, where the focus goes)
// is kept here for the window to apply after each event.
class ReglasReferencia {
public:
    // 0 shows the reference only; 1 chooses or enters the line's reference; 2 edits the
    // reference itself.
    enum Modo : uint8_t { Ver = 0, Elegir = 1, Editar = 2 };
    enum class Caja { Ninguna, Numero, Importe, Pagos, Librado, Vence, Aceptar };
    enum class Seleccion { Ninguna, Todo, UltimosDos };

    static constexpr const char *kTitulo = "Ingreso de Referencias";

    // The connection and the record stay the caller's and must outlive the rules.
    ReglasReferencia(db::Connection &conexion, clsDReferencia &registro, CajasReferencia &cajas,
                     double importeAAsignar, int32_t idComprobante, bool alDebe, uint8_t modo);

    // The window's texts by code; the empty text for any other code.
    static QString Texto(int16_t codigo);

    // Loads the settings and the account, fills the boxes from the record and, for a record
    // that asks for it (ID -1), proposes a number.
    void Abrir();
    // The user changed the number's text.
    void NumeroCambiado();
    // Enter in the number box (`moverFoco`), or the box losing the focus.
    void ComprobarNumero(bool moverFoco);
    // F4 or Page Down in the number box.
    void Sugerir();
    // The accept button: true when the record was written and the window may close.
    bool Aceptar();
    // The box that Enter in `desde` moves to; Ninguna where it moves nowhere.
    Caja TrasEnter(Caja desde) const;

    uint8_t modo() const { return m_modo; }
    int32_t idReferencia() const { return m_idReferencia; }
    bool numeroComprobado() const { return m_comprobado; }
    bool aceptado() const { return m_aceptado; }

    // What the window shows around the boxes.
    QString titulo1 = QStringLiteral("Disponibilidad Bancaria");
    QString titulo2;
    QString etiquetaNumero;
    bool numeroHabilitado = true; // the number box
    bool datosHabilitados = true; // amount, payments and both dates
    bool aceptarVisible = true;
    bool venceVisible = false;
    bool pagosVisible = false;
    bool conciliadaVisible = false;
    int marcas = 0;                 // red marks shown: 0, or 2 or 3 (the due date's too)
    bool fondosObligatorios = false; // the required boxes in the required-field colour
    // One-shot requests that the window carries out and clears.
    Caja foco = Caja::Ninguna;
    Seleccion seleccion = Seleccion::Ninguna;

private:
    void InicializoForm();
    bool leerCuenta();
    void HabilitarControles(bool habilitar);
    void HabilitarDatos(bool habilitar);
    void cargarFechas();
    void ponerNumero(const QString &texto);
    bool ValidarNumeroReferencia(const QString &numero);
    vb::Currency MontoYaAsignado(int32_t idReferencia);
    bool ValidarIngreso();
    void MarcarObligatorios();
    void LimpiarMarcas();
    void enfocarDato(Caja caja);
    void informar(int16_t codigo, int estilo, const QString &p = {});
    // Runs a step that reads the database; a failure asks for the connection back and retries,
    // or reports `prompt` (followed by the error's text with `anexarError`) when the connection
    // was not the cause. False when the step never completed.
    bool conReconexion(const std::function<void()> &paso, const QString &prompt,
                       const QString &titulo, bool anexarError = false);

    db::Connection &m_conexion;
    clsDReferencia &m_registro;
    CajasReferencia &m_cajas;
    double m_importeAAsignar;
    int32_t m_idComprobante;
    bool m_alDebe;
    uint8_t m_modo;
    int32_t m_idReferencia = 0;
    uint8_t m_nrosCorrelativos = 0;
    QString m_formato; // the amount's display format, the currency's
    bool m_comprobado = false;
    bool m_aceptado = false;
};

} // namespace docmaster
