/*
 * The advanced search dialog: the constructor builds six caption and input rows and a button bar,
 * showEvent fills the lists once from the language texts and presets, and Aceptar turns the
 * choices into a CriteriosBusqueda, has ArmarCondicion build the bound condition and probes the
 * database through HayCoincidencias before accepting. prm_InConsulta, prm_InConexion, prm_InEnUso
 * and prm_InEnVenta must be set before the first show, since they are read only from then on.
 * prm_OutCondicion carries the result and is emptied on the first show and whenever the probe
 * finds nothing. An event filter makes Enter and clicks on captions move the focus.
 */
#include "frmbusqueda.h"

#include "condicionbusqueda.h"
#include "modlenguaje.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace itemfinder {

namespace {

// Handed unchanged to Dialogos().MsgInfo along with the no-match message.
constexpr int kEntradaInfo = 64;
const ui::VbColor kFondo = ui::rgb(206, 207, 222);
// kFondo paints the dialog and the two buttons; kBarra paints only the button bar behind them.
const ui::VbColor kBarra = ui::rgb(214, 215, 222);

void pintarFondo(QWidget *widget, ui::VbColor color)
{
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    widget->setPalette(paleta);
    // A child widget does not paint its palette's Window colour unless autofill is on.
    widget->setAutoFillBackground(true);
}

// Selects the entry carrying `item`; the first entry when there is none.
void elegirItem(ui::vymComboFlat *lista, int32_t item)
{
    const int indice = lista->FindData(item);
    lista->setListIndex(indice >= 0 ? indice : 0);
}

int32_t itemElegido(const ui::vymComboFlat *lista)
{
    const int indice = lista->ListIndex();
    // A list with nothing chosen yields -1 instead of reading ItemData at a negative index.
    return indice < 0 ? -1 : lista->ItemData(indice);
}

} // namespace

frmBusqueda::frmBusqueda(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto etiqueta = [this](const QString &nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        return l;
    };
    auto lista = [this](const QString &nombre) {
        auto *c = new ui::vymComboFlat(this);
        c->setObjectName(nombre);
        // Every list is watched by eventFilter, so Enter in any of them follows the focus-moving
        // rule there.
        c->installEventFilter(this);
        return c;
    };
    m_lblCampo = etiqueta(QStringLiteral("lblCampo"), QStringLiteral("Buscar en Cam&po:"));
    m_lblTipoB = etiqueta(QStringLiteral("lblTipoB"), QStringLiteral("Ti&po de Búsqueda:"));
    m_lblTexto = etiqueta(QStringLiteral("lblTexto"), QStringLiteral("Texto a &Buscar:"));
    m_lblEnUso = etiqueta(QStringLiteral("lblEnUso"), QStringLiteral("En &uso:"));
    m_lblEnVenta = etiqueta(QStringLiteral("lblEnVenta"), QStringLiteral("En &venta:"));
    m_lblCB = etiqueta(QStringLiteral("lblCB"), QStringLiteral("Código de Barras:"));
    m_cmbCampo = lista(QStringLiteral("cmbCampo"));
    m_cmbTipo = lista(QStringLiteral("cmbTipo"));
    m_txtTexto = new QLineEdit(this);
    m_txtTexto->setObjectName(QStringLiteral("txtTexto"));
    m_txtTexto->installEventFilter(this);
    m_cmbEnUso = lista(QStringLiteral("cmbEnUso"));
    m_cmbEnVenta = lista(QStringLiteral("cmbEnVenta"));
    m_cmbCB = lista(QStringLiteral("cmbCB"));
    // Buddies tie each caption's "&" shortcut to its input; "Código de Barras:" has no "&", so
    // that row has no shortcut key.
    for (auto [caption, input] : {std::pair<QLabel *, QWidget *>{m_lblCampo, m_cmbCampo},
                                  {m_lblTipoB, m_cmbTipo},
                                  {m_lblTexto, m_txtTexto},
                                  {m_lblEnUso, m_cmbEnUso},
                                  {m_lblEnVenta, m_cmbEnVenta},
                                  {m_lblCB, m_cmbCB}})
        caption->setBuddy(input);
    // Only these three captions get the click handling in eventFilter.
    for (QLabel *caption : {m_lblCampo, m_lblTipoB, m_lblTexto})
        caption->installEventFilter(this);

    auto *filas = new QGridLayout;
    int fila = 0;
    for (auto [caption, input] : {std::pair<QLabel *, QWidget *>{m_lblCampo, m_cmbCampo},
                                  {m_lblTipoB, m_cmbTipo},
                                  {m_lblTexto, m_txtTexto},
                                  {m_lblEnUso, m_cmbEnUso},
                                  {m_lblEnVenta, m_cmbEnVenta},
                                  {m_lblCB, m_cmbCB}}) {
        filas->addWidget(caption, fila, 0);
        // The in-use and on-sale lists span one column and the others two, so the stretch on
        // column 2 leaves those two lists narrower.
        const bool angosta = input == m_cmbEnUso || input == m_cmbEnVenta;
        filas->addWidget(input, fila, 1, 1, angosta ? 1 : 2);
        ++fila;
    }
    filas->setColumnStretch(2, 1);

    auto *picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    pintarFondo(picButtons, kBarra);
    m_btnOk = new ui::vymButtonFlat(picButtons);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setCaption(QStringLiteral("&Aceptar"));
    m_btnCancelar = new ui::vymButtonFlat(picButtons);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_btnCancelar->setCaption(QStringLiteral("&Cancelar"));
    auto *barra = new QHBoxLayout(picButtons);
    barra->addStretch();
    barra->addWidget(m_btnOk);
    barra->addWidget(m_btnCancelar);

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 8, 0, 0);
    auto *cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(10, 0, 10, 8);
    cuerpo->addLayout(filas);
    principal->addLayout(cuerpo);
    principal->addWidget(picButtons);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized and
    // adjustSize in showEvent settles its final size.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnOk, &ui::vymButtonFlat::Click, this, &frmBusqueda::Aceptar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
    connect(m_cmbEnUso, &ui::vymComboFlat::Click, this, &frmBusqueda::EnUsoElegido);
    setMinimumWidth(360);
}

void frmBusqueda::showEvent(QShowEvent *event)
{
    // m_cargado limits the loading to the first show; later shows keep the lists, the last choices
    // and prm_OutCondicion as they are.
    if (!m_cargado) {
        m_cargado = true;
        prm_OutCondicion = {};
        CargarListas();
        // Sized after the lists are filled, so the fixed size takes account of their texts.
        adjustSize();
        if (const QScreen *pantalla = screen()) {
            const QRect area = pantalla->geometry();
            // Centred across and placed a third of the way down: a 1080-pixel-high screen and a
            // 300-pixel-high window give a top of 260.
            move(area.left() + (area.width() - width()) / 2,
                 area.top() + (area.height() - height()) / 3);
        }
    }
    QDialog::showEvent(event);
}

void frmBusqueda::CargarListas()
{
    // The language texts replace the captions set in the constructor.
    setWindowTitle(TextoRecurso(841));
    m_lblCampo->setText(TextoRecurso(842));
    m_lblTipoB->setText(TextoRecurso(843));
    m_lblTexto->setText(TextoRecurso(844));
    m_btnOk->setCaption(TextoRecurso(845));
    m_btnCancelar->setCaption(TextoRecurso(846));

    pintarFondo(this, kFondo);
    m_btnOk->setBackColor(kFondo);
    m_btnCancelar->setBackColor(kFondo);

    // The resource ids do not follow item order, so each entry stores its CampoBusqueda value as
    // item data, and the choice is read back by that data, not by position.
    const std::pair<int32_t, int32_t> campos[] = {
        {cbuNombre, 851},
        {cbuNombreCorto, 852},
        {cbuTipoArticulo, 853},
        {cbuMarca, 854},
        {cbuNombreProveedor, 855},
        {cbuCodigoProveedor, 856},
        {cbuCategoriaDescuento, 864},
        {cbuUnidadMedida, 865},
        {cbuDescripcionCorta, 857},
        {cbuDescripcionLarga, 858},
        {cbuTodosLosCampos, 859},
    };
    for (auto [item, texto] : campos)
        m_cmbCampo->AddItemData(TextoRecurso(texto), item);
    for (auto [item, texto] :
         {std::pair{tcoAlPrincipio, 860}, {tcoTotal, 861}, {tcoCualquierParte, 862}})
        m_cmbTipo->AddItemData(TextoRecurso(texto), item);
    for (ui::vymComboFlat *lista : {m_cmbEnUso, m_cmbEnVenta}) {
        for (auto [item, texto] : {std::pair{eleSi, 866}, {eleNo, 867}, {eleIndistinto, 868}})
            lista->AddItemData(TextoRecurso(texto), item);
    }
    for (auto [item, texto] : {std::pair{eleSi, 869}, {eleNo, 870}, {eleIndistinto, 868}})
        m_cmbCB->AddItemData(TextoRecurso(texto), item);

    // Index 2 is the third entry added: tcoCualquierParte in cmbTipo and eleIndistinto in cmbCB,
    // matching the defaults of CriteriosBusqueda.
    m_cmbCampo->setListIndex(0);
    m_cmbTipo->setListIndex(2);
    m_cmbCB->setListIndex(2);
    // A preset of 1 ("Si") comes from the box's own obligation and cannot be changed here.
    for (auto [lista, preset] :
         {std::pair{m_cmbEnUso, prm_InEnUso}, {m_cmbEnVenta, prm_InEnVenta}}) {
        // Presets 1 to 3 map to indices 0 to 2 (eleSi, eleNo, eleIndistinto), and 0 or anything
        // out of range selects "Si". Only 0 and 3 leave the list enabled, so preset 2 selects "No"
        // and locks it.
        lista->setListIndex(preset >= 1 && preset <= 3 ? preset - 1 : 0);
        lista->setEnabled(preset == 0 || preset == 3);
    }
    m_txtTexto->clear();
}

void frmBusqueda::EnUsoElegido()
{
    // Choosing "No" for in use forces "No" for on sale and locks that list; any other choice
    // enables it again.
    if (itemElegido(m_cmbEnUso) == eleNo) {
        elegirItem(m_cmbEnVenta, eleNo);
        m_cmbEnVenta->setEnabled(false);
    } else {
        m_cmbEnVenta->setEnabled(true);
    }
}

void frmBusqueda::Aceptar()
{
    // A field and a comparison are required only when the text is not blank; blank text skips both
    // checks.
    if (!m_txtTexto->text().trimmed().isEmpty()) {
        // Apostrophes are removed from the box itself, so the text searched is the one left on
        // screen: "O'Neil" becomes "ONeil".
        m_txtTexto->setText(m_txtTexto->text().remove(QLatin1Char('\'')));
        if (m_cmbCampo->ListIndex() < 0) {
            m_cmbCampo->setFocus();
            return;
        }
        if (m_cmbTipo->ListIndex() < 0) {
            m_cmbTipo->setFocus();
            return;
        }
    }
    CriteriosBusqueda criterios;
    criterios.campo = itemElegido(m_cmbCampo);
    criterios.tipo = itemElegido(m_cmbTipo);
    criterios.texto = m_txtTexto->text();
    criterios.enUso = itemElegido(m_cmbEnUso);
    criterios.enVenta = itemElegido(m_cmbEnVenta);
    criterios.codigoBarras = itemElegido(m_cmbCB);
    prm_OutCondicion = ArmarCondicion(criterios);
    // On a match the condition stays in prm_OutCondicion for the caller. Otherwise it is cleared,
    // so a cancel afterwards hands back nothing, and the window stays open.
    if (HayCoincidencias()) {
        accept();
        return;
    }
    prm_OutCondicion = {};
    Dialogos().MsgInfo(TextoRecurso(863), kEntradaInfo, TextoRecurso(841));
    m_txtTexto->setFocus();
}

bool frmBusqueda::HayCoincidencias()
{
    // With no probe head the condition is accepted without touching the database.
    if (prm_InConsulta.isEmpty())
        return true;
    // With no connection no probe can run, so the result counts as no match and the window cannot
    // be accepted.
    if (!prm_InConexion)
        return false;
    ui::HourglassCursor espera;
    Consulta prueba;
    prueba += prm_InConsulta;
    // The head is plain text with no values, so the condition's values are the probe's only
    // parameters. An empty condition leaves the head alone instead of ending it in a dangling "
    // And ".
    if (!prm_OutCondicion.sql.isEmpty()) {
        prueba += QStringLiteral(" And ");
        prueba += prm_OutCondicion;
    }
    // A probe the database rejects counts as no match.
    try {
        auto rs = prm_InConexion->openResultset(prueba.sql, db::CursorType::ForwardOnly,
                                                db::LockType::ReadOnly, prueba.params);
        // Only existence matters, so one row is enough.
        const bool hay = !rs->eof();
        rs->close();
        return hay;
    } catch (const vb::Error &) {
        return false;
    }
}

bool frmBusqueda::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter moves on to the next input instead of accepting; in a list only once
            // something is chosen in it.
            auto *lista = qobject_cast<ui::vymComboFlat *>(watched);
            // The text box and the barcode list always move on; the other lists move on only once
            // an entry is chosen.
            if (watched == m_txtTexto || watched == m_cmbCB || (lista && lista->ListIndex() >= 0))
                focusNextChild();
            // Enter is consumed in every case, so QDialog never receives it.
            return true;
        }
    }
    // A click on the first three captions moves on as Tab would.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == m_lblCampo || watched == m_lblTipoB || watched == m_lblTexto)) {
        focusNextChild();
        return true;
    }
    // Selecting everything on focus lets new typing replace the previous text; the event still
    // goes on to the line edit.
    if (event->type() == QEvent::FocusIn && watched == m_txtTexto)
        m_txtTexto->selectAll();
    return QDialog::eventFilter(watched, event);
}

} // namespace itemfinder
