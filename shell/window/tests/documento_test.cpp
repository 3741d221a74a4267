// Hosted documents in the main window, on a database built from the schema and seeds: a small
// document of the tests stands in for the document libraries. It takes its parameter string,
// publishes its menu and actions from its own start-up, and records the commands the ribbon sends.
#include "ventanafixture.h"

#include "shell/navigation/shellnavigation.h"
#include "shell/window/documentosalojados.h"

#include "common/registrodocumentos.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "web/browserpane.h"

#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace shell;
using namespace shelltest;

namespace {

// What a document publishes once started: its menu and its supported actions.
struct Publicacion {
    QString menu;
    QString acciones;
};

class DocumentoDePrueba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant accion READ ultimaAccion WRITE setAccion)

public:
    DocumentoDePrueba(QString direccion, Publicacion publicacion)
        : direccion(std::move(direccion)), m_publicacion(std::move(publicacion))
    {
    }

    // Publishes a moment later, from its own start-up, as a real document does.
    Q_INVOKABLE void Inicializar(const QString &parametros)
    {
        this->parametros = parametros;
        QTimer::singleShot(50, this, [this] {
            for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
                if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
                    pane->putProperty(QStringLiteral("ptyMenu"), vb::Variant(m_publicacion.menu));
                    pane->putProperty(QStringLiteral("ptyAcciones"),
                                      vb::Variant(m_publicacion.acciones));
                    return;
                }
            }
        });
    }
    QVariant ultimaAccion() const { return recibidas.isEmpty() ? QVariant() : recibidas.last(); }
    void setAccion(const QVariant &valor) { recibidas << valor; }

    QString direccion;
    QString parametros;
    QVariantList recibidas;

private:
    Publicacion m_publicacion;
};

class DocumentoTest : public VentanaFixture {
protected:
    void SetUp() override
    {
        VentanaFixture::SetUp();
        if (HasFatalFailure())
            return;
        abrirVentana([](int32_t id) { return QStringLiteral("T%1").arg(id); });
    }
    void TearDown() override
    {
        for (const QString &nombre : registrados)
            common::RegistroDocumentos::instance().retirar(nombre);
        VentanaFixture::TearDown();
    }

    void registrar(const QString &nombre, const Publicacion &publicacion)
    {
        registrados << nombre;
        common::RegistroDocumentos::instance().registrar(
            nombre, [publicacion](const QString &direccion) {
                return new DocumentoDePrueba(direccion, publicacion);
            });
    }

    // Opens a report (a chart with route "27") and waits for the hosting handshake to have read
    // what the document published.
    DocumentoDePrueba *abrirInforme(int32_t informe, const QString &ruta = QStringLiteral("43"))
    {
        ventana->navegacion().AbrirDocumentoVBD(ruta, informe, QString());
        DocumentoDePrueba *documento = nullptr;
        const bool listo = waitUntil([&] {
            documento = qobject_cast<DocumentoDePrueba *>(ventana->pane().document());
            return documento
                   && documento->direccion.contains(QStringLiteral("psidqy=%1|").arg(informe))
                   && !documento->parametros.isEmpty()
                   && ventana->GetProperty(QStringLiteral("ptyAcciones")).isEmpty();
        });
        return listo ? documento : nullptr;
    }

    ui::CommandBarControl *control(int id) { return ventana->commandBars().FindControl(id); }
    void ejecutar(int id)
    {
        ui::CommandBarControl *c = control(id);
        ASSERT_NE(c, nullptr) << id;
        c->Execute();
    }
    // Clicks a ribbon control as the user does, once its tab shows it.
    void pulsar(int id)
    {
        QWidget *boton = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            boton = ventana->commandBars().widgetFor(control(id));
            return boton && boton->isVisible();
        })) << id;
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    ui::RibbonGroup *grupoDocumento() { return ventana->commandBars().Ribbon()->FindGroup(2005); }
    QStringList registrados;
};

TEST(DocumentosAlojados, AnAddressNamesADocumentOnlyByItsFile)
{
    const std::vector<std::pair<const char *, const char *>> casos{
        {"/opt/pelmo/System/vymQuery2008.vbd?psidqy=12|psidempresa=1|", "vymQuery2008"},
        {"/opt/pelmo/System/vymReprice.vbd", "vymReprice"},
        {"file:///opt/pelmo/System/vymIngAsiento.VBD?pshacerasi=si|%5Bprmprm%5D", "vymIngAsiento"},
        {"file:///opt/con%20espacios/System/vym%C3%B1.vbd?a=b", "vymñ"},
        {"/tmp/Interface/csctmp_4711_main_Error_101112.htm", ""},
        {"/opt/pelmo/System/vymQuery2008.vbd.htm", ""},
        {"/opt/pelmo/System/.vbd", ""},
        {"/tmp/pagina.htm?doc=vymQuery2008.vbd", ""},
        {"vymcod:vymReprice.vbd", ""},
        {"https://example.org/System/vymQuery2008.vbd", ""},
        {"about:blank", ""}};
    for (const auto &[direccion, nombre] : casos)
        EXPECT_EQ(DocumentosAlojados::NombreDocumento(QString::fromUtf8(direccion)),
                  QString::fromUtf8(nombre))
            << direccion;
}

const Publicacion kInformeConMenu{
    QStringLiteral("Acciones del informe\r\n"
                   "10001|0|Recalcular|1|4|0|34||0\r\n"
                   "10002|0|Vistas|2|0|1|0||0\r\n"
                   "10003|10002|Mensual|11|0|0|0|1|0\r\n"
                   "10004|10002|Anual|11|0|0|0|0|0\r\n"
                   "10005|0|Detalle|90|0|0|0||0"),
    QStringLiteral("Ayuda:=1\r\nBuscar:=0\r\nFiltrar:=1\r\nOrdenar:=1\r\nGrabar:=0\r\n"
                   "ModoImpresion:=1")};

TEST_F(DocumentoTest, PublishedMenuAndActionsShapeTheQueryTabForEachDocument)
{
    registrar(QStringLiteral("vymQuery2008"), kInformeConMenu);
    ASSERT_TRUE(abrirInforme(12)) << log.join('\n').toStdString();
    ui::RibbonGroup *grupo = grupoDocumento();
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->Caption(), QStringLiteral("Acciones del informe"));
    EXPECT_TRUE(grupo->Visible());
    // The document's four top-level controls and the help button the shell adds.
    ASSERT_EQ(grupo->Controls().Count(), 4);
    EXPECT_EQ(control(10001)->IconId(), 1075);
    EXPECT_EQ(control(10002)->PopupBar()->Controls().Count(), 2);
    EXPECT_TRUE(control(10003)->Checked());
    EXPECT_NE(control(2009), nullptr);
    EXPECT_FALSE(control(2018)->Visible());
    EXPECT_FALSE(control(2024)->Visible());
    EXPECT_FALSE(control(2025)->Visible());
    EXPECT_TRUE(control(2020)->Visible());
    EXPECT_TRUE(ventana->commandBars().Ribbon()->FindTab(2000)->Visible());
    EXPECT_TRUE(control(2012)->Enabled()) << "the print controls are set up for a report";

    // A second document that publishes no menu and no help: its group is emptied and stays
    // hidden, and what the first one hid comes back.
    registrar(QStringLiteral("vymQuery2008"),
              {QString(), QStringLiteral("Ayuda:=0\r\nBuscar:=1\r\nGrabar:=1")});
    ASSERT_TRUE(abrirInforme(13)) << log.join('\n').toStdString();
    EXPECT_EQ(grupo->Caption(), QString());
    EXPECT_FALSE(grupo->Visible());
    EXPECT_EQ(control(10001), nullptr);
    EXPECT_TRUE(control(2018)->Visible());
    EXPECT_TRUE(control(2024)->Visible());
    EXPECT_FALSE(control(2009)->Visible());
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(DocumentoTest, RibbonCommandsReachTheHostedDocument)
{
    registrar(QStringLiteral("vymQuery2008"), kInformeConMenu);
    DocumentoDePrueba *documento = abrirInforme(12);
    ASSERT_TRUE(documento) << log.join('\n').toStdString();

    ejecutar(2044);
    EXPECT_EQ(control(2042)->Caption(), QStringLiteral("T536"));
    ejecutar(2012);
    ejecutar(2043);
    ejecutar(2011);
    EXPECT_EQ(control(2011)->Caption(), QStringLiteral("T537"));
    EXPECT_FALSE(control(2012)->Enabled()) << "only the toggle works while the preview is shown";
    EXPECT_TRUE(control(2011)->Enabled());
    ejecutar(2011);
    EXPECT_TRUE(control(2012)->Enabled());
    ejecutar(2027);
    ejecutar(2041);
    EXPECT_EQ(control(2026)->Caption(), QStringLiteral("T539"));
    // The document's own controls: ids go back as numbers, check marks follow.
    ejecutar(10005);
    ejecutar(10005);
    ejecutar(10004);
    EXPECT_FALSE(control(10005)->Checked());
    EXPECT_TRUE(control(10004)->Checked());
    EXPECT_FALSE(control(10003)->Checked());

    const QVariantList esperado{QStringLiteral("IMP_IMPNHOJAS2"),
                                QStringLiteral("IMP_VPR1HOJA"),
                                QStringLiteral("IMP_OCULTARVP"),
                                QStringLiteral("PIN_SUMA"),
                                QStringLiteral("PIN_OFF"),
                                QVariant(10005),
                                QVariant(10005),
                                QVariant(10004)};
    EXPECT_EQ(documento->recibidas, esperado);
    for (const QVariant &valor : documento->recibidas)
        EXPECT_EQ(valor.typeId(), valor == QVariant(10005) || valor == QVariant(10004)
                                      ? QMetaType::Int
                                      : QMetaType::QString);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();

    // Without a document the print command is the dispatcher's error; nothing is lost silently.
    ventana->navegacion().NavegarURL(clsMain::NavBlank(), {});
    ASSERT_TRUE(waitUntil([&] { return !ventana->pane().document(); }));
    ejecutar(2012);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("MsgError(Error ProcesarAccionMnu: 91")))
        << log.first().toStdString();
}

// A chart previews in windows of its own, which the user closes there, and ignores the command
// that hides a preview: Vista Previa only asks for the preview and the tab stays usable, also when
// the report before the chart left its preview open.
TEST_F(DocumentoTest, AChartsPreviewLeavesTheQueryTabUsable)
{
    registrar(QStringLiteral("vymQuery2008"), kInformeConMenu);
    registrar(QStringLiteral("vymQueryG2008"), {QString(), QStringLiteral("Ayuda:=0")});
    ASSERT_TRUE(abrirInforme(12)) << log.join('\n').toStdString();
    pulsar(2011);
    ASSERT_EQ(control(2011)->Caption(), QStringLiteral("T537")) << "the report's preview is open";

    DocumentoDePrueba *grafica = abrirInforme(501, QStringLiteral("27"));
    ASSERT_TRUE(grafica) << log.join('\n').toStdString();
    EXPECT_EQ(control(2011)->Caption(), QStringLiteral("T538"));
    EXPECT_TRUE(control(2010)->Enabled());
    pulsar(2011);
    pulsar(2011);
    EXPECT_EQ(grafica->recibidas,
              (QVariantList{QStringLiteral("IMP_VPR1HOJA"), QStringLiteral("IMP_VPR1HOJA")}));
    EXPECT_EQ(control(2011)->Caption(), QStringLiteral("T538"));
    EXPECT_TRUE(control(2010)->Enabled());
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(DocumentoTest, DocumentsByNameOpenThroughTheWildcardPage)
{
    // A document of the suite that is not installed: one box says what it is for, its file is
    // only in the box's details, and no error page takes the page's place.
    EXPECT_EQ(DocumentosAlojados::DocumentoFaltante(
                  QStringLiteral("file:///opt/pelmo/System/vymNoInstalado.vbd?psidempresa=1")),
              QStringLiteral("vymNoInstalado"));
    const QStringList historial = ventana->navegacion().history().entries();
    const QString lugar = ventana->pane().location(clsMain::FrameCentro());
    ejecutar(1056);
    ASSERT_TRUE(waitUntil([&] { return !log.isEmpty(); }));
    // The page shown stays and the history gains nothing: going back has nothing new to undo.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(ventana->navegacion().history().entries(), historial);
    EXPECT_EQ(ventana->pane().location(clsMain::FrameCentro()), lugar);
    EXPECT_TRUE(paginaGenerada(clsMain::FrameComodin()).isEmpty());
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.first(), QStringLiteral("MsgError(Esta función (el plan de cuentas) pertenece a "
                                          "un componente de la suite que no se instala con este "
                                          "sistema.|El plan de cuentas|El plan de cuentas|"
                                          "No instalado: vymLedger.vbd)"));
    EXPECT_TRUE(paginaGenerada(QStringLiteral("main_Error")).isEmpty());
    log.clear();
    // The journal-entry library is there: the command opens its document.
    ejecutar(1119);
    ASSERT_TRUE(waitUntil([&] {
        QWidget *d = ventana->pane().document();
        return d && QString::fromLatin1(d->metaObject()->className())
                        == QStringLiteral("journaldoc::vymIngAsiento");
    })) << log.join('\n').toStdString();
    // This fixture gives the document no database: it sends the pane to the error page itself,
    // as soon as it has loaded, so any error page from here on is the document's own.
    ASSERT_TRUE(waitUntil([&] {
        QFile pagina(paginaGenerada(QStringLiteral("main_Error")));
        return pagina.open(QIODevice::ReadOnly)
               && QString::fromUtf8(pagina.readAll())
                      .contains(QStringLiteral("Error al iniciar la conexión a los datos"));
    })) << log.join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !ventana->pane().document(); }));

    // Once present, the document takes the page's place with the session's values and its flag.
    registrar(QStringLiteral("vymIngAsiento"), {});
    ejecutar(1119);
    DocumentoDePrueba *documento = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        documento = qobject_cast<DocumentoDePrueba *>(ventana->pane().document());
        return documento != nullptr;
    })) << log.join('\n').toStdString();
    const QString direccion = QUrl::fromPercentEncoding(documento->direccion.toUtf8());
    EXPECT_TRUE(direccion.startsWith(QStringLiteral("file:///opt/pelmo/System/vymingasiento.vbd?"
                                                    "psidempresa=1|psidusuario=0|psckey=vym01|")))
        << direccion.toStdString();
    EXPECT_TRUE(direccion.endsWith(QStringLiteral("|pshacerasi=si|[prmprm]")))
        << direccion.toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

} // namespace

#include "documento_test.moc"
