/*
 * Builds the report's filter panel and the script's view of it. The first member of each control
 * array, and the account, contact, period and article boxes, are created hidden in the panel area.
 * Each is offered to the script under a fixed name, through a facade over an event object. Member
 * 0 of each array is wired in the constructor and later members through the arrays' creation
 * callbacks, so every member runs the same script procedures and Enter-key navigation. The look-up
 * services, the filter-state text and the first-focus and pre-refresh hooks reach the document as
 * closures over this panel. Tab order and focus moves all work from one list of panel controls and
 * their TabIndex values.
 */
#include "filtrosdocumento.h"

#include "clsbotones.h"
#include "estadofiltros.h"
#include "focofiltros.h"
#include "hostscript.h"
#include "common/periodos.h"
#include "vymquery2008.h"

#include "common/clsarrayctrl.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/sinerrores.h"
#include "filterctl/ctrfiltros.h"
#include "grid/flexgrid.h"
#include "suite/clscodigocuenta.h"
#include "suite/clscuentas.h"
#include "suite/clsseleccionlista.h"
#include "ui/focusrules.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace querydoc {

namespace {

using vb::Variant;

// True only for a key press of Return or keypad Enter; every other event, key releases included,
// gives false.
bool esEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent *>(event)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// The placement names every special box answers.
bool placement(const QString &nombre, QWidget &w, Variant &valor, bool leer)
{
    if (nombre == QLatin1String("Left")) {
        leer ? void(valor = Variant(leftDe(w))) : setLeft(w, vb::CSng(valor));
    } else if (nombre == QLatin1String("Top")) {
        leer ? void(valor = Variant(topDe(w))) : setTop(w, vb::CSng(valor));
    } else if (nombre == QLatin1String("Width")) {
        leer ? void(valor = Variant(widthDe(w))) : setWidth(w, vb::CSng(valor));
    } else if (nombre == QLatin1String("Height")) {
        leer ? void(valor = Variant(heightDe(w))) : setHeight(w, vb::CSng(valor));
    } else if (nombre == QLatin1String("Enabled")) {
        leer ? void(valor = Variant(w.isEnabled())) : w.setEnabled(vb::CBool(valor));
    } else if (nombre == QLatin1String("Visible")) {
        leer ? void(valor = Variant(!w.isHidden())) : w.setVisible(vb::CBool(valor));
    } else {
        return false;
    }
    return true;
}

} // namespace

// --- The special boxes' handlers -------------------------------------------------------------

// The account box "tCuenta": text, placement, the three numbers of its tag, loading an account
// and the picker's project switch.
class FiltrosDocumento::Cuenta : public common::EventosGenerico {
public:
    explicit Cuenta(FiltrosDocumento &f) : m_f(f) {}
    void LoadCuenta(int32_t cuenta, int16_t proyecto, int16_t departamento) override
    {
        // Loads the given account, project and department into the account box through the
        // look-ups.
        m_f.busquedas().CargarCuenta(*m_f.m_tCuenta, cuenta, proyecto, departamento);
    }
    void PropertyGET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            CajaTexto &caja = *m_f.m_tCuenta;
            static const QStringList campos{QStringLiteral("Cuenta"), QStringLiteral("Proyecto"),
                                            QStringLiteral("Departamento")};
            // Cuenta, Proyecto and Departamento read the box's tag as colon-separated numbers in
            // that order. The tag "120:3:7" gives 3 for Proyecto; an empty tag or a missing part
            // gives 0.
            if (const qsizetype campo = campos.indexOf(nombre); campo >= 0) {
                valor = Variant(int16_t(0));
                const QStringList partes = caja.tag().split(QLatin1Char(':'));
                if (!caja.tag().isEmpty() && campo < partes.size())
                    valor = Variant(vb::Val(partes[campo]));
            } else if (nombre == QLatin1String("Text")) {
                valor = Variant(caja.text());
            } else if (nombre == QLatin1String("TabIndex")) {
                valor = Variant(caja.tabIndex());
            } else {
                placement(nombre, caja, valor, true);
            }
        });
    }
    void PropertySET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            CajaTexto &caja = *m_f.m_tCuenta;
            // SetProyectoCCosto has no getter; it sets the flag the account picker reads through
            // the pedirProyecto service. A new TabIndex rebuilds the panel's tab chain at once.
            if (nombre == QLatin1String("SetProyectoCCosto"))
                m_f.m_pedirProyecto = vb::CBool(valor);
            else if (nombre == QLatin1String("Text"))
                caja.setText(vb::CStr(valor));
            else if (nombre == QLatin1String("TabIndex"))
                caja.setTabIndex(vb::CInt(valor)), m_f.ordenarTabulacion();
            else
                placement(nombre, caja, valor, false);
        });
    }
    void SetFocus() override
    {
        common::sinErrores([&] { m_f.m_tCuenta->setFocus(); });
    }

private:
    FiltrosDocumento &m_f;
};

class FiltrosDocumento::Ente : public common::EventosGenerico {
public:
    explicit Ente(FiltrosDocumento &f) : m_f(f) {}
    // Looks the contact id up and shows it in the contact box.
    void LoadEnte(int32_t ente) override { m_f.busquedas().BuscarContacto(*m_f.m_tEnte, ente); }
    void PropertyGET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            CajaTexto &caja = *m_f.m_tEnte;
            // GetEnte is the resolved contact id kept in the tag; it is 0 while the box is
            // unresolved.
            if (nombre == QLatin1String("GetEnte"))
                valor = Variant(vb::Val(caja.tag()));
            else if (nombre == QLatin1String("Text"))
                valor = Variant(caja.text());
            else if (nombre == QLatin1String("TabIndex"))
                valor = Variant(caja.tabIndex());
            else
                placement(nombre, caja, valor, true);
        });
    }
    void PropertySET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            CajaTexto &caja = *m_f.m_tEnte;
            if (nombre == QLatin1String("Text"))
                caja.setText(vb::CStr(valor));
            else if (nombre == QLatin1String("TabIndex"))
                caja.setTabIndex(vb::CInt(valor)), m_f.ordenarTabulacion();
            else
                placement(nombre, caja, valor, false);
        });
    }
    void SetFocus() override
    {
        common::sinErrores([&] { m_f.m_tEnte->setFocus(); });
    }

private:
    FiltrosDocumento &m_f;
};

class FiltrosDocumento::Periodo : public common::EventosGenerico {
public:
    explicit Periodo(FiltrosDocumento &f) : m_f(f) {}
    void PropertyGET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            ComboPanel &combo = *m_f.m_cfPeriodo;
            if (nombre == QLatin1String("Text"))
                valor = Variant(combo.Text());
            else if (nombre == QLatin1String("TabIndex"))
                valor = Variant(combo.tabIndex());
            else
                placement(nombre, combo, valor, true);
        });
    }
    void PropertySET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            ComboPanel &combo = *m_f.m_cfPeriodo;
            if (nombre == QLatin1String("Text")) {
                combo.setText(vb::CStr(valor));
            } else if (nombre == QLatin1String("TabIndex")) {
                combo.setTabIndex(vb::CInt(valor));
                m_f.ordenarTabulacion();
            } else if (placement(nombre, combo, valor, false) && nombre == QLatin1String("Visible")) {
                if (combo.ListCount() == 0)
                    m_f.CargarPeriodos();
            }
        });
    }
    void SetFocus() override
    {
        common::sinErrores([&] { m_f.m_cfPeriodo->setFocus(); });
    }

private:
    FiltrosDocumento &m_f;
};

// "tArticulo": names compared exactly; reads and writes end silently on any error, loading an
// article lets its errors reach the script.
class FiltrosDocumento::Articulo : public common::EventosGenerico {
public:
    explicit Articulo(FiltrosDocumento &f) : m_f(f) {}
    // Not guarded, so a failed search reaches the script. The script then gets the id and variety
    // the box holds after the search, not the arguments as passed.
    void FindArticuloByID(int32_t &id, int16_t &variedad) override
    {
        CajaArticulo &caja = *m_f.m_articulo;
        caja.FindArticuloByID(id, variedad);
        m_f.script(QStringLiteral("Articulo_Change"),
                   QStringLiteral("%1, %2").arg(caja.id()).arg(caja.variedad()));
    }
    void PropertyGET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            CajaArticulo &caja = *m_f.m_articulo;
            if (nombre == QLatin1String("ID"))
                valor = Variant(caja.id());
            else if (nombre == QLatin1String("Variedad"))
                valor = Variant(caja.variedad());
            else if (nombre == QLatin1String("TabIndex"))
                valor = Variant(caja.tabIndex());
            else if (nombre == QLatin1String("Text"))
                valor = Variant(caja.texto());
            else if (nombre == QLatin1String("IncluirVariedades"))
                valor = Variant(caja.incluirVariedades());
            else if (nombre == QLatin1String("PedirIncluirVariedad"))
                valor = Variant(caja.pedirIncluirVariedad());
            else if (nombre == QLatin1String("OmitirVariedad"))
                valor = Variant(caja.omitirVariedad());
            else
                placement(nombre, caja.widget(), valor, true);
        });
    }
    void PropertySET(const QString &nombre, Variant &valor) override
    {
        common::sinErrores([&] {
            CajaArticulo &caja = *m_f.m_articulo;
            if (nombre == QLatin1String("TabIndex")) {
                caja.setTabIndex(vb::CInt(valor));
                m_f.ordenarTabulacion();
            } else if (nombre == QLatin1String("Text")) {
                caja.setTexto(vb::CStr(valor));
            } else if (nombre == QLatin1String("IncluirVariedades")) {
                caja.setIncluirVariedades(vb::CBool(valor));
            } else if (nombre == QLatin1String("PedirIncluirVariedad")) {
                caja.setPedirIncluirVariedad(vb::CBool(valor));
            } else if (nombre == QLatin1String("OmitirVariedad")) {
                caja.setOmitirVariedad(vb::CBool(valor));
            } else {
                placement(nombre, caja.widget(), valor, false);
            }
        });
    }
    void SetFocus() override
    {
        common::sinErrores([&] { m_f.m_articulo->widget().setFocus(); });
    }

private:
    FiltrosDocumento &m_f;
};

// The buttons on the document's button strip: AddControl and the action never fail; the other
// setters let errors through.
class BotonesDocumento : public EventosBotones {
public:
    BotonesDocumento(ui::ControlArray<ui::vymButtonFlat> &botones,
                     std::function<std::array<int32_t, 3>()> colores, std::function<void()> tabulacion,
                     std::function<void(ui::vymButtonFlat &)> creado, std::function<void()> mostrarBarra)
        : m_botones(botones), m_colores(std::move(colores)), m_tabulacion(std::move(tabulacion)),
          m_creado(std::move(creado)), m_mostrarBarra(std::move(mostrarBarra))
    {
    }
    // AddControl and SetAccion swallow their errors; every other event lets a failure, such as an
    // index with no loaded button, go back to the caller.
    void evento(EventoBoton e, uint8_t indice, const Variant &v) override
    {
        // The strip is shown first. Index 0 is the menu button the constructor made; higher
        // indexes are loaded and wired as member 0 is. Each step is guarded on its own, so a
        // failed load still lets the reset below run on an existing button.
        if (e == EventoBoton::AddControl) {
            common::sinErrores(m_mostrarBarra);
            if (indice > 0)
                common::sinErrores([&] { m_creado(*m_botones.Load(indice)); });
            common::sinErrores([&] {
                ui::vymButtonFlat &b = *m_botones(indice);
                // The returned array gives the back, border and fore colours in that order, read
                // from the document each time a button is added.
                const auto colores = m_colores();
                b.setVisible(true);
                b.setEnabled(true);
                b.setCaption(QString());
                b.setBackColor(static_cast<ui::VbColor>(colores[0]));
                b.setBorderColor(static_cast<ui::VbColor>(colores[1]));
                b.setForeColor(static_cast<ui::VbColor>(colores[2]));
            });
            return;
        }
        if (e == EventoBoton::SetAccion) {
            // The action name is kept in the tag; the click handler strips an "accion:" prefix
            // from it.
            common::sinErrores([&] { m_botones(indice)->setTag(vb::CStr(v)); });
            return;
        }
        ui::vymButtonFlat &b = *m_botones(indice);
        switch (e) {
        case EventoBoton::SetLeft: setLeft(b, vb::CSng(v)); break;
        case EventoBoton::SetTop: setTop(b, vb::CSng(v)); break;
        case EventoBoton::SetWidth: setWidth(b, vb::CSng(v)); break;
        case EventoBoton::SetHeight: setHeight(b, vb::CSng(v)); break;
        case EventoBoton::SetTabIndex:
            // Buttons keep their tab position in a dynamic "TabIndex" property, which tabDe reads
            // back when the tab chain is rebuilt.
            b.setProperty("TabIndex", int(vb::CInt(v)));
            m_tabulacion();
            break;
        case EventoBoton::SetCaption: b.setCaption(vb::CStr(v)); break;
        case EventoBoton::SetForeColor: b.setForeColor(static_cast<ui::VbColor>(vb::CLng(v))); break;
        case EventoBoton::SetBackColor: b.setBackColor(static_cast<ui::VbColor>(vb::CLng(v))); break;
        case EventoBoton::SetEnabled: b.setEnabled(vb::CBool(v)); break;
        case EventoBoton::SetVisible: b.setVisible(vb::CBool(v)); break;
        default: break;
        }
    }

private:
    ui::ControlArray<ui::vymButtonFlat> &m_botones;
    std::function<std::array<int32_t, 3>()> m_colores;
    std::function<void()> m_tabulacion;
    std::function<void(ui::vymButtonFlat &)> m_creado;
    std::function<void()> m_mostrarBarra;
};

// --- The panel ------------------------------------------------------------------------------

namespace {

template <typename T>
T *primero(QWidget &area)
{
    // Creates the control parented to the area and hidden, so nothing shows until the script
    // places and shows it.
    auto *control = new T(&area);
    control->hide();
    return control;
}

} // namespace

FiltrosDocumento::FiltrosDocumento(vymQuery2008 &documento, std::unique_ptr<CajaArticulo> articulo)
    : QObject(&documento), m_documento(documento), m_area(documento.panelFiltros()),
      m_tTexto(primero<CajaTexto>(m_area)), m_cfCombo(primero<ComboPanel>(m_area)),
      m_odFecha(primero<FechaPanel>(m_area)), m_ocImporte(primero<ImportePanel>(m_area)),
      m_chCheck(primero<CheckPanel>(m_area)), m_lbLabel(primero<EtiquetaPanel>(m_area)),
      m_bMenu(primero<ui::vymButtonFlat>(documento.picBotones())), m_tCuenta(primero<CajaTexto>(m_area)),
      m_tEnte(primero<CajaTexto>(m_area)), m_cfPeriodo(primero<ComboPanel>(m_area)),
      m_articulo(articulo.release()),
      m_objCombo(m_cfCombo, tipoCombo(), [this] { ordenarTabulacion(); }),
      m_objFecha(m_odFecha, tipoFecha([this] { return hoy(); }), [this] { ordenarTabulacion(); }),
      m_objImporte(m_ocImporte, tipoImporte(), [this] { ordenarTabulacion(); }),
      m_objTextBox(m_tTexto, tipoTexto(), [this] { ordenarTabulacion(); }),
      m_objLabel(m_lbLabel, tipoEtiqueta(), [this] { ordenarTabulacion(); }),
      m_objCheck(m_chCheck, tipoCheck(), [this] { ordenarTabulacion(); }),
      m_objCuenta(std::make_unique<Cuenta>(*this)), m_objEnte(std::make_unique<Ente>(*this)),
      m_objPeriodo(std::make_unique<Periodo>(*this)), m_objArticulo(std::make_unique<Articulo>(*this))
{
    // Member 0 of the button array is the options menu button; the & marks its mnemonic letter,
    // and its geometry is given in twips.
    m_bMenu(0)->setCaption(QStringLiteral("&Opciones"));
    m_bMenu(0)->setGeometry(ui::twipsToPixels(60, 60, 1200, 360));
    // The article box comes from the caller; it is reparented into the panel and hidden like the
    // other controls.
    m_articulo->widget().setParent(&m_area);
    m_articulo->widget().hide();

    // The script's objects, in the names the host registers.
    const auto arrays = {std::pair{"Combo", static_cast<common::EventosArrayCtrl *>(&m_objCombo)},
                         std::pair{"odFecha", static_cast<common::EventosArrayCtrl *>(&m_objFecha)},
                         std::pair{"Calculadora", static_cast<common::EventosArrayCtrl *>(&m_objImporte)},
                         std::pair{"Texto", static_cast<common::EventosArrayCtrl *>(&m_objTextBox)},
                         std::pair{"Label", static_cast<common::EventosArrayCtrl *>(&m_objLabel)},
                         std::pair{"Check", static_cast<common::EventosArrayCtrl *>(&m_objCheck)}};
    // Each array event object gets a facade. The facade is kept so the destructor can disconnect
    // it, and it is paired with its script name for asignarObjetos.
    for (const auto &[nombre, eventos] : arrays) {
        auto *facade = new common::clsArrayCtrl(eventos);
        m_facadesArray.push_back(facade);
        m_referencias.emplace_back(QString::fromLatin1(nombre), facade);
    }
    const auto especiales = {std::pair{"tCuenta", static_cast<common::EventosGenerico *>(m_objCuenta.get())},
                             std::pair{"tEnte", static_cast<common::EventosGenerico *>(m_objEnte.get())},
                             std::pair{"cfPeriodo", static_cast<common::EventosGenerico *>(m_objPeriodo.get())},
                             std::pair{"tArticulo", static_cast<common::EventosGenerico *>(m_objArticulo.get())}};
    for (const auto &[nombre, eventos] : especiales) {
        auto *facade = new common::clsGenerico(eventos);
        m_facadesGenerico.push_back(facade);
        m_referencias.emplace_back(QString::fromLatin1(nombre), facade);
    }
    m_eventosBotones = std::make_unique<BotonesDocumento>(
        m_bMenu, [this] { return m_documento.coloresBotones(); }, [this] { ordenarTabulacion(); },
        [this](ui::vymButtonFlat &b) { conectarBoton(b); }, [this] { m_documento.MostrarBotones(); });
    // Members the script creates later are wired exactly as member 0 is below; labels get no
    // events.
    m_objCombo.alCrear([this](ComboPanel &c) { conectarCombo(c); });
    m_objFecha.alCrear([this](FechaPanel &c) { conectarFecha(c); });
    m_objImporte.alCrear([this](ImportePanel &c) { conectarImporte(c); });
    m_objTextBox.alCrear([this](CajaTexto &c) { conectarTexto(c); });
    m_objCheck.alCrear([this](CheckPanel &c) { conectarCheck(c); });
    // The buttons' facade is registered under "Boton", after the array and special-box objects.
    m_boton = new clsBotones(m_eventosBotones.get());
    m_referencias.emplace_back(QStringLiteral("Boton"), m_boton);

    // The look-ups through the suite's pickers, on the document's connection.
    common::BusquedasFiltro::Servicios &s = m_serviciosBusquedas;
    s.conexion = [this]() -> db::Connection & {
        // With no connection the look-up raises error 3146 instead of dereferencing a null
        // connection.
        if (!m_documento.conexion())
            vb::raise(3146, QStringLiteral("Sin conexión"));
        return *m_documento.conexion();
    };
    s.empresa = documento.idEmpresa();
    s.usuario = documento.idUsuario();
    s.mostrarCodigos = [this] { return m_documento.mostrarCodigoCuenta(); };
    s.pedirProyecto = [this] { return m_pedirProyecto; };
    s.elegirCuenta = [this](const QString &texto, bool pedir,
                            common::BusquedasFiltro::CuentaElegida &e) {
        clsCuentas cuentas(&m_documento.dialogosDocumento());
        QString buscado = texto;
        // Only an answer of 1 counts as a choice. The call itself writes the project and
        // department into e, and the id is then read from the picker.
        if (cuentas.ElegirCuenta(*m_documento.conexion(), m_documento.idEmpresa(), buscado, e.proyecto,
                                 e.proyectoNombre, e.departamento, e.departamentoNombre, pedir, true) != 1)
            return false;
        e.id = cuentas.IDCuenta();
        return true;
    };
    s.elegirEnte = [this](const QString &texto) {
        clsSeleccionLista lista;
        lista.MostrarFiltro = true;
        lista.SeleccionUnica = true;
        common::BusquedasFiltro::EnteElegido e;
        e.respuesta = lista.BuscarEntes(*m_documento.conexion(), texto, m_documento.idUsuario());
        // The id and name are filled only when the list answers 1, from its columns 0 and 2;
        // otherwise e carries just the answer.
        if (e.respuesta == 1) {
            e.id = vb::CLng(lista.Valor(0));
            e.nombre = vb::CStr(lista.Valor(2));
        }
        return e;
    };
    s.asegurarConexion = [this] {
        // Reconnects only when the second connection check fails.
        if (!m_documento.HayConexion2())
            m_documento.Reconectar(true);
    };
    s.reconexion = [this] { return m_documento.Reconectar(false); };
    s.informarError = [this](const QString &prompt, const vb::Error &error) {
        const QString texto = common::TextoError(error);
        m_documento.dialogosDocumento().MsgError(prompt + texto, m_documento.tituloErrores(),
                                                 m_documento.tituloErrores(), texto);
    };
    // Each call with true pushes a wait cursor and each call with false pops one, so the look-ups
    // must pair their calls.
    s.cursorEspera = [](bool espera) {
        if (espera)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // After a failed contact look-up the whole text is selected and the box refocused, so the user
    // can type over it.
    s.reintentarEnte = [this] {
        m_tEnte->setSelection(0, int(m_tEnte->text().size()));
        m_tEnte->setFocus();
    };
    s.textoCuenta = [](const QString &codigo, const QString &nombre, bool mostrar,
                       const QString &proyecto, const QString &departamento) {
        return clsCodigoCuenta().TextoCuenta(codigo, nombre, mostrar, proyecto, departamento);
    };

    // Member 0 of each array exists from the start and is wired here; later members are wired by
    // the alCrear callbacks.
    conectarCombo(*m_cfCombo(0));
    conectarFecha(*m_odFecha(0));
    conectarImporte(*m_ocImporte(0));
    conectarTexto(*m_tTexto(0));
    conectarCheck(*m_chCheck(0));
    conectarBoton(*m_bMenu(0));
    conectarArticulo();
    // Both boxes go through the event filter for Enter, focus-in and leaving. Any edit clears the
    // tag that holds the resolved key, so Val(tag) being 0 marks a box that still needs a look-up.
    for (CajaTexto *caja : {m_tCuenta, m_tEnte}) {
        // Editing the text drops the resolved key.
        connect(caja, &QLineEdit::textChanged, this, [caja] {
            if (!caja->tag().isEmpty())
                caja->setTag(QString());
        });
        caja->installEventFilter(this);
    }
    // Any change to the period text clears its tag; a click on a real item also fills the date
    // range.
    connect(m_cfPeriodo, &ui::vymComboFlat::Change, this, [this] { m_cfPeriodo->setTag(QString()); });
    connect(m_cfPeriodo, &ui::vymComboFlat::Click, this, [this] {
        m_cfPeriodo->setTag(QString());
        if (m_cfPeriodo->ListIndex() != -1)
            AplicarPeriodo();
    });
    connect(m_cfPeriodo, &ui::vymComboFlat::KeyPress, this, [this](int &tecla) {
        // Enter applies the period and moves to the next filter, then is zeroed so the combo does
        // not handle it.
        if (tecla != 13)
            return;
        AplicarPeriodo();
        SiguienteFiltro();
        tecla = 0;
    });
    connect(m_cfPeriodo, &ui::vymComboFlat::Validate, this, [this](bool &) { AplicarPeriodo(); });

    filterctl::ctrFiltros &panel = documento.panelFiltros();
    // Clicking the title toggles the panel: an open panel collapses, and any other state expands.
    connect(&panel, &filterctl::ctrFiltros::ClickTitle, this, [&panel] {
        if (panel.State() == filterctl::ctrFiltros::sOpen)
            panel.Contraer();
        else
            panel.Expandir();
    });

    documento.estadoFiltros = [this] { return ObtenerEstadoFiltros(); };
    documento.aplicarEstadoFiltros = [this](const QString &texto) {
        try {
            RestaurarEstadoFiltros(texto);
        } catch (const vb::Error &) {
            // A text whose closing tag comes before its opening one: what was applied stays.
        }
    };
    documento.focoPrimerFiltro = [this] { FocoPrimerFiltro(); };
    // A period typed into the focused combo has not been validated yet, so it is applied to the
    // dates before the refresh reads them.
    documento.antesDeRefrescar = [this] {
        if (QApplication::focusWidget() == m_cfPeriodo)
            AplicarPeriodo();
    };
    // After a reconnection the article box gets the document's new connection.
    documento.conexionRestablecida = [this] { m_articulo->setConexion(m_documento.conexion()); };
    m_articulo->setConexion(documento.conexion());
    m_articulo->setEmpresa(documento.idEmpresa());
    m_articulo->setIdioma(vb::CByte(Variant(documento.idioma())));
}

FiltrosDocumento::~FiltrosDocumento()
{
    // Each facade is detached before the event objects it was built on, which are members of this
    // panel destroyed after this body.
    for (common::clsArrayCtrl *facade : m_facadesArray)
        facade->desconectar();
    for (common::clsGenerico *facade : m_facadesGenerico)
        facade->desconectar();
    if (m_boton)
        m_boton->desconectar();
}

void FiltrosDocumento::asignarObjetos(ObjetosScript &objetos) const
{
    // Hands each name and facade pair to the script's object list, in registration order.
    for (const auto &[nombre, objeto] : m_referencias)
        objetos.asignar(nombre, objeto);
}

common::BusquedasFiltro FiltrosDocumento::busquedas()
{
    // Returns a new look-up object on each call, over the one services struct the constructor
    // filled.
    return common::BusquedasFiltro(m_serviciosBusquedas);
}

void FiltrosDocumento::script(const QString &procedimiento, const QString &argumentos)
{
    m_documento.host().ScripRunProcedure(procedimiento, Variant(argumentos));
}

ControlesFiltro FiltrosDocumento::controles() const
{
    // A snapshot of the current controls. The maps are keyed by array index, so gaps between
    // loaded indexes stay gaps.
    ControlesFiltro c;
    c.cuenta = m_tCuenta;
    c.ente = m_tEnte;
    c.periodo = m_cfPeriodo;
    c.articulo = m_articulo;
    for (int i : m_tTexto.indexes())
        c.textos[i] = m_tTexto(i);
    for (int i : m_cfCombo.indexes())
        c.combos[i] = m_cfCombo(i);
    for (int i : m_odFecha.indexes())
        c.fechas[i] = m_odFecha(i);
    for (int i : m_chCheck.indexes())
        c.checks[i] = m_chCheck(i);
    for (int i : m_ocImporte.indexes())
        c.importes[i] = m_ocImporte(i);
    for (int i : m_lbLabel.indexes())
        c.etiquetas[i] = m_lbLabel(i);
    return c;
}

QString FiltrosDocumento::ObtenerEstadoFiltros() const
{
    return querydoc::ObtenerEstadoFiltros(controles(), estadoFiltroGrilla());
}

void FiltrosDocumento::RestaurarEstadoFiltros(const QString &texto)
{
    querydoc::RestaurarEstadoFiltros(controles(), texto,
                                     [this](const QString &p, const QString &a) { script(p, a); });
}

std::vector<ItemDescripcionFiltro> FiltrosDocumento::DescribirFiltros(const QString &estado) const
{
    return querydoc::DescribirFiltros(controles(), estado);
}

std::vector<QWidget *> FiltrosDocumento::controlesDelPanel() const
{
    // This order is the tie-break when TabIndex values are equal, and the indexes the focus
    // helpers return point into this list.
    std::vector<QWidget *> lista;
    for (int i : m_odFecha.indexes())
        lista.push_back(m_odFecha(i));
    for (int i : m_cfCombo.indexes())
        lista.push_back(m_cfCombo(i));
    for (int i : m_chCheck.indexes())
        lista.push_back(m_chCheck(i));
    lista.push_back(m_tCuenta);
    lista.push_back(m_tEnte);
    for (int i : m_tTexto.indexes())
        lista.push_back(m_tTexto(i));
    lista.push_back(&m_articulo->widget());
    for (int i : m_ocImporte.indexes())
        lista.push_back(m_ocImporte(i));
    lista.push_back(m_cfPeriodo);
    return lista;
}

namespace {

int16_t tabDe(const QWidget *w)
{
    // Filter controls report their own TabIndex. Buttons and other widgets fall back to the
    // "TabIndex" dynamic property, which is 0 when unset.
    if (const auto *filtro = dynamic_cast<const ControlFiltro *>(w))
        return filtro->tabIndex();
    return int16_t(w->property("TabIndex").toInt());
}

} // namespace

void FiltrosDocumento::ordenarTabulacion()
{
    std::vector<QWidget *> lista = controlesDelPanel();
    for (int i : m_bMenu.indexes())
        lista.push_back(m_bMenu(i));
    // The stable sort keeps panel order for equal values, then each widget is chained to the next:
    // widgets with TabIndex 2, 0 and 1 are chained in the order 0, 1, 2.
    std::stable_sort(lista.begin(), lista.end(),
                     [](QWidget *a, QWidget *b) { return tabDe(a) < tabDe(b); });
    for (size_t i = 1; i < lista.size(); ++i)
        QWidget::setTabOrder(lista[i - 1], lista[i]);
}

void FiltrosDocumento::FocoPrimerFiltro()
{
    common::sinErrores([&] {
        const std::vector<QWidget *> lista = controlesDelPanel();
        std::vector<ParadaFoco> paradas;
        for (QWidget *w : lista)
            paradas.push_back({ParadaFoco::Tipo::Filtro, tabDe(w)});
        // A negative index means no control qualified, and focus stays where it was.
        if (const int i = querydoc::FocoPrimerFiltro(paradas); i >= 0)
            lista[size_t(i)]->setFocus();
    });
}

// Moves focus from the current panel control to the next one by TabIndex, or runs the query when
// there is no next one.
void FiltrosDocumento::SiguienteFiltro()
{
    common::sinErrores([&] {
        QWidget *activo = QApplication::focusWidget();
        // The inner text box of a date, amount or article box stands for its control.
        const std::vector<QWidget *> lista = controlesDelPanel();
        int16_t tabActivo = -1;
        bool encontrado = false;
        // Walks up from the focused widget until it, or one of its ancestors, is a panel control;
        // focus outside the panel does nothing.
        for (QWidget *w = activo; w && !encontrado; w = w->parentWidget()) {
            for (QWidget *c : lista) {
                if (c == w) {
                    tabActivo = tabDe(c);
                    encontrado = true;
                    break;
                }
            }
        }
        if (!encontrado)
            return;
        // The first grid's TabIndex is passed along as the stop after the filters; without a grid
        // nothing moves.
        grid::FlexGrid *grilla = m_documento.primeraGrilla();
        if (!grilla)
            return;
        std::vector<ParadaFoco> paradas;
        std::vector<QWidget *> destinos;
        for (QWidget *c : lista) {
            // A box whose text box takes its focus stops the tab key as that text box does.
            const QWidget *foco = c->focusProxy() ? c->focusProxy() : c;
            paradas.push_back({ParadaFoco::Tipo::Filtro, tabDe(c), foco->focusPolicy() != Qt::NoFocus,
                               !c->isHidden()});
            destinos.push_back(c);
        }
        const int i = querydoc::SiguienteFiltro(paradas, int16_t(grilla->property("TabIndex").toInt()),
                                                tabActivo);
        // A negative answer means no filter follows the current one, so the query runs instead of
        // moving focus.
        if (i < 0)
            m_documento.Consultar();
        else
            destinos[size_t(i)]->setFocus();
    });
}

void FiltrosDocumento::CargarPeriodos()
{
    // Refills the list from the monthly periods for today, each item carrying its data, and leaves
    // no item selected, so no range applies until the user picks one.
    m_cfPeriodo->Clear();
    for (const common::ItemPeriodo &item : common::PeriodosMensuales(hoy()))
        m_cfPeriodo->AddItemData(item.texto, item.dato);
    m_cfPeriodo->vymComboFlat::setListIndex(-1);
}

void FiltrosDocumento::AplicarPeriodo()
{
    // Needs date members 0 and 1 (UBound of at least 1) and a selected period. The range comes
    // from the item's data, and a hidden date box keeps its value.
    if (m_odFecha.UBound() <= 0 || m_cfPeriodo->ListIndex() <= -1)
        return;
    const auto [desde, hasta]
        = common::RangoPeriodo(hoy(), m_cfPeriodo->ItemData(m_cfPeriodo->ListIndex()));
    if (!m_odFecha(0)->isHidden())
        m_odFecha(0)->setValor(desde);
    if (!m_odFecha(1)->isHidden())
        m_odFecha(1)->setValor(hasta);
}

// --- Control events -------------------------------------------------------------------------

void FiltrosDocumento::conectarCombo(ComboPanel &combo)
{
    // Each combo event passes the member's index to its script procedure; errors in the script are
    // swallowed.
    connect(&combo, &ui::vymComboFlat::Change, this,
            [this, &combo] { common::sinErrores([&] { script(QStringLiteral("cfCombo_Change"), QString::number(combo.Index())); }); });
    connect(&combo, &ui::vymComboFlat::Click, this,
            [this, &combo] { common::sinErrores([&] { script(QStringLiteral("cfCombo_Click"), QString::number(combo.Index())); }); });
    // The script sees the key first. Only then does Enter move to the next filter and get zeroed,
    // so the script cannot hold the move back.
    connect(&combo, &ui::vymComboFlat::KeyPress, this, [this, &combo](int &tecla) {
        common::sinErrores([&] {
            script(QStringLiteral("cfCombo_KeyPress"), QStringLiteral("%1, %2").arg(combo.Index()).arg(tecla));
        });
        if (tecla == 13) {
            SiguienteFiltro();
            tecla = 0;
        }
    });
    connect(&combo, &ui::vymComboFlat::Validate, this, [this, &combo](bool &cancel) {
        common::sinErrores([&] {
            // Cancel reaches the script as the text True or False; this handler never changes it.
            script(QStringLiteral("cfCombo_Validate"),
                   QStringLiteral("%1, %2").arg(combo.Index()).arg(cancel ? QStringLiteral("True")
                                                                          : QStringLiteral("False")));
        });
    });
}

void FiltrosDocumento::conectarTexto(CajaTexto &caja)
{
    connect(&caja, &QLineEdit::textChanged, this, [this, &caja] {
        common::sinErrores([&] { script(QStringLiteral("Texto_Change"), QString::number(caja.Index())); });
    });
    // The panel's event filter handles focus-in, leaving and keys for this box.
    caja.installEventFilter(this);
}

void FiltrosDocumento::conectarFecha(FechaPanel &fecha)
{
    connect(&fecha, &datectl::vymDate::KeyPress, this, [this](int &tecla) {
        // Enter moves on and is zeroed so the date control ignores it.
        if (tecla == 13) {
            SiguienteFiltro();
            tecla = 0;
        }
    });
    // Typing a date into the range drops the chosen period's text.
    connect(&fecha, &datectl::vymDate::Change, this, [this, &fecha] {
        common::sinErrores([&] {
            QWidget *foco = QApplication::focusWidget();
            bool enFecha = false;
            for (QWidget *w = foco; w; w = w->parentWidget())
                enFecha = enFecha || dynamic_cast<FechaPanel *>(w);
            // Only a change made while focus is inside a date box clears the period text. When
            // AplicarPeriodo runs with focus on the period combo, the dates it sets keep the
            // chosen period.
            if (!m_cfPeriodo->isHidden() && (fecha.Index() == 0 || fecha.Index() == 1) && enFecha)
                m_cfPeriodo->setText(QString());
        });
    });
}

void FiltrosDocumento::conectarImporte(ImportePanel &importe)
{
    connect(&importe, &calcctl::calcctl::KeyPress, this, [this](int &tecla) {
        if (tecla == 13) {
            SiguienteFiltro();
            tecla = 0;
        }
    });
}

void FiltrosDocumento::conectarCheck(CheckPanel &check)
{
    check.installEventFilter(this);
}

void FiltrosDocumento::conectarBoton(ui::vymButtonFlat &boton)
{
    connect(&boton, &ui::vymButtonFlat::Click, this, [this, &boton] {
        static const QRegularExpression prefijo(QStringLiteral("accion:"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The prefix may come in any case: a tag of "ACCION:Total" schedules the action "Total".
        QString accion = boton.Tag();
        accion.remove(prefijo);
        m_documento.ProgramarAccion(5, accion);
    });
}

void FiltrosDocumento::conectarArticulo()
{
    CajaArticulo &caja = *m_articulo;
    caja.Change = [this] {
        common::sinErrores([&] {
            // A change tells the script only when an article was loaded, reporting 0, 0 as the
            // cleared article.
            if (m_articulo->id() != 0)
                script(QStringLiteral("Articulo_Change"), QStringLiteral("0, 0"));
        });
    };
    caja.KeyPress = [this](int &tecla) {
        if (tecla != 13)
            return;
        CajaArticulo &a = *m_articulo;
        common::sinErrores([&] {
            if (a.id() != 0)
                script(QStringLiteral("Articulo_Change"), QStringLiteral("%1, %2").arg(a.id()).arg(a.variedad()));
        });
        // Enter leaves the box only when an article is loaded or the text is empty. Unresolved
        // text keeps Enter in the box, unzeroed.
        if (a.id() != 0 || a.texto().isEmpty()) {
            SiguienteFiltro();
            tecla = 0;
        }
    };
    // When the box reports focus, the focus is passed on to its inner widget.
    caja.GotFocus2 = [this] { common::sinErrores([&] { m_articulo->widget().setFocus(); }); };
}

bool FiltrosDocumento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tCuenta || watched == m_tEnte) {
        auto *caja = static_cast<CajaTexto *>(watched);
        const bool cuenta = watched == m_tCuenta;
        if (esEnter(event)) {
            if (cuenta) {
                // Enter on an account box with text but no resolved key looks the account up
                // first. A failed look-up selects the text, keeps the focus and consumes the key.
                if (!caja->text().trimmed().isEmpty() && vb::Val(caja->tag()) == 0 &&
                    !busquedas().BuscarCuenta(*caja)) {
                    caja->selectAll();
                    caja->setFocus();
                    return true;
                }
                SiguienteFiltro();
            } else if (busquedas().ValidateEnte(*caja)) {
                SiguienteFiltro();
            }
            return true;
        }
        // Select-all is deferred to the next event-loop pass so it runs after the box's own focus
        // handling; a disabled account box is left alone.
        if (event->type() == QEvent::FocusIn && (!cuenta || caja->isEnabled()))
            QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
        // Leaving the box for another control resolves it first; a failed look-up keeps the
        // focus there.
        if (ui::leavesForAnotherControl(*caja, *event)) {
            bool resuelta = true;
            // The account is looked up whenever its key is unresolved; the contact only when it
            // has text and no key.
            if (cuenta && vb::Val(caja->tag()) == 0)
                resuelta = busquedas().BuscarCuenta(*caja);
            else if (!cuenta && !caja->text().isEmpty() && caja->tag().isEmpty())
                resuelta = busquedas().ValidateEnte(*caja);
            // Focus is taken back on the next pass, after the move that triggered the look-up has
            // finished.
            if (!resuelta)
                QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
        }
        // Every event except Enter goes on to the box.
        return false;
    }
    if (auto *caja = dynamic_cast<CajaTexto *>(watched)) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
        // The script validates the box when the user leaves it for another control, as the
        // account and contact boxes are looked up: not on switching windows or closing.
        else if (ui::leavesForAnotherControl(*caja, *event))
            common::sinErrores([&] { script(QStringLiteral("Texto_Validate"), QString::number(caja->Index())); });
        else if (event->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            // Enter maps to 13 and any other key to its first character's code, so 'a' gives 97;
            // keys with no text give 0 and are not sent.
            const int codigo = esEnter(event) ? 13 : (tecla->text().isEmpty() ? 0 : tecla->text().at(0).unicode());
            if (codigo != 0)
                common::sinErrores([&] {
                    script(QStringLiteral("Texto_KeyPress"), QStringLiteral("%1, %2").arg(caja->Index()).arg(codigo));
                });
            // Enter moves on and is consumed so the box never sees it.
            if (codigo == 13) {
                SiguienteFiltro();
                return true;
            }
        }
        return false;
    }
    // A check box moves on with Enter and swallows it; its other keys pass through.
    if (dynamic_cast<CheckPanel *>(watched) && esEnter(event)) {
        SiguienteFiltro();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace querydoc
