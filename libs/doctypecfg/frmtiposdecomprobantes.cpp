/*
 * Implements a dialog that lists a company's document types in a grid and runs a four-page wizard
 * to create, edit, delete and configure them through the database connection in m_datos. The same
 * buttons serve every page: m_paso records the shown page, and alAnterior, alSiguiente and
 * alAceptar route each click by it. On the catalogue, Anterior starts a new type, Siguiente edits
 * the selected one and Aceptar deletes it. A new type goes through kind and known name, then the
 * matches from BuscarCoincidencias, then the type data; a non-dictionary match closes the dialog
 * with that type, while a dictionary match leads on to creating one. m_filas and m_coincidencias
 * hold the records behind the catalogue and match grids and must stay index-aligned with their
 * rows. Results go back by writing the chosen type into m_datos before accept, and done stores the
 * first configured type before the base close.
 */
#include "frmtiposdecomprobantes.h"

#include "clscfgrecibos.h"
#include "clscfgtipos.h"
#include "eliminarcfg.h"
#include "recursos.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "ui/goldselection.h"
#include "ui/hourglass.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace doctypecfg {

namespace {

// Column indices of m_grdABM. They must follow the order of the format string built in the
// constructor, where each '|' separates one of these seven columns.
enum Columna {
    ColNombre = 0,
    ColClasificacion,
    ColEstado,
    ColAbreviacion,
    ColNumObligatoria,
    ColImpuestos,
    ColEmitido
};

// Classification code that ConfigurarFila compares with the ColClasificacion cell data to choose
// the receipts configuration class over the general one.
constexpr int16_t kRecibo = 8;
// Fore colour given to dictionary rows in the match grid and to non-pending state cells in the
// catalogue.
const vbcolor::VbColor kAzul = static_cast<vbcolor::VbColor>(0xFF0000);
// Fore colour of a pending state cell in the catalogue.
const vbcolor::VbColor kRojo = static_cast<vbcolor::VbColor>(255);
// Cell-data marker in ColEstado for a state the user can click to configure. ColAbreviacion also
// gets it, but only when the row is configured.
const QString kCFG = QStringLiteral("CFG");
// Cell-data marker in ColEstado for a pending state. Such a cell shows no hand cursor and does not
// open configuration, and ActualizarPendientesRecibo searches for it.
const QString kPTE = QStringLiteral("PTE");

// Sets one grid property on a single cell by passing the same row and column as both corners of
// the range.
void setCelda(grid::FlexGrid &g, int setting, int fila, int col, const vb::Variant &valor)
{
    g.setCell(setting, vb::Variant(fila), vb::Variant(col), vb::Variant(fila), vb::Variant(col),
              valor);
}

// Reads a cell's cpData as a string, the form in which the state markers are compared.
QString datoCelda(const grid::FlexGrid &g, int fila, int col)
{
    return vb::CStr(g.Cell(grid::cpData, vb::Variant(fila), vb::Variant(col)));
}

} // namespace

// Builds the four wizard pages and the catalogue, wires the shared buttons and grids, loads the
// catalogue, then picks the starting page from m_datos.mbytModalidad. All buttons come from
// agregarBoton, and the pages are placed inside contenido().
frmTiposDeComprobantes::frmTiposDeComprobantes(DatosCatalogo &datos, QWidget *parent)
    : FormaCFG(parent), m_datos(datos), m_lblTitle(new QLabel(contenido())),
      m_picOrder(new QStackedWidget(contenido())), m_grdABM(new grid::FlexGrid),
      m_cmbP1Tipo(new ui::vymComboFlat), m_txtP1NombreConocido(new QLineEdit),
      m_grdCoincidencias(new grid::FlexGrid), m_lblP2MsjNoCoincidencias(new QLabel),
      m_txtP3Nombre(new QLineEdit), m_txtP3Abreviacion(new QLineEdit),
      m_cmbP3Clasificacion(new ui::vymComboFlat), m_chkP3NumObligatoria(new QCheckBox),
      m_chkP3Impuestos(new QCheckBox), m_lblP3Nombre(new QLabel), m_lblP3Abreviacion(new QLabel),
      m_lblP3Clasificacion(new QLabel), m_btnAnterior(agregarBoton(QStringLiteral("btnAnterior"))),
      m_btnSiguiente(agregarBoton(QStringLiteral("btnSiguiente"))),
      m_btnAceptar(agregarBoton(QStringLiteral("btnAceptar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar"))),
      m_btnAyuda(agregarBoton(QStringLiteral("btnAyuda")))
{
    setObjectName(QStringLiteral("frmTiposDeComprobantes"));
    m_grdABM->setObjectName(QStringLiteral("grdABM"));
    m_txtP3Nombre->setObjectName(QStringLiteral("txtP3Nombre"));
    m_txtP3Abreviacion->setObjectName(QStringLiteral("txtP3Abreviacion"));
    m_cmbP3Clasificacion->setObjectName(QStringLiteral("cmbP3Clasificacion"));
    m_chkP3NumObligatoria->setObjectName(QStringLiteral("chkP3NumObligatoria"));
    m_chkP3Impuestos->setObjectName(QStringLiteral("chkP3Impuestos"));
    // The two limits keep the name and abbreviation typed in the type-data page to 60 and 10
    // characters.
    m_txtP3Nombre->setMaxLength(60);
    m_txtP3Abreviacion->setMaxLength(10);
    resize(507, 400);
    setTitulo(TextoRecurso(700));
    m_btnCancelar->setCaption(TextoRecurso(708));
    m_btnAyuda->setCaption(TextoRecurso(709));
    m_lblP3Nombre->setText(TextoRecurso(718));
    m_lblP3Abreviacion->setText(TextoRecurso(719));
    m_lblP3Clasificacion->setText(TextoRecurso(720));
    m_chkP3NumObligatoria->setText(TextoRecurso(721));
    m_chkP3Impuestos->setText(TextoRecurso(722));
    m_lblP3Nombre->setBuddy(m_txtP3Nombre);
    m_lblP3Abreviacion->setBuddy(m_txtP3Abreviacion);
    QFont negrita = m_lblTitle->font();
    negrita.setBold(true);
    m_lblTitle->setFont(negrita);

    // The catalogue panel.
    auto *catalogo = new QWidget;
    auto *capa0 = new QVBoxLayout(catalogo);
    capa0->setContentsMargins(4, 4, 4, 4);
    capa0->addWidget(m_grdABM);
    // A branch number of 1 or more turns on the state column and narrows the two visible columns.
    // With a branch the widths are 2600 + 2600 + 1900 = 7100 twips; without one they are 3600 +
    // 3600 = 7200 twips.
    const bool conSucursal = m_datos.mlngSucursal >= 1;
    // The state column's header is the branch name. It is looked up only when there is both a
    // connection and a branch; otherwise the header stays empty.
    const QString sucursal = m_datos.mrdoCBase && conSucursal
                                 ? NombreSucursal(*m_datos.mrdoCBase, m_datos.mlngSucursal)
                                 : QString();
    // Columns are cleared before the format string so that the string alone defines the seven
    // columns. The single row left afterwards is the header, and CargarDatosGrillaABM adds the
    // data rows.
    m_grdABM->setFixedRows(1);
    m_grdABM->setCols(0);
    m_grdABM->setFormatString(QStringLiteral("<Nombre|<Clasificación|<%1|Abreviacion|"
                                             "NumObligatoria|Impuestos|Emitido")
                                  .arg(sucursal));
    m_grdABM->setRows(1);
    // The shown columns fill the width themselves: the grid would stretch the hidden last one.
    m_grdABM->setExtendLastCol(false);
    m_grdABM->setWordWrap(false);
    // The last four columns are always hidden; they only carry each row's values. The state column
    // is hidden when there is no branch.
    m_grdABM->setColHidden(ColEstado, !conSucursal);
    for (int col : {ColAbreviacion, ColNumObligatoria, ColImpuestos, ColEmitido})
        m_grdABM->setColHidden(col, true);
    m_grdABM->setColWidth(ColNombre, conSucursal ? 2600 : 3600);
    m_grdABM->setColWidth(ColClasificacion, conSucursal ? 2600 : 3600);
    m_grdABM->setColWidth(ColEstado, 1900);

    // The type-data panel.
    auto *datosTipo = new QWidget;
    auto *capa3 = new QGridLayout(datosTipo);
    capa3->addWidget(m_lblP3Nombre, 0, 0);
    capa3->addWidget(m_txtP3Nombre, 0, 1);
    capa3->addWidget(m_lblP3Abreviacion, 1, 0);
    capa3->addWidget(m_txtP3Abreviacion, 1, 1);
    capa3->addWidget(m_lblP3Clasificacion, 2, 0);
    capa3->addWidget(m_cmbP3Clasificacion, 2, 1);
    capa3->addWidget(m_chkP3NumObligatoria, 3, 1);
    capa3->addWidget(m_chkP3Impuestos, 4, 1);
    capa3->setRowStretch(5, 1);
    capa3->setColumnStretch(1, 1);

    // The wizard's first two steps: the kind and known name, then the matches.
    m_cmbP1Tipo->setObjectName(QStringLiteral("cmbP1Tipo"));
    m_txtP1NombreConocido->setObjectName(QStringLiteral("txtP1NombreConocido"));
    m_grdCoincidencias->setObjectName(QStringLiteral("grdCoincidencias"));
    // Each kind carries 1 or -1 as item data. MostarPaso passes that value as `emitido` to the
    // match search and to the classification query.
    m_cmbP1Tipo->AddItemData(TextoRecurso(725), 1);
    m_cmbP1Tipo->AddItemData(TextoRecurso(726), -1);
    // Starting with no selection makes ValidarPaso1 demand a kind, unless MostarPaso fills in the
    // first item when the combo takes the focus.
    m_cmbP1Tipo->setListIndex(-1);
    auto *comprobante = new QWidget;
    auto *capa1 = new QGridLayout(comprobante);
    auto *lblP1Tipo = new QLabel(TextoRecurso(715));
    lblP1Tipo->setBuddy(m_cmbP1Tipo);
    // The step-one message differs when creaYConfigura holds.
    auto *lblP1Msj = new QLabel(TextoRecurso(creaYConfigura() ? 776 : 716));
    lblP1Msj->setWordWrap(true);
    capa1->addWidget(lblP1Tipo, 0, 0);
    capa1->addWidget(m_cmbP1Tipo, 0, 1);
    capa1->addWidget(lblP1Msj, 1, 0, 1, 2);
    capa1->addWidget(m_txtP1NombreConocido, 2, 0, 1, 2);
    capa1->addWidget(new QLabel(TextoRecurso(733)), 3, 0, 1, 2);
    capa1->setRowStretch(4, 1);
    capa1->setColumnStretch(1, 1);
    auto *coincidencias = new QWidget;
    auto *capa2 = new QVBoxLayout(coincidencias);
    m_lblP2MsjNoCoincidencias->setText(TextoRecurso(775));
    m_lblP2MsjNoCoincidencias->setAlignment(Qt::AlignCenter);
    m_lblP2MsjNoCoincidencias->hide();
    capa2->addWidget(m_lblP2MsjNoCoincidencias);
    capa2->addWidget(m_grdCoincidencias, 1);
    // Both grids share the same selection look and behaviour.
    for (grid::FlexGrid *g : {m_grdABM, m_grdCoincidencias}) {
        g->setSelectionMode(1);
        g->setAllowSelection(false);
        g->setFocusRect(0);
        ui::setGoldSelection(*g);
    }
    m_grdCoincidencias->setFixedRows(1);
    m_grdCoincidencias->setCols(0);
    // The match grid's headers come from resource text. The code fills columns 0 to 2 with name,
    // state and classification.
    m_grdCoincidencias->setFormatString(TextoRecurso(717));
    m_grdCoincidencias->setRows(1);
    m_grdCoincidencias->setExtendLastCol(true);
    m_grdCoincidencias->setColWidth(0, 2500);
    m_grdCoincidencias->setColWidth(1, 2500);

    // MostarPaso passes the step straight to setCurrentIndex, so each page must end up at the
    // index of its step constant.
    m_picOrder->insertWidget(Catalogo, catalogo);
    m_picOrder->insertWidget(ComprobanteACrear, comprobante);
    m_picOrder->insertWidget(Coincidencias, coincidencias);
    m_picOrder->insertWidget(DatosTipo, datosTipo);
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_picOrder, 1);

    // capturarEnter is applied to exactly the controls that alPulsarEnter handles.
    for (QLineEdit *caja : {m_txtP1NombreConocido, m_txtP3Nombre, m_txtP3Abreviacion})
        seleccionarAlEntrar(caja);
    for (QWidget *control :
         {static_cast<QWidget *>(m_cmbP1Tipo), static_cast<QWidget *>(m_txtP1NombreConocido),
          static_cast<QWidget *>(m_grdCoincidencias), static_cast<QWidget *>(m_txtP3Nombre),
          static_cast<QWidget *>(m_txtP3Abreviacion), static_cast<QWidget *>(m_cmbP3Clasificacion),
          static_cast<QWidget *>(m_chkP3NumObligatoria), static_cast<QWidget *>(m_chkP3Impuestos)})
        capturarEnter(control);

    connect(m_btnAnterior, &ui::vymButtonFlat::Click, this, [this] { alAnterior(); });
    connect(m_btnSiguiente, &ui::vymButtonFlat::Click, this, [this] { alSiguiente(); });
    connect(m_grdCoincidencias, &grid::FlexGrid::RowColChange, this,
            [this] { alCambiarCoincidencia(); });
    // Grid row minus 1 gives the index into m_coincidencias, because row 0 is the header. A
    // double-click picks an existing type and closes the dialog, but on a dictionary entry it
    // moves on to create a type instead.
    connect(m_grdCoincidencias, &grid::FlexGrid::DblClick, this, [this] {
        const int fila = m_grdCoincidencias->Row() - 1;
        if (fila < 0 || fila >= int(m_coincidencias.size()))
            return;
        if (m_coincidencias[size_t(fila)].clase != Coincidencia::Diccionario)
            ElegirCoincidencia();
        else
            MostarPaso(DatosTipo, true);
    });
    connect(m_btnAceptar, &ui::vymButtonFlat::Click, this, [this] { alAceptar(); });
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, [this] { alCancelar(); });
    connect(m_btnAyuda, &ui::vymButtonFlat::Click, this, [this] {
        // The help topic follows the page: one for the catalogue, one for the type data, and a
        // shared one for the two search pages.
        const int32_t tema = m_paso == Catalogo ? 432 : m_paso == DatosTipo ? 433 : 643;
        nuevasUtilidades()->MostrarAyuda(m_datos.mstrAppKey, 15, tema);
    });
    // A click on the state column opens the row's configuration. ConfigurarFila ignores rows whose
    // state data is not kCFG.
    connect(m_grdABM, &grid::FlexGrid::Click, this, [this] {
        if (m_grdABM->Col() == ColEstado)
            ConfigurarFila(m_grdABM->Row());
    });
    connect(m_grdABM, &grid::FlexGrid::MouseMove, this, [this](int, int, double x, double) {
        // The hand shows over the text of a state that opens the type's properties.
        const int fila = m_grdABM->MouseRow();
        // Only data rows over the state column qualify, and only when their state is neither empty
        // nor pending. These are the rows ConfigurarFila accepts.
        bool mano = fila >= m_grdABM->FixedRows() && m_grdABM->MouseCol() == ColEstado
                    && !datoCelda(*m_grdABM, fila, ColEstado).isEmpty()
                    && datoCelda(*m_grdABM, fila, ColEstado) != kPTE;
        if (mano) {
            // The hand is further limited to the drawn text plus 4 pixels, converted to twips and
            // measured from the column's left edge. For example, text 60 pixels wide lets x reach
            // ColPos plus the twips of 64 pixels.
            const int ancho
                = m_grdABM->fontMetrics().horizontalAdvance(m_grdABM->TextMatrix(fila, ColEstado));
            mano = x <= m_grdABM->ColPos(ColEstado) + ui::pixelsToTwips(ancho + 4);
        }
        const int puntero = mano ? 54 : 0;
        // The pointer is set only when it changes, not on every mouse move.
        if (m_grdABM->MousePointer() != puntero)
            m_grdABM->setMousePointer(puntero);
    });
    // A double-click on the state column is left to the Click handler above; anywhere else it
    // edits the row.
    connect(m_grdABM, &grid::FlexGrid::DblClick, this, [this] {
        if (m_grdABM->Col() != ColEstado)
            AccionModificar();
    });
    // In new mode only, picking a classification presets the two check boxes from the combo's Tag.
    // The Tag entries are "code:XY" separated by '|', where X sets NumObligatoria and Y sets
    // Impuestos. For example, choosing code 12 with the entry "12:10" checks only NumObligatoria.
    // An edit keeps the row's stored values.
    connect(m_cmbP3Clasificacion, &ui::vymComboFlat::Click, this, [this] {
        if (!m_nuevo || m_cmbP3Clasificacion->ListIndex() < 0)
            return;
        const int32_t codigo = m_cmbP3Clasificacion->ItemData(m_cmbP3Clasificacion->ListIndex());
        for (const QString &item : m_cmbP3Clasificacion->Tag().split(u'|')) {
            const QStringList partes = item.split(u':');
            if (partes.size() == 2 && partes[0].toInt() == codigo && partes[1].size() == 2) {
                m_chkP3NumObligatoria->setChecked(partes[1][0] == u'1');
                m_chkP3Impuestos->setChecked(partes[1][1] == u'1');
                break;
            }
        }
    });

    // The catalogue loads first because both SeleccionarTipoEnGrilla and MostarPaso depend on its
    // rows.
    CargarDatosGrillaABM();
    // A non-zero modalidad opens straight into the new-type wizard with the caller's known name
    // filled in. Focus is not set while the form is still being built.
    if (m_datos.mbytModalidad != 0) {
        m_nuevo = true;
        m_txtP1NombreConocido->setText(m_datos.mstrNombreConocido.trimmed());
        MostarPaso(ComprobanteACrear, false);
    } else {
        SeleccionarTipoEnGrilla(m_datos.mlngTipoComprobante);
        MostarPaso(Catalogo, false);
    }
}

// True when the form was called with a non-zero call type for a branch. It switches the step-one
// texts and the state shown for each match.
bool frmTiposDeComprobantes::creaYConfigura() const
{
    return m_datos.mbytTipoLLamado != 0 && m_datos.mlngSucursal > 0;
}

// Runs for both accept and reject. It stores the first configured type found in m_filas, which
// escribirEstado keeps current with every configuration made in this session.
void frmTiposDeComprobantes::done(int result)
{
    m_datos.mlngTCompCFG = PrimerTipoConfigurado(m_filas, m_datos.mbytTipoLLamado);
    FormaCFG::done(result);
}

// Returns the selected grid row only if it is a data row, and -1 otherwise. Callers subtract
// FixedRows to index m_filas; for example, with one fixed row, row 3 maps to m_filas[2].
int frmTiposDeComprobantes::filaActual() const
{
    const int fila = m_grdABM->Row();
    return fila >= m_grdABM->FixedRows() && fila < m_grdABM->Rows() ? fila : -1;
}

// Shows a page and re-labels and enables the shared buttons for it. For the matches page it also
// runs the search, and for a new type's data page it prefills the fields.
void frmTiposDeComprobantes::MostarPaso(int paso, bool ponerFoco)
{
    m_paso = paso;
    m_picOrder->setCurrentIndex(paso);
    const bool hayFilas = m_grdABM->Rows() > m_grdABM->FixedRows();
    if (paso == Catalogo) {
        m_lblTitle->setText(TextoRecurso(701));
        m_btnAnterior->setCaption(TextoRecurso(705));
        m_btnSiguiente->setCaption(TextoRecurso(706));
        m_btnAceptar->setCaption(TextoRecurso(707));
        m_btnCancelar->setCaption(TextoRecurso(713));
        m_btnAnterior->setEnabled(true);
        m_btnSiguiente->setEnabled(hayFilas);
        m_btnAceptar->setEnabled(hayFilas);
        // Makes sure Siguiente and Aceptar act on a real row by selecting the first one when none
        // is selected.
        if (hayFilas && m_grdABM->Row() < m_grdABM->FixedRows())
            m_grdABM->Select(m_grdABM->FixedRows(), ColNombre);
        if (ponerFoco)
            hayFilas ? m_grdABM->setFocus() : m_btnAnterior->setFocus();
        return;
    }
    m_btnAnterior->setCaption(TextoRecurso(710));
    m_btnSiguiente->setCaption(TextoRecurso(711));
    m_btnAceptar->setCaption(TextoRecurso(712));
    m_btnCancelar->setCaption(TextoRecurso(708));
    if (paso == ComprobanteACrear) {
        m_lblTitle->setText(TextoRecurso(creaYConfigura() ? 730 : 702));
        m_btnAnterior->setEnabled(false);
        m_btnSiguiente->setEnabled(true);
        m_btnAceptar->setEnabled(false);
        if (ponerFoco) {
            // The kind list offers its first item when it takes the focus empty.
            if (m_cmbP1Tipo->ListIndex() < 0)
                m_cmbP1Tipo->setListIndex(0);
            m_cmbP1Tipo->setFocus();
        }
        return;
    }
    // The kind's item data, or 1 when no kind is chosen, filters both the search and the
    // classification list.
    const int16_t emitido = int16_t(
        m_cmbP1Tipo->ListIndex() >= 0 ? m_cmbP1Tipo->ItemData(m_cmbP1Tipo->ListIndex()) : 1);
    if (paso == Coincidencias) {
        m_lblTitle->setText(TextoRecurso(703));
        m_btnAnterior->setEnabled(true);
        m_btnSiguiente->setEnabled(true);
        m_btnAceptar->setEnabled(false);
        const QString buscado = m_txtP1NombreConocido->text().trimmed();
        // The search runs with entero true first, and again with false only when that finds
        // nothing.
        CargarCoincidencias(buscado, true, emitido);
        if (m_coincidencias.empty())
            CargarCoincidencias(buscado, false, emitido);
        m_lblP2MsjNoCoincidencias->setVisible(m_coincidencias.empty());
        if (m_coincidencias.empty()) {
            m_btnSiguiente->setEnabled(false);
        } else {
            // Selecting the first match and calling alCambiarCoincidencia sets Siguiente and
            // Aceptar for that match's kind.
            m_grdCoincidencias->Select(1, 0);
            alCambiarCoincidencia();
        }
        if (ponerFoco)
            m_grdCoincidencias->setFocus();
        return;
    }
    m_lblTitle->setText(TextoRecurso(704));
    // Anterior works only for a new type; an edit started from the catalogue has no earlier page.
    m_btnAnterior->setEnabled(m_nuevo);
    m_btnSiguiente->setEnabled(false);
    m_btnAceptar->setEnabled(true);
    if (m_nuevo) {
        // The name comes from the known name without '*'. The abbreviation is its first six
        // characters with spaces removed. For example, "Nota de crédito*" gives "Nota de crédito"
        // and the abbreviation "Notad".
        const QString nombre = m_txtP1NombreConocido->text().trimmed().remove(u'*');
        m_txtP3Nombre->setText(nombre);
        m_txtP3Abreviacion->setText(nombre.trimmed().left(6).remove(u' '));
        // The classification comes from the selected match. With none it is 0, which
        // CargarComboClasificacion turns into its first item.
        const int fila = m_grdCoincidencias->Row() - 1;
        const int16_t clasificacion = fila >= 0 && fila < int(m_coincidencias.size())
                                          ? m_coincidencias[size_t(fila)].clasificacion
                                          : int16_t(0);
        m_cmbP3Clasificacion->setEnabled(true);
        CargarComboClasificacion(emitido, clasificacion);
        m_chkP3NumObligatoria->setChecked(false);
        m_chkP3Impuestos->setChecked(false);
    }
    if (ponerFoco)
        m_txtP3Nombre->setFocus();
}

// Step one needs a kind and a name. The name is either a lone "*" or text for which
// PalabrasBusqueda returns something. On failure, focus goes to the control at fault before the
// message shows.
bool frmTiposDeComprobantes::ValidarPaso1()
{
    const QString nombre = m_txtP1NombreConocido->text().trimmed();
    const auto rechazar = [this](int32_t texto, QWidget *foco) {
        foco->setFocus();
        dialogo().MsgInfo(TextoRecurso(texto), 48, titulo());
        return false;
    };
    if (m_cmbP1Tipo->ListIndex() < 0)
        return rechazar(767, m_cmbP1Tipo);
    if (nombre.isEmpty())
        return rechazar(768, m_txtP1NombreConocido);
    if (nombre != QStringLiteral("*") && PalabrasBusqueda(nombre).isEmpty())
        return rechazar(769, m_txtP1NombreConocido);
    return true;
}

// Fills m_coincidencias and the match grid. The grid is cut to its header first, so a failed
// search leaves both empty.
void frmTiposDeComprobantes::CargarCoincidencias(const QString &texto, bool entero, int16_t emitido)
{
    m_grdCoincidencias->setRows(1);
    try {
        ui::HourglassCursor reloj;
        m_coincidencias = BuscarCoincidencias(*m_datos.mrdoCBase, m_datos.mintEmpresa,
                                              m_datos.mlngSucursal, texto, entero, emitido);
    } catch (const vb::Error &e) {
        m_coincidencias.clear();
        mostrarError(QStringLiteral("CargarCoincidencias: ") + common::TextoError(e), e);
        return;
    }
    m_grdCoincidencias->setRows(1 + int(m_coincidencias.size()));
    for (size_t i = 0; i < m_coincidencias.size(); ++i) {
        const Coincidencia &c = m_coincidencias[i];
        const int fila = 1 + int(i);
        m_grdCoincidencias->setTextMatrix(fila, 0, c.nombre);
        setCelda(*m_grdCoincidencias, grid::cpData, fila, 0, vb::Variant(c.codigo));
        // A dictionary entry shows its own comment as its state. Other entries show one fixed
        // text, or, when creaYConfigura holds, one text for configured types and another for the
        // rest.
        const int32_t estado = c.clase == Coincidencia::Diccionario ? 0
                               : creaYConfigura()
                                   ? (c.clase == Coincidencia::Configurado ? 728 : 729)
                                   : 727;
        m_grdCoincidencias->setTextMatrix(fila, 1, estado ? TextoRecurso(estado) : c.comentario);
        // Row cell data keeps the code, the class and the classification alongside the displayed
        // texts.
        setCelda(*m_grdCoincidencias, grid::cpData, fila, 1, vb::Variant(int32_t(c.clase)));
        m_grdCoincidencias->setTextMatrix(fila, 2, c.nombreClasificacion);
        setCelda(*m_grdCoincidencias, grid::cpData, fila, 2, vb::Variant(c.clasificacion));
        // Dictionary rows are coloured across all three columns to set them apart from existing
        // types.
        if (c.clase == Coincidencia::Diccionario)
            for (int col = 0; col < 3; ++col)
                setCelda(*m_grdCoincidencias, grid::cpForeColor, fila, col,
                         vb::Variant(int32_t(kAzul)));
    }
}

// Runs on each row change. A dictionary match can only continue to creation (Siguiente); any other
// match can only be picked (Aceptar). The guard skips rows outside m_coincidencias and changes
// made on other pages.
void frmTiposDeComprobantes::alCambiarCoincidencia()
{
    const int fila = m_grdCoincidencias->Row() - 1;
    if (m_paso != Coincidencias || fila < 0 || fila >= int(m_coincidencias.size()))
        return;
    const bool diccionario = m_coincidencias[size_t(fila)].clase == Coincidencia::Diccionario;
    m_btnSiguiente->setEnabled(diccionario);
    m_btnAceptar->setEnabled(!diccionario);
}

// Returns the picked type to the caller through m_datos. mblnConfigurado is true only for a
// Configurado match.
void frmTiposDeComprobantes::ElegirCoincidencia()
{
    const int fila = m_grdCoincidencias->Row() - 1;
    if (fila < 0 || fila >= int(m_coincidencias.size()))
        return;
    const Coincidencia &c = m_coincidencias[size_t(fila)];
    m_datos.mlngTipoComprobante = c.codigo;
    m_datos.mstrNombreTComprobante = c.nombre;
    m_datos.mblnConfigurado = c.clase == Coincidencia::Configurado;
    accept();
}

// Anterior means "new type" on the catalogue and "back" on the wizard pages. The check on
// isEnabled also covers calls made while the button is disabled.
void frmTiposDeComprobantes::alAnterior()
{
    if (!m_btnAnterior->isEnabled())
        return;
    if (m_paso == Catalogo)
        AccionNuevo();
    else if (m_paso == Coincidencias)
        MostarPaso(ComprobanteACrear, true);
    else if (m_paso == DatosTipo)
        MostarPaso(Coincidencias, true);
}

// Siguiente edits the selected row on the catalogue. On step one it moves forward only after
// ValidarPaso1 passes.
void frmTiposDeComprobantes::alSiguiente()
{
    if (!m_btnSiguiente->isEnabled())
        return;
    if (m_paso == Catalogo)
        AccionModificar();
    else if (m_paso == ComprobanteACrear && ValidarPaso1())
        MostarPaso(Coincidencias, true);
    else if (m_paso == Coincidencias)
        MostarPaso(DatosTipo, true);
}

// Writes a state to both the grid row and its m_filas entry, so m_filas must already hold an entry
// for every data row.
void frmTiposDeComprobantes::escribirEstado(int fila, EstadoCatalogo estado)
{
    const bool pendiente = estado == EstadoCatalogo::PendienteRecibo;
    const bool configurado = estado == EstadoCatalogo::Configurado;
    // NoCorresponde clears the text and the data, so the cell is neither clickable nor a hand
    // target.
    if (estado == EstadoCatalogo::NoCorresponde) {
        m_grdABM->setTextMatrix(fila, ColEstado, QString());
        setCelda(*m_grdABM, grid::cpData, fila, ColEstado, vb::Variant(QString()));
    } else {
        m_grdABM->setTextMatrix(fila, ColEstado,
                                TextoRecurso(pendiente     ? 734
                                             : configurado ? 731
                                                           : 732));
        // Every state other than pending, including an unconfigured one, is marked kCFG and
        // underlined so it can be clicked to configure.
        setCelda(*m_grdABM, grid::cpData, fila, ColEstado, vb::Variant(pendiente ? kPTE : kCFG));
        setCelda(*m_grdABM, grid::cpForeColor, fila, ColEstado,
                 vb::Variant(int32_t(pendiente ? kRojo : kAzul)));
        setCelda(*m_grdABM, grid::cpFontUnderline, fila, ColEstado, vb::Variant(!pendiente));
    }
    // ColAbreviacion's data gets kCFG only for a configured row and is cleared for every other
    // state.
    setCelda(*m_grdABM, grid::cpData, fila, ColAbreviacion,
             vb::Variant(configurado ? kCFG : QString()));
    m_filas[size_t(fila - m_grdABM->FixedRows())].estado = estado;
}

// Reloads the catalogue. Grid row FixedRows + i shows m_filas[i]. On error both are left empty,
// which keeps them aligned.
void frmTiposDeComprobantes::CargarDatosGrillaABM()
{
    m_grdABM->setRows(m_grdABM->FixedRows());
    try {
        ui::HourglassCursor reloj;
        m_filas = LeerCatalogo(*m_datos.mrdoCBase, m_datos.mintEmpresa, m_datos.mlngSucursal);
    } catch (const vb::Error &e) {
        m_filas.clear();
        mostrarError(QStringLiteral("CargarDatosGrillaABM: ") + common::TextoError(e), e);
        return;
    }
    m_grdABM->setRows(m_grdABM->FixedRows() + int(m_filas.size()));
    for (size_t i = 0; i < m_filas.size(); ++i) {
        const FilaCatalogo &f = m_filas[i];
        const int fila = m_grdABM->FixedRows() + int(i);
        m_grdABM->setTextMatrix(fila, ColNombre, f.nombre);
        setCelda(*m_grdABM, grid::cpData, fila, ColNombre, vb::Variant(f.codigo));
        m_grdABM->setTextMatrix(fila, ColClasificacion, f.nombreClasificacion);
        setCelda(*m_grdABM, grid::cpData, fila, ColClasificacion, vb::Variant(f.clasificacion));
        m_grdABM->setTextMatrix(fila, ColAbreviacion, f.abreviacion);
        m_grdABM->setTextMatrix(fila, ColNumObligatoria, QString::number(f.numObligatoria));
        m_grdABM->setTextMatrix(fila, ColImpuestos, QString::number(f.impuestos));
        m_grdABM->setTextMatrix(fila, ColEmitido, QString::number(f.emitido));
        escribirEstado(fila, f.estado);
    }
}

// Once a receipt type is configured, every pending row becomes an unconfigured row that can be
// clicked.
void frmTiposDeComprobantes::ActualizarPendientesRecibo()
{
    for (int fila = m_grdABM->FixedRows(); fila < m_grdABM->Rows(); ++fila)
        if (datoCelda(*m_grdABM, fila, ColEstado) == kPTE)
            escribirEstado(fila, EstadoCatalogo::SinConfigurar);
}

// A type below 1 selects the first row. Otherwise the row whose ColNombre data equals the type is
// selected and scrolled into view. With no match the selection stays as it was.
void frmTiposDeComprobantes::SeleccionarTipoEnGrilla(int32_t tipo)
{
    const int primera = m_grdABM->FixedRows();
    if (m_grdABM->Rows() <= primera)
        return;
    if (tipo < 1) {
        m_grdABM->Select(primera, ColNombre);
        return;
    }
    for (int fila = primera; fila < m_grdABM->Rows(); ++fila)
        if (vb::CLng(m_grdABM->Cell(grid::cpData, vb::Variant(fila), vb::Variant(int(ColNombre))))
            == tipo) {
            m_grdABM->Select(fila, ColNombre);
            if (!m_grdABM->RowIsVisible(fila))
                m_grdABM->ShowCell(fila, ColNombre);
            return;
        }
}

// Opens the configuration of a clickable row and writes the state it returns.
void frmTiposDeComprobantes::ConfigurarFila(int fila)
{
    if (fila < m_grdABM->FixedRows() || fila >= m_grdABM->Rows()
        || datoCelda(*m_grdABM, fila, ColEstado) != kCFG)
        return;
    // The receipts class is used when the row's classification equals kRecibo.
    const bool recibo = vb::CInt(m_grdABM->Cell(grid::cpData, vb::Variant(fila),
                                                vb::Variant(int(ColClasificacion))))
                        == kRecibo;
    const int32_t tipo
        = vb::CLng(m_grdABM->Cell(grid::cpData, vb::Variant(fila), vb::Variant(int(ColNombre))));
    const uint8_t resultado = ConfigurarTipo(recibo ? kClaseRecibos : kClaseTipos, tipo);
    // Only 1 (configured) and 2 (not configured) change the row. Any other result, including the 9
    // that ConfigurarTipo returns on error, leaves the row unchanged.
    if (resultado != 1 && resultado != 2)
        return;
    // Pending rows are updated before this row's own state is written.
    if (recibo && resultado == 1)
        ActualizarPendientesRecibo();
    escribirEstado(fila,
                   resultado == 1 ? EstadoCatalogo::Configurado : EstadoCatalogo::SinConfigurar);
}

// Opens either configuration class through one generic lambda. A type that Seleccionar finds gets
// ConfigurarValores; otherwise AgregarConfiguracion creates its configuration. Any vb::Error is
// returned as 9.
uint8_t frmTiposDeComprobantes::ConfigurarTipo(uint8_t clase, int32_t tipo)
{
    try {
        const auto abrir = [&](auto &cfg) -> uint8_t {
            cfg.setConexionRDO(m_datos.mrdoCBase);
            cfg.InicializarClase(m_datos.mlngSucursal);
            cfg.setTipoLlamado(1);
            return cfg.Seleccionar(tipo) ? cfg.ConfigurarValores() : cfg.AgregarConfiguracion(tipo);
        };
        if (clase == kClaseTipos) {
            clsCFGTipos tipos;
            return abrir(tipos);
        }
        clsCFGRecibos recibos;
        return abrir(recibos);
    } catch (const vb::Error &) {
        return 9;
    }
}

// Fills the classification combo with the rows whose CCoEmitido matches, ordered by name. It also
// stores a Tag that the combo's Click handler reads.
void frmTiposDeComprobantes::CargarComboClasificacion(int16_t emitido, int16_t clasificacion)
{
    m_cmbP3Clasificacion->Clear();
    int elegido = -1;
    QStringList tag;
    try {
        ui::HourglassCursor reloj;
        const std::array<vb::Variant, 1> valor{vb::Variant(emitido)};
        auto rs = m_datos.mrdoCBase->openResultset(
            QStringLiteral("Select CCoCodigo, CCoNombre, CCoTipoImpuesto "
                           "From sisClasificacionComprobante Where CCoEmitido = ? "
                           "Order By CCoNombre"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, valor);
        for (; !rs->eof(); rs->moveNext()) {
            const int32_t codigo = vb::CLng(rs->value(QStringLiteral("CCoCodigo")));
            m_cmbP3Clasificacion->AddItemData(vb::CStr(rs->value(QStringLiteral("CCoNombre"))),
                                              codigo);
            if (codigo == clasificacion)
                elegido = m_cmbP3Clasificacion->ListCount() - 1;
            const vb::Variant impuesto = rs->value(QStringLiteral("CCoTipoImpuesto"));
            // The first flag is 1 only when emitido is 1. The second is 1 when CCoTipoImpuesto is
            // neither null nor 0. For example, code 5 with tax type 3 and emitido 1 gives "5:11";
            // with emitido -1 and a null tax type it gives "5:00".
            tag << QStringLiteral("%1:%2%3")
                       .arg(codigo)
                       .arg(emitido == 1 ? 1 : 0)
                       .arg(!impuesto.isNull() && vb::CLng(impuesto) != 0 ? 1 : 0);
        }
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("CargarComboClasificacion: ") + common::TextoError(e), e);
    }
    // After an error, the items and Tag entries read so far are kept.
    m_cmbP3Clasificacion->setTag(tag.join(u'|'));
    // When the wanted code is absent the first item is chosen; an empty list stays at -1.
    if (elegido < 0 && m_cmbP3Clasificacion->ListCount() > 0)
        elegido = 0;
    m_cmbP3Clasificacion->setListIndex(elegido);
}

// Setting m_nuevo makes the type-data page prefill its fields and makes AccionGrabar insert a new
// record. Earlier step-one entries are kept.
void frmTiposDeComprobantes::AccionNuevo()
{
    m_nuevo = true;
    MostarPaso(ComprobanteACrear, true);
}

// Loads the selected row into the type-data page for editing, with m_nuevo cleared so the save
// updates that row.
void frmTiposDeComprobantes::AccionModificar()
{
    const int fila = filaActual();
    if (fila < 0)
        return;
    const FilaCatalogo &f = m_filas[size_t(fila - m_grdABM->FixedRows())];
    m_nuevo = false;
    m_txtP3Nombre->setText(f.nombre);
    m_txtP3Abreviacion->setText(f.abreviacion);
    CargarComboClasificacion(f.emitido, f.clasificacion);
    // A type with documents keeps its classification.
    bool sinComprobantes = false;
    // The query asks whether the company has any document of this type; eof means none. If it
    // fails, sinComprobantes stays false and the combo is disabled.
    try {
        const std::array<vb::Variant, 2> valores{vb::Variant(int32_t(m_datos.mintEmpresa)),
                                                 vb::Variant(f.codigo)};
        sinComprobantes
            = m_datos.mrdoCBase
                  ->openResultset(QStringLiteral("Select Top 1 ComID From "
                                                 "cceComprobantes Where ComIDEmpresa "
                                                 "= ? And ComTipo = ?"),
                                  db::CursorType::ForwardOnly, db::LockType::ReadOnly, valores)
                  ->eof();
    } catch (const vb::Error &) {
    }
    m_cmbP3Clasificacion->setEnabled(sinComprobantes);
    m_chkP3NumObligatoria->setChecked(f.numObligatoria != 0);
    m_chkP3Impuestos->setChecked(f.impuestos != 0);
    MostarPaso(DatosTipo, true);
}

// Checks name, abbreviation and, only when the combo is enabled, classification. It then asks
// TipoRepetido about clashes, passing the edited row's own code so the row does not clash with
// itself; a new type passes -1.
bool frmTiposDeComprobantes::ValidarTipo()
{
    const QString nombre = m_txtP3Nombre->text().trimmed();
    const QString abreviacion = m_txtP3Abreviacion->text().trimmed();
    const auto rechazar = [this](const QString &texto, QWidget *foco) {
        foco->setFocus();
        dialogo().MsgInfo(texto, 48, titulo());
        return false;
    };
    if (nombre.isEmpty())
        return rechazar(TextoRecurso(770), m_txtP3Nombre);
    if (abreviacion.isEmpty())
        return rechazar(TextoRecurso(771), m_txtP3Abreviacion);
    if (m_cmbP3Clasificacion->isEnabled() && m_cmbP3Clasificacion->ListIndex() < 0)
        return rechazar(TextoRecurso(772), m_cmbP3Clasificacion);
    const int fila = filaActual();
    const int32_t excluido
        = m_nuevo || fila < 0 ? -1 : m_filas[size_t(fila - m_grdABM->FixedRows())].codigo;
    int32_t repetido = 0;
    {
        ui::HourglassCursor reloj;
        repetido
            = TipoRepetido(*m_datos.mrdoCBase, m_datos.mintEmpresa, excluido, nombre, abreviacion);
    }
    // A result of 1 reports the name; any other positive result reports the abbreviation. "[p]" in
    // the message is replaced with the clashing text.
    if (repetido == 1)
        return rechazar(TextoRecurso(773).replace(QStringLiteral("[p]"), nombre), m_txtP3Nombre);
    if (repetido > 0)
        return rechazar(TextoRecurso(774).replace(QStringLiteral("[p]"), abreviacion),
                        m_txtP3Abreviacion);
    return true;
}

// Validates, asks the user to confirm, then inserts or updates the cceTipoComprobante record. The
// saved type goes into m_datos. Any vb::Error, including those raised in ValidarTipo, is shown and
// gives false.
bool frmTiposDeComprobantes::AccionGrabar()
{
    try {
        if (!ValidarTipo())
            return false;
        const int fila = filaActual();
        // An edit with no selected data row cannot be saved, and returns without a message.
        if (!m_nuevo && fila < 0)
            return false;
        const QString pregunta
            = m_nuevo
                  ? TextoRecurso(751)
                  : TextoRecurso(752).replace(QStringLiteral("[p]"),
                                              m_filas[size_t(fila - m_grdABM->FixedRows())].nombre);
        // A reply of 7 cancels the save.
        if (dialogo().MsgInfo(pregunta, 36, titulo()) == 7)
            return false;
        int32_t codigo = 0;
        if (m_nuevo) {
            // A new code comes from TableCounter on the table; -1 is turned into an error so
            // nothing is written.
            codigo = nuevasUtilidades()->TableCounter(*m_datos.mrdoCBase,
                                                      QStringLiteral("cceTipoComprobante"));
            if (codigo == -1)
                throw vb::Error(8000,
                                QStringLiteral("Resultado de la función get_TableCounter = -1"),
                                QStringLiteral("clsUtilidades"));
        } else {
            codigo = m_filas[size_t(fila - m_grdABM->FixedRows())].codigo;
        }
        ui::HourglassCursor reloj;
        const std::array<vb::Variant, 2> claves{vb::Variant(int32_t(m_datos.mintEmpresa)),
                                                vb::Variant(codigo)};
        // The record is opened by company and code with a dynamic, value-locked cursor so it can
        // be added to or edited.
        auto rs = m_datos.mrdoCBase->openResultset(
            QStringLiteral("Select * From cceTipoComprobante Where TCoIDEmpresa = ? And "
                           "TCoCodigo = ?"),
            db::CursorType::Dynamic, db::LockType::Values, claves);
        if (m_nuevo) {
            rs->addNew();
            // A new record also gets its key fields and a view type of 1.
            rs->setValue(QStringLiteral("TCoIDTipoVista"), vb::Variant(int16_t(1)));
            rs->setValue(QStringLiteral("TCoCodigo"), vb::Variant(codigo));
            rs->setValue(QStringLiteral("TCoIDEmpresa"), vb::Variant(int32_t(m_datos.mintEmpresa)));
        } else {
            // The edited type may have been removed meanwhile; that is raised as an error rather
            // than adding a new record.
            if (rs->eof())
                throw vb::Error(40002, QStringLiteral("El tipo de comprobante ya no existe."),
                                QStringLiteral("cceTipoComprobante"));
            rs->edit();
        }
        rs->setValue(QStringLiteral("TCoNombre"), vb::Variant(m_txtP3Nombre->text().trimmed()));
        rs->setValue(QStringLiteral("TCoAbreviacion"),
                     vb::Variant(m_txtP3Abreviacion->text().trimmed()));
        // The classification is written only when one is selected. A disabled combo still holds
        // the row's own value.
        if (m_cmbP3Clasificacion->ListIndex() >= 0)
            rs->setValue(QStringLiteral("TCoClasificacion"),
                         vb::Variant(int16_t(
                             m_cmbP3Clasificacion->ItemData(m_cmbP3Clasificacion->ListIndex()))));
        rs->setValue(QStringLiteral("TCoNumeroObligatorio"),
                     vb::Variant(m_chkP3NumObligatoria->isChecked()));
        rs->setValue(QStringLiteral("TCoLlevaImpuestos"),
                     vb::Variant(m_chkP3Impuestos->isChecked()));
        rs->update();
        m_datos.mlngTipoComprobante = codigo;
        m_datos.mstrNombreTComprobante = m_txtP3Nombre->text().trimmed();
        // A type just saved is reported as not configured.
        m_datos.mblnConfigurado = false;
        return true;
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("AccionGrabar: ") + common::TextoError(e), e);
        return false;
    }
}

// Asks ReglaEliminarTipo whether the type can be removed. A rule text of 0 allows it; any other
// text is shown with "[p]" replaced by the rule's name. An error also blocks the deletion.
bool frmTiposDeComprobantes::ValidarEliminar(int32_t tipo, int16_t clasificacion)
{
    try {
        ReglaEliminar regla;
        {
            ui::HourglassCursor reloj;
            regla = ReglaEliminarTipo(*m_datos.mrdoCBase, m_datos.mintEmpresa, tipo, clasificacion);
        }
        if (regla.texto == 0)
            return true;
        dialogo().MsgInfo(TextoRecurso(regla.texto).replace(QStringLiteral("[p]"), regla.nombre),
                          64, titulo());
        return false;
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("ValidarEliminar: ") + common::TextoError(e), e);
        return false;
    }
}

void frmTiposDeComprobantes::AccionEliminar()
{
    const int fila = filaActual();
    if (fila < 0)
        return;
    // A copy of the row is taken because its entry is erased later in this method.
    const FilaCatalogo f = m_filas[size_t(fila - m_grdABM->FixedRows())];
    if (!ValidarEliminar(f.codigo, f.clasificacion))
        return;
    // A reply of 7 keeps the type.
    if (dialogo().MsgInfo(TextoRecurso(760).replace(QStringLiteral("[p]"), f.nombre), 292, titulo())
        == 7)
        return;
    // Another workstation may have started using the type while the user answered.
    if (!ValidarEliminar(f.codigo, f.clasificacion))
        return;
    try {
        ui::HourglassCursor reloj;
        EliminarTipo(*m_datos.mrdoCBase, f.codigo);
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("AccionEliminar: ") + common::TextoError(e), e);
        return;
    }
    // The m_filas entry and the grid row are removed together to keep them aligned. MostarPaso
    // then disables Siguiente and Aceptar if no rows remain.
    m_filas.erase(m_filas.begin() + (fila - m_grdABM->FixedRows()));
    m_grdABM->RemoveItem(vb::Variant(fila));
    MostarPaso(Catalogo, false);
}

// Aceptar deletes on the catalogue, picks on the matches page and saves on the type-data page.
// After a save, modal mode closes the dialog; otherwise the catalogue is reloaded and the saved
// type is selected.
void frmTiposDeComprobantes::alAceptar()
{
    if (!m_btnAceptar->isEnabled())
        return;
    if (m_paso == Catalogo) {
        AccionEliminar();
        return;
    }
    if (m_paso == Coincidencias) {
        ElegirCoincidencia();
        return;
    }
    if (!AccionGrabar())
        return;
    if (m_datos.mbytModalidad != 0) {
        accept();
        return;
    }
    CargarDatosGrillaABM();
    SeleccionarTipoEnGrilla(m_datos.mlngTipoComprobante);
    MostarPaso(Catalogo, true);
}

// On the catalogue, or in modal mode, the dialog closes with the type set to 0. In catalogue mode
// a wizard page returns to the catalogue without saving.
void frmTiposDeComprobantes::alCancelar()
{
    if (m_paso == Catalogo || m_datos.mbytModalidad != 0) {
        m_datos.mlngTipoComprobante = 0;
        reject();
        return;
    }
    MostarPaso(Catalogo, true);
}

// Enter moves the focus forward through the wizard fields, but only when the current field holds a
// value. The abbreviation skips a disabled classification combo, and the last check box leads to
// Aceptar.
void frmTiposDeComprobantes::alPulsarEnter(QWidget *control)
{
    if (control == m_cmbP1Tipo && m_cmbP1Tipo->ListIndex() >= 0)
        m_txtP1NombreConocido->setFocus();
    else if (control == m_txtP1NombreConocido && !m_txtP1NombreConocido->text().trimmed().isEmpty())
        m_btnSiguiente->setFocus();
    else if (control == m_grdCoincidencias && m_grdCoincidencias->Row() >= 1)
        (m_btnSiguiente->isEnabled() ? m_btnSiguiente : m_btnAceptar)->setFocus();
    else if (control == m_txtP3Nombre && !m_txtP3Nombre->text().trimmed().isEmpty())
        m_txtP3Abreviacion->setFocus();
    else if (control == m_txtP3Abreviacion && !m_txtP3Abreviacion->text().trimmed().isEmpty())
        (m_cmbP3Clasificacion->isEnabled() ? static_cast<QWidget *>(m_cmbP3Clasificacion)
                                           : m_chkP3NumObligatoria)
            ->setFocus();
    else if (control == m_cmbP3Clasificacion && m_cmbP3Clasificacion->ListIndex() >= 0)
        m_chkP3NumObligatoria->setFocus();
    else if (control == m_chkP3NumObligatoria)
        m_chkP3Impuestos->setFocus();
    else if (control == m_chkP3Impuestos)
        m_btnAceptar->setFocus();
}

namespace {

using FormaCatalogo = FormaModal<FormularioCatalogo, frmTiposDeComprobantes, DatosCatalogo>;

// Registers the form's factory once, during static initialization; the bool exists only to run the
// call.
[[maybe_unused]] const bool registrado = [] {
    registrarCatalogo([] { return std::make_unique<FormaCatalogo>(); });
    return true;
}();

} // namespace

} // namespace doctypecfg
