/*
 * Shared setup for the doctypecfg tests. Fakes stand in for dialogs, security, utilities, property
 * windows and account search, and they record what the library passes them. Helpers write and read
 * the XML configuration file under a temporary installation folder. BaseLibreria::SetUp clears the
 * fakes' static state and registers their factories, and TearDown unregisters them; the derived
 * fixtures wrap both, adding a demo database and the language texts. A global environment prepares
 * the home folders, the QApplication and the regional settings once per run.
 */
#include "fixture.h"

#include "doctypecfg/archivocfg.h"
#include "doctypecfg/impresorascfg.h"
#include "doctypecfg/recursos.h"

#include "common/testing/sindocumentosdemo.h"
#include "db/dbsetup.h"
#include "vb/regional.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>

namespace doctypecfg::prueba {

// This default applies only until BaseLibreria::SetUp replaces it with "AMET" before each fixture
// test.
QString SeguridadFalsa::letras = QStringLiteral("T");
QStringList SeguridadFalsa::consultas;
std::function<void(DatosPropsTDoc &)> PropsTDocFalso::respuesta;
std::vector<DatosPropsTDoc> PropsTDocFalso::recibidos;
std::function<void(DatosPropsRecibos &)> PropsRecibosFalso::respuesta;
std::vector<DatosPropsRecibos> PropsRecibosFalso::recibidos;
std::function<void(DatosImpresoras &)> ImpresorasFalso::respuesta;
std::vector<DatosImpresoras> ImpresorasFalso::recibidos;
std::function<void(DatosCambiarRollo &)> CambiarRolloFalso::respuesta;
std::vector<DatosCambiarRollo> CambiarRolloFalso::recibidos;

namespace {

// A function-local static that Entorno::SetUp assigns, so every helper reads the same base path;
// it is empty until the environment has run.
QString &baseInstalacion()
{
    static QString base;
    return base;
}

} // namespace

// Records each call as "prompt | buttons | title". It returns respuestaSiNo only when the low four
// bits of buttons are 4, otherwise 1; for example 292 & 0xF is 4.
int DialogosFalsos::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    mensajes << QStringLiteral("%1 | %2 | %3").arg(prompt).arg(buttons).arg(title);
    return (buttons & 0xF) == 4 ? respuestaSiNo : 1;
}

void DialogosFalsos::MsgError(const QString &prompt, const QString &, const QString &,
                              const QString &errDesc)
{
    errores << prompt + QStringLiteral(" | ") + errDesc;
}

// Records "objeto/empresa" for each query and answers letras whatever is asked.
QString SeguridadFalsa::Permisos(db::Connection &, const QString &, const QString &objeto,
                                 int32_t empresa)
{
    consultas << QStringLiteral("%1/%2").arg(objeto).arg(empresa);
    return letras;
}

QString UtilidadesPrueba::RutaBase()
{
    return baseInstalacion();
}

void PropsTDocFalso::Mostrar(DatosPropsTDoc &datos)
{
    // The data is stored before respuesta runs, so recibidos holds what the library sent and not
    // what the callback changed.
    recibidos.push_back(datos);
    if (respuesta)
        respuesta(datos);
}

void PropsRecibosFalso::Mostrar(DatosPropsRecibos &datos)
{
    recibidos.push_back(datos);
    if (respuesta)
        respuesta(datos);
}

void ImpresorasFalso::Mostrar(DatosImpresoras &datos)
{
    recibidos.push_back(datos);
    if (respuesta)
        respuesta(datos);
}

void CambiarRolloFalso::Mostrar(DatosCambiarRollo &datos)
{
    recibidos.push_back(datos);
    if (respuesta)
        respuesta(datos);
}

QString rutaArchivoPrueba()
{
    return QDir(baseInstalacion()).filePath(QStringLiteral("System/PelmoCFG.xml"));
}

// Creates the System folder first, then overwrites the file. A failed open stops only this helper,
// through the fatal assertion.
void escribirArchivo(const QString &contenido)
{
    QDir().mkpath(QDir(baseInstalacion()).filePath(QStringLiteral("System")));
    QFile archivo(rutaArchivoPrueba());
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(contenido.toUtf8());
}

QString leerArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    // Returns an empty string when the file cannot be opened, so a missing file reads like an
    // empty one.
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// Sets each id, child and value on the Comprobante element with the matching ID in the
// configuration from LeerArchivoCFG, then saves once at the end.
void impresoras(std::initializer_list<std::array<QString, 3>> filas)
{
    QString xml = LeerArchivoCFG();
    for (const auto &[id, hijo, valor] : filas)
        ASSERT_TRUE(AsignarValorXML(xml, QStringLiteral("Comprobante"), QStringLiteral("ID"), id,
                                    hijo, valor));
    ASSERT_TRUE(GrabarArchivoCFG(xml));
}

QString enArchivo(int32_t id, const QString &clave)
{
    return ObtenerValorXML(leerArchivo(rutaArchivoPrueba()), QStringLiteral("Comprobante"),
                           QStringLiteral("ID"), QString::number(id), clave);
}

// Records "empresa|texto|filtro", runs the mientras hook if one is set, then hands back id through
// idCuenta and returns resultado.
int16_t BuscadorFalso::Buscar(db::Connection &, int32_t empresa, const QString &texto,
                              const QString &filtro, int32_t &idCuenta)
{
    pedidos << QStringLiteral("%1|%2|%3").arg(empresa).arg(texto, filtro);
    if (mientras)
        mientras();
    idCuenta = id;
    return resultado;
}

void BuscadorFalso::instalar()
{
    resultado = 1;
    id = 0;
    pedidos.clear();
    mientras = {};
    setFabricaBuscadorCuentas([] { return std::make_unique<BuscadorFalso>(); });
}

// Deletes the configuration file and its ".ilegible" companion so that no test sees another test's
// file.
void BaseLibreria::SetUp()
{
    QFile::remove(rutaArchivoPrueba());
    QFile::remove(rutaArchivoPrueba() + QStringLiteral(".ilegible"));
    setDialogo(&dialogos);
    SeguridadFalsa::letras = QStringLiteral("AMET");
    SeguridadFalsa::consultas.clear();
    setFabricaSeguridad([] { return std::make_unique<SeguridadFalsa>(); });
    setFabricaUtilidades([] { return std::make_unique<UtilidadesPrueba>(); });
    PropsTDocFalso::respuesta = {};
    PropsTDocFalso::recibidos.clear();
    PropsRecibosFalso::respuesta = {};
    PropsRecibosFalso::recibidos.clear();
    registrarPropsTDoc([] { return std::make_unique<PropsTDocFalso>(); });
    registrarPropsRecibos([] { return std::make_unique<PropsRecibosFalso>(); });
    ImpresorasFalso::respuesta = {};
    ImpresorasFalso::recibidos.clear();
    CambiarRolloFalso::respuesta = {};
    CambiarRolloFalso::recibidos.clear();
    registrarImpresoras([] { return std::make_unique<ImpresorasFalso>(); });
    registrarCambiarRollo([] { return std::make_unique<CambiarRolloFalso>(); });
}

// Every registration is emptied and the dialog pointer is cleared, so nothing keeps pointing at
// this fixture's dialogos. The printer source is reset here too, although SetUp never sets it.
void BaseLibreria::TearDown()
{
    setFuenteImpresoras({});
    setFabricaBuscadorCuentas({});
    registrarPropsTDoc({});
    registrarPropsRecibos({});
    registrarImpresoras({});
    registrarCambiarRollo({});
    setDialogo(nullptr);
    setFabricaSeguridad({});
    setFabricaUtilidades({});
}

void BaseDemo::SetUp()
{
    BaseLibreria::SetUp();
    const QString archivo = dir.filePath(QStringLiteral("demo.db"));
    // The database file is created after the fakes are installed, and its connection is then
    // passed to QuitarDocumentosDemo.
    dbsetup::createDatabase(archivo, true);
    conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
    common::QuitarDocumentosDemo(*conexion);
}

void BaseDemo::TearDown()
{
    conexion.reset();
    BaseLibreria::TearDown();
}

void BaseDemoConIdioma::SetUp()
{
    BaseDemo::SetUp();
    // A failed language load is a fatal failure in SetUp, so the test body does not run.
    ASSERT_TRUE(CargarIdioma());
}

void BaseDemoConIdioma::TearDown()
{
    LiberarIdioma();
    BaseDemo::TearDown();
}

void BaseDemo::ejecutar(const QString &sql)
{
    conexion->execute(sql);
}

void BaseDemo::guardarValores(int32_t tipo, const QString &valores)
{
    // The parameters follow the placeholders' order, string first and then type; only branch 1 is
    // updated.
    const std::array<vb::Variant, 2> params{vb::Variant(valores), vb::Variant(tipo)};
    conexion->execute(QStringLiteral("UPDATE TipoComprobanteValores SET TCVValoresCFG = ? "
                                     "WHERE TCVTipoComprobante = ? And TCVSucursal = 1"),
                      params);
}

namespace {

// One application for the run, a home of its own with the installation's base folder in it,
// and the pinned regional settings.
class Entorno : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The variables and the test mode are set before the QApplication exists, so Qt resolves
        // its paths inside the temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        baseInstalacion() = m_home.filePath(QStringLiteral("instalacion"));
        // These are static because QApplication keeps references to argc and argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "doctypecfg_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { m_app.reset(); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QApplication> m_app;
};

// gtest takes ownership of the environment and runs its SetUp before any test.
[[maybe_unused]] auto *const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

} // namespace

} // namespace doctypecfg::prueba
