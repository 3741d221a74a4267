/*
 * Runs a four-step wizard that imports journal entries from a delimited text file: read the file,
 * split it into columns, give columns their roles, then post the prepared rows. Each step's page
 * is built once in construir and refilled by irAlPaso, which calls pasoFormato, pasoAsociacion or
 * pasoFinalizar as the user moves on. m_archivo, m_campos, m_roles, m_formato, m_valorDebe and
 * m_filas carry the data from step to step. Clearing m_roles3 is what makes pasoAsociacion rebuild
 * the role grid, so loading a file or splitting it again discards earlier role choices. finalizar
 * checks the cells, builds a Contabilizador over m_filas and hands it to ejecutarImportacion,
 * which shows the progress and retries when the database is busy.
 */
#include "frmimportarasientos.h"

#include "roles.h"
#include "separacion.h"
#include "sesionimportacion.h"

#include "common/baseocupada.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/busy.h"
#include "db/connection.h"
#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "ui/colors.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bulkimport {

using ui::vymButtonFlat;
using ui::vymComboFlat;
using ui::vymHiperLink;

namespace {

constexpr ui::VbColor kFondo = ui::rgb(206, 207, 222);
constexpr ui::VbColor kBarra = ui::rgb(214, 215, 222);
constexpr ui::VbColor kGris = 0xe0e0e0;
constexpr ui::VbColor kAzul = 0xff0000;
constexpr ui::VbColor kRojo = 255;
// Style codes passed to MsgInfo, and kSi, the answer MsgInfo returns that the code takes as yes.
constexpr int kInformacion = 64;
constexpr int kSiNoInformacion = 68;
constexpr int kSiNoPregunta = 36;
constexpr int kSi = 6;
// The role page previews at most this many rows, counting the heading row when there is one (see
// pasoAsociacion).
constexpr int kFilasVistaPrevia = 21;

// The hourglass while a long step reads or splits the file; the normal pointer again on every
// way out.
struct RelojDeArena {
    // The override cursor is pushed here and popped in the destructor, so an exception leaving a
    // step still restores the pointer.
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
    RelojDeArena(const RelojDeArena &) = delete;
    RelojDeArena &operator=(const RelojDeArena &) = delete;
};

// Between blocks of a long read, split or fill the window repaints and its timers run; the
// user's clicks and keys wait until the step is done.
void repintar()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Repaints once every kFilasPorPausa rows and never at row 0; a loop calls this with its row index
// before filling that row.
void pausaCada(int fila)
{
    if (fila > 0 && size_t(fila) % kFilasPorPausa == 0)
        repintar();
}

void fondo(QWidget *w, ui::VbColor color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::toQColor(color));
    w->setPalette(p);
}

// Replaces every "[p]" in a message text with the value. For example t(1) gets the company name to
// make the window title.
QString reemplazar(QString texto, const QString &valor)
{
    return texto.replace(QStringLiteral("[p]"), valor);
}

// The role texts of the list, by role code: local message numbers.
constexpr int kTextoRol[] = {32, 33, 34, 35, 36, 37, 38, 39, 46};

} // namespace

// construir must run before irAlPaso(0), because irAlPaso uses the title, the pages, the progress
// panel and the buttons that construir creates.
frmImportarAsientos::frmImportarAsientos(ContextoImportacion contexto, QWidget *parent)
    : QWidget(parent), m_ctx(std::move(contexto))
{
    setObjectName(QStringLiteral("frmImportarAsientos"));
    // The integer division gives a 566 x 420 window.
    resize(8500 / 15, 6300 / 15);
    construir();
    irAlPaso(0);
    // The window is centred horizontally and sits a third of the way down the free vertical space.
    // On a 1920 x 1040 work area it lands at x = 677, y = 206.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        move(zona.left() + (zona.width() - width()) / 2,
             zona.top() + (zona.height() - height()) / 3);
    }
}

frmImportarAsientos::~frmImportarAsientos() = default;

QWidget *frmImportarAsientos::control(const QString &nombre) const
{
    return findChild<QWidget *>(nombre);
}

void frmImportarAsientos::construir()
{
    fondo(this, kFondo);
    setWindowTitle(reemplazar(t(1), m_ctx.nombreEmpresa));
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("lCaption1"));
    QFont negrita = m_titulo->font();
    negrita.setBold(true);
    m_titulo->setFont(negrita);
    m_titulo->setContentsMargins(8, 6, 8, 6);
    principal->addWidget(m_titulo);
    m_paginas = new QStackedWidget(this);
    principal->addWidget(m_paginas, 1);

    // Pages are added in call order, so page index 0 to 3 matches the step number that irAlPaso
    // passes to setCurrentIndex.
    auto pagina = [this] {
        auto *p = new QWidget(m_paginas);
        auto *l = new QVBoxLayout(p);
        m_paginas->addWidget(p);
        return l;
    };
    auto boton = [this](const QString &nombre, const QString &texto, QWidget *padre) {
        auto *b = new vymButtonFlat(padre);
        b->setObjectName(nombre);
        b->setCaption(texto);
        b->setBackColor(kFondo);
        return b;
    };
    // Every grid starts read-only with no frozen rows or columns. The step that fills it sets its
    // own shape.
    auto grilla = [](const QString &nombre, QWidget *padre) {
        auto *g = new grid::FlexGrid(padre);
        g->setObjectName(nombre);
        g->setEditable(0);
        // Empty until a file is read: no rows, one column.
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setRows(0);
        g->setCols(1);
        return g;
    };

    // 1) The file.
    QVBoxLayout *p1 = pagina();
    auto *fila1 = new QHBoxLayout;
    m_archivoTexto = new QLineEdit(this);
    m_archivoTexto->setObjectName(QStringLiteral("tFileName"));
    vymButtonFlat *buscar = boton(QStringLiteral("bArchivo"), t(16), this);
    fila1->addWidget(m_archivoTexto, 1);
    fila1->addWidget(buscar);
    p1->addLayout(fila1);
    m_vsFile1 = grilla(QStringLiteral("vsFile1"), this);
    p1->addWidget(m_vsFile1, 1);
    for (int local : {13, 14}) {
        auto *nota = new QLabel(t(local), this);
        nota->setWordWrap(true);
        p1->addWidget(nota);
    }
    // A cancelled or missing chooser gives an empty path, and nothing is loaded.
    connect(buscar, &vymButtonFlat::Click, this, [this] {
        const QString ruta = m_ctx.elegirArchivo ? m_ctx.elegirArchivo(this) : QString();
        if (!ruta.isEmpty())
            CargarArchivo(ruta);
    });
    // A path typed into the box is read on Enter, as the chosen one is.
    connect(m_archivoTexto, &QLineEdit::returnPressed, this, &frmImportarAsientos::archivoEscrito);

    // 2) The format.
    QVBoxLayout *p2 = pagina();
    auto *fila2 = new QHBoxLayout;
    m_delimitador = new vymComboFlat(this);
    m_delimitador->setObjectName(QStringLiteral("cDelimitador"));
    m_delimitador->setEditable(true);
    // Item data 0 to 3 is the code that aplicar passes to Delimitador. The combo is editable, so
    // the user may type any other delimiter.
    for (int i = 0; i < 4; ++i)
        m_delimitador->AddItemData(t(25 + i), i);
    m_cualificador = new vymComboFlat(this);
    m_cualificador->setObjectName(QStringLiteral("cCualificador"));
    m_cualificador->setEditable(true);
    m_cualificador->AddItemData(QStringLiteral("\""), 0);
    m_cualificador->AddItemData(QStringLiteral("'"), 1);
    vymButtonFlat *aplicarBoton = boton(QStringLiteral("bAplicar"), t(24), this);
    fila2->addWidget(new QLabel(t(21), this));
    fila2->addWidget(m_delimitador);
    fila2->addWidget(new QLabel(t(22).remove(u'&'), this));
    fila2->addWidget(m_cualificador);
    fila2->addWidget(aplicarBoton);
    p2->addLayout(fila2);
    m_encabezado = new QCheckBox(t(23), this);
    m_encabezado->setObjectName(QStringLiteral("cFilaEncabezado"));
    p2->addWidget(m_encabezado);
    m_vsFile2 = grilla(QStringLiteral("vsFile2"), this);
    p2->addWidget(m_vsFile2, 1);
    connect(aplicarBoton, &vymButtonFlat::Click, this, &frmImportarAsientos::aplicar);
    // The first row is frozen as a heading only while the grid has rows. Setting one frozen row on
    // an empty grid is avoided this way.
    connect(m_encabezado, &QCheckBox::toggled, this, [this](bool marcado) {
        m_vsFile2->setFixedRows(marcado && m_vsFile2->Rows() > 0 ? 1 : 0);
    });

    // 3) The columns' roles.
    QVBoxLayout *p3 = pagina();
    auto *fila3 = new QHBoxLayout;
    m_roles3 = new vymComboFlat(this);
    m_roles3->setObjectName(QStringLiteral("cMapCols"));
    vymButtonFlat *asociarBoton = boton(QStringLiteral("bAsociarCol"), t(29), this);
    m_formatoAsoc = new QLabel(this);
    m_formatoAsoc->setObjectName(QStringLiteral("lFormatoAsoc"));
    fila3->addWidget(new QLabel(t(31), this));
    fila3->addWidget(m_roles3, 1);
    fila3->addWidget(asociarBoton);
    p3->addLayout(fila3);
    p3->addWidget(m_formatoAsoc);
    m_vsFile3 = grilla(QStringLiteral("vsFile3"), this);
    p3->addWidget(m_vsFile3, 1);
    connect(asociarBoton, &vymButtonFlat::Click, this, &frmImportarAsientos::asociar);
    connect(m_vsFile3, &grid::FlexGrid::RowColChange, this, &frmImportarAsientos::columnaActual);
    // Key code 46 in the role grid clears the role of the current column.
    connect(m_vsFile3, &grid::FlexGrid::KeyDown, this, [this](int &tecla, int) {
        if (tecla == 46)
            quitarRol();
    });
    // Picking Fecha or TipoDH in the combo shows a hint with the current date layout or debit
    // mark. Any other role hides the hint.
    connect(m_roles3, &vymComboFlat::Click, this, [this] {
        m_formatoAsoc->hide();
        const int rol = m_roles3->ListIndex() >= 0 ? m_roles3->ItemData(m_roles3->ListIndex()) : 0;
        if (rol == Fecha)
            m_formatoAsoc->setText(reemplazar(t(60), m_formato.formato()));
        else if (rol == TipoDH)
            m_formatoAsoc->setText(reemplazar(t(61), m_valorDebe));
        m_formatoAsoc->setVisible(rol == Fecha || rol == TipoDH);
    });

    // 4) The prepared rows.
    QVBoxLayout *p4 = pagina();
    m_vsFile4 = grilla(QStringLiteral("vsFile4"), this);
    p4->addWidget(m_vsFile4, 1);

    // The run's progress, over the pages.
    m_progreso = new QWidget(this);
    m_progreso->setObjectName(QStringLiteral("picProgress"));
    fondo(m_progreso, kBarra);
    auto *progreso = new QVBoxLayout(m_progreso);
    m_tituloAvance = new QLabel(m_progreso);
    m_tituloAvance->setObjectName(QStringLiteral("lTituloAvance"));
    progreso->addWidget(m_tituloAvance);
    // Titles of the five counters, in the same order as the values that mostrar in
    // ejecutarImportacion writes to m_totales.
    const int titulos[] = {43, 44, 45, 47, 48};
    for (int i = 0; i < 5; ++i) {
        auto *linea = new QHBoxLayout;
        linea->addWidget(new QLabel(t(titulos[i]), m_progreso), 1);
        m_totales[i] = new QLabel(QStringLiteral("0"), m_progreso);
        m_totales[i]->setObjectName(QStringLiteral("lTotal(%1)").arg(i));
        linea->addWidget(m_totales[i]);
        progreso->addLayout(linea);
    }
    m_avance = new QProgressBar(m_progreso);
    progreso->addWidget(m_avance);
    m_cerrar = new vymHiperLink(m_progreso);
    m_cerrar->setObjectName(QStringLiteral("lClose"));
    m_cerrar->setCaption(t(9));
    progreso->addWidget(m_cerrar);
    // The close link only hides the progress panel. Closing the window is left to Cancel.
    connect(m_cerrar, &vymHiperLink::Click, m_progreso, &QWidget::hide);
    p4->addWidget(m_progreso);
    m_progreso->hide();

    auto *barra = new QWidget(this);
    fondo(barra, kBarra);
    auto *botones = new QHBoxLayout(barra);
    m_anterior = boton(QStringLiteral("bAnterior"), t(5), barra);
    m_siguiente = boton(QStringLiteral("bSiguiente"), t(7), barra);
    m_finalizar = boton(QStringLiteral("bFinish"), t(8), barra);
    m_cancelar = boton(QStringLiteral("bCancel"), t(3), barra);
    vymButtonFlat *ayuda = boton(QStringLiteral("bAyuda"), t(4), barra);
    for (vymButtonFlat *b : {m_anterior, m_siguiente, m_finalizar})
        botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(m_cancelar);
    botones->addWidget(ayuda);
    connect(ayuda, &vymButtonFlat::Click, this, [this] {
        if (m_ctx.ayuda)
            m_ctx.ayuda();
    });
    principal->addWidget(barra);
    // Back asks for m_paso - 1. On the first step Back is disabled, and irAlPaso clamps the step
    // anyway.
    connect(m_anterior, &vymButtonFlat::Click, this, [this] { irAlPaso(m_paso - 1); });
    connect(m_siguiente, &vymButtonFlat::Click, this, &frmImportarAsientos::siguiente);
    connect(m_finalizar, &vymButtonFlat::Click, this, &frmImportarAsientos::finalizar);
    // Cancel closes the window, and closeEvent then emits Descargado.
    connect(m_cancelar, &vymButtonFlat::Click, this, &QWidget::close);
}

// Enter on the path box, and Next on step 0, read the typed path only when it differs from the
// last one read. A path that was already read is not read again.
void frmImportarAsientos::archivoEscrito()
{
    const QString ruta = m_archivoTexto->text().trimmed();
    if (!ruta.isEmpty() && ruta != m_rutaLeida)
        CargarArchivo(ruta);
}

bool frmImportarAsientos::CargarArchivo(const QString &ruta)
{
    const RelojDeArena reloj;
    // The path is recorded before reading. A path that fails to read is therefore also not retried
    // by archivoEscrito until its text changes.
    m_rutaLeida = ruta;
    try {
        // m_archivo is replaced only on success. After a failure the earlier file's lines stay
        // loaded.
        m_archivo = LeerArchivo(ruta, repintar);
    } catch (const vb::Error &error) {
        if (m_ctx.dialogs)
            m_ctx.dialogs->MsgError(t(205) + ruta, m_ctx.titulo, m_ctx.titulo,
                                    common::TextoError(error));
        return false;
    }
    m_archivoTexto->setText(ruta);
    // Emptying the role combo makes pasoAsociacion rebuild the role grid for the new file.
    m_roles3->Clear();
    // The grid shows each row's cells, split again from the one line the file is held as.
    const int filas = int(m_archivo.lineas.size());
    // Column 0 is frozen and holds the 1-based row number. Columns grow to the widest row plus
    // one, so a row with 7 cells makes 8 columns.
    m_vsFile1->setFixedRows(0);
    m_vsFile1->setFixedCols(1);
    m_vsFile1->setRows(filas);
    m_vsFile1->setCols(2);
    m_vsFile1->setColWidth(0, 400);
    TextosRepetidos repetidos;
    for (int r = 0; r < filas; ++r) {
        pausaCada(r);
        m_vsFile1->setTextMatrix(r, 0, QString::number(r + 1));
        const QStringList celdas = m_archivo.celdas(r);
        if (celdas.size() + 1 > m_vsFile1->Cols())
            m_vsFile1->setCols(int(celdas.size()) + 1);
        for (int c = 0; c < celdas.size(); ++c)
            m_vsFile1->setTextMatrix(r, c + 1, repetidos.compartir(celdas[c]));
    }
    m_vsFile1->AutoSize(0, vb::Variant(m_vsFile1->Cols() - 1));
    return true;
}

void frmImportarAsientos::irAlPaso(int paso)
{
    // A stopped run's panel goes once the user moves on; a next run shows it afresh.
    m_progreso->hide();
    // The step is kept within 0 to 3 whatever the caller asks.
    m_paso = std::clamp(paso, 0, 3);
    const int titulos[] = {15, 20, 30, 40};
    m_titulo->setText(t(titulos[m_paso]));
    // Focus is read before the page switch, because disabling Next below would move focus
    // elsewhere.
    const bool siguienteConFoco = m_siguiente->hasFocus();
    // An error while a step fills its page is reported, but the page still changes and the buttons
    // are updated.
    try {
        const RelojDeArena reloj;
        if (m_paso == 1)
            pasoFormato();
        else if (m_paso == 2)
            pasoAsociacion();
        else if (m_paso == 3)
            pasoFinalizar();
    } catch (const vb::Error &error) {
        if (m_ctx.dialogs)
            m_ctx.dialogs->MsgError(QStringLiteral("Error IrAlPaso: ") + common::TextoError(error),
                                    m_ctx.titulo, m_ctx.titulo, common::TextoError(error));
    }
    m_paginas->setCurrentIndex(m_paso);
    // Only the current page is enabled, so hidden pages take no keyboard input.
    for (int i = 0; i < 4; ++i)
        m_paginas->widget(i)->setEnabled(i == m_paso);
    estadoBotones();
    // On the last step Next goes off: Enter then presses Finish, never Cancel.
    if (siguienteConFoco && !m_siguiente->isEnabled())
        m_finalizar->setFocus();
}

void frmImportarAsientos::estadoBotones()
{
    m_anterior->setEnabled(m_paso > 0);
    m_siguiente->setEnabled(m_paso < 3);
    m_finalizar->setEnabled(m_paso == 3);
    m_cancelar->setEnabled(true);
}

void frmImportarAsientos::siguiente()
{
    if (m_paso == 0)
        archivoEscrito();
    if (validarPaso())
        irAlPaso(m_paso + 1);
}

// Step 0 needs a file that has lines. Step 2 needs a valid role set. Every other step passes.
bool frmImportarAsientos::validarPaso()
{
    if (m_paso == 0 && m_archivo.lineas.isEmpty()) {
        if (m_ctx.dialogs)
            m_ctx.dialogs->MsgInfo(t(101), kInformacion, m_ctx.titulo);
        return false;
    }
    if (m_paso != 2)
        return true;
    // MensajeRoles answers 0 when the roles are complete. Otherwise it gives a message number
    // offset by 1000, which t() receives without that offset.
    if (const int mensaje = MensajeRoles(m_roles)) {
        if (m_ctx.dialogs)
            m_ctx.dialogs->MsgInfo(t(mensaje - 1000), kInformacion, m_ctx.titulo);
        m_roles3->setFocus();
        return false;
    }
    // A missing foreign-currency column is allowed only when the user answers yes. Without a
    // dialog service the check is skipped.
    if (m_roles.columna(MonedaExtranjera) == 0 && m_ctx.dialogs
        && m_ctx.dialogs->MsgInfo(t(87)
                                      + QStringLiteral("\r\n\r\n¿Continúa sin asignar este valor?"),
                                  kSiNoInformacion, m_ctx.titulo)
               != kSi) {
        m_roles3->setFocus();
        return false;
    }
    return true;
}

// The format grid is emptied first, so an empty file leaves step 2 blank with no split rows.
void frmImportarAsientos::pasoFormato()
{
    m_vsFile2->setFixedRows(0);
    m_vsFile2->setFixedCols(0);
    m_vsFile2->setRows(0);
    m_vsFile2->setCols(1);
    m_campos.clear();
    if (m_archivo.lineas.isEmpty())
        return;
    // The file's proposed delimiter and qualifier preselect the combos. The heading box is ticked
    // when the first split row has at least 6 fields and EsEncabezadoEstandar accepts it.
    const Propuesta propuesta = m_archivo.propuesta();
    m_delimitador->setListIndex(m_delimitador->FindData(propuesta.delimitador));
    m_cualificador->setListIndex(propuesta.cualificador == QStringLiteral("'") ? 1 : 0);
    aplicar();
    m_encabezado->setChecked(!m_campos.empty() && m_campos.front().size() >= 6
                             && EsEncabezadoEstandar(m_campos.front()));
}

void frmImportarAsientos::aplicar()
{
    const int elegido = m_delimitador->ListIndex();
    // When the combo's text still equals the chosen item, that item's code is mapped by
    // Delimitador. Otherwise the typed text, trimmed, is the delimiter, so typing ";" splits on
    // ";".
    const QString delimitador
        = elegido >= 0 && m_delimitador->Text() == m_delimitador->List(elegido)
              ? Delimitador(m_delimitador->ItemData(elegido))
              : m_delimitador->Text().trimmed();
    separar(delimitador, m_cualificador->Text().trimmed());
    // Splitting again invalidates the column roles, so the role grid is rebuilt on step 3.
    m_roles3->Clear();
}

void frmImportarAsientos::separar(const QString &delimitador, const QString &cualificador)
{
    m_campos = SepararColumnas(m_archivo.lineas, delimitador, cualificador, repintar);
    // The column count comes from the first split row, and every row is shown with that many
    // cells. Hidden column 0 keeps grid column c aligned with field c - 1.
    const int columnas = m_campos.empty() ? 0 : int(m_campos.front().size());
    m_vsFile2->setFixedRows(0);
    m_vsFile2->setRows(int(m_campos.size()));
    m_vsFile2->setCols(columnas + 1);
    m_vsFile2->setColHidden(0, true);
    for (int r = 0; r < int(m_campos.size()); ++r) {
        pausaCada(r);
        for (int c = 0; c < columnas; ++c)
            m_vsFile2->setTextMatrix(r, c + 1, m_campos[r][c]);
    }
    if (columnas > 0)
        m_vsFile2->AutoSize(1, vb::Variant(columnas));
    m_vsFile2->setFixedRows(m_encabezado->isChecked() && !m_campos.empty() ? 1 : 0);
}

// Runs only when the role combo is empty. Returning to this step after choosing roles keeps those
// roles.
void frmImportarAsientos::pasoAsociacion()
{
    if (m_roles3->ListCount() > 0)
        return;
    // Roles 0 to 8 are listed with their item data equal to the role code. kTextoRol has one text
    // per code.
    for (int rol = 0; rol <= 8; ++rol)
        m_roles3->AddItemData(t(kTextoRol[rol]), rol);
    m_roles.limpiar();
    const int columnas = m_campos.empty() ? 0 : int(m_campos.front().size());
    const int primera = m_encabezado->isChecked() ? 1 : 0;
    m_vsFile3->setRows(1);
    m_vsFile3->setFixedRows(1);
    m_vsFile3->setCols(columnas + 1);
    m_vsFile3->setFixedCols(1);
    m_vsFile3->setColHidden(0, true);
    m_vsFile3->setBackColor(kGris);
    m_vsFile3->setRowHeight(0, 280);
    QStringList titulos;
    for (int c = 1; c <= columnas; ++c) {
        // Heading cells name the columns when there is a heading row. Blank ones, and every column
        // without a heading row, show Col_n. The titles passed to recognition stay empty in that
        // case.
        const QString propio = primera ? m_campos.front().value(c - 1) : QString();
        titulos << (primera ? propio : QString());
        m_vsFile3->setTextMatrix(
            0, c, propio.trimmed().isEmpty() ? QStringLiteral("Col_%1").arg(c) : propio);
        // cpData of heading row 0 holds each column's role code. 0 means no role, and
        // liberarColumna and columnaActual read it back.
        m_vsFile3->setCell(grid::cpData, 0, c, 0, c, vb::Variant(int32_t(0)));
    }
    std::vector<QStringList> datos;
    // The size check runs before each push. With no heading row the preview holds 22 data rows;
    // with one it holds 21, as datos.size() stops at kFilasVistaPrevia - primera + 1.
    for (int r = primera;
         r < int(m_campos.size()) && int(datos.size()) <= kFilasVistaPrevia - primera; ++r) {
        datos.push_back(m_campos[r]);
        const int fila = m_vsFile3->Rows();
        m_vsFile3->setRows(fila + 1);
        for (int c = 0; c < columnas; ++c)
            m_vsFile3->setTextMatrix(fila, c + 1, m_campos[r][c]);
    }
    if (columnas > 0)
        m_vsFile3->AutoSize(1, vb::Variant(columnas));
    // Recognition looks at the titles and at the preview rows, given this month as "MM/yyyy". When
    // it recognizes a layout it presets the debit mark, the date layout and any roles it found.
    const Reconocimiento r = ReconocerFormatoEstandar(
        titulos, datos, QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    if (r.reconocido) {
        m_valorDebe = r.valorDebe;
        if (!r.formatoFecha.isEmpty())
            m_formato.setFormato(r.formatoFecha);
        for (int rol = Fecha; rol <= MonedaExtranjera; ++rol)
            if (r.roles.columna(RolColumna(rol)))
                asignarRol(RolColumna(rol), r.roles.columna(RolColumna(rol)));
    }
    if (columnas > 0)
        m_vsFile3->setCol(1);
    columnaActual();
}

// The column's heading shows the role's text, t(61 + rol). Its data cells turn to the window
// colour to mark the column as used.
void frmImportarAsientos::asignarRol(RolColumna rol, int columna)
{
    m_roles.asignar(rol, columna);
    m_vsFile3->setTextMatrix(0, columna, t(61 + rol));
    m_vsFile3->setCell(grid::cpData, 0, columna, 0, columna, vb::Variant(int32_t(rol)));
    if (m_vsFile3->Rows() > 1)
        m_vsFile3->setCell(grid::cpBackColor, 1, columna, m_vsFile3->Rows() - 1, columna,
                           vb::Variant(int32_t(ui::sys::WindowBackground)));
}

// Column 0 is the hidden one and is never freed. The role is cleared in m_roles only while it
// still points at this column, so a role already moved elsewhere keeps its new column.
void frmImportarAsientos::liberarColumna(int columna)
{
    if (columna <= 0)
        return;
    const int rol = vb::CLng(m_vsFile3->Cell(grid::cpData, 0, columna));
    if (rol > 0 && m_roles.columna(RolColumna(rol)) == columna)
        m_roles.asignar(RolColumna(rol), 0);
    m_vsFile3->setTextMatrix(0, columna, QStringLiteral("Col_%1").arg(columna));
    m_vsFile3->setCell(grid::cpData, 0, columna, 0, columna, vb::Variant(int32_t(0)));
    if (m_vsFile3->Rows() > 1)
        m_vsFile3->setCell(grid::cpBackColor, 1, columna, m_vsFile3->Rows() - 1, columna,
                           vb::Variant(int32_t(kGris)));
}

void frmImportarAsientos::quitarRol()
{
    liberarColumna(m_vsFile3->Col());
    columnaActual();
}

// Syncs the combo to the current column's role. All headings are reset to the fixed colours and
// only the current one is highlighted.
void frmImportarAsientos::columnaActual()
{
    const int columna = m_vsFile3->Col();
    if (columna < 1 || columna >= m_vsFile3->Cols())
        return;
    m_roles3->setListIndex(m_roles3->FindData(vb::CLng(m_vsFile3->Cell(grid::cpData, 0, columna))));
    m_vsFile3->setCell(grid::cpBackColor, 0, 1, 0, m_vsFile3->Cols() - 1,
                       vb::Variant(int32_t(m_vsFile3->BackColorFixed())));
    m_vsFile3->setCell(grid::cpForeColor, 0, 1, 0, m_vsFile3->Cols() - 1,
                       vb::Variant(int32_t(m_vsFile3->ForeColorFixed())));
    m_vsFile3->setCell(grid::cpBackColor, 0, columna, 0, columna, vb::Variant(int32_t(kAzul)));
    m_vsFile3->setCell(grid::cpForeColor, 0, columna, 0, columna, vb::Variant(int32_t(0xffffff)));
}

void frmImportarAsientos::asociar()
{
    if (m_roles3->ListIndex() < 0) {
        m_roles3->setFocus();
        return;
    }
    // The role is read from the item data, not from the list position.
    const auto rol = RolColumna(m_roles3->ItemData(m_roles3->ListIndex()));
    const int columna = m_vsFile3->Col();
    if (rol == NoImportar) {
        quitarRol();
        m_roles3->setFocus();
        return;
    }
    // Both the column the role held and the target column's old role are freed, so each role sits
    // on one column and each column carries one role.
    liberarColumna(m_roles.columna(rol));
    liberarColumna(columna);
    const QString titulo = reemplazar(t(104), m_roles3->List(m_roles3->ListIndex()));
    if (rol == Fecha) {
        // The date layout is asked for until a sample cell reads under it and the user confirms
        // it. An empty answer cancels, leaving the freed column without a role.
        for (;;) {
            QString formato = m_formato.formato();
            const QString respuesta
                = m_ctx.dialogs ? m_ctx.dialogs->MsgInPut(t(103), titulo, &formato, -1, -1)
                                : QString();
            if (respuesta.isEmpty())
                return;
            m_formato.setFormato(respuesta);
            if (confirmarFormatoFecha())
                break;
        }
    } else if (rol == TipoDH) {
        QString valor = m_valorDebe;
        const QString respuesta
            = m_ctx.dialogs ? m_ctx.dialogs->MsgInPut(t(105) + QStringLiteral("\r\n\r\n") + t(106),
                                                      titulo, &valor, -1, -1)
                            : QString();
        if (respuesta.isEmpty())
            return;
        m_valorDebe = respuesta;
    }
    asignarRol(rol, columna);
    columnaActual();
}

// The first non-blank cell of the current column below the heading is the sample. With no sample
// any layout is accepted. An unreadable sample rejects the layout, so asociar asks again.
bool frmImportarAsientos::confirmarFormatoFecha()
{
    const int columna = m_vsFile3->Col();
    QString muestra;
    for (int r = 1; r < m_vsFile3->Rows() && muestra.isEmpty(); ++r)
        muestra = m_vsFile3->TextMatrix(r, columna).trimmed().isEmpty()
                      ? QString()
                      : m_vsFile3->TextMatrix(r, columna);
    if (muestra.isEmpty())
        return true;
    const std::optional<vb::Date> fecha
        = m_formato.ConvertirFecha(muestra, QDate::currentDate().year());
    if (!fecha) {
        if (m_ctx.dialogs)
            m_ctx.dialogs->MsgError(t(207), m_ctx.titulo, m_ctx.titulo, QString());
        return false;
    }
    // Without a dialog service the readable layout is accepted. Otherwise the user must answer yes
    // to the date it produced.
    return !m_ctx.dialogs
           || m_ctx.dialogs->MsgInfo(reemplazar(t(102), vb::CStr(vb::Variant(*fecha))),
                                     kSiNoPregunta, m_ctx.titulo)
                  == kSi;
}

void frmImportarAsientos::pasoFinalizar()
{
    m_filas.clear();
    m_filas.reserve(m_campos.size());
    // Each row takes the split row's own list of fields. The account, currency and imported marks
    // start at their defaults.
    for (const QStringList &c : m_campos)
        m_filas.push_back({c});
    const int primera = m_encabezado->isChecked() ? 1 : 0;
    // Account codes are resolved only with a connection and an account column, from the first data
    // row on. Without them every row keeps account 0.
    if (m_ctx.cnn && m_roles.columna(Cuenta))
        BuscarCuentas(*m_ctx.cnn, m_ctx.empresa, m_filas, primera, m_roles.columna(Cuenta));
    const int columnas = m_campos.empty() ? 0 : int(m_campos.front().size());
    m_vsFile4->setFixedRows(0);
    m_vsFile4->setRows(int(m_filas.size()));
    m_vsFile4->setCols(columnas + 1);
    m_vsFile4->setColHidden(0, true);
    for (int r = 0; r < int(m_filas.size()); ++r) {
        pausaCada(r);
        // Hidden column 0 holds the 0-based row index.
        m_vsFile4->setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c <= columnas; ++c)
            m_vsFile4->setTextMatrix(r, c, m_filas[r].campos.value(c - 1));
        const int cuenta = m_roles.columna(Cuenta);
        // An account that resolved to 0 is shown in red italics, on data rows only, never on the
        // heading row.
        if (r >= primera && cuenta && m_filas[r].cuenta == 0) {
            m_vsFile4->setCell(grid::cpForeColor, r, cuenta, r, cuenta,
                               vb::Variant(int32_t(kRojo)));
            m_vsFile4->setCell(grid::cpFontItalic, r, cuenta, r, cuenta, vb::Variant(true));
        }
    }
    m_vsFile4->setFixedRows(primera && !m_filas.empty() ? 1 : 0);
    if (columnas > 0)
        m_vsFile4->AutoSize(1, vb::Variant(columnas));
}

void frmImportarAsientos::finalizar()
{
    if (!validarPaso())
        return;
    ParametrosImportacion p;
    p.roles = m_roles;
    p.formato = m_formato;
    p.valorDebe = m_valorDebe;
    p.anioActual = QDate::currentDate().year();
    p.empresa = m_ctx.empresa;
    p.usuario = m_ctx.usuario;
    p.libro = m_ctx.libro;
    p.monedaContable = m_ctx.monedaContable;
    const int primera = m_encabezado->isChecked() ? 1 : 0;
    // Titles start with an empty entry, so index c names grid column c, the numbering ValidarDatos
    // expects.
    QStringList titulos{QString()};
    for (int c = 1; c < m_vsFile3->Cols(); ++c)
        titulos << m_vsFile3->TextMatrix(0, c);
    const std::vector<CeldaIlegible> ilegibles = ValidarDatos(m_filas, primera, p, titulos);
    if (!ilegibles.empty() && m_ctx.dialogs) {
        QStringList lista;
        // At most 20 unreadable cells are listed, with an ellipsis when there are more. Answering
        // no cancels the whole import.
        for (const CeldaIlegible &c : ilegibles)
            lista << QStringLiteral("Fila %1, %2: «%3»").arg(c.fila).arg(c.columna, c.valor);
        const QString texto
            = QStringLiteral("Estos datos no se pueden leer; los asientos que los contienen no se "
                             "importarán:\r\n")
              + lista.mid(0, 20).join(QStringLiteral("\r\n"))
              + (lista.size() > 20 ? QStringLiteral("\r\n…") : QString())
              + QStringLiteral("\r\n\r\n¿Importa los demás asientos?");
        if (m_ctx.dialogs->MsgInfo(texto, kSiNoPregunta, m_ctx.titulo) != kSi)
            return;
    }
    std::vector<int> malas;
    // CeldaIlegible rows are 1-based file rows, and the posting wants 0-based indexes into
    // m_filas.
    for (const CeldaIlegible &c : ilegibles)
        malas.push_back(c.fila - 1);
    TransaccionesConexion transacciones(*m_ctx.cnn);
    RegistroImportacionBD registro(*m_ctx.cnn, m_ctx.empresa, m_ctx.usuario);
    Contabilizador contabilizador(m_filas, p, m_ctx.asientos, transacciones);
    contabilizador.setFilasIlegibles(malas);
    contabilizador.setRegistro(&registro);
    // Entries stored before with what these hold are told and skipped, never posted again.
    const int yaGrabados = contabilizador.MarcarGrabados(primera);
    if (yaGrabados > 0 && m_ctx.dialogs)
        m_ctx.dialogs->MsgInfo(
            yaGrabados == 1
                ? QStringLiteral("1 asiento de este archivo ya fue importado y está grabado; no "
                                 "se importará de nuevo.")
                : QStringLiteral("%1 asientos de este archivo ya fueron importados y están "
                                 "grabados; no se importarán de nuevo.")
                      .arg(yaGrabados),
            kInformacion, m_ctx.titulo);
    if (m_ctx.dialogs && m_ctx.dialogs->MsgInfo(t(100), kSiNoPregunta, m_ctx.titulo) != kSi)
        return;
    ejecutarImportacion(contabilizador, primera);
}

void frmImportarAsientos::ejecutarImportacion(Contabilizador &contabilizador, int primeraFila)
{
    // Back, Finish and Cancel stay disabled while entries are posted. Every way out of the run
    // enables them again.
    for (vymButtonFlat *b : {m_anterior, m_finalizar, m_cancelar})
        b->setEnabled(false);
    m_tituloAvance->setText(t(41));
    m_progreso->show();
    for (QLabel *total : m_totales)
        total->setText(QStringLiteral("0"));
    // The bar runs from 0 to the last row index. avance clamps each reached row to that maximum.
    m_avance->setRange(0, std::max(0, int(m_filas.size()) - 1));
    m_avance->setValue(0);
    m_avance->show();
    m_cerrar->hide();
    const auto mostrar = [this] {
        const int valores[] = {m_resumen.inconclusos, m_resumen.total, m_resumen.noImportados,
                               m_resumen.exito, m_resumen.borradores};
        for (int i = 0; i < 5; ++i)
            m_totales[i]->setText(QString::number(valores[i]));
    };
    const auto avance = [&](int fila) {
        m_avance->setValue(std::min(fila, m_avance->maximum()));
        mostrar();
        // The window keeps painting between entries.
        repintar();
    };
    // The first pass runs the import from the first data row. Each later pass resumes the same
    // m_resumen, so counters keep adding up.
    for (bool reintento = false;; reintento = true) {
        try {
            if (reintento)
                contabilizador.ReanudarImportacion(m_resumen, avance);
            else
                contabilizador.EjecutarImportacion(primeraFila, m_resumen, avance);
            break;
        } catch (const vb::Error &error) {
            mostrar();
            // Another workstation held the database: trying again goes on with the entries not
            // stored yet, and the counters go on from where they stood.
            if (db::isBusy(error) && m_ctx.dialogs
                && common::ReintentarGuardado(
                    *m_ctx.dialogs, QStringLiteral("el asiento en curso ni los siguientes"),
                    m_ctx.titulo,
                    QStringLiteral("Los asientos grabados hasta ahora quedan grabados.")))
                continue;
            if (!db::isBusy(error) && m_ctx.dialogs)
                m_ctx.dialogs->MsgError(t(204), QStringLiteral("Error - BT"), m_ctx.titulo,
                                        common::TextoError(error));
            // Entries stored so far are noted in the database: a second run posts only the rest.
            for (vymButtonFlat *b : {m_anterior, m_finalizar, m_cancelar})
                b->setEnabled(true);
            m_cerrar->show();
            return;
        }
    }
    mostrar();
    // Only draft and not-stored entries are coloured, across every visible column of their rows
    // from desde to hasta - 1. Draft entries turn blue and unstored ones red.
    for (const ResumenImportacion::Tramo &tramo : m_resumen.tramos) {
        if (tramo.resultado != kBorrador && tramo.resultado != kNoImportado)
            continue;
        const int32_t color = tramo.resultado == kBorrador ? int32_t(kAzul) : int32_t(kRojo);
        m_vsFile4->setCell(grid::cpForeColor, tramo.desde, 1, tramo.hasta - 1,
                           m_vsFile4->Cols() - 1, vb::Variant(color));
    }
    m_avance->hide();
    m_tituloAvance->setText(t(42));
    m_cerrar->show();
    m_cancelar->setEnabled(true);
    // Cancel stays enabled with the close caption, so the window can be closed after a run.
    m_cancelar->setCaption(t(9));
    // Another workstation importing the same entries stored them first: this run left them out.
    const int entretanto = m_resumen.grabadosEntretanto;
    if (entretanto > 0 && m_ctx.dialogs)
        m_ctx.dialogs->MsgInfo(
            entretanto == 1
                ? QStringLiteral("1 asiento de este archivo fue grabado entretanto por otra "
                                 "importación; no se importó de nuevo.")
                : QStringLiteral("%1 asientos de este archivo fueron grabados entretanto por "
                                 "otra importación; no se importaron de nuevo.")
                      .arg(entretanto),
            kInformacion, m_ctx.titulo);
}

// Descargado is emitted on the first close only, however many times the window is closed.
void frmImportarAsientos::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_descargado) {
        m_descargado = true;
        emit Descargado();
    }
}

} // namespace bulkimport
