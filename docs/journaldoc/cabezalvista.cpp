/*
 * Builds and drives the header strip of the entry editor: the day, book, legend and authoriser
 * boxes with their labels. Mostrar fills the boxes from the shared CabezalAsiento while
 * m_mostrando is raised, so the change signals it fires do not write back; edits by the user flow
 * back through Leer into the same structure before each call into EdicionAsientos. The key
 * handlers move Enter from box to box and send Escape to the editor, and every editor call is
 * followed by Mostrar so the strip shows what the editor left. Ubicar measures each piece in
 * twips, lets UbicarCabezal place them and converts the result back to pixels.
 */
#include "cabezalvista.h"

#include "datectl/vymdate.h"
#include "ui/vymcomboflat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace journaldoc {

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// Widths go to UbicarCabezal in twips at 15 per pixel, so a 100-pixel box is sent as 1500.
constexpr int kTwipsPorPixel = 15;
// In integer division 10 / 15 is 0, so the boxes start at y = 1 in Ubicar.
constexpr int kTopCajas = 10;

} // namespace

CabezalVista::CabezalVista(CabezalAsiento &datos, EdicionAsientos &editor,
                           const std::function<QString(int)> &textos, QWidget *parent)
    : QWidget(parent), m_datos(datos), m_editor(editor), m_fecha(new vymDate(this)),
      m_libros(new vymComboFlat(this)), m_textoLibro(new QLabel(this)),
      m_leyenda(new QLineEdit(this)), m_autoriza(new vymComboFlat(this)),
      m_etiquetaAutoriza(new QLabel(textos(79), this))
{
    // The buddy lets the label's mnemonic move the focus to its box.
    const auto etiqueta = [this, &textos](int numero, QWidget *caja) {
        auto *l = new QLabel(textos(numero), this);
        l->setBuddy(caja);
        return l;
    };
    m_etiquetaFecha = etiqueta(76, m_fecha);
    m_etiquetaLibro = etiqueta(78, m_libros);
    m_etiquetaLeyenda = etiqueta(77, m_leyenda);
    // This label was built in the initializer list, so only its buddy is set here.
    m_etiquetaAutoriza->setBuddy(m_autoriza);
    // A book or user name is read whole: the combos are a little wider than their longest item.
    const int combo = fontMetrics().horizontalAdvance(QStringLiteral("Libro de ventas 00")) + 32;
    m_libros->setMinimumWidth(combo);
    m_autoriza->setMinimumWidth(combo);

    // What the user changes in the strip belongs to the entry at once, so the next committed line
    // stores it whether the strip was left with Enter or with the mouse.
    const auto leer = [this] {
        // Mostrar sets the boxes one by one and each set fires these signals; without the guard
        // Leer would copy a half-filled strip, such as the old book index, back over the data.
        if (!m_mostrando)
            Leer();
    };
    connect(m_leyenda, &QLineEdit::textEdited, this, leer);
    connect(m_fecha, &vymDate::Change, this, leer);
    connect(m_libros, &vymComboFlat::Click, this, leer);
    connect(m_autoriza, &vymComboFlat::Click, this, leer);
    connect(m_fecha, &vymDate::KeyDown, this, [this](int &codigo, int &) { tecla(codigo); });
    // Enter on an empty day does nothing, so the focus stays on the day.
    connect(m_fecha, &vymDate::KeyPress, this, [this](int &caracter) {
        if (caracter != kEnter || !m_fecha->HasValue())
            return;
        m_editor.FechaCabezal(m_fecha->Value());
        Enfocar(m_libros->isVisible() ? FocoEdicion::Libros : FocoEdicion::Leyenda);
    });
    connect(m_libros, &vymComboFlat::KeyDown, this, [this](int &codigo, int) { tecla(codigo); });
    connect(m_libros, &vymComboFlat::KeyPress, this, [this](int &caracter) {
        if (caracter == kEnter)
            Enfocar(FocoEdicion::Leyenda);
    });
    connect(m_autoriza, &vymComboFlat::KeyDown, this, [this](int &codigo, int) { tecla(codigo); });
    connect(m_autoriza, &vymComboFlat::KeyPress, this, [this](int &caracter) {
        // A typed name that matches no user stays to be corrected.
        if (caracter == kEnter
            && (m_autoriza->ListIndex() >= 0 || m_autoriza->currentText().isEmpty()))
            seguir();
    });
    // Leaving the authoriser is refused while its text names no listed user; an empty text may be
    // left.
    connect(m_autoriza, &vymComboFlat::Validate, this, [this](bool &cancelar) {
        cancelar = !m_autoriza->currentText().isEmpty() && m_autoriza->ListIndex() < 0;
    });
    m_leyenda->installEventFilter(this);
    // The filter goes on the first QLineEdit inside the date control; if there is none, leaving
    // the day is not checked.
    if (auto *dia = m_fecha->findChild<QLineEdit *>())
        dia->installEventFilter(this);
}

// The items are rebuilt only when their count differs, so a list of the same length keeps the
// texts already loaded; the selection, visibility and enabled state are set every time.
void CabezalVista::mostrarCombo(vymComboFlat &combo, const ComboCabezal &datos)
{
    if (combo.count() != static_cast<int>(datos.items.size())) {
        combo.Clear();
        for (const auto &[texto, dato] : datos.items)
            combo.AddItemData(texto, dato);
    }
    combo.setListIndex(datos.seleccion);
    combo.setVisible(datos.visible);
    combo.setEnabled(datos.habilitado);
}

void CabezalVista::Mostrar()
{
    // The rollback puts m_mostrando back to its earlier value on every return from Mostrar.
    const QScopedValueRollback mostrando(m_mostrando, true);
    setVisible(m_datos.visible);
    if (m_datos.fecha)
        m_fecha->setValue(*m_datos.fecha);
    else
        m_fecha->Clear();
    m_fecha->setEnabled(m_datos.fechaHabilitada);
    mostrarCombo(*m_libros, m_datos.libros);
    m_textoLibro->setText(m_datos.textoLibro);
    // The book's plain text takes the combo's place whenever the combo is hidden.
    m_textoLibro->setVisible(!m_datos.libros.visible);
    m_leyenda->setText(m_datos.leyenda);
    mostrarCombo(*m_autoriza, m_datos.autoriza);
    m_etiquetaAutoriza->setVisible(m_datos.autoriza.visible);
    Ubicar();
}

QSize CabezalVista::sizeHint() const
{
    int alto = 0;
    for (const QWidget *w : {static_cast<const QWidget *>(m_fecha),
                             static_cast<const QWidget *>(m_libros),
                             static_cast<const QWidget *>(m_leyenda)})
        alto = std::max(alto, w->sizeHint().height());
    // Here 2 * 10 / 15 is 1, so a tallest box of 22 pixels gives a hint of 25.
    return {QWidget::sizeHint().width(), alto + 2 * kTopCajas / kTwipsPorPixel + 2};
}

void CabezalVista::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    Ubicar();
}

void CabezalVista::Ubicar()
{
    using P = PiezasCabezal;
    QWidget *const piezas[P::kPiezas]
        = {m_etiquetaFecha, m_fecha,    m_etiquetaLibro,    m_libros,
           m_etiquetaLeyenda, m_leyenda, m_etiquetaAutoriza, m_autoriza};
    P medidas;
    // Each piece counts at least its minimum width; a label hinted at 40 pixels is sent as 600
    // twips.
    for (int i = 0; i < P::kPiezas; ++i)
        medidas.ancho[i] = std::max(piezas[i]->sizeHint().width(), piezas[i]->minimumWidth())
                           * kTwipsPorPixel;
    medidas = UbicarCabezal(medidas, width() * kTwipsPorPixel, m_datos.autoriza.visible);
    const int alto = height() - 2 * (kTopCajas / kTwipsPorPixel + 1);
    for (int i = 0; i < P::kPiezas; ++i) {
        // The array alternates label and box, so odd indices are boxes: they start 1 pixel down
        // and are 2 pixels shorter, while labels take the full height.
        const bool caja = i % 2 == 1;
        piezas[i]->setGeometry(medidas.left[i] / kTwipsPorPixel,
                               caja ? kTopCajas / kTwipsPorPixel + 1 : 0,
                               medidas.ancho[i] / kTwipsPorPixel, caja ? alto : height());
    }
    // The book's name stands where the book combo is when that is hidden.
    m_textoLibro->setGeometry(m_libros->geometry());
}

void CabezalVista::Leer()
{
    // An empty day clears the optional date, so the editor can tell that no date was given.
    if (m_fecha->HasValue())
        m_datos.fecha = m_fecha->Value();
    else
        m_datos.fecha.reset();
    m_datos.libros.seleccion = m_libros->ListIndex();
    m_datos.leyenda = m_leyenda->text();
    m_datos.autoriza.seleccion = m_autoriza->ListIndex();
}

void CabezalVista::Enfocar(FocoEdicion foco)
{
    switch (foco) {
    case FocoEdicion::Fecha:
        m_fecha->setFocus();
        break;
    case FocoEdicion::Libros:
        m_libros->setFocus();
        break;
    case FocoEdicion::Leyenda:
        m_leyenda->setFocus();
        m_leyenda->selectAll();
        break;
    case FocoEdicion::Autoriza:
        m_autoriza->setFocus();
        break;
    default:
        break;
    }
}

// Only Escape acts; the typed values are read first so the editor sees them, and the strip is
// shown again to reflect what the editor did.
void CabezalVista::tecla(int codigo)
{
    if (codigo != kEscape)
        return;
    Leer();
    m_editor.TeclaEdicion(codigo);
    Mostrar();
}

// The same read, call, show order as tecla, used when Enter leaves the legend or the authoriser.
void CabezalVista::seguir()
{
    Leer();
    m_editor.SeguirCabezal();
    Mostrar();
}

bool CabezalVista::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the day: it may not be left empty, and a date reaches the line editor.
    if (evento->type() == QEvent::FocusOut && objeto != m_leyenda && isVisible()) {
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to a popup, such as the calendar, or to another window does not count as
        // leaving the day.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            if (m_fecha->HasValue())
                m_editor.FechaCabezal(m_fecha->Value());
            else
                QTimer::singleShot(0, this, [this] { Enfocar(FocoEdicion::Fecha); });
        }
    }
    if (objeto == m_leyenda && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Escape) {
            tecla(kEscape);
            // Returning true consumes the key, so the line edit never handles Escape or Enter
            // itself.
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (m_autoriza->isVisibleTo(this) && m_autoriza->isEnabled())
                Enfocar(FocoEdicion::Autoriza);
            else
                seguir();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace journaldoc
