/*
 * Edits journal entries in place in the grid. A header strip (date, legend, book, authoriser) and
 * a line editor sit on a tall panel row over the edited row, recorded as MarcaEdicion: positive
 * while editing, negated when not. EditarFila opens editing after checking rights, system books
 * and closed accounts. AceptarLinea validates the typed line, merges or writes its rows,
 * reconciles foreign rates, and stores the entry once it balances or else moves on.
 * TerminarEdicion and SalirEdicion store or discard and restore the grid. LineaModelo keeps the
 * line's accounts, amounts and currency pair without widgets.
 */
#include "edicionasientos.h"

#include "derechosasientos.h"
#include "hostasientos.h"

#include "common/languagetext.h"

#include "grid/gridengine.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"
#include "vb/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace journaldoc {

namespace {

// The Yes and No answers returned by the message box, compared against what MsgInfo returns.
constexpr int kSi = 6;
constexpr int kNo = 7;
// The Escape key code, which ends editing in TeclaEdicion.
constexpr int kEscape = 27;
constexpr uint32_t kBlanco = 0xFFFFFF;
constexpr uint32_t kFondoCabezalSeleccion = 0xE6DBC9;
// Values with the high bit set name system colours rather than RGB ones: the info background, the
// window and the highlight.
constexpr uint32_t kFondoInfo = 0x80000018;
constexpr uint32_t kFondoGrilla = 0x80000005; // the grid's own window colour
constexpr uint32_t kResaltado = 0x8000000D;
// The foreign-amount column closes the span of columns treated as one row when selecting, clearing
// and formatting.
constexpr int kUltimaColumna = kColImporteME;
// The edit panel's height over the row it edits (header strip and line editor).
constexpr int kAltoPanel = 660;

// Rounds to four decimals by passing through the currency type, which keeps four decimal places;
// for example, 1.23456 becomes 1.2346.
double cuatroDecimales(double v)
{
    return vb::CDbl(vb::Variant(vb::CCur(vb::Variant(v))));
}

// The closed date of an account as the line gives it; none when the account is open.
std::optional<vb::Date> fechaCierre(const QString &texto)
{
    // An empty text or one that is not a date means the account is open.
    const vb::Variant v(texto);
    if (texto.isEmpty() || !vb::IsDate(v))
        return std::nullopt;
    return vb::CDate(v);
}

// A cell's text as a number in the regional format; 0 when it holds none.
double numero(const QString &texto)
{
    const vb::Variant v(texto);
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// True when the account has a closed date and `fecha` does not pass it, comparing whole days, so a
// date on the closing day itself counts as not later.
bool noPosterior(vb::Date fecha, const QString &cierre)
{
    const std::optional<vb::Date> c = fechaCierre(cierre);
    return c && std::floor(fecha.serial) <= std::floor(c->serial);
}

} // namespace

// Selects the first item whose data equals `dato`; with no match the selection is -1.
void ComboCabezal::SeleccionarDato(int32_t dato)
{
    seleccion = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].second == dato) {
            seleccion = static_cast<int>(i);
            return;
        }
    }
}

// The line editor without widgets.

LineaModelo::LineaModelo(int16_t monedaContable, std::function<FormatosMoneda(int16_t)> datoMoneda)
    : m_monedaContable(monedaContable), m_datoMoneda(datoMoneda),
      m_modelo(monedaContable, std::move(datoMoneda)), m_fecha(vb::Today())
{
}

// The currency's symbol from the callback, else its code as text; for example, currency 2 without
// a symbol shows "2".
QString LineaModelo::Simbolo(int16_t moneda) const
{
    const QString simbolo = m_datoMoneda ? m_datoMoneda(moneda).simbolo : QString();
    return simbolo.isEmpty() ? QString::number(moneda) : simbolo;
}

// Starts a fresh line model but carries over the rate callbacks, the result currency and the
// two-accounts switch, which a new model would not have. The amount format comes from the
// accounting currency.
void LineaModelo::InitRegistro()
{
    ModeloLinea nuevo(m_monedaContable, m_datoMoneda);
    nuevo.GetTCME = m_modelo.GetTCME;
    nuevo.TasaCambio = m_modelo.TasaCambio;
    nuevo.MonedaResultadoTC = m_modelo.MonedaResultadoTC;
    nuevo.permitirDosCuentas = m_modelo.permitirDosCuentas;
    m_modelo = std::move(nuevo);
    // Without a currency pair the rate boxes stay off.
    m_modelo.HabilitarTasaCambio();
    m_modelo.importe.formato = m_datoMoneda ? m_datoMoneda(m_monedaContable).importe : QString();
}

// A rate is fetched only once the line holds two currencies.
void LineaModelo::emparejar()
{
    m_modelo.HabilitarTasaCambio();
    if (m_modelo.Monedas().size() >= 2)
        m_modelo.ObtenerTasaCambio();
}

// The account goes to the chosen side and its currency joins the pair; it becomes the selected
// currency only when none is selected yet.
void LineaModelo::SetCuenta(bool debe, const CuentaLinea &cuenta)
{
    (debe ? m_modelo.debe : m_modelo.haber) = cuenta;
    m_modelo.AgregarMoneda(cuenta.moneda);
    if (m_modelo.Seleccionada() == 0)
        m_modelo.Seleccionar(cuenta.moneda);
    emparejar();
}

void LineaModelo::setMonedaCombo(int16_t moneda)
{
    m_modelo.AgregarMoneda(moneda);
    m_modelo.Seleccionar(moneda);
    emparejar();
}

// The label is rebuilt from the new value so the shown text follows the formatted amount; the two
// setters below do the same for the rate and the accounting amount.
void LineaModelo::setImporteCta(double valor)
{
    m_modelo.importe.valor = valor;
    m_modelo.importe.etiqueta = m_modelo.importe.Texto();
}

void LineaModelo::setImporteTC(double valor)
{
    m_modelo.tasa.valor = valor;
    m_modelo.tasa.etiqueta = m_modelo.tasa.Texto();
}

void LineaModelo::setImporteMC(double valor)
{
    m_modelo.importeMC.valor = valor;
    m_modelo.importeMC.etiqueta = m_modelo.importeMC.Texto();
}

// False when no account matches the text at the entry date, or when the one found duplicates the
// other side. A duplicate empties the side again and removes its currency, so the pair matches
// what remains.
bool LineaModelo::ResolverCuenta(bool debe, const QString &texto, BuscarCuenta &buscar)
{
    const std::optional<CuentaLinea> cuenta = buscar.Buscar(texto, m_fecha);
    if (!cuenta)
        return false;
    SetCuenta(debe, *cuenta);
    if (!m_modelo.CuentaDuplicada())
        return true;
    // The line check names the duplicate; the side is left empty.
    (debe ? m_modelo.debe : m_modelo.haber) = CuentaLinea{};
    m_modelo.QuitarMoneda(cuenta->moneda, debe);
    emparejar();
    return false;
}

// The editor.

EdicionAsientos::EdicionAsientos(ModeloAsientos &grilla, HostAsientos &host,
                                 DocumentoEdicion &documento, CabezalAsiento &cabezal,
                                 LineaEdicion &linea)
    : m_grilla(grilla), m_host(host), m_doc(documento), m_cabezal(cabezal), m_linea(linea)
{
    // The grid keeps a pointer back to this editor; the destructor clears it again.
    m_grilla.setEditor(this);
}

EdicionAsientos::~EdicionAsientos()
{
    m_grilla.setEditor(nullptr);
}

// Shows text `numero` with the given style bits, titled with text 0, and returns the button
// pressed.
int EdicionAsientos::mensaje(int numero, int estilo)
{
    return m_host.Dialogos().MsgInfo(m_host.Texto(numero), estilo, m_host.Texto(0));
}

// Foreign means a real currency code (1 or more) other than the accounting currency; 0 or negative
// codes count as local.
bool EdicionAsientos::extranjera(int16_t moneda) const
{
    return moneda >= 1 && moneda != m_host.Configuracion().monedaContable;
}

bool EdicionAsientos::esCabezal(int fila) const
{
    return m_grilla.EsFilaCabezal(fila);
}

// Selects the row's cells and sets border 3 of each to white; used on an entry's last row before a
// row is added after it.
void EdicionAsientos::bordeBlanco(int fila)
{
    m_grilla.Seleccionar(fila, 0, kUltimaColumna);
    m_grilla.Engine().updateFormat(fila, 0, fila, kUltimaColumna, [](grid::CellFormat &f) {
        f.border[3] = 1;
        f.borderColor = kBlanco;
    });
}

// Indices outside the grid are ignored, so callers may pass a mark that is negative or past the
// end.
void EdicionAsientos::filaMinima(int fila)
{
    if (fila >= 0 && fila < m_grilla.Rows())
        m_grilla.Engine().setRowHeight(fila, ModeloAsientos::kAltoFilaMinimo);
}

void EdicionAsientos::filaPanel(int fila)
{
    if (fila >= 0 && fila < m_grilla.Rows())
        m_grilla.Engine().setRowHeight(fila, kAltoPanel);
}

// The header strip shows on the entry's heading row, or whenever no entry is loaded (id 0); the
// line editor shows on any non-heading row; the marked row grows to the panel height.
void EdicionAsientos::ubicarEdicion()
{
    const int fila = m_grilla.Row();
    const AsientoActual &a = m_grilla.Actual();
    m_cabezal.visible = fila == a.filaCabezal || a.id == 0;
    m_cabezal.sobreLinea = true;
    m_linea.setVisible(!esCabezal(fila));
    filaPanel(m_grilla.MarcaEdicion());
}

// The authoriser list is rebuilt from scratch. Each non-empty CR-separated item reads "id|name";
// for example, "12|Caja" gives the item ("Caja", 12). The box shows only when the second character
// of valoresUsuarioYAutoriza is "1" and the system is multi-user.
void EdicionAsientos::CargarAutoriza()
{
    m_cabezal.autoriza.items.clear();
    m_cabezal.autoriza.seleccion = -1;
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    // The box shows only where the company asks for an authoriser, since a line cannot be
    // committed while a shown box is left empty.
    m_cabezal.autoriza.visible
        = cfg.valoresUsuarioYAutoriza.mid(1, 1) == QLatin1String("1") && cfg.multiusuario;
    if (!m_cabezal.autoriza.visible)
        return;
    const QString usuarios = m_doc.UsuariosAutorizan().trimmed();
    if (usuarios.isEmpty())
        return;
    for (const QString &item : usuarios.split(QLatin1Char('\r'))) {
        const QString limpio = item.trimmed();
        if (limpio.isEmpty())
            continue;
        m_cabezal.autoriza.items.emplace_back(
            limpio.section(QLatin1Char('|'), 1),
            static_cast<int32_t>(vb::Val(limpio.section(QLatin1Char('|'), 0, 0))));
    }
}

// While editing, the last row takes the window colour and other rows the info colour. While
// browsing, heading rows get their own selection background.
void EdicionAsientos::CambioFila()
{
    const int fila = m_grilla.Row();
    m_textoSeleccion = kResaltado;
    if (m_grilla.MarcaEdicion() > 0)
        m_fondoSeleccion = fila == m_grilla.Rows() - 1 ? kFondoGrilla : kFondoInfo;
    else
        m_fondoSeleccion = esCabezal(fila) ? kFondoCabezalSeleccion : kFondoInfo;
}

// A new entry (id 0) gets id -1, the current row as heading, the time as modification and the
// unsaved state, so later steps tell an unsaved entry (-1) from a stored one (> 0). The header
// row's book text is the selected item's caption, empty with no selection, or the fixed text when
// the combo is hidden.
void EdicionAsientos::CapturarCabezal()
{
    AsientoActual &a = m_grilla.Actual();
    if (a.id == 0) {
        a.filaCabezal = m_grilla.Row();
        a.id = -1;
        a.fechaModificado = vb::Now();
        a.estado = kEstadoSinGrabar;
    }
    a.leyenda = m_cabezal.leyenda.trimmed();
    if (m_cabezal.fecha)
        a.fecha = *m_cabezal.fecha;
    if (m_cabezal.libros.visible)
        a.libro = static_cast<int16_t>(m_cabezal.libros.DatoSeleccionado());
    if (m_cabezal.autoriza.visible)
        a.autoriza = m_cabezal.autoriza.DatoSeleccionado();
    const bool conCombo = m_cabezal.libros.visible;
    QString libro = m_cabezal.textoLibro;
    if (conCombo)
        libro = m_cabezal.libros.TieneSeleccion()
                    ? m_cabezal.libros.items[static_cast<std::size_t>(m_cabezal.libros.seleccion)]
                          .first
                    : QString();
    m_grilla.EscribirFilaCabezal(libro);
}

// Asks the entries component whether exchange-difference entries follow the date; results 1 and 2
// refuse with messages 829 and 826, and anything else allows the change.
bool EdicionAsientos::PuedeModificarApertura(int32_t id, vb::Date fecha)
{
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    const std::unique_ptr<common::Asientos> asientos = m_host.NuevoAsientos();
    const uint8_t r
        = asientos->HayDiferenciasCambioPosteriores(fecha, id, cfg.empresa, cfg.monedaContable);
    if (r == 1 || r == 2) {
        mensaje(r == 1 ? 829 : 826, 48);
        return false;
    }
    return true;
}

void EdicionAsientos::EditarFila(int caracter, int columna)
{
    // An entry another workstation changed or deleted meanwhile, or a database that fails, ends
    // here with its message: the row counts as not being edited and the program goes on.
    try {
        editarFila(caracter, columna);
    } catch (const vb::Error &e) {
        common::MostrarError(m_host.Dialogos(), m_host.Texto(928), e, m_host.Texto(0));
        if ((m_cabezal.visible || m_linea.Visible()) && m_grilla.MarcaEdicion() > 0)
            m_grilla.setMarcaEdicion(-m_grilla.MarcaEdicion());
    }
}

// Needs right A on the new-entry row and M elsewhere. The row is then marked and the entry loaded.
// The mark is undone and editing stopped for: another system book, a first-opening entry that
// PuedeModificarApertura refuses, or a closed account on a stored entry's line row.
void EdicionAsientos::editarFila(int caracter, int columna)
{
    const int fila = m_grilla.Row();
    if (!m_doc.TieneDerecho(fila == m_grilla.Rows() - 1 ? QStringLiteral("A")
                                                        : QStringLiteral("M")))
        return;
    AsientoActual &a = m_grilla.Actual();
    // The strip starts from today and the current legend; both are set again from the loaded entry
    // when the header shows.
    m_cabezal.fecha = vb::Today();
    m_cabezal.leyenda = a.leyenda;
    m_cabezal.libros.seleccion = -1;
    if (m_cabezal.autoriza.visible)
        m_cabezal.autoriza.seleccion = -1;
    m_grilla.setMarcaEdicion(fila);
    m_grilla.CargarAsientoActual();

    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    const int16_t apertura = cfg.libros.primeraApertura;
    const bool esApertura = apertura != 0 && a.libro == apertura;
    if ((EsLibroDelSistema(cfg.libros, a.libro, false) && !esApertura)
        || (esApertura && !PuedeModificarApertura(a.id, a.fecha))
        || (a.id > 0 && fila != a.filaCabezal && m_grilla.CuentaCerradaFila(fila))) {
        m_grilla.setMarcaEdicion(-fila);
        m_grilla.LimpiarAsientoActual();
        return;
    }
    // Any loaded entry, new (-1) or stored, gets the editing icon on its heading row and its
    // amounts recoloured.
    if (a.id != 0) {
        m_grilla.FijarIconoFila(a.filaCabezal, QStringLiteral("edicion"));
        m_grilla.ColorearImportes();
    }
    ubicarEdicion();

    if (m_cabezal.visible) {
        m_cabezal.autoriza.habilitado = true;
        // The book list is loaded only once; if it still has no items, editing ends and message
        // 828 shows.
        if (m_cabezal.libros.items.empty())
            m_doc.CargarComboLibros(m_cabezal.libros);
        if (m_cabezal.libros.items.empty()) {
            TerminarEdicion();
            mensaje(828, 64);
            return;
        }
        m_cabezal.libros.visible = true;
        m_cabezal.fechaHabilitada = true;
        m_cabezal.fecha = a.fecha;
        // For a stored entry, the date is locked for first-opening entries and when any grid
        // account is closed at its date. A first-opening entry shows its book as fixed text from
        // the heading row's rate column. A verified entry locks the authoriser.
        if (a.id > 0) {
            m_cabezal.fechaHabilitada = !esApertura && !m_grilla.HayCuentasCerradasGrilla(a.fecha);
            if (esApertura) {
                m_cabezal.libros.visible = false;
                m_cabezal.textoLibro = m_grilla.Texto(a.filaCabezal, kColTasa);
            }
            if (m_cabezal.autoriza.visible && m_doc.AsientoVerificado(a.id))
                m_cabezal.autoriza.habilitado = false;
        }
        m_cabezal.leyenda = a.leyenda;
        if (m_cabezal.libros.visible) {
            // Preselects the entry's book, else the document's default, else the first item; for
            // example, book 0 with default 3 selects 3 when listed and item 0 otherwise.
            int16_t libro = a.libro;
            if (libro == 0 && m_doc.LibroPorDefecto() > 0)
                libro = m_doc.LibroPorDefecto();
            m_cabezal.libros.seleccion = -1;
            if (libro > 0)
                m_cabezal.libros.SeleccionarDato(libro);
            if (!m_cabezal.libros.TieneSeleccion() && !m_cabezal.libros.items.empty())
                m_cabezal.libros.seleccion = 0;
        }
        // The tag keeps the entry's book as loaded, 0 for a new entry, whatever the combo shows.
        m_cabezal.libros.tag = QString::number(a.libro);
        if (m_cabezal.autoriza.visible) {
            if (a.autoriza >= 1)
                m_cabezal.autoriza.SeleccionarDato(a.autoriza);
            else
                m_cabezal.autoriza.seleccion = -1;
        }
    }

    if (m_linea.Visible()) {
        m_linea.InitRegistro();
        // Two accounts on one line are allowed only when no entry is loaded (id 0).
        m_linea.setPermitirDosCtas(a.id == 0);
        m_linea.setFechaAsiento(a.fecha);
        // A row with an account loads it into the editor; an empty row is offered the entry's
        // current difference on its side.
        if (NumeroDato(m_grilla.Dato(fila, kColCuenta)) != 0) {
            CargarLineaEditor(fila);
        } else {
            bool lado = false;
            double diferencia = 0, diferenciaME = 0;
            m_grilla.AsientoCierra(lado, diferencia, diferenciaME);
            m_linea.SetDiferencia(lado, diferencia);
        }
    }

    // A blank row is added at the end, and the grid goes back to the marked row without firing the
    // row-change handler, redrawing once.
    m_grilla.setRedraw(false);
    m_grilla.Engine().addItem(QString());
    m_grilla.setCambioFila(false);
    m_grilla.setRow(m_grilla.MarcaEdicion());
    m_grilla.setCambioFila(true);
    m_grilla.setRedraw(true);

    // Focus goes to the date (or, when the date is locked, the legend) when the header shows and
    // sits over the line or the line is hidden. Otherwise it goes to the line box after the typed
    // character's column, or to the first box.
    if (m_cabezal.visible && (!m_linea.Visible() || m_cabezal.sobreLinea))
        m_doc.Enfocar(m_cabezal.fechaHabilitada ? FocoEdicion::Fecha : FocoEdicion::Leyenda);
    else
        m_linea.SetFocusCtrl(caracter, caracter >= 1 ? columna + 1 : 1);

    // The title row switches to the editing captions; SalirEdicion puts the browsing ones back.
    m_grilla.Engine().setText(0, kColDebe, QString());
    m_grilla.Engine().setText(0, kColCuenta, m_host.Texto(65));
    m_grilla.Engine().setText(0, kColHaber, m_host.Texto(67));
}

// Reads the row's key and side, a row with debit text being a debit line; a date kept as the debit
// column's data is the account's closed date. Local lines take the row amount. Foreign lines take
// the foreign amount from its column and the row amount as the accounting amount. A negative
// account marks a difference row.
void EdicionAsientos::CargarLineaEditor(int fila)
{
    ClaveRenglon c;
    m_grilla.LeerClaveLinea(fila, c);
    const AsientoActual &a = m_grilla.Actual();
    m_linea.setFechaAsiento(a.fecha);
    m_linea.setPermitirDosCtas(a.id == 0);
    const bool debe = !m_grilla.Texto(fila, kColDebe).isEmpty();
    const int colImporte = debe ? kColDebe : kColHaber;
    const double importe = numero(m_grilla.Texto(fila, colImporte));
    if (c.cuenta >= 1) {
        if (c.moneda > 0)
            m_linea.setMonedaCombo(c.moneda);
        CuentaLinea cuenta;
        cuenta.id = c.cuenta;
        cuenta.proyecto = c.proyecto;
        cuenta.departamento = c.departamento;
        cuenta.moneda = c.moneda;
        cuenta.texto = m_grilla.Texto(fila, debe ? kColCuenta : kColHaberCuenta);
        const vb::Variant cierre = m_grilla.Dato(fila, kColDebe);
        if (vb::IsDate(cierre))
            cuenta.fechaCerrada = vb::CStr(cierre);
        m_linea.SetCuenta(debe, cuenta);
        if (!m_grilla.Texto(fila, kColTasa).isEmpty())
            m_linea.setImporteTC(numero(m_grilla.Texto(fila, kColTasa)));
        if (!extranjera(c.moneda)) {
            m_linea.setImporteCta(importe);
        } else {
            m_linea.setImporteCta(numero(m_grilla.Texto(fila, kColImporteME)));
            m_linea.setImporteMC(importe);
        }
    } else if (c.cuenta < 0) {
        m_linea.SetDiferencia(debe, importe);
    }
}

// A new unsaved entry (-1) is stored whether or not it balances, told which, and the mark moves to
// the new-entry row. A stored entry edited on one of its rows first drops an empty marked row,
// then is refreshed or, after an added line, stored again. Anything else is only refreshed.
void EdicionAsientos::TerminarEdicion()
{
    m_grilla.setRedraw(false);
    AsientoActual &a = m_grilla.Actual();
    const int marca = m_grilla.MarcaEdicion();
    bool lado = false;
    double diferencia = 0, diferenciaME = 0;
    if (a.id == -1) {
        const bool cierra = m_grilla.AsientoCierra(lado, diferencia, diferenciaME);
        m_doc.GrabarAsientoActual(cierra);
        m_grilla.ActualizarAsiento();
        m_grilla.setMarcaEdicion(m_grilla.Rows() - 1);
    } else if (a.id > 0 && std::abs(marca) < m_grilla.Rows() - 1) {
        if (marca > 0 && NumeroDato(m_grilla.Dato(marca, kColCuenta)) == 0)
            m_grilla.Engine().removeItem(marca);
        if (!m_lineaAgregada) {
            m_grilla.ActualizarAsiento();
        } else {
            const bool cierra = m_grilla.AsientoCierra(lado, diferencia, diferenciaME);
            const int32_t clave = a.id;
            const int cabezal = a.filaCabezal;
            // A non-zero result means stored; a balanced entry that still ends in an empty
            // placeholder row has its rows replaced by a fresh read.
            if (m_doc.GrabarAsientoActual(cierra) != 0) {
                const int ultima = m_grilla.UltimaFilaAsiento(a.filaCabezal, a.id);
                if (cierra && ultima >= 0
                    && TextoDato(m_grilla.Dato(ultima, kColHaberCuenta)) == kClaveRenglonVacio) {
                    m_grilla.QuitarFilasAsiento(a.id);
                    m_doc.RecargarAsiento(a.id, a.filaCabezal);
                } else {
                    m_grilla.ActualizarAsiento();
                }
            } else {
                // A failed store shrinks the panel row and reads the entry back, using the id and
                // heading row kept from before the store.
                filaMinima(std::abs(marca));
                m_grilla.QuitarFilasAsiento(clave);
                m_doc.RecargarAsiento(clave, cabezal);
            }
        }
    } else {
        m_grilla.ActualizarAsiento();
    }
    SalirEdicion();
    m_grilla.setRedraw(true);
}

// Clears the current entry (id 0, no heading row), hides both editors and tidies the tail. An
// empty last row is removed, and a new-entry row is added unless the last remaining row is an
// empty non-account row, which is given the label again.
void EdicionAsientos::SalirEdicion()
{
    AsientoActual &a = m_grilla.Actual();
    if (a.filaCabezal >= 0 && a.id != 0)
        m_grilla.FijarIconoEstado(a.filaCabezal, a.estado);
    a.id = 0;
    a.filaCabezal = -1;
    m_lineaAgregada = false;
    m_cabezal.visible = false;
    m_linea.setVisible(false);
    m_grilla.setRedraw(false);

    grid::GridEngine &engine = m_grilla.Engine();
    const int marca = std::abs(m_grilla.MarcaEdicion());
    // Taken before rows change: whether the cursor sits at the end just after the mark, so it can
    // be put back on the last row.
    const bool enSobrante = m_grilla.Row() == m_grilla.Rows() - 1 && m_grilla.Row() == marca + 1;
    int ultima = m_grilla.Rows() - 1;
    if (ultima >= m_grilla.FixedRows() && NumeroDato(m_grilla.Dato(ultima, kColCuenta)) == 0) {
        engine.removeItem(ultima);
        --ultima;
    }
    if (ultima < m_grilla.FixedRows() || NumeroDato(m_grilla.Dato(ultima, kColCuenta)) != 0)
        m_grilla.AgregarFilaNuevoAsiento();
    else
        engine.setText(ultima, 0, m_grilla.Ajustes().textoNuevoAsiento);
    if (enSobrante || m_grilla.Row() >= m_grilla.Rows())
        m_grilla.setRow(m_grilla.Rows() - 1);
    filaMinima(std::min(marca, m_grilla.Rows() - 1));

    static const std::pair<int, int> titulos[]
        = {{kColCuenta, 68}, {kColDebe, 69}, {kColHaber, 70}, {kColTasa, 63}, {kColImporteME, 62}};
    for (const auto &[col, numero] : titulos)
        engine.setText(0, col, m_host.Texto(numero));
    // The title of the box that had the focus was bold.
    engine.updateFormat(0, 0, 0, kUltimaColumna, [](grid::CellFormat &f) { f.bold = -1; });

    // The negated current row: not editing, but the row is remembered.
    m_grilla.setMarcaEdicion(-m_grilla.Row());
    m_grilla.setCambioFila(true);
    m_grilla.Seleccionar(m_grilla.Row(), 0, kUltimaColumna);
    m_grilla.CambioFila();
    m_doc.Enfocar(FocoEdicion::Grilla);
    m_grilla.setRedraw(true);
    m_grilla.LimpiarAsientoActual();

    // Only the last row carries the new-entry label.
    for (int r = m_grilla.Rows() - 2; r >= m_grilla.FixedRows(); --r) {
        // Rows are checked upward from the one before last, so a removal does not shift rows still
        // to check; the cursor moves up when a removed row lay above it.
        if (m_grilla.Texto(r, 0) == m_grilla.Ajustes().textoNuevoAsiento) {
            engine.removeItem(r);
            if (m_grilla.Row() > r)
                m_grilla.setRow(m_grilla.Row() - 1);
        }
    }
}

void EdicionAsientos::TeclaEdicion(int tecla)
{
    if (tecla == kEscape)
        m_grilla.TerminarEdicion();
}

// Ends any editing first, makes sure a new-entry row exists, then edits it as if no key had been
// typed.
void EdicionAsientos::NuevoAsiento()
{
    if (!m_doc.TieneDerecho(QStringLiteral("A")))
        return;
    if (m_grilla.MarcaEdicion() > 0) {
        m_grilla.TerminarEdicion();
        m_doc.Enfocar(FocoEdicion::Grilla);
    }
    if (m_grilla.Rows() <= m_grilla.FixedRows())
        m_grilla.AgregarFilaNuevoAsiento();
    m_grilla.setRow(m_grilla.Rows() - 1);
    m_grilla.setMarcaEdicion(-m_grilla.Row());
    EditarFila(0);
}

void EdicionAsientos::AgregarCuenta()
{
    try {
        agregarCuenta();
    } catch (const vb::Error &e) {
        common::MostrarError(m_host.Dialogos(), m_host.Texto(935), e, m_host.Texto(0));
    }
}

// When the entry's last row is not already an empty placeholder, a row keyed with the entry id and
// the placeholder marker is inserted after it; that row is then edited. m_lineaAgregada is set
// after editing opens, so TerminarEdicion stores the entry again instead of only refreshing it.
void EdicionAsientos::agregarCuenta()
{
    m_grilla.CargarAsientoActual();
    const AsientoActual &a = m_grilla.Actual();
    const int ultima = m_grilla.UltimaFilaAsiento(a.filaCabezal, a.id);
    // When no last row is found, the entry is released and nothing changes.
    if (ultima < 0) {
        m_grilla.LimpiarAsientoActual();
        return;
    }
    int destino = ultima;
    if (TextoDato(m_grilla.Dato(ultima, kColHaberCuenta)) != kClaveRenglonVacio) {
        bordeBlanco(ultima);
        destino = ultima + 1;
        m_grilla.InsertarFila(destino);
        m_grilla.setDato(destino, kColCuenta, vb::Variant(a.id));
        m_grilla.setDato(destino, kColHaberCuenta, vb::Variant(kClaveRenglonVacio));
    }
    m_grilla.setRow(destino);
    m_grilla.setMarcaEdicion(-destino);
    m_grilla.LimpiarAsientoActual();
    EditarFila(0);
    m_lineaAgregada = true;
}

void EdicionAsientos::FechaCabezal(vb::Date fecha)
{
    m_cabezal.fecha = fecha;
    if (m_linea.Visible())
        m_linea.setFechaAsiento(fecha);
}

// Moving on from the header goes to the line's first box when the line shows under it; otherwise
// the edit is accepted.
void EdicionAsientos::SeguirCabezal()
{
    if (m_linea.Visible() && m_cabezal.sobreLinea)
        m_linea.SetFocusCtrl(0, 1);
    else
        AceptarLinea();
}

// Merges one side of the typed line into the entry's row with the same account, project and
// department. An empty side or no duplicate returns true untouched. Returns false, focus on box 1
// or 2, when the duplicate's account is closed, the header date is not after its closing date
// (821), or the grid will not add. Success clears the side's id and the marked row's amounts.
bool EdicionAsientos::sumarLado(ValorCuenta &v, bool debe, bool otroSinCuenta, double &tasaPrevia)
{
    if (v.cuenta.id < 1)
        return true;
    const int caja = debe ? 1 : 2;
    if (extranjera(v.cuenta.moneda) && otroSinCuenta)
        tasaPrevia = cuatroDecimales(m_grilla.TasaCambioMonedaCuenta(v.cuenta.moneda));
    const int dup = m_grilla.FilaCuentaDuplicada(v.cuenta.id, v.cuenta.proyecto,
                                                 v.cuenta.departamento, m_grilla.Actual().id);
    if (dup == -1)
        return true;
    if (m_grilla.CuentaCerradaFila(dup)) {
        m_grilla.setRedraw(true);
        mensaje(815, 64);
        m_linea.SetFocusCtrl(0, caja);
        return false;
    }
    if (m_cabezal.visible && m_cabezal.fecha
        && noPosterior(*m_cabezal.fecha, v.cuenta.fechaCerrada)) {
        m_grilla.setRedraw(true);
        mensaje(821, 48);
        m_linea.SetFocusCtrl(0, caja);
        return false;
    }
    RenglonAsiento r;
    r.fila = dup;
    r.debe = debe;
    r.textoCuenta = v.cuenta.texto;
    r.clave = {v.cuenta.id, v.cuenta.proyecto, v.cuenta.departamento, v.cuenta.moneda, 999};
    r.importeMonedaCuenta = v.importeMonedaCuenta;
    r.tasa = v.tasa;
    r.importe = v.importe;
    r.fechaCerrada = v.cuenta.fechaCerrada;
    if (!m_grilla.SumarLineaEnFila(r)) {
        m_grilla.setRedraw(true);
        m_linea.SetFocusCtrl(0, caja);
        return false;
    }
    v.cuenta.id = 0;
    const int marca = m_grilla.MarcaEdicion();
    for (int c = kColDebe; c <= kUltimaColumna; ++c)
        m_grilla.Engine().setText(marca, c, QString());
    return true;
}

// The steps run in order; each refusal returns with the editor still open, and the guard below
// redraws on every return.
void EdicionAsientos::AceptarLinea()
{
    AsientoActual &a = m_grilla.Actual();
    // 1. The date comes first.
    if (m_cabezal.visible && !m_cabezal.fecha) {
        m_cabezal.fechaHabilitada = true;
        m_doc.Enfocar(FocoEdicion::Fecha);
        return;
    }
    m_grilla.setRedraw(false);
    // Every way out draws the grid again.
    struct Redibujo {
        ModeloAsientos &grilla;
        ~Redibujo() { grilla.setRedraw(true); }
    } redibujo{m_grilla};
    m_doc.MostrarVistaEdicion();

    // 4. The typed line.
    ValorCuenta debe, haber;
    double tasaPrevia = 0;
    const bool conLinea = m_linea.Visible();
    if (!conLinea) {
        m_lineaAgregada = true;
    } else {
        int16_t codigo = 0;
        // ValidateCtrl names the box at fault in `codigo`, and focus goes there.
        if (!m_linea.ValidateCtrl(codigo)) {
            m_linea.SetFocusCtrl(0, codigo);
            return;
        }
        m_lineaAgregada = true;
        if (m_linea.CuentaIngresadaAlDebe())
            debe = m_linea.GetValorCuenta(true);
        if (m_linea.CuentaIngresadaAlHaber())
            haber = m_linea.GetValorCuenta(false);
        // With both a rate and a foreign amount, the rate is recomputed as amount over foreign
        // amount; for example, 250 over 100 gives 2.5.
        for (ValorCuenta *v : {&debe, &haber}) {
            if (v->tasa != 0 && v->importeMonedaCuenta != 0)
                v->tasa = v->importe / v->importeMonedaCuenta;
        }
        if (debe.cuenta.id >= 1 || haber.cuenta.id >= 1) {
            const auto sinTasa = [this](const ValorCuenta &v) {
                return extranjera(v.cuenta.moneda) && v.tasa == 0;
            };
            // A foreign side without a rate asks message 819; answering No stops here.
            if ((sinTasa(debe) || sinTasa(haber)) && mensaje(819, 308) == kNo)
                return;
        }
    }
    // The currency of the line, kept before a merge folds a side away.
    const int16_t monedaLinea = debe.cuenta.id >= 1 ? debe.cuenta.moneda : haber.cuenta.moneda;
    const double tasaLinea = debe.cuenta.id >= 1 ? debe.tasa : haber.tasa;
    if (conLinea) {
        // Sides are merged first; a merged side has id 0 afterwards, so no new row is written for
        // it below.
        if (!sumarLado(debe, true, haber.cuenta.id < 1, tasaPrevia))
            return;
        if (!sumarLado(haber, false, debe.cuenta.id < 1, tasaPrevia))
            return;
    }

    // 5. The header.
    if (m_cabezal.visible) {
        const bool mismoAutoriza = !m_cabezal.autoriza.visible
                                   || !m_cabezal.autoriza.TieneSeleccion()
                                   || m_cabezal.autoriza.DatoSeleccionado() == a.autoriza;
        const ComboCabezal &libros = m_cabezal.libros;
        const bool mismoLibro
            = !libros.visible
              || (libros.TieneSeleccion() ? libros.DatoSeleccionado() == a.libro : a.libro == 0);
        // The date exists here, since step 1 returned without one. A stored entry with unchanged
        // legend and date and no line has nothing to store; editing ends only if the authoriser
        // and book are unchanged too, otherwise it stays open.
        if (m_cabezal.leyenda.trimmed() == a.leyenda && m_cabezal.fecha->serial == a.fecha.serial
            && a.id > 0 && !conLinea) {
            if (mismoAutoriza && mismoLibro)
                SalirEdicion();
            return;
        }
        m_lineaAgregada = true;
        const vb::Date fecha = *m_cabezal.fecha;
        const auto rechazarFecha = [this] {
            m_grilla.setRedraw(true);
            mensaje(821, 48);
            if (m_cabezal.fechaHabilitada)
                m_doc.Enfocar(FocoEdicion::Fecha);
        };
        // The header date must be after each typed account's closing date, and a changed date must
        // not fall where any grid account is closed.
        if ((debe.cuenta.id >= 1 && noPosterior(fecha, debe.cuenta.fechaCerrada))
            || (haber.cuenta.id >= 1 && noPosterior(fecha, haber.cuenta.fechaCerrada))) {
            rechazarFecha();
            return;
        }
        if (std::floor(fecha.serial) != std::floor(a.fecha.serial)
            && m_grilla.HayCuentasCerradasGrilla(fecha)) {
            rechazarFecha();
            return;
        }
        CapturarCabezal();
        const int fila = m_grilla.Row();
        // When the heading row is just before the new-entry row, a row is added under it so the
        // line has its own row, and the panel moves there.
        if (fila == a.filaCabezal && fila == m_grilla.Rows() - 2) {
            filaMinima(m_grilla.MarcaEdicion());
            m_grilla.Engine().addItem(QString());
            m_grilla.setMarcaEdicion(m_grilla.Rows() - 2);
            filaPanel(m_grilla.MarcaEdicion());
        }
    }

    // 6. The line rows.
    int32_t grabado = 0;
    bool registrado = false;
    bool cierra = false;
    // A stored entry whose header the database did not take, and its heading row: it is read
    // again as stored once editing ends, not left in the grid as if it had been saved.
    int32_t cabezalRechazado = 0;
    int filaRechazada = -1;
    const auto renglon = [this](int fila, bool alDebe, const ValorCuenta &v) {
        RenglonAsiento r;
        r.fila = fila;
        r.debe = alDebe;
        r.textoCuenta = v.cuenta.texto;
        r.clave = {v.cuenta.id, v.cuenta.proyecto, v.cuenta.departamento, v.cuenta.moneda, 999};
        r.importeMonedaCuenta = v.importeMonedaCuenta;
        r.importe = v.importe;
        r.tasa = v.tasa;
        r.fechaCerrada = v.cuenta.fechaCerrada;
        return r;
    };
    bool saltarBalance = false;
    if (conLinea) {
        if (debe.cuenta.id >= 1)
            m_grilla.EscribirFilaLinea(renglon(m_grilla.MarcaEdicion(), true, debe));
        if (haber.cuenta.id >= 1) {
            if (debe.cuenta.id >= 1) {
                m_grilla.Engine().addItem(QString());
                m_grilla.setMarcaEdicion(m_grilla.Rows() - 2);
                filaPanel(m_grilla.MarcaEdicion());
            }
            m_grilla.EscribirFilaLinea(renglon(m_grilla.MarcaEdicion(), false, haber));
        }
        // A failed store (0) removes the two rows above the last two and empties the row before
        // last. That leaves an empty new entry marked there.
        if (debe.cuenta.id >= 1 && haber.cuenta.id >= 1) {
            // A line with both accounts is a whole entry by itself.
            grabado = m_doc.GrabarAsientoActual(true);
            if (grabado == 0) {
                grid::GridEngine &engine = m_grilla.Engine();
                engine.removeItem(m_grilla.Rows() - 4);
                engine.removeItem(m_grilla.Rows() - 3);
                const int fila = m_grilla.Rows() - 2;
                for (int c = 0; c <= kUltimaColumna; ++c) {
                    engine.setText(fila, c, QString());
                    m_grilla.setDato(fila, c, vb::Variant());
                }
                a.id = 0;
                a.filaCabezal = fila;
                m_grilla.setMarcaEdicion(fila);
                return;
            }
            m_grilla.setMarcaEdicion(m_grilla.Rows() - 1);
            m_grilla.AgregarFilaNuevoAsiento();
            registrado = true;
            saltarBalance = true;
        } else if (debe.cuenta.id < 1 && haber.cuenta.id < 1) {
            m_grilla.Engine().removeItem(m_grilla.MarcaEdicion());
            m_grilla.setMarcaEdicion(m_grilla.MarcaEdicion() - 1);
        }
    }

    bool lado = false;
    double diferencia = 0, diferenciaME = 0;
    if (conLinea && !saltarBalance) {
        // 7. One rate per foreign currency in the entry.
        if (extranjera(monedaLinea))
            conciliarTasas(monedaLinea, tasaLinea, tasaPrevia, debe.tasa == 0 && haber.tasa == 0);
        // 8. The balance.
        cierra = m_grilla.AsientoCierra(lado, diferencia, diferenciaME);
        // A balanced entry is stored; a failed store (0) stops with the editor open, and success
        // drops a trailing placeholder row.
        if (cierra) {
            grabado = m_doc.GrabarAsientoActual(true);
            if (grabado == 0)
                return;
            const int ultima = m_grilla.UltimaFilaAsiento(a.filaCabezal, a.id);
            if (ultima >= 0
                && TextoDato(m_grilla.Dato(ultima, kColHaberCuenta)) == kClaveRenglonVacio)
                m_grilla.Engine().removeItem(ultima);
            registrado = true;
        }
    } else if (!conLinea) {
        // 9. Only the header changed.
        if (a.id == -1) {
            // A new unsaved entry only checks the balance and stores nothing here. A stored one
            // saves its header, and a rejected header is read back once editing ends.
            registrado = m_grilla.AsientoCierra(lado, diferencia, diferenciaME);
        } else {
            if (!m_doc.GrabarCabezalActual()) {
                cabezalRechazado = a.id;
                filaRechazada = a.filaCabezal;
            }
            registrado = true;
        }
    }

    m_grilla.setCambioFila(false);
    if (registrado || cierra) {
        // 11. Registered: the entry is tidied and editing ends, offering the schedule for a
        // future date.
        const int agenda
            = grabado > 0 && std::floor(a.fecha.serial) > std::floor(vb::Today().serial)
                  ? a.filaCabezal
                  : 0;
        m_grilla.ActualizarAsiento();
        const int marca = m_grilla.MarcaEdicion();
        // The cursor goes to the row after the mark, unless the mark is already the last row.
        m_grilla.setRow(marca == m_grilla.Rows() - 1 ? marca : marca + 1);
        SalirEdicion();
        if (cabezalRechazado > 0) {
            m_grilla.QuitarFilasAsiento(cabezalRechazado);
            m_doc.RecargarAsiento(cabezalRechazado, filaRechazada);
        }
        // agenda is the heading row of a stored entry dated after today; answering Yes to 807
        // schedules and deletes it.
        if (grabado > 0 && agenda > 0) {
            m_grilla.Seleccionar(agenda, 0, 0);
            m_grilla.CargarAsientoActual();
            m_grilla.setRedraw(true);
            if (mensaje(807, 36) == kSi)
                m_doc.AgendarYEliminarAsiento(m_grilla.Actual().id);
            m_grilla.LimpiarAsientoActual();
        }
        m_grilla.setCambioFila(true);
        return;
    }

    // 12. Not balanced: the next row is edited, the difference row of a stored entry first.
    int marca = m_grilla.MarcaEdicion();
    filaMinima(marca);
    // A new entry gets a row added when its mark is just before the last row. A stored entry turns
    // its placeholder last row into a difference row, or makes one after its last line, and marks
    // it. Then the tail row goes and editing opens on the mark.
    if (a.id == -1) {
        if (marca == m_grilla.Rows() - 2) {
            bordeBlanco(marca);
            m_grilla.Engine().addItem(QString());
        }
        m_grilla.Seleccionar(m_grilla.Rows() - 2, 0, kUltimaColumna);
    } else {
        int ultima = m_grilla.UltimaFilaAsiento(a.filaCabezal, a.id);
        if (TextoDato(m_grilla.Dato(ultima, kColHaberCuenta)) != kClaveRenglonVacio) {
            bordeBlanco(ultima);
            m_grilla.FilaDiferencia(ultima + 1, true);
            if (TextoDato(m_grilla.Dato(ultima + 1, kColHaberCuenta)) == kClaveRenglonVacio)
                ++ultima;
        } else {
            m_grilla.FilaDiferencia(ultima, false);
        }
        m_grilla.setMarcaEdicion(ultima);
        m_grilla.Seleccionar(ultima, 0, 0);
    }
    m_grilla.Engine().removeItem(m_grilla.Rows() - 1);
    EditarFila(0);
    m_grilla.setCambioFila(true);
}

// Keeps one rate per foreign currency in the entry. With no earlier rate, no average, no rates on
// the line, or no lines in the currency, the document unifies the rates itself. Otherwise the
// earlier rate and the average are compared at three decimals.
void EdicionAsientos::conciliarTasas(int16_t moneda, double tasaLinea, double tasaPrevia,
                                     bool sinTasas)
{
    const int marca = m_grilla.MarcaEdicion();
    const double promedio = cuatroDecimales(m_grilla.TasaPromedioMoneda(moneda, marca));
    if (tasaPrevia == 0 || promedio == 0 || sinTasas
        || m_grilla.ContarLineasMoneda(m_grilla.Actual().filaCabezal, moneda) == 0) {
        m_doc.UnificarTasasAsiento();
        return;
    }
    const QString formato = QStringLiteral("#,##0.000");
    const auto texto = [](double v) { return vb::CStr(vb::Variant(vb::CCur(vb::Variant(v)))); };
    // If they differ, the user chooses: Yes takes the line's rate, No the average, any other
    // answer the earlier rate. A second question (833) gives AplicarTasaMoneda's third argument.
    // If they are equal at three decimals but not exactly, the earlier rate is applied.
    if (vb::Format(vb::Variant(tasaPrevia), formato)
        != vb::Format(vb::Variant(promedio), formato)) {
        m_grilla.setRedraw(true);
        const FormatosMoneda f = m_grilla.Ajustes().datoMoneda
                                     ? m_grilla.Ajustes().datoMoneda(moneda)
                                     : FormatosMoneda{};
        QString pregunta = m_host.Texto(832);
        const vb::CompareMode sinMayusculas = vb::CompareMode::Text;
        // The placeholders [p], [p1] and [p2] are replaced in any case: the line rate in the
        // currency's rate format, then the average and the earlier rate as currency text.
        pregunta = vb::Replace(pregunta, QStringLiteral("[p]"),
                               vb::Format(vb::Variant(tasaLinea), f.tasa), 1, -1, sinMayusculas);
        pregunta
            = vb::Replace(pregunta, QStringLiteral("[p1]"), texto(promedio), 1, -1, sinMayusculas);
        pregunta = vb::Replace(pregunta, QStringLiteral("[p2]"), texto(tasaPrevia), 1, -1,
                               sinMayusculas);
        const int respuesta = m_host.Dialogos().MsgInfo(pregunta, 35, m_host.Texto(0));
        const bool mantener = mensaje(833, 36) == kSi;
        const double tasa = respuesta == kSi ? tasaLinea : respuesta == kNo ? promedio : tasaPrevia;
        m_grilla.AplicarTasaMoneda(moneda, tasa, mantener);
    } else if (tasaPrevia != promedio) {
        m_grilla.AplicarTasaMoneda(moneda, tasaPrevia, true);
    }
}

} // namespace journaldoc
