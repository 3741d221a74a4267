/*
 * Sets printer, tray and ticket roll, in one of two modes chosen by the caller's mlngIDDocumento.
 * With a positive id it edits one document type through printer and tray combos, a ticket checkbox
 * with series and number boxes and a same-for-all box, all saved by GrabarCFGImpresora. Otherwise
 * it hides those controls and shows a grid of the branch's types, backed by a GrillaImpresoras
 * that loads, checks each edit and saves. Grid row r+1 shows model row r, because row 0 is the
 * header. In both modes mblnModificado is set and the dialog accepted only after a save that
 * succeeds.
 */
#include "frmimpresoras.h"

#include "recursos.h"
#include "rutinas.h"

#include "common/dialogservice.h"
#include "grid/flexgrid.h"
#include "ui/hourglass.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace doctypecfg {

namespace {

using Col = GrillaImpresoras::Columna;

// Sets one cell's property by giving the same row and column as both corners of the range.
void setCelda(grid::FlexGrid &g, int setting, int fila, int col, const vb::Variant &valor)
{
    g.setCell(setting, vb::Variant(fila), vb::Variant(col), vb::Variant(fila), vb::Variant(col),
              valor);
}

// Reads a cell's check state as an int, to compare with grid::checkChecked and the other states.
int estadoCasilla(const grid::FlexGrid &g, int fila, int col)
{
    return vb::CInt(g.Cell(grid::cpChecked, vb::Variant(fila), vb::Variant(col)));
}

} // namespace

frmImpresoras::frmImpresoras(DatosImpresoras &datos, QWidget *parent)
    : FormaCFG(parent), m_datos(datos), m_lblTitulo(new QLabel(contenido())),
      m_lblImpresora(new QLabel(contenido())), m_cmbImpresoras(new ui::vymComboFlat(contenido())),
      m_lblBandeja(new QLabel(contenido())), m_cmbBandejas(new ui::vymComboFlat(contenido())),
      m_chkTicketera(new QCheckBox(contenido())), m_lblRollo(new QLabel(contenido())),
      m_txtSerie(new QLineEdit(contenido())),
      m_lblGuion(new QLabel(QStringLiteral("-"), contenido())),
      m_txtNro(new QLineEdit(contenido())), m_chkMisma(new QCheckBox(contenido())),
      m_grid(new grid::FlexGrid(contenido())),
      m_btnFinalizar(agregarBoton(QStringLiteral("btnFinalizar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar")))
{
    setObjectName(QStringLiteral("frmImpresoras"));
    m_cmbImpresoras->setObjectName(QStringLiteral("cmbImpresoras"));
    m_cmbBandejas->setObjectName(QStringLiteral("cmbBandejas"));
    m_chkTicketera->setObjectName(QStringLiteral("chkTicketera"));
    m_txtSerie->setObjectName(QStringLiteral("txtSerie"));
    m_txtNro->setObjectName(QStringLiteral("txtNro"));
    m_chkMisma->setObjectName(QStringLiteral("chkMismaImpresora"));
    m_grid->setObjectName(QStringLiteral("grdDocumentos"));
    m_txtSerie->setMaxLength(3);
    m_txtNro->setMaxLength(6);
    m_txtSerie->setFixedWidth(45);
    m_txtNro->setFixedWidth(70);
    m_lblTitulo->setWordWrap(true);
    m_lblImpresora->setBuddy(m_cmbImpresoras);
    m_lblBandeja->setBuddy(m_cmbBandejas);
    m_lblRollo->setBuddy(m_txtSerie);

    auto *rollo = new QHBoxLayout;
    rollo->addWidget(m_chkTicketera);
    rollo->addWidget(m_lblRollo);
    rollo->addWidget(m_txtSerie);
    rollo->addWidget(m_lblGuion);
    rollo->addWidget(m_txtNro);
    rollo->addStretch(1);
    auto *campos = new QGridLayout;
    campos->addWidget(m_lblImpresora, 0, 0);
    campos->addWidget(m_cmbImpresoras, 0, 1);
    campos->addWidget(m_lblBandeja, 1, 0);
    campos->addWidget(m_cmbBandejas, 1, 1);
    campos->addLayout(rollo, 2, 0, 1, 2);
    campos->addWidget(m_chkMisma, 3, 0, 1, 2);
    campos->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_lblTitulo);
    layout->addLayout(campos);
    layout->addWidget(m_grid, 1);

    for (QLineEdit *caja : {m_txtSerie, m_txtNro})
        seleccionarAlEntrar(caja);
    for (QWidget *control :
         {static_cast<QWidget *>(m_cmbImpresoras), static_cast<QWidget *>(m_cmbBandejas),
          static_cast<QWidget *>(m_txtSerie), static_cast<QWidget *>(m_txtNro),
          static_cast<QWidget *>(m_chkMisma)})
        capturarEnter(control);
    setTabOrder(m_cmbImpresoras, m_cmbBandejas);
    setTabOrder(m_cmbBandejas, m_chkTicketera);
    setTabOrder(m_chkTicketera, m_txtSerie);
    setTabOrder(m_txtSerie, m_txtNro);
    setTabOrder(m_txtNro, m_chkMisma);
    setTabOrder(m_chkMisma, m_btnFinalizar);
    setTabOrder(m_btnFinalizar, m_btnCancelar);

    // Choosing another printer empties the tray list, so the next val_cmbImpresoras refills it for
    // that printer.
    connect(m_cmbImpresoras, &ui::vymComboFlat::Click, m_cmbBandejas, &ui::vymComboFlat::Clear);
    // The cancel flag is left alone; leaving the printer combo only loads trays.
    connect(m_cmbImpresoras, &ui::vymComboFlat::Validate, this,
            [this](bool &) { val_cmbImpresoras(); });
    // The roll boxes appear with the checkbox, and checking it moves the cursor to the series.
    connect(m_chkTicketera, &QCheckBox::clicked, this, [this] {
        mostrarRollo();
        if (m_chkTicketera->isChecked())
            m_txtSerie->setFocus();
    });
    // Row 0 is the header, so edits there are refused, and the model row is one less than the grid
    // row. For the tray column, the list AntesDeEditar fills becomes the cell's combo list.
    connect(m_grid, &grid::FlexGrid::BeforeEdit, this, [this](int fila, int col, bool &cancelar) {
        QString lista;
        cancelar = fila < 1 || !m_grilla.AntesDeEditar(fila - 1, col, lista);
        if (!cancelar && col == Col::ColBandeja)
            m_grid->setComboList(lista);
    });
    connect(m_grid, &grid::FlexGrid::ValidateEdit, this, [this](int fila, int col, bool &cancelar) {
        // For the ticket column the value handed over is true when the cell is not checked at
        // validation time, and the text is empty; other columns pass the edited text.
        const bool marcado
            = col == Col::ColTicketera && estadoCasilla(*m_grid, fila, col) != grid::checkChecked;
        const QString texto = col == Col::ColTicketera ? QString() : m_grid->EditText();
        cancelar = !m_grilla.ValidarEdicion(fila - 1, col, texto, marcado);
    });
    // Every row is redrawn after an edit, so changes the model makes to rows other than the edited
    // one are shown too.
    connect(m_grid, &grid::FlexGrid::AfterEdit, this, [this](int fila, int col) {
        m_grilla.DespuesDeEditar(fila - 1, col);
        for (int r = 0; r < static_cast<int>(m_grilla.filas().size()); ++r)
            mostrarFila(r);
    });
    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmImpresoras::Aplicar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
}

frmImpresoras::~frmImpresoras() = default;

QString frmImpresoras::Titulo() const
{
    return m_lblTitulo->text();
}

void frmImpresoras::showEvent(QShowEvent *event)
{
    FormaCFG::showEvent(event);
    if (!m_inicializado) {
        m_inicializado = true;
        // The hourglass covers the whole first load, including the printer enumeration or the grid
        // query.
        ui::HourglassCursor reloj;
        InicializarFormulario();
    }
}

void frmImpresoras::InicializarFormulario()
{
    // A positive type id selects the single-type mode; zero or negative selects the grid of all
    // types.
    const bool unTipo = m_datos.mlngIDDocumento > 0;
    setTitulo(TextoRecurso(400));
    m_lblImpresora->setText(TextoRecurso(401));
    m_lblBandeja->setText(TextoRecurso(408));
    m_chkMisma->setText(TextoRecurso(402));
    m_chkTicketera->setText(TextoRecurso(413));
    m_lblRollo->setText(TextoRecurso(414));
    m_btnFinalizar->setCaption(TextoRecurso(403));
    m_btnCancelar->setCaption(TextoRecurso(404));
    // [p] in the single-type heading resource is replaced by the type's name.
    m_lblTitulo->setText(
        unTipo ? TextoRecurso(405).replace(QStringLiteral("[p]"), m_datos.mstrNomComprobante)
               : TextoRecurso(406));
    // Single-type controls and the grid are shown exclusively; the roll boxes are left to
    // mostrarRollo.
    for (QWidget *control :
         {static_cast<QWidget *>(m_lblImpresora), static_cast<QWidget *>(m_cmbImpresoras),
          static_cast<QWidget *>(m_lblBandeja), static_cast<QWidget *>(m_cmbBandejas),
          static_cast<QWidget *>(m_chkMisma), static_cast<QWidget *>(m_chkTicketera)})
        control->setVisible(unTipo);
    m_grid->setVisible(!unTipo);
    mostrarRollo();
    try {
        if (unTipo) {
            // Printer names are compared trimmed and upper-cased, so " printer a " matches
            // "PRINTER A"; the last match wins, and no match leaves no printer selected.
            const QString buscada = m_datos.mstrImpresora.trimmed().toUpper();
            int elegida = -1;
            for (const QString &nombre : fuenteImpresoras().nombres()) {
                m_cmbImpresoras->AddItem(nombre.trimmed());
                if (nombre.trimmed().toUpper() == buscada)
                    elegida = m_cmbImpresoras->NewIndex();
            }
            m_cmbImpresoras->setListIndex(elegida);
            // Sizes are given in twips and converted with ui::twipsToPixels; this mode keeps the
            // width and sets only the height.
            resize(width(), ui::twipsToPixels(3300));
        } else {
            resize(ui::twipsToPixels(8500), ui::twipsToPixels(4200));
            InicializarGrillaValores();
        }
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("InicializarFormulario"), e);
    }
}

void frmImpresoras::InicializarGrillaValores()
{
    m_grid->setFormatString(TextoRecurso(407) + u'|');
    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    // Only the first four columns get widths here; the others keep the grid's default.
    const int anchos[] = {2200, 2200, 1600, 800};
    for (int col = 0; col < 4; ++col)
        m_grid->setColWidth(col, anchos[col]);
    m_grid->setRowHeight(0, 320);
    m_grid->setEditable(2);
    // A load failure is reported, but the grid is still set up with whatever rows the model holds.
    try {
        if (!m_datos.mrdoCBase)
            throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
        m_grilla.Cargar(*m_datos.mrdoCBase, m_datos.mlngIDSucursal);
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("InicializarGrillaValores"), e);
    }
    // Every row of the printer column offers the same list, taken from the model.
    m_grid->setColComboList(Col::ColImpresora, m_grilla.listaImpresoras());
    const int filas = static_cast<int>(m_grilla.filas().size());
    // One grid row per model row, plus the header.
    m_grid->setRows(filas + 1);
    // Ticket column centred, number right-aligned, the other four left-aligned.
    for (int col = 0; col < 6; ++col)
        m_grid->setColAlignment(col, col == Col::ColTicketera ? grid::alignCenterCenter
                                     : col == Col::ColNumero  ? grid::alignRightCenter
                                                              : grid::alignLeftCenter);
    for (int r = 0; r < filas; ++r)
        mostrarFila(r);
    // The cursor starts on the first data row's printer cell, only when there are rows.
    if (filas > 0) {
        m_grid->setRow(1);
        m_grid->setCol(Col::ColImpresora);
    }
}

void frmImpresoras::mostrarFila(int fila)
{
    const FilaImpresora &f = m_grilla.filas().at(fila);
    const int r = fila + 1;
    m_grid->setTextMatrix(r, Col::ColDocumento, f.nombre);
    // The type id is kept as the cell data of the document column, beside its name.
    setCelda(*m_grid, grid::cpData, r, Col::ColDocumento, vb::Variant(f.id));
    m_grid->setTextMatrix(r, Col::ColImpresora, f.impresora);
    m_grid->setTextMatrix(r, Col::ColBandeja, f.bandeja);
    // Rows without a checkbox get checkNone; the rest are checked or unchecked by their ticket
    // flag.
    setCelda(*m_grid, grid::cpChecked, r, Col::ColTicketera,
             vb::Variant(int16_t(!f.conCasilla ? grid::checkNone
                                 : f.ticketera ? grid::checkChecked
                                               : grid::checkUnchecked)));
    m_grid->setTextMatrix(r, Col::ColSerie, f.serie);
    m_grid->setTextMatrix(r, Col::ColNumero, f.numero);
}

void frmImpresoras::mostrarRollo()
{
    const bool ver = m_chkTicketera->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(m_lblRollo), static_cast<QWidget *>(m_txtSerie),
                             static_cast<QWidget *>(m_lblGuion), static_cast<QWidget *>(m_txtNro)})
        control->setVisible(ver);
}

void frmImpresoras::val_cmbImpresoras()
{
    // Trays are loaded only into an empty list; the printer combo's Click clears it, so each
    // printer change loads once.
    if (m_cmbBandejas->ListCount() > 0)
        return;
    try {
        const QString elegida = m_cmbImpresoras->Text().trimmed();
        // The chosen printer is matched by trimmed name; the first match loads its trays and ends
        // the loop, and no match leaves the list empty.
        for (const QString &nombre : fuenteImpresoras().nombres()) {
            if (nombre.trimmed() != elegida)
                continue;
            for (const ui::PrinterTray &bandeja : fuenteImpresoras().bandejas(nombre)) {
                // Trays numbered 1000 or more are left out; each kept tray reads as number, dash
                // and name, e.g. bin 7 named Upper gives "7- Upper", with 7 as item data.
                if (bandeja.bin < 1000)
                    m_cmbBandejas->AddItemData(QString::number(bandeja.bin) + QStringLiteral("- ")
                                                   + bandeja.name,
                                               bandeja.bin);
            }
            // Filling the list chooses no tray.
            m_cmbBandejas->setListIndex(-1);
            break;
        }
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("val_cmbImpresoras"), e);
    }
}

bool frmImpresoras::ValidarCFGImpresora()
{
    // An unchecked ticket box passes at once; a checked one needs a non-blank series and a number
    // that passes ValidarEntero.
    if (!m_chkTicketera->isChecked()
        || (!m_txtSerie->text().trimmed().isEmpty() && ValidarEntero(m_txtNro->text())))
        return true;
    dialogo().MsgInfo(TextoRecurso(415), 48, titulo());
    (m_txtSerie->text().trimmed().isEmpty() ? m_txtSerie : m_txtNro)->setFocus();
    return false;
}

bool frmImpresoras::GrabarCFGImpresora()
{
    try {
        if (!m_datos.mrdoCBase)
            throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
        ui::HourglassCursor reloj;
        ImpresoraElegida eleccion;
        eleccion.impresora = m_cmbImpresoras->Text();
        // With no tray selected, eleccion.bandeja stays as ImpresoraElegida initialises it.
        if (m_cmbBandejas->ListIndex() >= 0)
            eleccion.bandeja = m_cmbBandejas->ItemData(m_cmbBandejas->ListIndex());
        eleccion.ticketera = m_chkTicketera->isChecked();
        // Series and number are taken whether or not the ticket box is checked.
        eleccion.serie = m_txtSerie->text();
        eleccion.numero = m_txtNro->text();
        eleccion.mismaParaTodos = m_chkMisma->isChecked();
        doctypecfg::GrabarCFGImpresora(*m_datos.mrdoCBase, m_datos.mlngIDSucursal,
                                       m_datos.mlngIDDocumento, eleccion);
        return true;
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("GrabarCFGImpresora"), e);
        return false;
    }
}

bool frmImpresoras::ValidarCFGTotal()
{
    // falta carries a model row and a grid column; the cursor goes to row + 1 to skip the header.
    const auto falta = m_grilla.ValidarCFGTotal();
    if (!falta)
        return true;
    dialogo().MsgInfo(TextoRecurso(412), 64, titulo());
    m_grid->setRow(falta->first + 1);
    m_grid->setCol(falta->second);
    return false;
}

bool frmImpresoras::GrabarCFGTotal()
{
    try {
        // Errors from the model's save are reported and keep the dialog open.
        ui::HourglassCursor reloj;
        m_grilla.GrabarCFGTotal();
        return true;
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("GrabarCFGTotal"), e);
        return false;
    }
}

void frmImpresoras::Aplicar()
{
    bool grabado = false;
    // The same mode test as in InicializarFormulario picks which pair of checks and saves runs; a
    // failed check skips the save.
    if (m_datos.mlngIDDocumento > 0)
        grabado = ValidarCFGImpresora() && GrabarCFGImpresora();
    else
        grabado = ValidarCFGTotal() && GrabarCFGTotal();
    if (!grabado)
        return;
    // Reached only after a successful save in either mode.
    m_datos.mblnModificado = true;
    accept();
}

void frmImpresoras::alPulsarEnter(QWidget *control)
{
    if (control == m_cmbImpresoras) {
        // Enter loads the trays the same way leaving the combo does, then moves to the tray list.
        val_cmbImpresoras();
        m_cmbBandejas->setFocus();
    } else if (control == m_cmbBandejas) {
        // The tray list moves on with no check, even when no tray is selected.
        EnviarTab();
    } else if (control == m_txtSerie) {
        if (!m_txtSerie->text().trimmed().isEmpty())
            EnviarTab();
    } else if (control == m_txtNro) {
        // The number moves on only when ValidarEntero accepts it.
        if (ValidarEntero(m_txtNro->text()))
            EnviarTab();
    } else if (control == m_chkMisma) {
        // The ticket checkbox is not in the Enter list, so Enter on it never reaches this method.
        m_btnFinalizar->setFocus();
    }
}

} // namespace doctypecfg
