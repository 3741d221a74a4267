// The chart document on its own (no browser pane) on a database built from the schema, seeds
// and demo company: start-up, the seeded chart scripts in every kind and style, the time-scale
// panel, the chart commands and the print page.
#include "chartdoc/areagrafica.h"
#include "chartdoc/datosgrafica.h"
#include "chartdoc/dibujografica.h"
#include "chartdoc/esquemagrafica.h"
#include "chartdoc/frmprintpreview.h"
#include "chartdoc/panelescala.h"
#include "chartdoc/vymqueryg2008.h"

#include "common/carpetasesion.h"
#include "common/dialogservice.h"
#include "datectl/vymdate.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "itemfinder/vymtarticulo.h"
#include "scriptrun/clscodescript.h"
#include "suite/clsentorno.h"
#include "suite/suitesettings.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/regional.h"
#include "web/schemeregistry.h"
#include "web/tests/eventwait.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace chartdoc;

namespace {

class Dialogos : public common::DialogService {
public:
    explicit Dialogos(QStringList &log) : m_log(log) {}
    int MsgInfo(const QString &prompt, int, const QString &) override
    {
        m_log << prompt;
        return 1;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &,
                  const QString &details) override
    {
        m_log << prompt + QStringLiteral(" | ") + details;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

private:
    QStringList &m_log;
};

// Every wait ends on the state it waits for; the limit only keeps a hang from lasting, and is
// long because a loaded machine draws and prints pages slowly.
constexpr int kGuardia = 300000;

bool esperar(const std::function<bool()> &hecho)
{
    return webtest::waitUntil(hecho, kGuardia);
}

// Hands the first widget of type W shown while it lives to `mostrado`, at the moment it shows.
template <class W> class AlMostrarse : public QObject {
public:
    explicit AlMostrarse(std::function<void(W *)> mostrado) : m_mostrado(std::move(mostrado))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && m_mostrado)
            if (auto *widget = qobject_cast<W *>(objeto))
                std::exchange(m_mostrado, nullptr)(widget);
        return false;
    }

private:
    std::function<void(W *)> m_mostrado;
};

// The data files the chart area shows now.
QList<DatosGrafica> datosMostrados(const vymQueryG2008 &documento)
{
    QFile pagina(documento.areaGrafica().LocationURL());
    if (!pagina.open(QIODevice::ReadOnly))
        return {};
    QList<DatosGrafica> datos;
    for (const ChartPagina &chart : ChartsDePagina(QString::fromUtf8(pagina.readAll())))
        datos << LeerArchivoDatos(chart.datos);
    return datos;
}

class ChartDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        home = new QTemporaryDir;
        archivo = QDir(home->path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(archivo, true);
    }
    static void TearDownTestSuite()
    {
        delete home;
        home = nullptr;
    }
    void SetUp() override
    {
        clsEntorno::configureSqlite(QStringLiteral("vym01"), archivo);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
    }
    void TearDown() override { documento.reset(); }

    vymQueryG2008 &abrir(int idQuery, QDate hoy = QDate(2026, 12, 14),
                         const QString &clave = QStringLiteral("4711_1214"))
    {
        vymQueryG2008::Servicios servicios = vymQueryG2008::serviciosDelSistema();
        servicios.dialogos = [this] { return std::make_unique<Dialogos>(cajas); };
        servicios.hoy = [hoy] { return hoy; };
        servicios.carpetaTemporal = [this] { return temporal.path(); };
        documento = std::make_unique<vymQueryG2008>(QString(), servicios);
        documento->resize(1000, 700);
        documento->show();
        bool terminado = false;
        QObject::connect(documento.get(), &vymQueryG2008::iniciado, [&] { terminado = true; });
        documento->Inicializar(QStringLiteral("psidqy=%1|psidempresa=1|psidusuario=1|"
                                              "psckey=vym01|pskeyinit=%2|"
                                              "psIniTempFile=csctmp_4711_GRAPH_|[prmprm]")
                                   .arg(idQuery)
                                   .arg(clave));
        // A start refused outright arms the error page and never gets as far as `iniciado`.
        esperar([&] { return terminado || !documento->paginaError().isEmpty(); });
        return *documento;
    }
    void guardarScript(int id, const QString &script)
    {
        const vb::Variant valores[] = {vb::Variant(int16_t(id)), vb::Variant(script)};
        conexion->execute(QStringLiteral("DELETE FROM sisQueries WHERE QueID = %1").arg(id));
        conexion->execute(
            QStringLiteral(
                "INSERT INTO sisQueries (QueID, QueNombre, QueScript) VALUES (?, 'Prueba', ?)"),
            valores);
    }

    static QTemporaryDir *home;
    static QString archivo;
    // Pages are written only inside the session's folders, as the program's are.
    QTemporaryDir temporal{
        QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("grafica-XXXXXX"))};
    std::unique_ptr<db::Connection> conexion;
    std::unique_ptr<vymQueryG2008> documento;
    QStringList cajas;
};
QTemporaryDir *ChartDocTest::home = nullptr;
QString ChartDocTest::archivo;

TEST_F(ChartDocTest, EverySeededChartDrawsEachKindAndStyle)
{
    const struct {
        const char *codigo;
        TipoDibujo tipo;
    } tipos[] = {{"FMT_LINEAS", TipoDibujo::Lineas},     {"FMT_BARRAS2D", TipoDibujo::Barras},
                 {"FMT_BARRAS3D", TipoDibujo::Barras3D}, {"FMT_PIE2D", TipoDibujo::Torta},
                 {"FMT_PIE3D", TipoDibujo::Torta3D},     {"FMT_AREA", TipoDibujo::Area}};
    for (int id : {501, 502, 503, 504}) {
        SCOPED_TRACE(id);
        vymQueryG2008 &doc = abrir(id, QDate(2026, 12, 14), QStringLiteral("4711_%1").arg(id));
        ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
        EXPECT_FALSE(doc.titulo().isEmpty());
        ASSERT_EQ(doc.areaGrafica().cantidadCharts(), 1) << cajas.join(u'\n').toStdString();
        QList<DatosGrafica> datos = datosMostrados(doc);
        ASSERT_EQ(datos.size(), 1);
        EXPECT_TRUE(datos[0].valido);
        EXPECT_TRUE(datos[0].animacion);
        EXPECT_FALSE(datos[0].categorias.isEmpty());
        for (const auto &t : tipos) {
            doc.setAccion(QString::fromLatin1(t.codigo));
            datos = datosMostrados(doc);
            ASSERT_EQ(datos.size(), 1) << t.codigo;
            EXPECT_EQ(datos[0].tipo, t.tipo) << t.codigo;
        }
        for (int estilo = 1; estilo <= 4; ++estilo) {
            doc.setAccion(estilo == 4 ? QStringLiteral("EST_4GRA")
                                      : QStringLiteral("EST_%1GRAREF").arg(estilo));
            EXPECT_EQ(doc.areaGrafica().cantidadCharts(), estilo);
            EXPECT_EQ(datosMostrados(doc).size(), estilo);
        }
        doc.setAccion(QStringLiteral("COL_VERDE"));
        EXPECT_EQ(doc.query().ColorGrafica, 5);
        doc.setAccion(QStringLiteral("GEN_CONSULTAR"));
        EXPECT_EQ(doc.areaGrafica().cantidadCharts(), 4);
        EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
    }
}

TEST_F(ChartDocTest, IncomeChartHoldsTheDemoYear)
{
    vymQueryG2008 &doc = abrir(501);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    const QList<DatosGrafica> datos = datosMostrados(doc);
    ASSERT_EQ(datos.size(), 1);
    ASSERT_EQ(datos[0].series.size(), 2);
    EXPECT_EQ(datos[0].categorias.size(), 12); // the last twelve months, Mensual at start
    double ingresos = 0;
    for (double v : datos[0].series[0].valores)
        ingresos += v;
    EXPECT_GT(ingresos, 0);
}

TEST_F(ChartDocTest, CashChartLeavesOutForeignAccountsWhenAsked)
{
    vymQueryG2008 &doc = abrir(502);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    const qsizetype todas = datosMostrados(doc).value(0).series.size();
    auto *incluir = doc.findChild<QCheckBox *>(QStringLiteral("chCheck0"));
    ASSERT_NE(incluir, nullptr);
    EXPECT_TRUE(incluir->isChecked());
    incluir->setChecked(false);
    doc.setAccion(QStringLiteral("GEN_CONSULTAR"));
    EXPECT_LT(datosMostrados(doc).value(0).series.size(), todas);
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
}

TEST_F(ChartDocTest, TimeScaleFollowsTheScriptAndToday)
{
    guardarScript(
        990, QStringLiteral(
                 "Dim r\rFunction fnc_InicializarControles()\r Escala.AddControl 450, 150, 900, 1\r"
                 " Escala.Escala = 2\r Escala.Periodo = 2\rEnd Function\r"
                 "Function fnc_SetGrafica()\r r = Escala.Escala & \"|\" & Escala.Periodo & \"|\" & "
                 "Escala.Fecha1 & \"|\" & Escala.Fecha2\r fnc_SetGrafica = \"\"\rEnd Function\r"
                 "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    vymQueryG2008 &doc = abrir(990, QDate(2024, 3, 6));
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    PanelEscala &panel = doc.panelEscala();
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(vb::toQDate(panel.odpeFecha(0).Value()), QDate(2024, 2, 26));
    EXPECT_EQ(vb::toQDate(panel.odpeFecha(1).Value()), QDate(2024, 3, 10));
    EXPECT_EQ(panel.tagFecha(0), QStringLiteral("0"));
    EXPECT_EQ(doc.areaGrafica().LocationURL(), QStringLiteral("about:blank"));

    // Reselecting the weekly scale keeps the period; the monthly one rebuilds the list.
    panel.cfpePeriodo().setListIndex(3);
    panel.SetEscala(2);
    EXPECT_EQ(panel.cfpePeriodo().ListIndex(), 3);
    panel.SetEscala(3);
    EXPECT_EQ(panel.cfpePeriodo().ListCount(), 9);
    EXPECT_EQ(panel.cfpePeriodo().Text(), QStringLiteral("Mes Corriente"));
    panel.SetEscala(7);
    EXPECT_EQ(panel.cfpeEscala().Text(), QStringLiteral("Diario"));

    // A date typed by the user turns the period into the user-defined range, whose length the
    // script reads back.
    panel.odpeFecha(0).setValue(vb::fromQDate(QDate(2024, 3, 1)));
    EXPECT_EQ(panel.cfpePeriodo().Text(), QStringLiteral("(Definido ... )"));
    panel.odpeFecha(1).setValue(vb::fromQDate(QDate(2024, 3, 10)));
    int16_t periodo = 0;
    panel.GetPeriodo(periodo);
    EXPECT_EQ(periodo, 10);
}

TEST_F(ChartDocTest, KeysOfTheControlsReachTheDocument)
{
    vymQueryG2008 &doc = abrir(501);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    const QString primera = doc.areaGrafica().LocationURL();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&doc.panelEscala().cfpeEscala(), &f5);
    const QString segunda = doc.areaGrafica().LocationURL();
    EXPECT_NE(segunda, primera); // drawn again

    // Enter moves on from the period box; from the last control of the panel it draws.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&doc.panelEscala().cfpePeriodo(), &enter);
    EXPECT_EQ(doc.areaGrafica().LocationURL(), segunda);
    doc.SiguienteControl(7); // AddControl gave the panel tab indices 1 to 7
    EXPECT_NE(doc.areaGrafica().LocationURL(), segunda);
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
}

TEST_F(ChartDocTest, ReturningRestoresScaleAndChartSettings)
{
    {
        vymQueryG2008 &doc = abrir(501);
        ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
        doc.setAccion(QStringLiteral("FMT_PIE2D"));
        doc.setAccion(QStringLiteral("EST_2GRAREF"));
        doc.setAccion(QStringLiteral("COL_ROJO"));
        doc.panelEscala().SetEscala(1); // Diario, "Últimos 7"
        doc.panelEscala().SetPeriodo(15);
        documento.reset();
    }
    EXPECT_TRUE(QFile::exists(temporal.filePath(QStringLiteral("lg4711_1214a.qgr"))));
    vymQueryG2008 &otra = abrir(501);
    ASSERT_TRUE(otra.listo());
    EXPECT_EQ(otra.query().TipoGrafica, 4);
    EXPECT_EQ(otra.query().EstiloGrafica, 2);
    EXPECT_EQ(otra.query().ColorGrafica, 4);
    EXPECT_EQ(otra.panelEscala().cfpeEscala().Text(), QStringLiteral("Diario"));
    EXPECT_EQ(otra.panelEscala().cfpePeriodo().Text(), QStringLiteral("Últimos 15"));
    EXPECT_EQ(vb::toQDate(otra.panelEscala().odpeFecha(0).Value()), QDate(2026, 11, 30));
    const QList<DatosGrafica> datos = datosMostrados(otra);
    ASSERT_EQ(datos.size(), 2);
    EXPECT_EQ(datos[0].tipo, TipoDibujo::Torta);
    EXPECT_EQ(datos[0].categorias.size(), 15);
}

// The filter arrays as chart scripts see them; the script reports what it read in the title.
TEST_F(ChartDocTest, FilterArraysAnswerTheirOwnMembers)
{
    guardarScript(
        993, QStringLiteral(
                 "Dim r\r"
                 "Function fnc_InicializarControles()\r"
                 " Query.Fil_Filas = 2\r"
                 " Label.AddControl 0, 120, 450, 800, 1: Label.Caption(0) = \"Cuenta:\"\r"
                 " Combo.AddControl 0, 1000, 450, 1500, 2\r"
                 " Combo.AddItemData 0, \"Caja\", 2: Combo.AddItemData 0, \"Banco\", 3\r"
                 " Combo.ListIndex(0) = -1\r"
                 " r = Combo.ItemData(0) & \"|\" & Combo.ListCount(0)\r"
                 " Combo.ListIndex(0) = Combo.FindData(0, 3)\r"
                 " r = r & \"|\" & Combo.ItemData(0) & \"|\" & Combo.Text(0)\r"
                 " Combo.Text(0) = \"otro\": r = r & \"|\" & Combo.Text(0)\r"
                 " AddControl 7, 2700, 450, 1500, 2: Caption(7) = \"&Anulados\": value(7) = 1\r"
                 " r = r & \"|\" & Check.Text(7) & \"|\" & Check.value(7)\r"
                 " odFecha.AddControl 0, 120, 800, 1500, 4\r"
                 " r = r & \"|\" & odFecha.HasValue(0) & \"|\" & CDbl(odFecha.DateValue(0))\r"
                 " Texto.AddControl 5, 2000, 800, 1500, 5\r"
                 " r = r & \"|\" & Texto.Text(3) & \"|\" & Texto.Text(5)\r"
                 " On Error Resume Next\r"
                 " x = Combo.Text(3): r = r & \"|\" & Err.Number: Err.Clear\r"
                 " x = Check.Caption(3): r = r & \"|\" & Err.Number: Err.Clear\r"
                 " On Error GoTo 0\r"
                 "End Function\r"
                 "Sub cfCombo_Click(i)\r r = r & \"|click\" & i\rEnd Sub\r"
                 "Function fnc_SetGrafica()\r Query.Tit_Caption = r\r fnc_SetGrafica = \"\"\rEnd "
                 "Function\r"
                 "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    vymQueryG2008 &doc = abrir(993);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    // The check box is read as a text of nothing; a missing text box reads empty while a missing
    // combo or check box fails in the script (340); a new date box holds no date.
    EXPECT_EQ(doc.titulo().toStdString(), "0|2|click0|3|Banco|Banco||1|Falso|0|||340|340");
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
    auto *combo = doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfCombo0"));
    ASSERT_NE(combo, nullptr);
    emit combo->Click();
    doc.setAccion(QStringLiteral("GEN_CONSULTAR"));
    EXPECT_TRUE(doc.titulo().endsWith(QStringLiteral("|click0")));
}

TEST_F(ChartDocTest, ReturningRestoresTheFilterArraysUpToABrokenLine)
{
    guardarScript(
        994,
        QStringLiteral(
            "Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
            " Texto.AddControl 0, 120, 450, 1500, 1\r Combo.AddControl 0, 1800, 450, 1500, 2\r"
            " Combo.AddItem 0, \"uno\": Combo.AddItem 0, \"dos\": Combo.ListIndex(0) = 0\r"
            " Check.AddControl 0, 3500, 450, 1500, 3\r odFecha.AddControl 0, 120, 800, 1500, 4\r"
            " Calculadora.AddControl 0, 1800, 800, 1500, 5\rEnd Function\r"
            "Function fnc_SetGrafica()\r fnc_SetGrafica = \"\"\rEnd Function\r"
            "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    {
        vymQueryG2008 &doc = abrir(994);
        ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
        doc.findChild<QLineEdit *>(QStringLiteral("tTexto0"))->setText(QStringLiteral("a@·¬b"));
        doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfCombo0"))->setListIndex(1);
        doc.findChild<QCheckBox *>(QStringLiteral("chCheck0"))->setChecked(true);
        doc.findChild<datectl::vymDate *>(QStringLiteral("odFecha0"))
            ->setValue(vb::fromQDate(QDate(2026, 3, 5)));
        documento.reset();
    }
    {
        vymQueryG2008 &doc = abrir(994);
        ASSERT_TRUE(doc.listo());
        EXPECT_EQ(doc.findChild<QLineEdit *>(QStringLiteral("tTexto0"))->text(),
                  QStringLiteral("a@·¬b"));
        EXPECT_EQ(doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfCombo0"))->ListIndex(), 1);
        EXPECT_TRUE(doc.findChild<QCheckBox *>(QStringLiteral("chCheck0"))->isChecked());
        EXPECT_EQ(
            vb::toQDate(doc.findChild<datectl::vymDate *>(QStringLiteral("odFecha0"))->Value()),
            QDate(2026, 3, 5));
        documento.reset();
    }
    // A date line naming a missing element stops the restore: the combos come after the dates.
    const QString archivo = temporal.filePath(QStringLiteral("lg4711_1214a.qgr"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    f.close();
    texto.replace(QStringLiteral("[Date]\r\n0@"), QStringLiteral("[Date]\r\n3@"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    f.close();
    vymQueryG2008 &doc = abrir(994);
    ASSERT_TRUE(doc.listo());
    EXPECT_TRUE(doc.findChild<QCheckBox *>(QStringLiteral("chCheck0"))->isChecked());
    EXPECT_EQ(doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfCombo0"))->ListIndex(), 0);
}

// The account, contact and article boxes as the script loads and reads them, Enter in a box that
// needs no look-up, and the filter-state file.
TEST_F(ChartDocTest, AccountContactAndArticleBoxesLoadAndReturn)
{
    auto primero = [this](const QString &sql) {
        auto fila = conexion->openResultset(sql);
        return fila->eof() ? 0 : vb::CLng(fila->value(0));
    };
    const int32_t cuenta
        = primero(QStringLiteral("SELECT MIN(CueID) FROM cceCuentas WHERE CueIDEmpresa = 1"));
    const int32_t ente = primero(QStringLiteral(
        "SELECT MIN(EntID) FROM genEntes WHERE EntOwner IS NULL AND EntFechaEliminado IS NULL"));
    ASSERT_GT(cuenta, 0);
    ASSERT_GT(ente, 0);
    guardarScript(
        995,
        QStringLiteral("Dim r\r"
                       "Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
                       " Label.AddControl 0, 120, 450, 800, 1: Label.Caption(0) = \"Cuenta:\"\r"
                       " tCuenta.Left = 1000: tCuenta.Width = 2500: tCuenta.TabIndex = 2\r"
                       " tCuenta.Visible = True\r"
                       " tEnte.Top = 800: tEnte.TabIndex = 3: tEnte.Visible = True\r"
                       " tCuenta.SetCuenta %1, 0, 0: tCuenta.SetCuenta 99999999, 1, 1\r"
                       " r = tCuenta.Cuenta & \"|\" & tCuenta.Proyecto & \"|\" & "
                       "tCuenta.Departamento\r"
                       " tEnte.SetEnte 99999999: r = r & \"|\" & tEnte.Ente & \"|\" & tEnte.Text\r"
                       " tEnte.SetEnte %2: r = r & \"|\" & tEnte.Ente\r"
                       " tArticulo.Visible = True: tArticulo.FindArticuloByID 4, 1\r"
                       " r = r & \"|\" & tArticulo.Id & \"|\" & tArticulo.Variedad\r"
                       "End Function\r"
                       "Function fnc_SetGrafica()\r Query.Tit_Caption = r\r"
                       " fnc_SetGrafica = \"\"\rEnd Function\r"
                       "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function")
            .arg(cuenta)
            .arg(ente));
    {
        vymQueryG2008 &doc = abrir(995);
        ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
        // A key that matches no account leaves the loaded one.
        EXPECT_EQ(doc.titulo(), QStringLiteral("%1|0|0|0||%2|4|1").arg(cuenta).arg(ente));
        auto *tCuenta = doc.findChild<QLineEdit *>(QStringLiteral("tCuenta"));
        auto *tEnte = doc.findChild<QLineEdit *>(QStringLiteral("tEnte"));
        ASSERT_TRUE(tCuenta && tEnte);
        EXPECT_FALSE(tCuenta->text().isEmpty());
        EXPECT_FALSE(tEnte->text().isEmpty());
        EXPECT_EQ(tEnte->text(), tEnte->text().trimmed());

        // Enter in a box holding a choice, or in an empty one, moves on without a picker.
        for (QLineEdit *caja : {tCuenta, tEnte}) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(caja, &enter);
        }
        tEnte->setText(QString());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(tEnte, &enter);
        EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
        tCuenta->setText(QStringLiteral("escrito @·¬ a mano"));
        doc.findChild<itemfinder::vymTArticulo *>(QStringLiteral("ctrArticulo"))
            ->FindArticuloByID(5, 0);
        documento.reset();
    }
    // Coming back puts the typed text back over the account the script loaded, without its key,
    // and the contact box empty as it was left.
    QFile archivo(temporal.filePath(QStringLiteral("lg4711_1214a.qgr")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString estado = QString::fromUtf8(archivo.readAll());
    EXPECT_TRUE(estado.contains(QStringLiteral("[Cuenta]\r\nescrito %40·¬ a mano@·¬\r\n[/Cuenta]")))
        << estado.toStdString();
    vymQueryG2008 &otra = abrir(995);
    ASSERT_TRUE(otra.listo());
    EXPECT_EQ(otra.findChild<QLineEdit *>(QStringLiteral("tCuenta"))->text(),
              QStringLiteral("escrito @·¬ a mano"));
    EXPECT_TRUE(otra.findChild<QLineEdit *>(QStringLiteral("tEnte"))->text().isEmpty());
    // The article box finds the article it was left with again.
    const auto *articulo
        = otra.findChild<itemfinder::vymTArticulo *>(QStringLiteral("ctrArticulo"));
    EXPECT_EQ(articulo->ID(), 5);
    EXPECT_FALSE(articulo->Text().isEmpty());
}

TEST_F(ChartDocTest, MonthBoxFillsTheFilterDates)
{
    guardarScript(
        995,
        QStringLiteral(
            "Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
            " cfPeriodo.Left = 120: cfPeriodo.Top = 450: cfPeriodo.Width = 1800\r"
            " cfPeriodo.TabIndex = 1: cfPeriodo.Visible = True\r"
            " odFecha.AddControl 0, 2100, 450, 1500, 2\r odFecha.AddControl 1, 3700, 450, 1500, 3\r"
            "End Function\r"
            "Function fnc_SetGrafica()\r fnc_SetGrafica = \"\"\rEnd Function\r"
            "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    {
        vymQueryG2008 &doc = abrir(995, QDate(2024, 3, 15));
        ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
        auto *mes = doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfPeriodo"));
        ASSERT_NE(mes, nullptr);
        ASSERT_EQ(mes->ListCount(), 12);
        EXPECT_EQ(mes->List(0), QStringLiteral("Marzo 2024"));
        EXPECT_EQ(mes->List(11), QStringLiteral("Abril 2023"));
        mes->setListIndex(1); // Febrero 2024
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(mes, &f5);
        auto fecha = [&](const char *nombre) {
            return vb::toQDate(
                doc.findChild<datectl::vymDate *>(QString::fromLatin1(nombre))->Value());
        };
        EXPECT_EQ(fecha("odFecha0"), QDate(2024, 2, 1));
        EXPECT_EQ(fecha("odFecha1"), QDate(2024, 2, 29));
        documento.reset();
    }
    vymQueryG2008 &otra = abrir(995, QDate(2024, 3, 15));
    ASSERT_TRUE(otra.listo());
    EXPECT_EQ(otra.findChild<ui::vymComboFlat *>(QStringLiteral("cfPeriodo"))->Text(),
              QStringLiteral("Febrero 2024"));
}

TEST_F(ChartDocTest, StartUpFailuresAndScriptErrors)
{
    guardarScript(991, QStringLiteral("Function fnc_SetGrafica()\rEnd Function"));
    vymQueryG2008 &sinControles = abrir(991);
    EXPECT_FALSE(sinControles.listo());
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("Error al inicializar el código de consulta.")));
    EXPECT_TRUE(cajas[0].contains(QStringLiteral("(IniFilter)")));
    EXPECT_EQ(sinControles.paginaError(),
              QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:=Error al inicializar la "
                             "consulta.</prm>"));
    cajas.clear();

    guardarScript(992,
                  QStringLiteral("Function fnc_InicializarControles()\rEnd Function\r"
                                 "Function fnc_SetGrafica()\r x = 1 / 0\rEnd Function\r"
                                 "Function fnc_AplicarFormato()\r Query.NavigateTo \"vymcod:x\"\r"
                                 "End Function"));
    vymQueryG2008 &conError = abrir(992);
    ASSERT_TRUE(conError.listo());
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("Error al consultar los datos.")));
    EXPECT_TRUE(cajas[0].contains(QStringLiteral(" x = 1 / 0"))) << cajas[0].toStdString();
    // After the script asked to leave, chart commands only keep their value.
    conError.setAccion(QStringLiteral("FMT_AREA"));
    conError.setAccion(QStringLiteral("FMT_PIE3D"));
    EXPECT_EQ(conError.query().TipoGrafica, 5);
    conError.setAccion(QStringLiteral("GEN_CONSULTAR"));
    EXPECT_EQ(cajas.size(), 1);
    conError.setAccion(QStringLiteral("fmt_lineas"));
    EXPECT_EQ(conError.query().TipoGrafica, 5);
    cajas.clear();

    documento = std::make_unique<vymQueryG2008>(QString(), [this] {
        auto s = vymQueryG2008::serviciosDelSistema();
        s.dialogos = [this] { return std::make_unique<Dialogos>(cajas); };
        return s;
    }());
    documento->Inicializar(QStringLiteral("psidqy=abc|psidempresa=1"));
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(
        cajas[0].startsWith(QStringLiteral("Error al cargar los parámetros de la consulta.")));
    EXPECT_EQ(documento->paginaError(),
              QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:= (InicializarUD): </prm>"));
}

// On a workstation whose language the document has no texts for, the start-up fails at its first
// text; the start timer ignores that, so no box shows and no error page is armed, whose text is
// missing too.
TEST_F(ChartDocTest, AWorkstationInAnotherLanguageGetsNoBoxFromTheStartUp)
{
    const QString idioma = suite::keyGroup(QString()) + QStringLiteral("/Idioma");
    suite::openSettings()->setValue(idioma, QStringLiteral("2"));
    const auto restaurar = qScopeGuard([&] { suite::openSettings()->remove(idioma); });
    vymQueryG2008 &doc = abrir(501);
    EXPECT_FALSE(doc.listo());
    EXPECT_EQ(doc.paginaError(), QString());
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
}

// The key comes from the page's address: one that would lead the filter-state file out of the
// session's folder is refused at the start, and nothing is written anywhere.
TEST_F(ChartDocTest, AnInstanceKeyOfAnotherFormIsRefusedAndNothingIsWritten)
{
    const QDir carpeta(temporal.path());
    // The folder the crafted name walks through exists, as a page could have arranged.
    ASSERT_TRUE(carpeta.mkdir(QStringLiteral("lg1_1")));
    const QString clave = QStringLiteral("1_1/../../../fuera");
    vymQueryG2008 &doc = abrir(501, QDate(2026, 12, 14), clave);
    EXPECT_FALSE(doc.listo());
    EXPECT_TRUE(doc.paginaError().contains(
        QStringLiteral("La clave de instancia «%1» no es válida").arg(clave)))
        << doc.paginaError().toStdString();
    documento.reset();
    QDir encima(common::CarpetaTemporalSesion());
    ASSERT_TRUE(encima.cdUp());
    EXPECT_EQ(encima.entryList({QStringLiteral("*.qgr")}, QDir::Files), QStringList());
    EXPECT_EQ(carpeta.entryList({QStringLiteral("*.qgr")}, QDir::Files), QStringList());
}

// A chart script stored in the database cannot destroy the books from inside it: the statement
// is refused in Spanish, the user sees that error and every journal line stays.
TEST_F(ChartDocTest, AStoredScriptCannotDropTheBooks)
{
    const auto lineas = [&] {
        return vb::CLng(
            conexion->openResultset(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta"))
                ->value(0));
    };
    const int32_t antes = lineas();
    ASSERT_GT(antes, 0);
    guardarScript(993, QStringLiteral("Function fnc_InicializarControles()\rEnd Function\r"
                                      "Function fnc_SetGrafica()\r"
                                      " rdoCBase.Execute \"DROP TABLE cceAsientoCuenta\"\r"
                                      " fnc_SetGrafica = \"\"\rEnd Function\r"
                                      "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\r"
                                      "End Function"));
    abrir(993);
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].contains(QStringLiteral("Un script no puede cambiar la estructura de la "
                                                 "base de datos (DROP TABLE cceAsientoCuenta)")))
        << cajas[0].toStdString();
    documento.reset();
    EXPECT_EQ(lineas(), antes);
}

TEST_F(ChartDocTest, PrintPageCarriesTitleCompanyAndChart)
{
    vymQueryG2008 &doc = abrir(501);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    frmPrintPreview *ventana = doc.ventanaImpresion();
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->ImprimirDirecto, 0);
    const QString pdf = temporal.filePath(QStringLiteral("grafica.pdf"));
    bool escrito = false;
    ventana->imprimir = [&](frmPrintPreview &v) {
        QObject::connect(v.wbPrint(), &QWebEngineView::pdfPrintingFinished,
                         [&](const QString &, bool ok) { escrito = ok; });
        v.wbPrint()->printToPdf(pdf);
    };
    ASSERT_TRUE(esperar([&] { return escrito; }));

    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(kGuardia));
    const QString contenido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(contenido.contains(QStringLiteral("Ingresos y egresos por mes")))
        << contenido.toStdString();
    EXPECT_TRUE(contenido.contains(QStringLiteral("Escala"))) << contenido.toStdString();
    conexion->execute(QStringLiteral("SELECT 1"));
    QProcess imagenes;
    imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(imagenes.waitForFinished(kGuardia));
    // The chart itself, at the page's size, not a broken image's icon.
    const QString lista = QString::fromUtf8(imagenes.readAllStandardOutput());
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("image\\s+700\\s+420"))))
        << lista.toStdString();

    // The print page and the copies lie in the temporary folder; the data copy has no animation.
    EXPECT_TRUE(QFile::exists(temporal.filePath(QStringLiteral("csctmp_4711_1214aa.htm"))));
    const QStringList copias
        = QDir(temporal.path()).entryList({QStringLiteral("*a.xml")}, QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_FALSE(LeerArchivoDatos(temporal.filePath(copias[0])).animacion);
}

namespace {

// Warnings about objects' lives (a page outliving its profile, an object gone too soon) Qt
// reports while a test runs; the offscreen platform's own notices are left out.
QStringList *g_avisos = nullptr;

void anotarAviso(QtMsgType tipo, const QMessageLogContext &, const QString &mensaje)
{
    static const QRegularExpression deVida(QStringLiteral("deleted|destroyed|leak"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (g_avisos && tipo != QtDebugMsg && tipo != QtInfoMsg && mensaje.contains(deVida))
        *g_avisos << mensaje;
}

} // namespace

// The chart may go while its print preview is shown (the user left it for another page): the
// preview closes with it, and the web view and its profile go once the engine is done.
TEST_F(ChartDocTest, ClosingTheChartWhileItsPreviewIsShown)
{
    QStringList avisos;
    g_avisos = &avisos;
    const QtMessageHandler anterior = qInstallMessageHandler(anotarAviso);
    vymQueryG2008 &doc = abrir(501);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    QPointer<frmPrintPreview> ventana = doc.ventanaImpresion();
    ASSERT_FALSE(ventana.isNull());
    QPointer<QWebEngineView> vista = ventana->wbPrint();
    // The chart goes as soon as the preview shows (after its page is drawn), from whatever loop
    // runs next.
    QPointer<QDialog> dialogo;
    AlMostrarse<QDialog> alMostrarse([&](QDialog *mostrado) {
        dialogo = mostrado;
        QMetaObject::invokeMethod(
            qApp, [&] { documento.reset(); }, Qt::QueuedConnection);
    });
    ASSERT_TRUE(esperar([&] { return !documento; }));
    ASSERT_FALSE(dialogo.isNull()) << "the preview showed";
    EXPECT_TRUE(ventana.isNull());
    const auto todoCerrado = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialogo.isNull() && vista.isNull();
    };
    EXPECT_TRUE(esperar(todoCerrado));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(anterior);
    g_avisos = nullptr;
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
}

// Vista Previa again while the preview is open shows the chart as it is now in that preview.
TEST_F(ChartDocTest, ASecondPreviewRedrawsTheOpenOne)
{
    vymQueryG2008 &doc = abrir(501);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    QPointer<QDialog> dialogo;
    AlMostrarse<QDialog> alMostrarse([&](QDialog *mostrado) { dialogo = mostrado; });
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    frmPrintPreview *ventana = doc.ventanaImpresion();
    ASSERT_NE(ventana, nullptr);
    int dibujos = 0;
    QObject::connect(ventana->wbPrint(), &QWebEngineView::printFinished, [&] { ++dibujos; });
    ASSERT_TRUE(esperar([&] { return !dialogo.isNull(); }));
    ASSERT_EQ(dibujos, 1);

    doc.setAccion(QStringLiteral("FMT_BARRAS2D"));
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    ASSERT_TRUE(esperar([&] { return dibujos == 2; }));
    EXPECT_EQ(ventana->dialogo(), dialogo.data()) << "the same preview, drawn again";
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
}

// The chart prints on one sheet, whichever sheet the user picks in the preview: the tallest
// drawing (four charts) under the longest filter list of the seeded charts.
TEST_F(ChartDocTest, ThePreviewOfAChartIsOneSheet)
{
    vymQueryG2008 &doc = abrir(502);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    doc.setAccion(QStringLiteral("EST_4GRA"));
    QPointer<QPrintPreviewDialog> dialogo;
    AlMostrarse<QPrintPreviewDialog> alMostrarse(
        [&](QPrintPreviewDialog *mostrado) { dialogo = mostrado; });
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    ASSERT_TRUE(esperar([&] { return !dialogo.isNull(); }));
    auto *paginas = dialogo->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(paginas, nullptr);
    int dibujos = 0;
    QObject::connect(doc.ventanaImpresion()->wbPrint(), &QWebEngineView::printFinished,
                     [&] { ++dibujos; });
    for (const QPageSize::PageSizeId hoja : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(hoja).toStdString());
        dialogo->printer()->setPageSize(QPageSize(hoja));
        const int antes = dibujos;
        paginas->updatePreview();
        ASSERT_TRUE(esperar([&] { return dibujos > antes; }));
        EXPECT_EQ(paginas->pageCount(), 1);
    }
}

// A chart script that runs past the script's time limit: the user is asked whether to let it go
// on, and after a No the box tells that the script took too long, not that a box was refused.
TEST_F(ChartDocTest, AScriptPastItsTimeLimitIsStoppedAndTheBoxSaysSo)
{
    guardarScript(989,
                  QStringLiteral("Function fnc_InicializarControles()\r Do: Loop\rEnd Function\r"
                                 "Function fnc_SetGrafica()\r fnc_SetGrafica = \"\"\rEnd Function\r"
                                 "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\r"
                                 "End Function"));
    QString pregunta;
    AlMostrarse<QMessageBox> alPreguntar([&](QMessageBox *caja) {
        pregunta = caja->text();
        QMetaObject::invokeMethod(
            qApp,
            [caja = QPointer<QMessageBox>(caja)] {
                if (caja)
                    QTest::mouseClick(caja->button(QMessageBox::No), Qt::LeftButton);
            },
            Qt::QueuedConnection);
    });
    vymQueryG2008 &doc = abrir(989);
    EXPECT_FALSE(doc.listo());
    EXPECT_EQ(pregunta.toStdString(),
              "Un script tarda demasiado en ejecutarse. ¿Desea seguir ejecutándolo?");
    ASSERT_EQ(cajas.size(), 1) << cajas.join(u'\n').toStdString();
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral(
        "Error al inicializar el código de consulta. | 1068 - El script tardó más de lo "
        "permitido y se detuvo")))
        << cajas[0].toStdString();
}

// The chart runs its pages on its own connection and closes it when it goes: the shell's pages,
// run on the shell's connection, still work after a chart was open.
TEST_F(ChartDocTest, AClosedChartLeavesTheShellsPagesTheirConnection)
{
    auto delShell = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
    clsCodeScript::Connect(delShell);
    vymQueryG2008 &doc = abrir(501);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    ASSERT_TRUE(QFile::exists(temporal.filePath(QStringLiteral("csctmp_4711_1214aa.htm"))));
    documento.reset();
    clsCodeScript pagina;
    EXPECT_TRUE(pagina.Execute(vb::Variant(QStringLiteral("gr_PreviewCaption"))))
        << pagina.LastError().toStdString();
    clsCodeScript::Connect(std::shared_ptr<db::Connection>());
}

// The print page describes the dates by the month box: a chosen month stands for them; without
// one the two dates print as one entry.
TEST_F(ChartDocTest, ThePrintedFiltersFollowTheMonthBox)
{
    auto fila = conexion->openResultset(
        QStringLiteral("SELECT QueScript FROM sisQueries WHERE QueID = 501"));
    ASSERT_FALSE(fila->eof());
    QString script = vb::CStr(fila->value(0));
    fila.reset();
    const QString filas = QStringLiteral("Query.Fil_Filas = 1");
    ASSERT_TRUE(script.contains(filas));
    script.replace(
        filas,
        QStringLiteral("Query.Fil_Filas = 2\r"
                       " cfPeriodo.Left = 120: cfPeriodo.Top = 450: cfPeriodo.Width = 1800\r"
                       " cfPeriodo.TabIndex = 2: cfPeriodo.Visible = True\r"
                       " Label.AddControl 0, 2100, 450, 600, 1: Label.Caption(0) = \"Mes\"\r"
                       " Label.AddControl 1, 2100, 450, 600, 2: Label.Caption(1) = \"Desde\"\r"
                       " Label.AddControl 2, 2100, 450, 600, 3: Label.Caption(2) = \"Hasta\"\r"
                       " odFecha.AddControl 0, 4100, 450, 1500, 3\r"
                       " odFecha.AddControl 1, 5700, 450, 1500, 4\r"));
    guardarScript(998, script);
    vymQueryG2008 &doc = abrir(998, QDate(2024, 3, 15));
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    auto *mes = doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfPeriodo"));
    ASSERT_NE(mes, nullptr);
    mes->setListIndex(1); // Febrero 2024
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(mes, &f5);
    auto pagina = [&] {
        doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
        QFile archivo(temporal.filePath(QStringLiteral("csctmp_4711_1214aa.htm")));
        return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
    };
    const QString conMes = pagina();
    ASSERT_NE(doc.ventanaImpresion(), nullptr);
    doc.ventanaImpresion()->imprimir = nullptr; // the page is what is looked at, not the printer
    EXPECT_TRUE(conMes.contains(QStringLiteral("Mes</td><td>Febrero 2024")))
        << conMes.toStdString();
    EXPECT_FALSE(conMes.contains(QStringLiteral("01/02/2024"))) << "the month stands for the dates";

    mes->setText(QString()); // as a typed date leaves it
    const QString sinMes = pagina();
    EXPECT_FALSE(sinMes.contains(QStringLiteral("Febrero 2024")));
    EXPECT_TRUE(sinMes.contains(QStringLiteral("Desde</td><td>01/02/2024 Hasta 29/02/2024</td>")))
        << sinMes.toStdString();
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
}

TEST(DibujoGrafica, ThePrintedChartFillsItsImage)
{
    DatosGrafica datos = LeerDatosGrafica(
        "<graph type='bars'><categories><category name='a'/><category name='b'/></categories>"
        "<dataset seriesName='s' color='FF0000'><set value='10'/><set "
        "value='20'/></dataset></graph>");
    const QImage imagen = DibujarImagen(datos, QSize(600, 400));
    ASSERT_EQ(imagen.size(), QSize(600, 400));
    // The red bars reach into the right half and the lower part of the image.
    int rojos = 0;
    for (int x = 300; x < 600; x += 2)
        for (int y = 200; y < 400; y += 2)
            rojos += imagen.pixelColor(x, y).red() > 200 && imagen.pixelColor(x, y).green() < 80;
    EXPECT_GT(rojos, 500);
}

TEST(DibujoGrafica, TheValueAxisWritesTheWorkstationsNumbers)
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    const DatosGrafica datos = LeerDatosGrafica(
        "<graph type='bars'><categories><category name='a'/><category name='b'/></categories>"
        "<dataset seriesName='s'><set value='1500000'/><set value='1800000'/></dataset></graph>");
    std::unique_ptr<QChart> chart(CrearChart(datos));
    const QList<QAbstractAxis *> ejes = chart->axes(Qt::Vertical);
    ASSERT_EQ(ejes.size(), 1);
    auto *eje = qobject_cast<QCategoryAxis *>(ejes[0]);
    ASSERT_NE(eje, nullptr);
    EXPECT_TRUE(eje->categoriesLabels().contains(QStringLiteral("2.000.000")))
        << eje->categoriesLabels().join(u' ').toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // As the shell registers it: the print page is a local file, which shows only images of a
    // local scheme.
    web::registerLocalScheme(QString::fromLatin1(EsquemaGrafica::kEsquema));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A chart script cuts texts with the language's Left although the period box and the check
// boxes lend it their members; added combo entries choose nothing; a click ticks a check box.
TEST_F(ChartDocTest, ScriptsKeepTheLanguagesFunctionsAndTheBoxesAnswerTheUser)
{
    guardarScript(996,
                  QStringLiteral(
                      "Dim r\r"
                      "Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
                      " cfPeriodo.Left = 120: cfPeriodo.Top = 450: cfPeriodo.Width = 1800\r"
                      " cfPeriodo.TabIndex = 1: cfPeriodo.Visible = True\r"
                      " Check.AddControl 0, 2100, 450, 1500, 2: Check.Caption(0) = \"Incluir\"\r"
                      " Combo.AddControl 0, 3700, 450, 1500, 3: Combo.AddItemData 0, \"Caja\", 2\r"
                      " r = Left(\"20260101\", 4) & \"|\" & Combo.ItemData(0)\r"
                      "End Function\r"
                      "Function fnc_SetGrafica()\r Query.Tit_Caption = r & \"|\" & Check.Value(0)\r"
                      " fnc_SetGrafica = \"\"\rEnd Function\r"
                      "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    vymQueryG2008 &doc = abrir(996);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    EXPECT_EQ(doc.titulo(), QStringLiteral("2026|0|0"));
    auto *combo = doc.findChild<ui::vymComboFlat *>(QStringLiteral("cfCombo0"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->ListIndex(), -1);
    auto *incluir = doc.findChild<QCheckBox *>(QStringLiteral("chCheck0"));
    ASSERT_NE(incluir, nullptr);
    ASSERT_TRUE(incluir->isVisible());
    QTest::mouseClick(incluir, Qt::LeftButton, {}, incluir->rect().center());
    doc.setAccion(QStringLiteral("GEN_CONSULTAR"));
    EXPECT_EQ(doc.titulo(), QStringLiteral("2026|0|1")) << "one click ticks the box";
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'\n').toStdString();
}

// Enter steps through the filter controls by the tab indexes the script gave them, not by the
// order it created them in, and draws from the last one.
TEST_F(ChartDocTest, EnterFollowsTheTabIndexes)
{
    guardarScript(
        996,
        QStringLiteral("Dim dibujos\r"
                       "Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
                       " Texto.AddControl 0, 120, 450, 800, 2\r"
                       " Texto.AddControl 1, 1000, 450, 800, 1\r"
                       " Texto.AddControl 2, 2000, 450, 800, 3\r"
                       "End Function\r"
                       "Function fnc_SetGrafica()\r dibujos = dibujos + 1\r"
                       " Query.Tit_Caption = dibujos\r fnc_SetGrafica = \"\"\rEnd Function\r"
                       "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    vymQueryG2008 &doc = abrir(996);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    QWidget *texto[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(texto[i] = doc.findChild<QWidget *>(QStringLiteral("tTexto%1").arg(i)));
    doc.activateWindow();
    texto[1]->setFocus();
    ASSERT_TRUE(esperar([&] { return texto[1]->hasFocus(); }));
    const QString antes = doc.titulo();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(texto[0]->hasFocus()) << "tab index 2 follows 1";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(texto[2]->hasFocus()) << "then 3";
    EXPECT_EQ(doc.titulo(), antes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(doc.titulo(), antes) << "the last one draws";
}

namespace {

// A chart script that draws nothing: its own code and the two drawing entry points, empty.
QString sinGrafica(const QString &codigo)
{
    return codigo + QStringLiteral("Function fnc_SetGrafica()\r fnc_SetGrafica = \"\"\rEnd Function\r"
                                   "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function");
}

} // namespace

// The script validates a filter text box when the user leaves it for another control, and not
// when another window takes the focus.
TEST_F(ChartDocTest, TheTextBoxIsValidatedOnlyWhenTheUserLeavesItForAnotherControl)
{
    guardarScript(996, sinGrafica(QStringLiteral(
                           "Dim validados\r"
                           "Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
                           " Texto.AddControl 0, 120, 450, 800, 1\r Texto.AddControl 1, 1000, 450, 800, 2\r"
                           "End Function\r"
                           "Sub Texto_Validate(i)\r validados = validados & \"|\" & i\r"
                           " Query.Tit_Caption = validados\rEnd Sub\r")));
    vymQueryG2008 &doc = abrir(996);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    QWidget *texto = doc.findChild<QWidget *>(QStringLiteral("tTexto0"));
    ASSERT_NE(texto, nullptr);
    doc.activateWindow();
    texto->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esperar([&] { return texto->hasFocus(); }));
    const QString antes = doc.titulo();

    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(esperar([&] { return QApplication::activeWindow() == &otra; }));
    doc.activateWindow();
    ASSERT_TRUE(esperar([&] { return texto->hasFocus(); }));
    EXPECT_EQ(doc.titulo(), antes) << "switching windows is not leaving the box";

    QTest::keyClick(texto, Qt::Key_Tab);
    EXPECT_EQ(doc.titulo(), QStringLiteral("|0")) << "leaving for the next box validates";
}

// The contact box finds a contact by either of its names and shows the name to show; a page
// change that cannot be made is told with the document's text.
TEST_F(ChartDocTest, ContactLookUpByItsNamesAndTheFailedNavigation)
{
    conexion->execute(QStringLiteral("DELETE FROM genEntes WHERE EntID = 987654"));
    conexion->execute(
        QStringLiteral("INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1) "
                       "VALUES (987654, 'Distribuidora Zeta', 'Quintanilla Ximena')"));
    guardarScript(
        997,
        QStringLiteral("Function fnc_InicializarControles()\r Query.Fil_Filas = 2\r"
                       " tEnte.Top = 450: tEnte.TabIndex = 1: tEnte.Visible = True\r"
                       " Texto.AddControl 0, 3000, 450, 800, 2\r"
                       "End Function\r"
                       "Function fnc_SetGrafica()\r Query.Tit_Caption = tEnte.Ente\r"
                       " If tEnte.Ente > 0 Then Query.NavigateTo \"vymcod:otra\"\r"
                       " fnc_SetGrafica = \"\"\rEnd Function\r"
                       "Function fnc_AplicarFormato()\r fnc_AplicarFormato = \"\"\rEnd Function"));
    vymQueryG2008 &doc = abrir(997);
    ASSERT_TRUE(doc.listo()) << cajas.join(u'\n').toStdString();
    auto *tEnte = doc.findChild<QLineEdit *>(QStringLiteral("tEnte"));
    ASSERT_TRUE(tEnte);
    tEnte->setText(QStringLiteral("quintanilla x"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(tEnte, &enter);
    EXPECT_EQ(tEnte->text(), QStringLiteral("Distribuidora Zeta"));
    doc.setAccion(QStringLiteral("GEN_CONSULTAR"));
    EXPECT_EQ(doc.titulo(), QStringLiteral("987654"));

    // The script's page change goes through the navigation timer; with no browser pane around
    // the document it cannot be made.
    EXPECT_TRUE(esperar([&] { return !cajas.isEmpty(); }));
    ASSERT_FALSE(cajas.isEmpty());
    EXPECT_TRUE(
        cajas[0].startsWith(QStringLiteral("Error al intentar navegar a la página de error.")))
        << cajas[0].toStdString();
    conexion->execute(QStringLiteral("DELETE FROM genEntes WHERE EntID = 987654"));
}

