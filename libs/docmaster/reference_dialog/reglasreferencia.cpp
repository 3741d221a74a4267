/*
 * Holds the reference dialog's rules apart from its widgets. It reads the account's settings,
 * loads the caller's record into the boxes, checks an entered number against stored references,
 * suggests numbers and, on acceptance, validates the input and writes the record. It reaches the
 * boxes only through CajasReferencia and leaves its decisions in public fields (titles,
 * visibility, enablement, marks, focus, selection) for the window to apply after each call.
 * Database steps run inside conReconexion, which can retry after reconnecting. Abrir can narrow
 * the caller's mode to choosing or viewing.
 */
#include "reglasreferencia.h"

#include "consultas.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/recursos.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/records/clsdreferencia.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <limits>

namespace docmaster {

namespace {

// Style codes passed on to MsgInfo with each message.
constexpr int kExclamacion = 48;
constexpr int kInformacion = 64;

// Compares and adds on the scaled integer, so amounts are compared exactly rather than as doubles.
bool operator<(vb::Currency a, vb::Currency b)
{
    return a.scaled < b.scaled;
}

vb::Currency operator+(vb::Currency a, vb::Currency b)
{
    return vb::Currency{a.scaled + b.scaled};
}

// Amounts pass through the currency conversion before any comparison, so they are rounded to the
// currency's fixed scale.
vb::Currency moneda(double valor)
{
    return vb::CCur(vb::Variant(valor));
}

double aDouble(vb::Currency valor)
{
    return static_cast<double>(valor.scaled) / vb::Currency::scale;
}

// The amount as the messages write it whatever the currency: digits and a full stop.
QString numeroPlano(double valor)
{
    // Uses 'g' with 15 significant digits and no grouping; for example, 1250.5 gives "1250.5".
    return QString::number(valor, 'g', 15);
}

// Null columns become empty text instead of being converted.
QString textoColumna(const vb::Variant &valor)
{
    return valor.isNull() ? QString() : vb::CStr(valor).trimmed();
}

} // namespace

ReglasReferencia::ReglasReferencia(db::Connection &conexion, clsDReferencia &registro,
                                   CajasReferencia &cajas, double importeAAsignar,
                                   int32_t idComprobante, bool alDebe, uint8_t modo)
    : titulo2(Texto(501)), etiquetaNumero(Texto(504)), m_conexion(conexion), m_registro(registro),
      m_cajas(cajas), m_importeAAsignar(importeAAsignar), m_idComprobante(idComprobante),
      m_alDebe(alDebe), m_modo(modo)
{
}

// Any code without a text here gives an empty string.
QString ReglasReferencia::Texto(int16_t codigo)
{
    switch (codigo) {
    case 500: return QStringLiteral("Datos de la Referencia");
    case 501: return QStringLiteral("Importe a Asignar ");
    case 502: return QStringLiteral("&Aceptar");
    case 503: return QStringLiteral("Cancelar");
    case 504: return QStringLiteral("&Número:");
    case 505: return QStringLiteral("&Importe:");
    case 506: return QStringLiteral("&Librado");
    case 507: return QStringLiteral("&Vence:");
    case 508: return QStringLiteral("&Pagos:");
    case 521:
        return QStringLiteral("La referencia ya fue ingresada en el sentido inverso al que ud la "
                              "quiere ingresar.\r\nNo es posible ingresar la misma referencia en "
                              "ambos sentidos.");
    case 522:
        return QStringLiteral("El valor de la referencia no puede ser menor al valor a "
                              "asignar.\r\nVerifique el importe.");
    case 523:
        return QStringLiteral("Faltan completar los campos obligatorios.\r\nEs necesario que se "
                              "ingresen estos datos para validar la información.");
    case 524: return QStringLiteral("La fecha de vencimiento debe ser mayor a la fecha de librado.");
    case 525: return QStringLiteral("La cantidad de pagos ingresada no es correcta.");
    case 526:
        return QStringLiteral("Las referencias sin número deben llevar el importe igual al "
                              "asignado a la cuenta.");
    case 527:
        return QStringLiteral("La referencia [p] ya fue conciliada.\r\nNo se puede volver a usar "
                              "una referencia cuando está conciliada y el importe a asignar más "
                              "el ya asignado supera el de la referencia.");
    case 528:
        return QStringLiteral("Existe una referencia de [p] ingresada con este número.\r\nSi "
                              "continúa estará asignando el importe a dicha referencia.");
    case 529:
        return QStringLiteral("Existe una referencia de [p] ingresada con este número.\r\nSi "
                              "continúa estará asignando el importe a dicha referencia y ésta se "
                              "incrementará porque el importe a asignar más el ya asignado supera "
                              "el de la referencia.");
    case 530: return QStringLiteral("Ya existe una referencia ingresada con el número: [p]");
    case 540: return QStringLiteral("Error al realizar los controles de la referencia asignada.");
    case 541:
        return QStringLiteral("Error al realizar las validaciones de la información ingresada.");
    case 542: return QStringLiteral("Error al calcular el monto ya asignado a la referencia.");
    case 543: return QStringLiteral("Error al buscar los datos de la referencia a sugerir.");
    case 544: return QStringLiteral("Error al buscar si existe la referencia ingresada.");
    default: return {};
    }
}

void ReglasReferencia::Abrir()
{
    CargarParametrosGenerales(m_conexion);
    // Editing a record that has no id falls back to choosing.
    if (m_modo == Editar && m_registro.ID == 0)
        m_modo = Elegir;
    // A record whose state is past the processed state can only be viewed, whatever mode the
    // caller asked for.
    if (m_registro.Estado > clsDReferencia::kEstadoProcesada)
        m_modo = Ver;
    m_aceptado = false;
    InicializoForm();
    HabilitarControles(m_modo != Ver);
    if (m_modo == Elegir) {
        // In choosing mode the data boxes open editable for a new record, or for one whose amount
        // equals the amount to assign. Otherwise they are editable only when the record has no
        // number.
        if (m_registro.ID < 1 || m_registro.Importe == m_importeAAsignar)
            HabilitarDatos(true);
        else
            HabilitarDatos(m_registro.Numero.isEmpty());
    } else if (m_modo == Editar) {
        HabilitarDatos(true);
    }
}

// Returns false only when the read failed and was not retried. An account that is not found leaves
// the defaults in place and still returns true.
bool ReglasReferencia::leerCuenta()
{
    QString simbolo;
    QString formato;
    QString etiquetaPropia;
    const bool leida = conReconexion(
        [&] {
            auto fila = m_conexion.openResultset(
                QStringLiteral(
                    "Select CueID, CueNombre, CDAReferencia, CDAVtosDiferidos, CDAPedirQPagos, "
                    "CDANrosCorrelativos, CDALabelReferencia, TReDefLabel,  genMonedas.MonSimbolo, "
                    "genMonedas.MonRedondeo, M2.MonSimbolo as CMonSimbolo, M2.MonRedondeo as "
                    "CMonRedondeo From (((((cceCuentas LEFT OUTER JOIN cceCuentasDatosAdicionales "
                    "ON cceCuentas.CueID = cceCuentasDatosAdicionales.CDAIDCuenta)  LEFT OUTER JOIN "
                    "genMonedas ON cceCuentas.CueMoneda = genMonedas.MonID)  LEFT OUTER JOIN "
                    "sisTipoReferencia ON cceCuentasDatosAdicionales.CDAReferencia = "
                    "sisTipoReferencia.TReID)  INNER JOIN cceEmpresas ON cceCuentas.CueIDEmpresa = "
                    "cceEmpresas.EmpID)  INNER JOIN genMonedas M2 ON "
                    "cceEmpresas.EmpMonedaContabilidad = M2.MonID) Where CueEsCarpeta = 0 And "
                    "CueID = ")
                + QString::number(m_registro.Cuenta));
            if (fila->eof())
                return;
            const auto col = [&](const char *nombre) -> const vb::Variant & {
                return fila->value(QString::fromLatin1(nombre));
            };
            titulo1 = textoColumna(col("CueNombre"));
            // The reference type's default label is used, followed by a colon.
            if (!col("TReDefLabel").isNull())
                etiquetaNumero = textoColumna(col("TReDefLabel")) + QLatin1Char(':');
            venceVisible = EsUno(col("CDAVtosDiferidos"));
            pagosVisible = EsUno(col("CDAPedirQPagos"));
            m_nrosCorrelativos
                = col("CDANrosCorrelativos").isNull() ? 0 : vb::CByte(col("CDANrosCorrelativos"));
            simbolo = textoColumna(col("MonSimbolo").isNull() ? col("CMonSimbolo")
                                                               : col("MonSimbolo"));
            formato = textoColumna(col("MonRedondeo").isNull() ? col("CMonRedondeo")
                                                                : col("MonRedondeo"));
            etiquetaPropia = textoColumna(col("CDALabelReferencia"));
        },
        QStringLiteral("Error InicializoForm: "), QString::fromLatin1(kTitulo), true);
    if (!leida)
        return false;
    // The second title is the base text, the symbol and the amount to assign in the currency's own
    // format. For example, with symbol $ it reads "Importe a Asignar $ " followed by the formatted
    // amount.
    titulo2 = titulo2.trimmed() + QLatin1Char(' ') + simbolo + QLatin1Char(' ')
              + vb::Format(vb::Variant(m_importeAAsignar), formato);
    m_formato = formato;
    m_cajas.setFormatoImporte(formato);
    m_cajas.setPagos(QString());
    // The account's own label takes precedence over the type's, with an & mnemonic added.
    if (!etiquetaPropia.isEmpty())
        etiquetaNumero = QLatin1Char('&') + etiquetaPropia + QLatin1Char(':');
    return true;
}

void ReglasReferencia::InicializoForm()
{
    m_idReferencia = 0;
    // When the account cannot be read, the boxes are not filled and the id stays 0.
    if (!leerCuenta())
        return;
    conciliadaVisible = m_registro.Estado > clsDReferencia::kEstadoProcesada;
    // ponerNumero may run NumeroCambiado, which can zero m_idReferencia through HabilitarDatos.
    // The record's id is taken only after that call.
    ponerNumero(m_registro.Numero);
    m_idReferencia = m_registro.ID;
    cargarFechas();
    m_cajas.setImporte(m_registro.Importe != 0 ? m_registro.Importe : m_importeAAsignar);
    if (pagosVisible)
        m_cajas.setPagos(QString::number(m_registro.QPagos > 0 ? m_registro.QPagos : 1));
    // An id of zero or more counts as already checked. A negative id asks for a suggestion, and −1
    // is then turned into 0.
    if (m_idReferencia >= 0)
        m_comprobado = true;
    else
        Sugerir();
    if (m_idReferencia == -1)
        m_idReferencia = 0;
}

void ReglasReferencia::HabilitarControles(bool habilitar)
{
    numeroHabilitado = habilitar;
    datosHabilitados = habilitar;
    aceptarVisible = habilitar;
}

void ReglasReferencia::HabilitarDatos(bool habilitar)
{
    // Any change of data enablement clears the required marks and backgrounds.
    LimpiarMarcas();
    datosHabilitados = habilitar;
    if (!habilitar)
        return;
    // Outside editing, enabling the data lets go of a found reference: the id returns to 0 and the
    // boxes show the record's own values, with its payment count as stored.
    if (m_modo != Editar)
        m_idReferencia = 0;
    m_cajas.setImporte(m_registro.Importe != 0 ? m_registro.Importe : m_importeAAsignar);
    cargarFechas();
    if (pagosVisible)
        m_cajas.setPagos(QString::number(m_registro.QPagos));
}

void ReglasReferencia::cargarFechas()
{
    m_cajas.setLibrado(m_registro.Fecha);
    // A reference not stored yet cannot fall due before it is issued; a stored one keeps its
    // dates.
    const bool cruzadas = m_registro.Fecha.serial > m_registro.Vencimiento.serial;
    // Example: a new record issued on serial 45000 and due on 44990 shows 45000 as its due date.
    m_cajas.setVence(m_registro.ID < 1 && cruzadas ? m_registro.Fecha : m_registro.Vencimiento);
}

void ReglasReferencia::NumeroCambiado()
{
    // A found or loaded reference is let go: the boxes go back to the record's values.
    if (m_comprobado)
        HabilitarDatos(true);
    m_comprobado = false;
}

void ReglasReferencia::ponerNumero(const QString &texto)
{
    // Unchanged text does nothing, so only a real change lets go of a checked reference.
    if (m_cajas.numero() == texto)
        return;
    m_cajas.setNumero(texto);
    NumeroCambiado();
}

void ReglasReferencia::ComprobarNumero(bool moverFoco)
{
    bool valido = false;
    // A number already checked skips the database. A failed query ends here without moving the
    // focus.
    if (!m_comprobado) {
        const bool completo = conReconexion(
            [&] { valido = ValidarNumeroReferencia(m_cajas.numero().trimmed()); }, Texto(544),
            QString());
        if (!completo)
            return;
    }
    // The focus goes to the amount when the data are editable, otherwise to OK.
    if (moverFoco && (m_comprobado || valido))
        foco = datosHabilitados ? Caja::Importe : Caja::Aceptar;
}

bool ReglasReferencia::ValidarNumeroReferencia(const QString &numero)
{
    // An empty number needs no lookup and is valid; Aceptar later requires its amount to equal the
    // amount to assign.
    if (m_cajas.numero().trimmed().isEmpty())
        return true;
    ui::HourglassCursor reloj;
    // In editing mode the number must not belong to another reference of the account; the record's
    // own id is excluded.
    if (m_modo == Editar) {
        if (!BuscarReferencia(m_conexion, m_registro.Cuenta, numero, m_registro.ID))
            return true;
        informar(530, kExclamacion, m_cajas.numero().trimmed());
        return false;
    }
    bool conciliada = false;
    bool debe = false;
    // When choosing, a found reference is taken over: its id, number, amount, dates and payments
    // fill the boxes, and the data boxes are locked.
    if (const auto hallada = BuscarReferencia(m_conexion, m_registro.Cuenta, numero)) {
        m_idReferencia = hallada->ID;
        // Callers reach this point only while m_comprobado is false, so this ponerNumero does not
        // reset the id just taken.
        ponerNumero(hallada->Numero);
        m_comprobado = true;
        m_cajas.setImporte(hallada->Importe);
        m_cajas.setLibrado(hallada->Fecha);
        if (!hallada->Vencimiento.isNull())
            m_cajas.setVence(vb::CDate(hallada->Vencimiento));
        if (!hallada->QPagos.isNull())
            m_cajas.setPagos(vb::CStr(hallada->QPagos));
        debe = hallada->AlDebe;
        conciliada = hallada->Conciliada;
        HabilitarDatos(false);
    }
    conciliadaVisible = conciliada;
    bool resultado = true;
    const auto mensajeImporte
        = [&] { return QStringLiteral("$ ") + numeroPlano(m_cajas.importe()).trimmed(); };
    // Each call queries the database. Example: a reference of 1000, with 400 to assign and 700
    // already assigned elsewhere, gives 1000 < 1100, so the check is true.
    const auto excede = [&] {
        return moneda(m_cajas.importe()) < moneda(m_importeAAsignar) + MontoYaAsignado(m_idReferencia);
    };
    // A conciliated reference that would be exceeded is refused and cleared. Otherwise the user is
    // only told its amount.
    if (conciliada) {
        if (excede()) {
            informar(527, kInformacion, m_cajas.numero().trimmed());
            m_idReferencia = 0;
            // With m_comprobado set, clearing the number re-enables the data boxes and shows the
            // record's values again.
            ponerNumero(QString());
            m_cajas.setImporte(0);
            return false;
        }
        informar(528, kInformacion, mensajeImporte());
    }
    if (m_idReferencia != 0) {
        // A reference stored on the other side is refused. Clearing the number, with m_comprobado
        // set, unlocks the data boxes and shows the record's values.
        if (debe != m_alDebe) {
            informar(521, kInformacion);
            m_idReferencia = 0;
            resultado = false;
            ponerNumero(QString());
        }
        // For a reference that is not conciliated, the user is warned that it will grow when it is
        // exceeded, or else is only told its amount.
        if (m_idReferencia != 0 && !conciliada)
            informar(excede() ? 529 : 528, kInformacion, mensajeImporte());
    }
    return resultado;
}

// Returns zero when the query fails and the user does not retry.
vb::Currency ReglasReferencia::MontoYaAsignado(int32_t idReferencia)
{
    vb::Currency suma{0};
    conReconexion(
        [&] {
            suma = docmaster::MontoYaAsignado(m_conexion, idReferencia, m_idComprobante, m_alDebe);
        },
        Texto(542), QString());
    return suma;
}

void ReglasReferencia::Sugerir()
{
    ui::HourglassCursor reloj;
    std::optional<NumeroSugerido> sugerido;
    const bool leido = conReconexion(
        [&] {
            sugerido = SugerirReferencia(m_conexion, m_registro.Cuenta, m_registro.Fecha, m_alDebe,
                                         m_nrosCorrelativos, m_cajas.numero());
        },
        Texto(543), QString());
    if (!leido || !sugerido)
        return;
    // A pending number is selected whole, so typing replaces it.
    if (sugerido->pendiente) {
        ponerNumero(sugerido->numero);
        seleccion = Seleccion::Todo;
        return;
    }
    // An empty suggestion leaves the box's text as it is.
    if (!sugerido->numero.isEmpty())
        ponerNumero(sugerido->numero);
    // The last two characters are selected only when the text has at least two.
    if (m_cajas.numero().size() > 1)
        seleccion = Seleccion::UltimosDos;
}

bool ReglasReferencia::ValidarIngreso()
{
    // A number not yet checked is checked first; a failed query or a refused number stops the
    // acceptance.
    if (!m_comprobado) {
        bool valido = false;
        const bool completo = conReconexion(
            [&] { valido = ValidarNumeroReferencia(m_cajas.numero().trimmed()); }, Texto(541),
            QString());
        if (!completo || !valido)
            return false;
    }
    const auto librado = m_cajas.librado();
    const auto vence = m_cajas.vence();
    // The first failure shows the marks; a repeated one also colours the backgrounds. The focus is
    // requested directly, and aplicar ignores it if the box is disabled.
    if (!librado || (venceVisible && !vence)) {
        MarcarObligatorios();
        informar(523, kExclamacion);
        foco = Caja::Librado;
        return false;
    }
    if (venceVisible && librado->serial > vence->serial) {
        informar(524, kExclamacion);
        enfocarDato(Caja::Vence);
        return false;
    }
    // A byte holds the number of payments: more than it can hold is refused here, so that the
    // record is never left half written.
    if (pagosVisible) {
        const double pagos = vb::Val(m_cajas.pagos());
        // Accepts 1 through 255. For example, "255" passes, "256" reaches 255.5 and is refused,
        // and "0" or text that Val reads as 0 is refused.
        if (pagos <= 0 || pagos >= std::numeric_limits<uint8_t>::max() + 0.5) {
            informar(525, kExclamacion);
            enfocarDato(Caja::Pagos);
            return false;
        }
    }
    return true;
}

bool ReglasReferencia::Aceptar()
{
    try {
        if (!ValidarIngreso())
            return false;
        vb::Currency importe = moneda(m_cajas.importe());
        // For a stored reference, editing mode requires the entered amount to be at least the
        // amount to assign.
        if (m_idReferencia > 0) {
            if (m_modo == Editar && importe < moneda(m_importeAAsignar)) {
                informar(522, kExclamacion);
                enfocarDato(Caja::Importe);
                return false;
            }
            // Example: an amount of 1000, with 700 assigned elsewhere and 400 to assign, gives a
            // total of 1100. The box is set to 1100 and read back.
            const vb::Currency total = MontoYaAsignado(m_idReferencia) + moneda(m_importeAAsignar);
            if (importe < total) {
                // The reference grows to cover every assignment.
                m_cajas.setImporte(aDouble(total));
                importe = moneda(m_cajas.importe());
            }
        }
        // The amount to assign is rounded through the currency's display format before the
        // comparison, so an entry equal to the amount as shown passes.
        const vb::Currency asignado
            = vb::CCur(vb::Variant(vb::Format(vb::Variant(m_importeAAsignar), m_formato)));
        if (importe < asignado) {
            informar(522, kExclamacion);
            enfocarDato(Caja::Importe);
            return false;
        }
        const QString numero = m_cajas.numero().trimmed();
        // A reference without a number must carry exactly the rounded amount to assign.
        if (numero.isEmpty() && !(importe == asignado)) {
            informar(526, kExclamacion);
            enfocarDato(Caja::Importe);
            return false;
        }
        // Every value is converted before the first is written: a failure leaves the caller's
        // record as it was.
        int32_t id = m_registro.ID;
        // The record keeps its id when it had one and its number is unchanged; otherwise it takes
        // the found reference's id, which is 0 when none was found.
        if (m_registro.ID <= 0 || m_registro.Numero.trimmed() != numero)
            id = m_idReferencia;
        const vb::Date fecha = *m_cajas.librado();
        // When the amount equals the rounded assignment, the exact amount to assign is stored
        // instead of the box's value.
        const double valor = importe == asignado ? m_importeAAsignar : m_cajas.importe();
        // Without a due-date box, the due date equals the issue date.
        const vb::Date vencimiento = venceVisible ? *m_cajas.vence() : fecha;
        const uint8_t pagos = pagosVisible ? vb::CByte(vb::Variant(vb::Val(m_cajas.pagos())))
                                           : m_registro.QPagos;
        m_registro.ID = id;
        m_registro.Numero = numero;
        m_registro.Fecha = fecha;
        m_registro.Importe = valor;
        m_registro.Vencimiento = vencimiento;
        m_registro.QPagos = pagos;
        m_aceptado = true;
        return true;
    } catch (const vb::Error &e) {
        dialogo().MsgError(Texto(540), QString(), QString::fromLatin1(kTitulo), TextoError(e));
        return false;
    }
}

// Enter moves from amount to payments (if shown), then to issue date, due date (if shown) and OK
// (if visible).
ReglasReferencia::Caja ReglasReferencia::TrasEnter(Caja desde) const
{
    switch (desde) {
    case Caja::Importe: return pagosVisible ? Caja::Pagos : Caja::Librado;
    case Caja::Pagos: return Caja::Librado;
    case Caja::Librado: return venceVisible ? Caja::Vence : Caja::Aceptar;
    case Caja::Vence: return aceptarVisible ? Caja::Aceptar : Caja::Ninguna;
    default: return Caja::Ninguna;
    }
}

void ReglasReferencia::MarcarObligatorios()
{
    // The first call shows two marks, or three when the due date is shown; later calls turn on the
    // required backgrounds.
    if (marcas == 0)
        marcas = venceVisible ? 3 : 2;
    else
        fondosObligatorios = true;
}

void ReglasReferencia::LimpiarMarcas()
{
    marcas = 0;
    fondosObligatorios = false;
}

void ReglasReferencia::enfocarDato(Caja caja)
{
    // Focus is requested only while the data boxes are editable.
    if (datosHabilitados)
        foco = caja;
}

void ReglasReferencia::informar(int16_t codigo, int estilo, const QString &p)
{
    QString texto = Texto(codigo);
    // Every "[p]" is replaced by p, and an empty p removes it.
    texto.replace(QStringLiteral("[p]"), p);
    dialogo().MsgInfo(texto, estilo, QString::fromLatin1(kTitulo));
}

bool ReglasReferencia::conReconexion(const std::function<void()> &paso, const QString &prompt,
                                     const QString &titulo, bool anexarError)
{
    for (;;) {
        try {
            paso();
            return true;
        } catch (const vb::Error &e) {
            // A reply of 1 retries the step and 0 shows the error, with the error text appended to
            // the prompt when anexarError is set. Any other reply fails without a message. The
            // function returns true only when the step completed.
            const int16_t respuesta = RestablecerConexion(m_conexion, e.number());
            if (respuesta == 1)
                continue;
            if (respuesta == 0) {
                dialogo().MsgError(anexarError ? prompt + TextoError(e) : prompt, titulo,
                                   QString::fromLatin1(kTitulo), TextoError(e));
            }
            return false;
        }
    }
}

} // namespace docmaster
