#include "frmprintpreview.h"

#include "esquemagrafica.h"

#include <QApplication>
#include <QEventLoop>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace chartdoc {

namespace {

constexpr int kEsperaImpresion = 1000;

// The web view prints asynchronously; the preview paints synchronously: wait here for it.
void imprimirEn(QWebEngineView &vista, QPrinter *printer)
{
    QEventLoop espera;
    QObject::connect(&vista, &QWebEngineView::printFinished, &espera, &QEventLoop::quit);
    vista.print(printer);
    espera.exec();
}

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
    QPrinter printer(QPrinter::HighResolution);
    imprimirEn(*m_wbPrint, &printer);
}

void frmPrintPreview::vistaPrevia()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialogo(&printer, this);
    connect(&dialogo, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *p) { imprimirEn(*m_wbPrint, p); });
    dialogo.exec();
}

} // namespace chartdoc
