/*
 * Connects the report document to its result grids. The constructor builds the find dialog and the
 * strip under the grids, which holds a totals label and three colour swatches with their painted
 * totals. It then registers a handler for each grid command of the document and fills the
 * document's grid hooks. Find, compare and filter read their criteria from the dialog at call time
 * and apply them to whatever grid is current then. Painting and totals go through PinturaGrilla
 * and the totals text. State files save each real tab's caption, data and painting, plus one
 * numbered grid file per tab, and reload them in that same order.
 */
#include "grilladocumento.h"

#include "archivoinforme.h"
#include "estadodocumento.h"
#include "filtrosdocumento.h"
#include "frmfind.h"
#include "hostscript.h"
#include "ordengrilla.h"
#include "textosconsulta.h"
#include "vymquery2008.h"

#include "common/carpetasesion.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "grid/flexgrid.h"
#include "ui/colors.h"
#include "ui/commandbars.h"
#include "ui/hourglass.h"
#include "ui/tabcontrol.h"
#include "ui/twips.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/variant.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTime>

namespace querydoc {

namespace {

constexpr int kInformacion = 64;
constexpr int kExclamacion = 48;

// A label that reports clicks.
class EtiquetaClic : public QLabel {
public:
    EtiquetaClic(std::function<void()> clic, QWidget *parent)
        : QLabel(parent), m_clic(std::move(clic))
    {
    }

protected:
    // The base handler runs first. The callback fires only for the left button and only when one
    // was given, so an empty function leaves a plain label.
    void mousePressEvent(QMouseEvent *event) override
    {
        QLabel::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && m_clic)
            m_clic();
    }

private:
    std::function<void()> m_clic;
};

} // namespace

// This object and the find dialog are children of `documento`, and the labels are children of the
// strip, so Qt's parent ownership frees them. The defaulted destructor deletes nothing itself.
GrillaDocumento::GrillaDocumento(vymQuery2008 &documento, ArchivosConsulta::Dialogo dialogoArchivos)
    : QObject(&documento), m_doc(documento), m_archivos(std::move(dialogoArchivos)),
      m_buscar(new frmFind(&documento)), m_pie(new QWidget(&documento)),
      m_lbCalculo(new EtiquetaClic([this] { mostrarMenuCalculo(); }, m_pie)),
      m_picColores(new QWidget(m_pie))
{
    // The dialog takes the document's button colours: entry 0 for both backgrounds, 1 for the
    // border and 2 for the title.
    m_buscar->ps_TFondo = documento.coloresBotones()[0];
    m_buscar->ps_BFondo = documento.coloresBotones()[0];
    m_buscar->ps_TBorde = documento.coloresBotones()[1];
    m_buscar->ps_TTitulo = documento.coloresBotones()[2];
    // The dialog's requests act on the grid that is current when the signal arrives, which need
    // not be the grid that was current when the dialog was shown.
    connect(m_buscar, &frmFind::FindNext, this, [this] { buscarSiguiente(); });
    connect(m_buscar, &frmFind::Compare, this, [this] { comparar(); });
    connect(m_buscar, &frmFind::Filtrar, this, [this] { filtrar(); });

    m_lbCalculo->setObjectName(QStringLiteral("lbCalculo"));
    m_picColores->setObjectName(QStringLiteral("picColores"));
    auto *fila = new QHBoxLayout(m_pie);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(m_lbCalculo, 1);
    fila->addWidget(m_picColores);
    auto *colores = new QHBoxLayout(m_picColores);
    colores->setContentsMargins(0, 0, 0, 0);
    // Colour i+1 (1 to 3) gets a swatch filled with PinturaGrilla::colores()[i] and a totals
    // label. A click on either one paints the selection with that colour.
    for (int i = 0; i < 3; ++i) {
        const uint8_t color = static_cast<uint8_t>(i + 1);
        m_lblColor[i] = new EtiquetaClic([this, color] { PintarColor(color); }, m_picColores);
        m_lblColor[i]->setFixedSize(ui::twipsToPixels(240), ui::twipsToPixels(240));
        m_lblColor[i]->setAutoFillBackground(true);
        QPalette p = m_lblColor[i]->palette();
        p.setColor(QPalette::Window, ui::toQColor(static_cast<ui::VbColor>(PinturaGrilla::colores()[i])));
        m_lblColor[i]->setPalette(p);
        m_lblPintar[i] = new EtiquetaClic([this, color] { PintarColor(color); }, m_picColores);
        m_lblPintar[i]->setObjectName(QStringLiteral("lblPintar%1").arg(color));
        colores->addWidget(m_lblColor[i]);
        colores->addWidget(m_lblPintar[i]);
    }
    // Both parts of the strip start hidden. The two mode calls at the end of the constructor show
    // them only for nonzero modes.
    m_picColores->hide();
    m_lbCalculo->hide();
    documento.pieGrilla = m_pie;
    // Made after the document may already be shown: a child added then stays hidden unless told.
    m_pie->show();

    using O = Operacion;
    // Each document command is routed here. `o.flag` or `o.modo` carries its argument, for example
    // the sort direction or the paint colour.
    documento.registrarOperacion(O::MostrarBuscar, [this](const Orden &o) { Accion_Buscar(true, o.flag); });
    documento.registrarOperacion(O::BuscarSiguiente, [this](const Orden &) { Accion_BuscarSiguiente(); });
    documento.registrarOperacion(O::Ordenar, [this](const Orden &o) { Accion_Ordenar(o.flag); });
    documento.registrarOperacion(O::FiltrarSeleccion, [this](const Orden &o) { FiltrarPorSeleccion(o.flag); });
    documento.registrarOperacion(O::TipoCalculo, [this](const Orden &o) { FijarModoCalculo(o.modo); });
    documento.registrarOperacion(O::ModoPintura, [this](const Orden &o) {
        // A paint-mode command with mode 0 reapplies the current mode and asks it to clear. Any
        // other mode switches without clearing.
        if (o.modo == 0)
            FijarModoPintura(m_pintura.modo(), true);
        else
            FijarModoPintura(o.modo, false);
    });
    documento.registrarOperacion(O::PintarColor, [this](const Orden &o) { PintarColor(o.modo); });
    documento.registrarOperacion(O::GrabarInforme, [this](const Orden &) { Accion_GrabarQY(); });
    documento.registrarOperacion(O::AbrirInforme, [this](const Orden &) { Accion_AbrirQY(); });

    // These hooks let the document, while it works on grids, restart the search position, ask
    // whether totals are on, recompute them and trigger the sort notice.
    documento.eventosGrilla.reiniciarBusqueda = [this] { m_busqueda.reiniciar(); };
    documento.eventosGrilla.calculando = [this] { return m_modoCalculo != 0; };
    documento.eventosGrilla.calcularTotales = [this] { CalcularTotales(); };
    documento.eventosGrilla.avisoOrden = [this] { avisoOrden(); };
    // Before a new query the current sheet's painting is dropped and the search restarts, so
    // neither refers to rows that the query replaces.
    documento.antesDeConsulta = [this] {
        CalcularTotales();
        m_pintura.BorrarPinturaHoja(m_doc.indiceGrillaActual());
        mostrarTotalesPintura();
        m_busqueda.reiniciar();
    };
    // On a tab change the totals and the painting sums follow the newly current grid.
    documento.tabCambiado = [this] {
        CalcularTotales();
        if (grid::FlexGrid *g = grilla())
            m_pintura.RecalcularPintura(*g, m_doc.indiceGrillaActual());
        mostrarTotalesPintura();
    };
    // The closed tab's painted cells must not pass to a tab that later takes its index.
    documento.tabCerrado = [this](int tab) {
        m_pintura.BorrarPinturaHoja(tab);
        mostrarTotalesPintura();
    };
    documento.grabarEstado = [this] { GrabarEstadoDocumento(); };
    documento.restaurarEstado = [this] { return CargarEstadoDocumento(); };
    // The filter module reads whether the grid is filtered from the same `filtrado` value that the
    // filter paths here set.
    if (FiltrosDocumento *filtros = documento.filtros())
        filtros->estadoFiltroGrilla = [this] { return m_doc.filtrado(); };

    // The document shows its totals as a sum and its painting as sums from the start.
    FijarModoCalculo(1);
    // FijarModoCalculo(1) gets past its same-mode check because m_modoCalculo starts at 0. The
    // colour strip then shows only if m_pintura.modo() is nonzero.
    FijarModoPintura(1, false);
}

GrillaDocumento::~GrillaDocumento() = default;

// Null when the document has no current grid. Callers check it before dereferencing it.
grid::FlexGrid *GrillaDocumento::grilla() const
{
    return m_doc.grillaActual();
}

// --- Find, compare and filter -----------------------------------------------------------------

void GrillaDocumento::Accion_Buscar(bool mostrar, bool buscar)
{
    grid::FlexGrid *g = grilla();
    // Nothing happens unless showing was asked for and the grid has data rows below its fixed
    // header rows. For example, Rows 1 with FixedRows 1 means no data.
    if (!g || !mostrar || g->Rows() <= g->FixedRows())
        return;
    m_busqueda.abrir(*g);
    UbicarBuscador();
    QString nombre;
    int16_t columna = 0;
    // The header text comes from the last fixed row. A hidden current column gives -1 and no name,
    // and no fixed rows gives column 0 and no name; with an empty name ShowMe offers only the
    // whole grid.
    if (g->FixedRows() > 0) {
        if (g->ColHidden(g->Col())) {
            columna = -1;
        } else {
            nombre = g->TextMatrix(g->FixedRows() - 1, g->Col());
            columna = static_cast<int16_t>(g->Col());
        }
    }
    // `buscar` selects the dialog's find role; false selects the filter role.
    m_buscar->ShowMe(&m_doc, nombre, columna, buscar);
}

// Repeats the last request if the dialog already holds criteria: a text search when not comparing
// and text is given, or a comparison when at least one bound is given. Otherwise it reopens the
// dialog in the find role.
void GrillaDocumento::Accion_BuscarSiguiente()
{
    if (!m_buscar->Find_IsCompare() && !m_buscar->Find_Text().isEmpty())
        buscarSiguiente();
    else if (m_buscar->Find_IsCompare()
             && (!m_buscar->Find_MayorIgual().isEmpty() || !m_buscar->Find_MenorIgual().isEmpty()))
        comparar();
    else
        Accion_Buscar(true, true);
}

// Copies the dialog's fields into one value. It is read fresh on each request, so edits made in
// the modeless dialog apply to the next call.
static CriteriosBusqueda criterios(const frmFind &f)
{
    CriteriosBusqueda c;
    c.comparar = f.Find_IsCompare();
    c.texto = f.Find_Text();
    c.columna = f.Find_Col();
    c.mayorIgual = f.Find_MayorIgual();
    c.menorIgual = f.Find_MenorIgual();
    c.tipo = f.Find_TypeFind();
    return c;
}

void GrillaDocumento::mostrarResultado(BusquedaGrilla::Resultado resultado)
{
    grid::FlexGrid *g = grilla();
    // On a hit the open dialog only moves next to the new current row. A miss shows a message,
    // which differs for SinMasCoincidencias, and returns focus to the grid if the dialog is
    // closed.
    if (resultado == BusquedaGrilla::Resultado::Encontrado) {
        if (m_buscar->isVisible())
            UbicarBuscador();
        return;
    }
    const QString texto = resultado == BusquedaGrilla::Resultado::SinMasCoincidencias
                              ? QStringLiteral("No hay más coincidencias.")
                              : QStringLiteral("No hay coincidencias.");
    m_doc.dialogosDocumento().MsgInfo(texto, kInformacion, QStringLiteral("Buscar"));
    if (!m_buscar->isVisible() && g)
        g->setFocus();
}

void GrillaDocumento::buscarSiguiente()
{
    if (grid::FlexGrid *g = grilla())
        mostrarResultado(m_busqueda.FindNext(*g, criterios(*m_buscar)));
}

void GrillaDocumento::comparar()
{
    if (grid::FlexGrid *g = grilla())
        mostrarResultado(m_busqueda.Compare(*g, criterios(*m_buscar)));
}

void GrillaDocumento::filtrar()
{
    // Passes the document's `filtrado` value, the same one FiltrarPorSeleccion sets to 1 and the
    // filter module reports.
    if (grid::FlexGrid *g = grilla())
        BusquedaGrilla::Filtrar(*g, criterios(*m_buscar), m_doc.filtrado());
}

void GrillaDocumento::UbicarBuscador()
{
    grid::FlexGrid *g = grilla();
    if (!g)
        return;
    QScreen *pantalla = g->screen() ? g->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, an assumed 1600 x 1000 area is used.
    const QRect util = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1600, 1000);
    const QPoint origen = g->mapToGlobal(QPoint(0, 0));
    const QSize dialogo = m_buscar->size();
    int x = origen.x();
    // The dialog is centred over the grid only when the grid is wider. For example, origin x 100,
    // grid 800 px and dialog 300 px give x = 100 + 250 = 350.
    if (g->width() > dialogo.width())
        x += (g->width() - dialogo.width()) / 2;
    // If the dialog would pass the usable right edge, it is pulled left to end 120 twips short of
    // that edge.
    if (x + dialogo.width() > util.right())
        x = util.right() - dialogo.width() - ui::twipsToPixels(120);
    const int fila = g->Row();
    int y = origen.y();
    int altoFila = 0;
    // Row height and row position come in twips, and y lands just below the current row. On a
    // vb::Error, y stays at the grid's top and altoFila stays 0.
    try {
        altoFila = ui::twipsToPixels(g->RowHeight(fila));
        y += altoFila + ui::twipsToPixels(g->RowPos(fila));
    } catch (const vb::Error &) {
    }
    // Near the bottom of the usable screen the dialog goes above the row.
    if (y + dialogo.height() > util.bottom())
        y = y - altoFila - dialogo.height();
    // SetPos takes twips, so the pixel position is converted back.
    m_buscar->SetPos(ui::pixelsToTwips(x), ui::pixelsToTwips(y));
}

// --- Sorting and filtering by the selection ----------------------------------------------------

void GrillaDocumento::avisoOrden()
{
    grid::FlexGrid *g = grilla();
    // AvisoOrdenDebido decides from the sort action, m_avisoOrden and the grid whether the sort
    // notice is shown.
    if (g && AvisoOrdenDebido(m_doc.acciones().ordenar, m_avisoOrden, *g))
        m_doc.dialogosDocumento().MsgInfo(TextoAvisoOrden(), kInformacion, m_doc.titulo());
}

void GrillaDocumento::Accion_Ordenar(bool ascendente)
{
    // The notice comes before the sort and runs even when there is no grid.
    avisoOrden();
    if (grid::FlexGrid *g = grilla())
        OrdenarGrilla(*g, ascendente);
}

// With `incluir` true it keeps only the rows whose cell in the current column equals the current
// cell's text. With false it keeps only the rows that differ.
void GrillaDocumento::FiltrarPorSeleccion(bool incluir)
{
    grid::FlexGrid *g = grilla();
    if (!g)
        return;
    const int indice = m_doc.indiceGrillaActual();
    try {
        // Before this grid's first filter, its whole content is saved to a temporary .qgr file
        // whose name is kept as the grid's tag. Later filters skip this step, so the file holds
        // the grid as it was before filtering.
        if (m_doc.tagGrilla(indice).isEmpty()) {
            // The name ends with the time as hhmmss plus the grid index. For example, 14:30:05 and
            // index 2 give "_1430052.qgr".
            const QString nombre = common::ArchivoInstancia(
                m_doc.carpetaTemporal(), QStringLiteral("lg"), m_doc.claveEstado(),
                u'_' + QTime::currentTime().toString(QStringLiteral("hhmmss"))
                    + QString::number(indice) + QStringLiteral(".qgr"));
            m_doc.setTagGrilla(indice, nombre);
            g->SaveGrid(nombre, 0);
        }
        // Stops with no data rows or with the cursor on a header row. The backup has already been
        // made by then.
        if (g->Rows() == g->FixedRows() || g->Row() < g->FixedRows())
            return;
        ui::HourglassCursor relojArena;
        // Redraw is turned off during the removals and turned back on in both the normal path and
        // the error path.
        g->setRedraw(false);
        const int columna = g->Col();
        const QString texto = g->TextMatrix(g->Row(), columna);
        int i = g->FixedRows();
        // i advances only when a row stays, because RemoveItem moves the next row up to index i,
        // and Rows() is read again on each pass. For example, with fixed row 0, rows A,B,A, texto
        // A and incluir true: row 1 stays, B at row 2 is removed, and the second A moves up to row
        // 2 and stays.
        while (i <= g->Rows() - 1) {
            const bool igual = g->TextMatrix(i, columna) == texto;
            if (igual != incluir) {
                g->RemoveItem(vb::Variant(i));
                // `filtrado` becomes 1 only when some row is actually removed.
                m_doc.filtrado() = 1;
            } else {
                ++i;
            }
        }
        g->setRedraw(true);
        if (ui::TabControlItem *item = m_doc.tabs().Selected()) {
            // The endsWith check adds " [F]" to the caption only once across repeated filters.
            if (!item->Caption().endsWith(QLatin1String("[F]")))
                item->setCaption(item->Caption() + QStringLiteral(" [F]"));
        }
    } catch (const vb::Error &) {
        // A grid error stops the filtering, and rows already removed stay removed.
        g->setRedraw(true);
    }
}

// --- Totals and painting -----------------------------------------------------------------------

void GrillaDocumento::FijarModoCalculo(uint8_t modo)
{
    if (modo == m_modoCalculo)
        return;
    // Mode 0 clears and hides the label and turns totals off. That also makes CalcularTotales
    // return early and the document's `calculando` hook report false.
    if (modo == 0) {
        m_modoCalculo = 0;
        m_lbCalculo->clear();
        m_lbCalculo->hide();
        return;
    }
    // The mode's name is stored in the label's "Tag" property and shown until CalcularTotales
    // replaces the text.
    m_lbCalculo->setProperty("Tag", NombreCalculo(modo));
    m_lbCalculo->setText(NombreCalculo(modo));
    m_lbCalculo->show();
    m_modoCalculo = modo;
    CalcularTotales();
}

void GrillaDocumento::CalcularTotales()
{
    if (m_modoCalculo == 0)
        return;
    QString texto;
    // With no grid or a grid error the label is left empty, and mostrarMenuCalculo then refuses to
    // open.
    if (grid::FlexGrid *g = grilla()) {
        try {
            texto = TextoTotales(*g, m_modoCalculo);
        } catch (const vb::Error &) {
        }
    }
    m_lbCalculo->setText(texto);
    // repaint() paints at once instead of queuing an update.
    m_lbCalculo->repaint();
}

void GrillaDocumento::mostrarMenuCalculo()
{
    // The menu opens only while a total is shown and the command bars exist.
    if (m_lbCalculo->text().isEmpty() || !m_lbCalculo->isVisible() || !m_doc.cmdBars())
        return;
    m_doc.cmdBars()->ShowContextMenu(80);
}

void GrillaDocumento::FijarModoPintura(uint8_t modo, bool limpiar)
{
    // The current grid may be null here. The colour strip shows only while the resulting mode is
    // nonzero.
    m_pintura.FijarModoPintura(modo, limpiar, grilla(), m_doc.indiceGrillaActual());
    m_picColores->setVisible(m_pintura.modo() != 0);
    mostrarTotalesPintura();
}

void GrillaDocumento::PintarColor(uint8_t color)
{
    // With no grid nothing is painted, but the totals labels are still refreshed.
    if (grid::FlexGrid *g = grilla())
        m_pintura.PintarSeleccion(color, *g, m_doc.indiceGrillaActual());
    mostrarTotalesPintura();
}

void GrillaDocumento::mostrarTotalesPintura()
{
    // Label i shows the total of colour i+1, matching the 1-based colours that the swatches send.
    for (int i = 0; i < 3; ++i)
        m_lblPintar[i]->setText(m_pintura.total(i + 1));
}

// --- State files ----------------------------------------------------------------------------

void GrillaDocumento::GrabarEstadoDocumento()
{
    const QString clave = m_doc.claveEstado();
    const QString carpeta = m_doc.carpetaTemporal();
    // Nothing is saved without a state key or when the document is not navigable.
    if (clave.isEmpty() || !m_doc.navegable())
        return;
    ui::TabControl &tabs = m_doc.tabs();
    EstadoDocumento estado;
    QMap<int, int> posiciones;
    std::vector<int> indices;
    // Pseudo tabs are skipped, so saved positions count only real tabs. For example, Real(tag 0),
    // Pseudo, Real(tag 5) give indices {0,5} and posiciones {0→0, 5→1}. The data entry is taken by
    // the tab's own position i, pseudo tabs included, or left empty when datosTabs is shorter.
    for (int i = 0; i < tabs.ItemCount(); ++i) {
        ui::TabControlItem *item = tabs.Item(i);
        if (item->Pseudo())
            continue;
        const int indice = item->Tag().toInt();
        posiciones.insert(indice, static_cast<int>(indices.size()));
        indices.push_back(indice);
        estado.tabs.push_back({item->Caption(), item->ToolTip()});
        estado.datosTabs << (i < m_doc.datosTabs().size() ? m_doc.datosTabs()[i] : QString());
    }
    // Painting is renumbered from grid indices to these saved positions, so it lines up with the
    // numbered grid files.
    estado.pintura = RenumerarPintura(m_pintura.lista(), posiciones);
    GrabarArchivoTexto(ArchivoEstado(carpeta, clave), TextoEstado(estado));
    // Grid file n holds the nth real tab's grid. A tab without a grid, or a failed save, leaves
    // its earlier file untouched.
    for (size_t n = 0; n < indices.size(); ++n) {
        grid::FlexGrid *g = m_doc.grillaDeIndice(indices[n]);
        if (!g)
            continue;
        try {
            // Through a temporary name: an interrupted save leaves the earlier state.
            const QString destino = ArchivoGrillaEstado(carpeta, clave, static_cast<int>(n));
            const QString temporal = destino + QStringLiteral(".tmp");
            g->SaveGrid(temporal, 0);
            QFile::remove(destino);
            QFile::rename(temporal, destino);
        } catch (const vb::Error &) {
        }
    }
}

bool GrillaDocumento::CargarEstadoDocumento()
{
    const QString clave = m_doc.claveEstado();
    const QString carpeta = m_doc.carpetaTemporal();
    if (clave.isEmpty() || !m_doc.navegable())
        return false;
    // Restoring needs both the state text and at least grid file 0.
    if (!QFile::exists(ArchivoGrillaEstado(carpeta, clave, 0)) || !QFile::exists(ArchivoEstado(carpeta, clave)))
        return false;
    try {
        const EstadoDocumento estado = LeerEstado(LeerArchivoTexto(ArchivoEstado(carpeta, clave)));
        m_pintura.setLista(estado.pintura);
        m_doc.datosTabs() = estado.datosTabs;
        // Saved tab 0 reloads into the existing first grid. Each later tab adds a new tab that
        // receives the file. A missing file skips its tab without adding one.
        for (size_t n = 0; n < estado.tabs.size(); ++n) {
            const QString archivo = ArchivoGrillaEstado(carpeta, clave, static_cast<int>(n));
            if (!QFile::exists(archivo))
                continue;
            const TabEstado &tab = estado.tabs[n];
            grid::FlexGrid *g = n == 0 ? m_doc.grillaDeIndice(0)
                                       : m_doc.agregarTabRestaurada(tab.caption, tab.texto);
            if (!g)
                continue;
            g->LoadGrid(archivo, 0);
            // After each load the script procedure fnc_SetImageLoadFile runs with an empty string,
            // but only if the script defines it.
            m_doc.host().ScripRunProcedure(QStringLiteral("fnc_SetImageLoadFile"), vb::Variant(QString()));
            // The tab just added is the selected one.
            if (ui::TabControlItem *item = n == 0 ? m_doc.tabs().Item(0) : m_doc.tabs().Selected()) {
                // A blank saved caption or tooltip keeps whatever the tab already has.
                if (!tab.caption.trimmed().isEmpty())
                    item->setCaption(tab.caption);
                if (!tab.texto.trimmed().isEmpty())
                    item->setToolTip(tab.texto);
            }
        }
    } catch (const vb::Error &) {
        // An error partway through returns false. Tabs, tab data and painting restored up to that
        // point stay as they are.
        return false;
    }
    // The first tab is selected again before the filters are applied, so the filter state taken
    // from datosTabs' first entry matches the shown grid.
    m_doc.tabs().setSelectedItem(0);
    // With one tab nothing changed hands: its filters come back all the same.
    if (m_doc.aplicarEstadoFiltros && !m_doc.datosTabs().isEmpty())
        m_doc.aplicarEstadoFiltros(m_doc.datosTabs().front());
    if (grid::FlexGrid *g = grilla())
        m_pintura.RecalcularPintura(*g, m_doc.indiceGrillaActual());
    mostrarTotalesPintura();
    return true;
}

// --- Report files ---------------------------------------------------------------------------

void GrillaDocumento::Accion_GrabarQY()
{
    try {
        // The proposed name is the document title with ".qin". An empty path saves nothing.
        const QString ruta = m_archivos.PedirArchivo(
            4, ArchivosConsulta::NombrePorDefecto(m_doc.titulo(), QStringLiteral(".qin")),
            CargarTextoRes(91), true);
        if (ruta.isEmpty())
            return;
        ui::HourglassCursor relojArena;
        // The filter state is optional: without the hook an empty text is saved.
        const QString filtros = m_doc.estadoFiltros ? m_doc.estadoFiltros() : QString();
        if (grid::FlexGrid *g = grilla())
            GrabarInforme(*g, ruta, filtros, m_doc.idQuery());
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        m_doc.dialogosDocumento().MsgError(QStringLiteral("Error Accion_GrabarQY: ") + texto,
                                           m_doc.tituloErrores(), m_doc.tituloErrores(), texto);
    }
}

void GrillaDocumento::Accion_AbrirQY()
{
    try {
        const QString ruta = m_archivos.PedirArchivo(4, QString(), CargarTextoRes(90), false);
        if (ruta.isEmpty())
            return;
        // The hourglass is held in an optional so it can be dropped before the message box.
        std::optional<ui::HourglassCursor> relojArena(std::in_place);
        // The file's trailer is checked against this query's id, and a rejected file is not
        // loaded.
        const TrailerInforme trailer = LeerTrailerInforme(ruta, m_doc.idQuery());
        if (!trailer.aceptado) {
            relojArena.reset();
            m_doc.dialogosDocumento().MsgInfo(
                QStringLiteral("Error al validar el formato del archivo.\r\nEl archivo seleccionado "
                               "no fue exportado desde esta consulta."),
                kExclamacion, m_doc.titulo());
            return;
        }
        grid::FlexGrid *g = grilla();
        if (!g)
            return;
        g->LoadGrid(ruta, 0);
        // Filters from the trailer are applied only when present. The selected tab's data entry is
        // overwritten even with empty filters. The index is 0 with no selection, and an
        // out-of-range index is ignored.
        if (!trailer.filtros.isEmpty() && m_doc.aplicarEstadoFiltros)
            m_doc.aplicarEstadoFiltros(trailer.filtros);
        const int posicion = m_doc.tabs().Selected() ? m_doc.tabs().Selected()->Index() : 0;
        if (posicion >= 0 && posicion < m_doc.datosTabs().size())
            m_doc.datosTabs()[posicion] = trailer.filtros;
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        m_doc.dialogosDocumento().MsgError(QStringLiteral("Error Accion_AbrirQY: ") + texto,
                                           m_doc.tituloErrores(), m_doc.tituloErrores(), texto);
    }
}

} // namespace querydoc
