#include "frmprintpreview.h"

#include "esquemagrafica.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <memory>

namespace chartdoc {

namespace {

constexpr int kEsperaImpresion = 1000;

} // namespace

int VersionPrincipal(const QString &version)
{
    const QString primera = version.trimmed().section(u'.', 0, 0);
    bool ok = false;
    const int numero = primera.toInt(&ok);
    return ok ? numero : 0;
}

int VersionExplorador()
{
    return VersionPrincipal(QString::fromLatin1(qWebEngineVersion()));
}

frmPrintPreview::frmPrintPreview(const QString &carpeta, QWidget *parent)
    : QWidget(parent, Qt::Window), m_perfil(new QWebEngineProfile(this)),
      m_wbPrint(new QWebEngineView(this)), m_tmWait(new QTimer(this))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    m_perfil->installUrlSchemeHandler(EsquemaGrafica::kEsquema,
                                      new EsquemaGrafica(carpeta, m_perfil));
    m_wbPrint->setPage(new QWebEnginePage(m_perfil, m_wbPrint));
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(m_wbPrint);
    m_tmWait->setSingleShot(true);
    connect(m_wbPrint, &QWebEngineView::loadFinished, this, [this](bool ok) {
        emit cargada(ok);
        m_tmWait->start(kEsperaImpresion);
    });
    connect(m_tmWait, &QTimer::timeout, this, [this] { tick(); });
    imprimir = [](frmPrintPreview &ventana) {
        if (ventana.ImprimirDirecto == 1)
            ventana.imprimirPagina();
        else
            ventana.vistaPrevia();
    };
}

frmPrintPreview::~frmPrintPreview()
{
    if (m_esperando)
        QApplication::restoreOverrideCursor();
    // The preview may be drawing its page right now, deeper in the stack: it goes once that is
    // over.
    if (m_dialogo) {
        m_dialogo->hide();
        m_dialogo->deleteLater();
    }
    if (m_imprimiendo) {
        // The engine still draws into a printer: the view and its profile outlive this window
        // until it is done.
        QWebEngineView *vista = m_wbPrint;
        QWebEngineProfile *perfil = m_perfil;
        vista->setParent(nullptr);
        perfil->setParent(nullptr);
        vista->hide();
        connect(vista, &QWebEngineView::printFinished, vista, &QObject::deleteLater);
        connect(vista, &QObject::destroyed, perfil, &QObject::deleteLater);
        return;
    }
    // The page belongs to the profile's life: it goes first.
    delete m_wbPrint;
}

void frmPrintPreview::Nav(const QString &archivo)
{
    m_tmWait->stop();
    if (!m_esperando)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_esperando = true;
    m_wbPrint->load(QUrl::fromLocalFile(archivo));
}

void frmPrintPreview::tick()
{
    if (m_esperando)
        QApplication::restoreOverrideCursor();
    m_esperando = false;
    if (imprimir)
        imprimir(*this);
}

void frmPrintPreview::imprimirPagina()
{
    if (m_imprimiendo)
        return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    m_imprimiendo = true;
    QPointer<frmPrintPreview> ventana(this);
    // The printer lives as long as the engine may draw into it, whatever becomes of this window.
    connect(
        m_wbPrint, &QWebEngineView::printFinished, m_wbPrint,
        [ventana, printer](bool) {
            if (ventana)
                ventana->m_imprimiendo = false;
        },
        Qt::SingleShotConnection);
    m_wbPrint->print(printer.get());
}

void frmPrintPreview::vistaPrevia()
{
    if (m_dialogo) {
        // A later print of the chart shows its new page in the preview still open, in front.
        auto *paginas = m_dialogo->findChild<QPrintPreviewWidget *>();
        if (paginas && !m_imprimiendo)
            paginas->updatePreview();
        m_dialogo->raise();
        m_dialogo->activateWindow();
        return;
    }
    // No parent: this window may go while the preview is drawing its page; the preview then
    // goes on its own once the drawing is over.
    auto *dialogo = new QPrintPreviewDialog();
    m_dialogo = dialogo;
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(Qt::ApplicationModal);
    dialogo->printer()->setResolution(QPrinter(QPrinter::HighResolution).resolution());
    QPointer<frmPrintPreview> ventana(this);
    connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo, [ventana](QPrinter *p) {
        if (ventana)
            ventana->dibujarEn(p);
    });
    // Opened from the event loop, not from this window's timer: nothing of this window stays
    // on the stack while the page is drawn.
    QMetaObject::invokeMethod(dialogo, &QDialog::open, Qt::QueuedConnection);
}

void frmPrintPreview::dibujarEn(QPrinter *printer)
{
    // The web view prints asynchronously; the preview paints synchronously: wait here for it.
    // Should this window go meanwhile, its view stays until the engine is done with the printer.
    // The engine takes one print at a time: a repaint asked for meanwhile waits for the next.
    if (m_imprimiendo)
        return;
    QWebEngineView *vista = m_wbPrint;
    QEventLoop espera;
    connect(vista, &QWebEngineView::printFinished, &espera, &QEventLoop::quit);
    m_imprimiendo = true;
    QPointer<frmPrintPreview> ventana(this);
    vista->print(printer);
    espera.exec();
    if (ventana)
        m_imprimiendo = false;
}

} // namespace chartdoc
