#pragma once

#include "common/asientos.h"
#include "common/dialogservice.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace journaldoc {

// The books the system itself keeps (genParametros).
struct LibrosSistema {
    int16_t cierre = 0;
    int16_t apertura = 0;
    int16_t diferenciaCambio = 0;
    int16_t resumen = 0;
    int16_t primeraApertura = 0;
};

// The company and system values the document loads when it starts.
struct ConfiguracionAsientos {
    int32_t empresa = 0;
    int16_t usuario = 0;
    QString appKey;
    int16_t monedaContable = 0;
    // Two flag characters; a second "1" asks for an authorising user.
    QString valoresUsuarioYAutoriza = QStringLiteral("00");
    bool multiusuario = false;
    uint8_t claseEmpresa = 0;
    LibrosSistema libros;
    // The date-literal parts (defBDDateCharSQLs, defBDDateFormat).
    QString delimitadorFechaSQL;
    QString formatoFechaSQL;
    // The company's opening date.
    vb::Date fechaApertura;
    QString nombreEmpresa;
    bool mostrarCodigoCuenta = false;
    int16_t tipoCotizacion = 0;
    uint8_t modoFechaCotizacion = 0;
    // The closing day of the fiscal year (day and month count); 01/01/1900 when not set.
    vb::Date fechaCierre;
    // The book new entries take.
    int16_t libroDefecto = 0;
};

// A line of a frequent movement as the document builds it from an entry.
struct LineaFrecuente {
    int32_t cuenta = 0;
    int16_t proyecto = 0;
    int16_t departamento = 0;
    bool debe = true;
    double importe = 0;   // an account in the accounting currency
    double importeMC = 0; // an account in another currency: its accounting-currency amount
    int16_t codigoME = 0; // 7 for an account in another currency
};

// A frequent movement built from an entry.
struct MovimientoFrecuente {
    int32_t empresa = 0;
    int16_t tipo = 1;
    int16_t subtipo = 0;
    QString nombre;
    int16_t libro = 0;
    int16_t usuario = 0;
    int32_t usuarioAutoriza = 0;
    QString fechaAgenda; // a short date text when scheduled, else ""
    std::vector<LineaFrecuente> lineas;
};

// The frequent-movements components as the document calls them.
class MovimientosFrecuentes {
public:
    virtual ~MovimientosFrecuentes() = default;
    // Stores the movement; its new id, 0 or less when nothing was stored.
    virtual int32_t Grabar(const MovimientoFrecuente &movimiento, int16_t usuario) = 0;
    // The user's recent frequent movements of the company: ids joined by ",", most recent first.
    virtual QString Recientes(int16_t usuario, int32_t empresa) = 0;
};

// A language text as a message shows it: the texts write some line breaks as "\n".
inline QString TextoMensaje(QString texto)
{
    return texto.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

// The rest of the document, as its view, search, rights and posting routines use it.
class HostAsientos {
public:
    virtual ~HostAsientos() = default;

    virtual const ConfiguracionAsientos &Configuracion() const = 0;
    virtual db::Connection &Conexion() = 0;
    virtual common::DialogService &Dialogos() = 0;
    // Language text n of the document (0 is its title).
    virtual QString Texto(int numero) const = 0;
    // A new entry set of the journal-entry library on the shared connection.
    virtual std::unique_ptr<common::Asientos> NuevoAsientos() = 0;
    virtual MovimientosFrecuentes &Frecuentes() = 0;
    // The text a line shows for its account.
    virtual QString TextoCuenta(const QString &codigo, const QString &nombre,
                                const QString &proyecto, const QString &departamento)
        = 0;
    // The amount format of a currency.
    virtual QString FormatoImporte(int16_t moneda) = 0;
    // The rights letters of the session's user on `objeto` in the company.
    virtual QString Permisos(const QString &objeto, int32_t empresa) = 0;
    virtual void setPunteroEspera(bool espera) = 0;
    // Lets pending window messages run.
    virtual void ProcesarMensajes() = 0;
    // Hands a long action to the document's deferred-action timer: "kind|id".
    virtual void ArmarAccionDiferida(const QString &accion) = 0;
    // Shows or hides the notice about a missing opening-balance entry and lays the areas out.
    virtual void MostrarAvisoApertura(bool visible) = 0;
    // Sends the browser pane that hosts the document to a shell URL (help topics, the error and
    // access-denied pages) in frame `marco` ("" the pane's own).
    virtual void Navegar(const QString &url, const QString &marco = {}) = 0;
};

} // namespace journaldoc
