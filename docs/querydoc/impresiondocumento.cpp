/*
 * Turns the report's grids into a print preview that is then printed, shown or saved as a PDF. The
 * constructor creates the hidden preview as a child of the document and registers the print,
 * page-setup, hide-preview and PDF operations with it, so the document's orders reach this class.
 * Each action builds a list of grid indexes, calls componer to lay them into the preview, acts on
 * the preview, then calls restaurarGrillas, which puts back the last-column extension and focus
 * rectangle that componer saved from the current grid. The preview is set up lazily, on the first
 * composition, while its Tag is still empty.
 */
#include "impresiondocumento.h"

#include "archivosconsulta.h"
#include "filtrosdocumento.h"
#include "frmenviarmail.h"
#include "textosconsulta.h"
#include "vymquery2008.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "grid/flexgrid.h"
#include "ui/hourglass.h"
#include "ui/printers.h"
#include "ui/tabcontrol.h"
#include "ui/vymprintview.h"
#include "vb/error.h"

#include <QDir>

#include <algorithm>

namespace querydoc {

namespace {

constexpr int kSiNoPregunta = 36;
constexpr int kSi = 6;

} // namespace

// Compares after trimming and upper-casing, so a key in any case or with blanks around it matches;
// an unknown key gives an empty string, which leaves the page footer empty.
QString NombreProducto(const QString &claveAplicacion)
{
    const QString clave = claveAplicacion.trimmed().toUpper();
    if (clave == u"VYM01")
        return QStringLiteral("Pelmo Zodavide");
    if (clave == u"VYM02")
        return QStringLiteral("Pelmo Empresa");
    if (clave == u"VYM03")
        return QStringLiteral("Pelmo Home");
    if (clave == u"VYM04")
        return QStringLiteral("Pelmo Facturación");
    return {};
}

// Only a trailing "[F]" is replaced: "Ventas[F]" becomes "Hoja: Ventas(Filtrado)", while an "[F]"
// elsewhere in the caption stays as it is.
QString LineaHoja(const QString &caption)
{
    QString texto = caption;
    if (texto.endsWith(QLatin1String("[F]")))
        texto = texto.chopped(3) + QStringLiteral("(Filtrado)");
    return QStringLiteral("Hoja: ") + texto;
}

ImpresionDocumento::ImpresionDocumento(vymQuery2008 &documento, ArchivosConsulta &archivos)
    : QObject(&documento), m_doc(documento), m_archivos(archivos),
      m_pvPrevia(new ui::vymPrintView(&documento))
{
    m_pvPrevia->setObjectName(QStringLiteral("pvPrevia"));
    m_pvPrevia->hide();
    // Closing the preview gives the current grid back its extended last column, which componer
    // turned off on every grid it composed.
    connect(m_pvPrevia, &ui::vymPrintView::Cerrar, this, [this] {
        if (grid::FlexGrid *g = m_doc.grillaActual())
            g->setExtendLastCol(true);
        m_pvPrevia->hide();
    });
    using O = Operacion;
    documento.registrarOperacion(O::Imprimir, [this](const Orden &o) { Accion_Imprimir(o.modo, o.flag, true); });
    documento.registrarOperacion(O::ConfigurarPagina, [this](const Orden &) { Accion_ConfigurarPagina(); });
    documento.registrarOperacion(O::OcultarVistaPrevia, [this](const Orden &) { m_pvPrevia->hide(); });
    documento.registrarOperacion(O::ExportarPDF, [this](const Orden &o) { Accion_ExportarPDF(o.flag); });
    // The document forwards its print orientation straight to the preview.
    documento.orientacionImpresion = [this](uint8_t orientacion) { m_pvPrevia->setOrientacion(orientacion); };
}

void ImpresionDocumento::InicializarVistaPrevia()
{
    // Marks the preview as set up; componer checks this Tag and calls here only while it is empty.
    m_pvPrevia->setProperty("Tag", QStringLiteral("Init"));
    // colores is indexed at 0 and 1, so it must hold at least two entries: the first colours title
    // and footer, the second the lines.
    const auto colores = m_doc.coloresBotones();
    m_pvPrevia->setClaveAplicacion(m_doc.claveAplicacion());
    m_pvPrevia->setColorTitulo(colores[0]);
    m_pvPrevia->setColorPie(colores[0]);
    m_pvPrevia->setColorLineas(colores[1]);
    m_pvPrevia->setColorFondo(0xFFFFFF);
    m_pvPrevia->setVista(1);
    m_pvPrevia->setMargenIzquierdo(720);
    m_pvPrevia->setMargenSuperior(700);
    m_pvPrevia->setMargenDerecho(750);
    m_pvPrevia->setMargenInferior(720);
    m_pvPrevia->setEncabezado(m_doc.titulo());
}

void ImpresionDocumento::componer(const std::vector<int> &grillas, uint8_t modo, bool conHoja)
{
    if (m_pvPrevia->property("Tag").toString().isEmpty())
        InicializarVistaPrevia();
    // The fit width is the widest sum of visible column widths among the grids: for grids whose
    // visible columns add up to 5000 and 7000, ancho is 7000. An index with no grid adds 0.
    int ancho = 0;
    for (const int i : grillas) {
        grid::FlexGrid *g = m_doc.grillaDeIndice(i);
        int suma = 0;
        for (int c = 0; g && c < g->Cols(); ++c) {
            if (!g->ColHidden(c))
                suma += g->ColWidth(c);
        }
        ancho = std::max(ancho, suma);
    }
    // The width goes in as a Currency by multiplying it by the Currency scale, so the whole number
    // is kept as is.
    m_pvPrevia->setAnchoAjuste(vb::Currency{int64_t(ancho) * vb::Currency::scale});
    m_pvPrevia->setEncabezado(m_doc.titulo() + QStringLiteral("||") + m_doc.nombreEmpresa());
    m_pvPrevia->setPie(NombreProducto(m_doc.claveAplicacion()));
    m_pvPrevia->IniciarDocumento();
    // Only the current grid's settings are saved, and restaurarGrillas applies those same two
    // values to every composed grid.
    if (grid::FlexGrid *actual = m_doc.grillaActual()) {
        m_extenderUltima = actual->ExtendLastCol();
        m_focusRect = actual->FocusRect();
    }
    for (size_t n = 0; n < grillas.size(); ++n) {
        grid::FlexGrid *g = m_doc.grillaDeIndice(grillas[n]);
        // An index with no grid, or a grid with no rows below the fixed ones, gets no header,
        // filters or separator lines, and its settings are left untouched.
        if (!g || g->Rows() <= g->FixedRows())
            continue;
        g->setExtendLastCol(false);
        g->setFocusRect(0);
        // Finds the tab whose Tag holds this grid index, skipping pseudo tabs; -1 when there is
        // none, which then skips both the header and the filter lines.
        const int posicion = [&] {
            for (int t = 0; t < m_doc.tabs().ItemCount(); ++t) {
                if (m_doc.tabs().Item(t)->Tag().toInt() == grillas[n] && !m_doc.tabs().Item(t)->Pseudo())
                    return t;
            }
            return -1;
        }();
        if (conHoja && posicion >= 0) {
            m_pvPrevia->Fuente(11);
            m_pvPrevia->AgregarLinea(LineaHoja(m_doc.tabs().Item(posicion)->Caption()));
            m_pvPrevia->Fuente(9);
        }
        m_pvPrevia->setHwndGrilla(g);
        // Filters are printed only when the document asks for them and the tab position also
        // indexes into datosTabs.
        if (m_doc.imprimirFiltro() && m_doc.filtros() && posicion >= 0
            && posicion < m_doc.datosTabs().size()) {
            const std::vector<ItemDescripcionFiltro> items
                = m_doc.filtros()->DescribirFiltros(m_doc.datosTabs()[posicion]);
            // The section is written only when the first description has non-blank text; it opens
            // with a blank line and a heading from the resource texts.
            if (!items.empty() && !items.front().Descripcion.trimmed().isEmpty()) {
                m_pvPrevia->AgregarLinea(QString());
                m_pvPrevia->Fuente(9, true, true);
                m_pvPrevia->AgregarLinea(CargarTextoRes(24));
                m_pvPrevia->Fuente(9);
                // By tab order; of equal orders only the first is printed.
                int ultimo = -1;
                // Each pass picks the smallest TabIndex above the last one printed; items at 10000
                // or above are never printed. With TabIndex 3, 1, 3, 20000 the lines come out for
                // 1, then for the first 3, and the loop ends.
                while (true) {
                    const ItemDescripcionFiltro *siguiente = nullptr;
                    for (const ItemDescripcionFiltro &item : items) {
                        if (item.TabIndex > ultimo && item.TabIndex < 10000
                            && (!siguiente || item.TabIndex < siguiente->TabIndex))
                            siguiente = &item;
                    }
                    if (!siguiente)
                        break;
                    // Ampersands are removed from the description and a space is appended.
                    m_pvPrevia->AgregarLinea(QString(siguiente->Descripcion).remove(QLatin1Char('&'))
                                             + QLatin1Char(' '));
                    ultimo = siguiente->TabIndex;
                }
            }
        }
        // Between grids, never after the last one: two blank lines, and in modo 3 a page break as
        // well.
        if (n + 1 < grillas.size()) {
            m_pvPrevia->AgregarLinea(QString());
            m_pvPrevia->AgregarLinea(QString());
            if (modo == 3)
                m_pvPrevia->NuevaPagina();
        }
    }
    m_pvPrevia->TerminarDocumento();
}

void ImpresionDocumento::restaurarGrillas(const std::vector<int> &grillas)
{
    for (const int i : grillas) {
        if (grid::FlexGrid *g = m_doc.grillaDeIndice(i)) {
            g->setExtendLastCol(m_extenderUltima);
            g->setFocusRect(m_focusRect);
        }
    }
}

void ImpresionDocumento::Accion_Imprimir(uint8_t modo, bool imprimir, bool conHoja)
{
    // Every tab is composed by its grid index; the current grid stays the current one.
    std::vector<int> grillas;
    // modo 1 takes just the current grid; any other value takes the grid of every non-pseudo tab,
    // by the index its Tag holds.
    if (modo == 1) {
        grillas.push_back(m_doc.indiceGrillaActual());
    } else {
        for (int t = 0; t < m_doc.tabs().ItemCount(); ++t) {
            if (!m_doc.tabs().Item(t)->Pseudo())
                grillas.push_back(m_doc.tabs().Item(t)->Tag().toInt());
        }
    }
    try {
        // The hourglass lasts for the whole try block, including the printing or the showing.
        ui::HourglassCursor relojArena;
        componer(grillas, modo, conHoja);
        if (imprimir) {
            // When Imprimir(true) reports failure, the user is told rather than the report
            // silently not appearing.
            if (!m_pvPrevia->Imprimir(true))
                avisarSinImprimir();
        } else {
            // Before showing, the document lays out its controls, and raise puts the preview above
            // them.
            m_doc.AcomodarControles();
            m_pvPrevia->raise();
            m_pvPrevia->show();
        }
        // The preview already holds the composed pages, so the grids get their settings back even
        // while it is still shown.
        restaurarGrillas(grillas);
    } catch (const vb::Error &error) {
        // On error the current grid gets its extended last column back, and the error text goes to
        // the document's error box.
        if (grid::FlexGrid *g = m_doc.grillaActual())
            g->setExtendLastCol(true);
        const QString texto = common::TextoError(error);
        m_doc.dialogosDocumento().MsgError(QStringLiteral("Error Accion_Imprimir: ") + texto,
                                           m_doc.tituloErrores(), m_doc.tituloErrores(), texto);
    }
}

// The printer did not take the report: the user must know it was not printed.
void ImpresionDocumento::avisarSinImprimir()
{
    // An empty default printer name picks the no-printer message; otherwise the message names the
    // printer.
    const QString impresora = ui::defaultPrinterName();
    const QString texto = impresora.isEmpty()
        ? QStringLiteral("No hay ninguna impresora predeterminada: el reporte no se imprimió.")
        : QStringLiteral("La impresora «%1» no aceptó el reporte: no se imprimió.").arg(impresora);
    m_doc.dialogosDocumento().MsgError(texto, m_doc.tituloErrores(), m_doc.tituloErrores(), texto);
}

void ImpresionDocumento::Accion_ExportarPDF(bool enviarMail)
{
    // A PDF always covers only the current grid, composed as modo 1 with its header line.
    const std::vector<int> grillas{m_doc.indiceGrillaActual()};
    try {
        const QString nombre = ArchivosConsulta::NombrePorDefecto(m_doc.titulo(), QStringLiteral(".pdf"));
        // To mail, the file goes to the export folder under the default name without asking;
        // otherwise the user picks the path, and an empty result ends here before anything is
        // composed.
        const QString ruta = enviarMail
            ? QDir(m_archivos.CarpetaExportacion()).filePath(nombre)
            : m_archivos.PedirArchivo(5, nombre, CargarTextoRes(87), true);
        if (ruta.isEmpty())
            return;
        {
            // The inner block ends the hourglass before the file is written and before any dialog
            // is shown.
            ui::HourglassCursor relojArena;
            componer(grillas, 1, true);
        }
        const bool escrito = m_pvPrevia->GuardarPDF(ruta);
        // The grids are restored whether or not the file was written.
        restaurarGrillas(grillas);
        if (!escrito) {
            // Told, where the control used to say nothing.
            m_doc.dialogosDocumento().MsgError(CargarTextoRes(923), m_doc.titulo(), m_doc.titulo(),
                                               ruta);
            return;
        }
        if (enviarMail) {
            // The mail form gets the connection, a "company - title" subject, the user and the
            // file's path; once mostrarCorreo shows it, the question about opening the file is
            // skipped.
            frmEnviarMail formulario(&m_doc.dialogosDocumento(), &m_doc);
            formulario.mrdoCBase = m_doc.conexion().get();
            formulario.mstrAsunto = m_doc.nombreEmpresa() + QStringLiteral(" - ") + m_doc.titulo();
            formulario.gintUsuario = m_doc.idUsuario();
            formulario.mstrPathDocAEnviar = ruta;
            m_doc.mostrarCorreo(formulario);
            return;
        }
        // Otherwise the user is asked whether to open the PDF, and only a yes answer runs it with
        // the program the system chooses.
        if (m_doc.dialogosDocumento().MsgInfo(CargarTextoRes(820), kSiNoPregunta, m_doc.titulo()) == kSi)
            m_doc.utilidades()->EjecutarPrograma(ruta, QString(), false);
    } catch (const vb::Error &error) {
        restaurarGrillas(grillas);
        m_doc.dialogosDocumento().MsgError(
            QStringLiteral("Error - Error en la función 'Accion_ExportarPDF'"), m_doc.titulo(),
            m_doc.titulo(), common::TextoError(error));
    }
}

void ImpresionDocumento::Accion_ConfigurarPagina()
{
    m_pvPrevia->ConfigurarPagina();
}

} // namespace querydoc
