/*
 * Checks the helpers behind the journal document. They read entry parameters from an address, name
 * the session's state file, parse deferred-action tags, load and store journal preferences, and
 * give the export services' titles, folders, filters and save dialog, plus the command table. Each
 * test feeds literal inputs and compares results, or expects vb::Error. The preference and export
 * tests plug in small in-memory implementations of common::Preferencias and common::Entorno, plus
 * lambdas, so no database or window is needed. The tests share no state and can run in any order.
 */
#include "docs/journaldoc/comandosasientos.h"
#include "docs/journaldoc/estadoasientos.h"
#include "docs/journaldoc/preferenciasasientos.h"
#include "docs/journaldoc/serviciosexportar.h"
#include "docs/journaldoc/vymingasiento.h"

#include "common/carpetasesion.h"
#include "common/entorno.h"
#include "common/preferencias.h"
#include "vb/error.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace journaldoc::testing {
namespace {

// Chains the two steps applied to an address: ParametrosDeDireccion cuts out the parameter text
// and LeerParametrosIngreso splits it into fields, so each test covers both together.
ParametrosIngreso desdeDireccion(const QString &direccion)
{
    return LeerParametrosIngreso(ParametrosDeDireccion(direccion));
}

TEST(ParametrosDireccionTest, AddressEdgeCases)
{
    // Without "?" the whole address is parsed: its first item is unknown and no company is read.
    ParametrosIngreso p = desdeDireccion(QStringLiteral("file:///opt/vymIngAsiento.VBD"));
    EXPECT_EQ(p.empresa, 0);
    EXPECT_EQ(p.extra, QStringLiteral("file:///opt/vymIngAsiento.VBD"));

    // "%3f" counts as "?" in either case; "%7C" splits only in capitals.
    p = desdeDireccion(QStringLiteral("doc.VBD%3fpsidempresa=4%7Cpsidusuario=2"));
    EXPECT_EQ(p.empresa, 4);
    EXPECT_EQ(p.usuario, 2);
    // With a lower-case "%7c" nothing is split, so the company value becomes "4%7cpsidusuario=2".
    // That fails to convert, as "psidempresa=abc" does below.
    EXPECT_THROW(desdeDireccion(QStringLiteral("doc.VBD?psidempresa=4%7cpsidusuario=2")),
                 vb::Error);

    // A key in capitals with blanks around it, and a number with a leading blank.
    p = desdeDireccion(QStringLiteral("x?  PSIDEMPRESA  = 12|pshacerasi=SI"));
    EXPECT_EQ(p.empresa, 12);
    EXPECT_TRUE(p.hacerSaldosIniciales);
    // The flag does not tolerate a leading blank: "SI" sets it but " si" leaves it false, although
    // the company number above is read past its blanks.
    EXPECT_FALSE(desdeDireccion(QStringLiteral("x?pshacerasi= si")).hacerSaldosIniciales);

    // The unfilled placeholder is ignored; a later unknown item replaces "prmidasi=".
    p = desdeDireccion(QStringLiteral("x?psidempresa=1|prmidasi=55|%5BPRMPRM%5D"));
    EXPECT_EQ(p.extra, QStringLiteral("prmidasi=55"));
    EXPECT_EQ(AsientoPedido(p.extra), 55);
    p = desdeDireccion(QStringLiteral("x?psidempresa=1|prmidasi=55|otro=1"));
    EXPECT_EQ(p.extra, QStringLiteral("otro=1"));
    EXPECT_FALSE(AsientoPedido(p.extra).has_value());
    // The key matches whatever its case. A non-numeric value gives no entry instead of raising,
    // unlike the known keys of LeerParametrosIngreso.
    EXPECT_EQ(AsientoPedido(QStringLiteral("PrmIdAsi=7")), 7);
    EXPECT_FALSE(AsientoPedido(QStringLiteral("prmidasi=abc")).has_value());
}

TEST(ParametrosDireccionTest, MalformedKnownKeysRaiseTheConversionError)
{
    // These end on the error page with the error's description.
    for (const char *texto : {"psidempresa", "psidempresa=abc", "psidusuario=99999", "pstempdir"}) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(LeerParametrosIngreso(QString::fromLatin1(texto)), vb::Error);
    }
}

TEST(EstadoAsientosTest, FileNameNeedsFolderAndKey)
{
    // The real session folder is needed, because ArchivoEstadoAsientos refuses any other folder,
    // as the last assertion shows.
    const QString sesion = common::CarpetaTemporalSesion();
    // The name is "lg", then the key, then "a.qgr" inside the folder, so key 4711_1214 gives
    // lg4711_1214a.qgr.
    EXPECT_EQ(ArchivoEstadoAsientos(sesion, QStringLiteral("4711_1214")),
              QDir(sesion).filePath(QStringLiteral("lg4711_1214a.qgr")));
    // No file at the root for an empty folder, and none without an instance key.
    EXPECT_EQ(ArchivoEstadoAsientos(QString(), QStringLiteral("4711_1214")), QString());
    EXPECT_EQ(ArchivoEstadoAsientos(sesion, QString()), QString());
    // Both come from the address: nothing leads the file out of the session's folder.
    EXPECT_THROW(ArchivoEstadoAsientos(sesion, QStringLiteral("1_1/../../x")), vb::Error);
    // An existing folder outside the session's is refused as well, not only a key climbing out
    // with "..".
    EXPECT_THROW(ArchivoEstadoAsientos(QDir::tempPath(), QStringLiteral("4711_1214")), vb::Error);
}

TEST(AccionDiferidaTest, TagsAreReadAsKindAndId)
{
    // Each row holds a tag with the kind and id expected. The kind is the number before "|" and
    // the id the number after it, and missing or unreadable parts read as 0: "3|" gives 3 and 0,
    // "x" gives 0 and 0.
    struct Caso {
        const char *tag;
        int tipo;
        int32_t id;
    } casos[] = {{"1", 1, 0},  {"2", 2, 0}, {"3|42", 3, 42}, {"3|0", 3, 0},
                 {"3|", 3, 0}, {"", 0, 0},  {"x", 0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const AccionDiferida a = AccionDiferida::Leer(QString::fromLatin1(c.tag));
        EXPECT_EQ(a.tipo, c.tipo);
        EXPECT_EQ(a.id, c.id);
    }
}

// GrabarValor only queues values in pendientes. Guardar merges them into valores and counts the
// call, so a test can tell written values from saved ones.
class PreferenciasEnMemoria : public common::Preferencias {
public:
    // Connection and user are ignored; values come only from the hashes below.
    void setConexion(db::Connection *) override {}
    void setUsuario(int32_t) override {}
    QString LeerValor(const QString &key) override { return valores.value(key); }
    void GrabarValor(const QString &key, const QString &value) override { pendientes[key] = value; }
    void Guardar() override
    {
        valores.insert(pendientes);
        pendientes.clear();
        ++guardados;
    }
    QHash<QString, QString> valores, pendientes;
    int guardados = 0;
};

TEST(PreferenciasAsientosTest, ValuesAsStored)
{
    // Each row gives the stored AsiSaveB and AsiOrder texts and the fields expected. Only an exact
    // "1" sets grabarBorrador (" 1" and "si" do not), while the order is read as a number, with an
    // empty text giving 0.
    struct Caso {
        const char *borrador, *orden;
        bool grabarBorrador;
        int ordenCuentas;
    } casos[] = {{"1", "0", true, 0},
                 {" 1", "1", false, 1},
                 {"0", "7", false, 7},
                 {"", "", false, 0},
                 {"si", "1", false, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.borrador);
        // A fresh store and fresh preferences for each case keep one case's values out of the
        // next.
        PreferenciasEnMemoria store;
        store.valores = {{QStringLiteral("AsiSaveB"), QString::fromLatin1(c.borrador)},
                         {QStringLiteral("AsiOrder"), QString::fromLatin1(c.orden)}};
        PreferenciasAsientos p;
        LeerPreferencias(store, p);
        EXPECT_EQ(p.grabarBorrador, c.grabarBorrador);
        EXPECT_EQ(p.ordenCuentas, c.ordenCuentas);
    }

    // An order that does not fit a byte leaves the field as it was.
    PreferenciasEnMemoria store;
    store.valores = {{QStringLiteral("AsiOrder"), QStringLiteral("300")}};
    PreferenciasAsientos p;
    // Preset to 1 so that keeping it after "300" is told apart from resetting it to 0.
    p.ordenCuentas = 1;
    LeerPreferencias(store, p);
    EXPECT_EQ(p.ordenCuentas, 1);

    // Storing writes both keys and keeps them.
    p.grabarBorrador = true;
    GrabarPreferencias(store, p);
    // One Guardar call commits both keys. AsiOrder is "1" because ordenCuentas kept its preset
    // value.
    EXPECT_EQ(store.guardados, 1);
    EXPECT_EQ(store.valores.value(QStringLiteral("AsiSaveB")), QStringLiteral("1"));
    EXPECT_EQ(store.valores.value(QStringLiteral("AsiOrder")), QStringLiteral("1"));
}

// Answers CarpetaUsuario with a fixed folder and copies the key given to Contexto into the
// caller's string, so the export test can check both; every other call returns a fixed value.
class EntornoCarpeta : public common::Entorno {
public:
    explicit EntornoCarpeta(QString carpeta, QString *contexto)
        : m_carpeta(std::move(carpeta)), m_contexto(contexto)
    {
    }
    uint8_t ConexionAbrir(const QString &, db::Connection &) override { return kOpen; }
    void ConexionLiberar(const QString &) override {}
    void ConexionCerrar(db::Connection &) override {}
    bool ConexionDisponible(const QString &) override { return true; }
    QString MotorBD() override { return {}; }
    uint8_t TipoMotorBD() override { return 1; }
    bool EstablecerAplicacion(const QString &) override { return true; }
    void Contexto(const QString &appKey) override { *m_contexto = appKey; }
    QString VersionComponentes() override { return {}; }
    QString NombreBD() override { return {}; }
    QString NombreBDGeneral() override { return {}; }
    QString CarpetaUsuario() override { return m_carpeta; }
    bool CambiarBaseDatos(const QString &) override { return false; }
    void PublicarBaseDatos(const QString &) override {}
    void PaginaWebAbierta(const QString &) override {}
    QString Complemento(const QString &) override { return {}; }

private:
    QString m_carpeta;
    // Not owned: the string it points to must outlive this object.
    QString *m_contexto;
};

TEST(ServiciosExportarTest, TitlesFoldersAndFilters)
{
    // Keys match regardless of case and trailing blanks ("VYM02 "), and an unknown key gives an
    // empty title.
    EXPECT_EQ(ServiciosExportar::TituloAplicacion(QStringLiteral("vym01")),
              QStringLiteral("Pelmo Zodavide"));
    EXPECT_EQ(ServiciosExportar::TituloAplicacion(QStringLiteral("VYM02 ")),
              QStringLiteral("Pelmo Empresa"));
    EXPECT_EQ(ServiciosExportar::TituloAplicacion(QStringLiteral("vym03")),
              QStringLiteral("Pelmo Familia"));
    EXPECT_EQ(ServiciosExportar::TituloAplicacion(QStringLiteral("vym04")), QString());

    // A trailing separator loses only itself; otherwise the last component goes.
    EXPECT_EQ(ServiciosExportar::CarpetaDesdeUsuario(QStringLiteral(" /home/ana/vym/ "),
                                                     QStringLiteral("Archivos Exportados")),
              QStringLiteral("/home/ana/vym/Archivos Exportados"));
    // Backslashes become "/", and with no trailing separator the last folder, vym, is replaced by
    // the given name.
    EXPECT_EQ(ServiciosExportar::CarpetaDesdeUsuario(QStringLiteral("C:\\Datos\\vym"),
                                                     QStringLiteral("Archivos Exportados")),
              QStringLiteral("C:/Datos/Archivos Exportados"));
    // A "description|pattern" filter becomes the description followed by the pattern in
    // parentheses.
    EXPECT_EQ(ServiciosExportar::Filtro(QStringLiteral("Archivo html (*.htm)|*.htm")),
              QStringLiteral("Archivo html (*.htm) (*.htm)"));
}

TEST(ServiciosExportarTest, SaveDialogStartsInTheExportFolderItMakesOnce)
{
    // The user folder is home/vym01, so the export folder is expected one level up, directly in
    // home.
    QTemporaryDir home;
    const QString usuario = QDir(home.path()).filePath(QStringLiteral("vym01"));
    QString contexto, titulo, inicio, filtro;
    int entornos = 0;
    QString respuesta = QStringLiteral("/x/asientos.xlsx");
    // Takes the application key, a text lookup by number, an Entorno factory and the save dialog.
    // The lambdas record what they receive and return the current respuesta.
    ServiciosExportar servicios(
        QStringLiteral("vym01"),
        [](int n) {
            // 117 yields the export folder's name and 118 a spreadsheet filter; any other number
            // yields a CSV filter.
            return n == 117   ? QStringLiteral("Archivos Exportados")
                   : n == 118 ? QStringLiteral("Libro de Microsoft Excel|*.xls")
                              : QStringLiteral("Archivo de texto (csv)|*.csv");
        },
        [&] {
            // Counting factory calls shows that the folder is resolved once, not once per export.
            ++entornos;
            return std::make_unique<EntornoCarpeta>(usuario, &contexto);
        },
        [&](const QString &t, const QString &i, const QString &f) {
            titulo = t;
            inicio = i;
            filtro = f;
            return respuesta;
        });

    EXPECT_EQ(servicios.ElegirArchivoExportar(ServiciosExportar::kHojaCalculo,
                                              QStringLiteral("asientos"),
                                              QStringLiteral("Exportar")),
              respuesta);
    const QString carpeta = QDir(home.path()).filePath(QStringLiteral("Archivos Exportados"));
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_EQ(contexto, QStringLiteral("vym01"));
    EXPECT_EQ(inicio, QDir(carpeta).filePath(QStringLiteral("asientos")));
    EXPECT_EQ(titulo, QStringLiteral("Exportar"));
    // The grid writes the current spreadsheet format.
    EXPECT_EQ(filtro, QStringLiteral("Libro de Microsoft Excel (*.xlsx)"));

    // An empty answer from the dialog is passed back as an empty result.
    respuesta.clear();
    EXPECT_EQ(servicios.ElegirArchivoExportar(ServiciosExportar::kTextoCSV, QStringLiteral("a"),
                                              QString()),
              QString());
    EXPECT_EQ(filtro, QStringLiteral("Archivo de texto (csv) (*.csv)"));
    // The folder is asked for once per document.
    EXPECT_EQ(entornos, 1);
}

TEST(ComandosAsientosTest, OneTableRunsEveryItem)
{
    // Handlers are registered by name, taking an item index or nothing. Ejecutar returns false and
    // runs nothing for a name with no handler.
    ComandosAsientos comandos;
    std::vector<int> corridos;
    comandos.Registrar(QStringLiteral("MnuVieitem"), [&](int i) { corridos.push_back(i); });
    comandos.Registrar(QStringLiteral("MnuEdiHide"),
                       std::function<void()>([&] { corridos.push_back(-100); }));
    EXPECT_TRUE(comandos.Ejecutar(QStringLiteral("MnuVieitem"), 3));
    EXPECT_TRUE(comandos.Ejecutar(QStringLiteral("MnuEdiHide")));
    EXPECT_FALSE(comandos.Ejecutar(QStringLiteral("MnuEdiDel")));
    EXPECT_FALSE(comandos.TieneManejador(QStringLiteral("MnuEdiDel")));
    EXPECT_EQ(corridos, (std::vector<int>{3, -100}));
    // A later registration replaces the earlier one.
    comandos.Registrar(QStringLiteral("MnuEdiHide"),
                       std::function<void()>([&] { corridos.clear(); }));
    comandos.Ejecutar(QStringLiteral("MnuEdiHide"));
    EXPECT_TRUE(corridos.empty());
}

} // namespace
} // namespace journaldoc::testing
