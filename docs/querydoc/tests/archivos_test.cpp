// The document's file routines: the file dialog's request, the export folder and whole files.
#include "querydoc/archivosconsulta.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace querydoc;

// PedirArchivo builds a PedidoArchivo for the callback given to ArchivosConsulta and returns the
// callback's path unchanged; the folder is Archivos Exportados under the user's Documents, which
// exists after the call.
TEST(ArchivosConsulta, DialogOpensInTheExportFolderWithTheKindsFilter)
{
    std::vector<PedidoArchivo> pedidos;
    // The fake dialog records each request and answers a path only when saving, so the second call
    // behaves as a cancelled dialog.
    ArchivosConsulta archivos([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return p.grabar ? QStringLiteral("/elegido.xlsx") : QString();
    });
    const QString carpeta = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(QStringLiteral("Archivos Exportados"));
    // Kind 1 selects the Excel filter, and when saving the proposed name is passed through as
    // given.
    EXPECT_EQ(archivos.PedirArchivo(1, QStringLiteral("Ventas 01-2009.xlsx"), QStringLiteral("T"), true),
              QStringLiteral("/elegido.xlsx"));
    // Opening proposes no name; a cancelled dialog answers "".
    EXPECT_EQ(archivos.PedirArchivo(4, QStringLiteral("x.qin"), QStringLiteral("Abrir"), false), QString());
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].carpeta, carpeta);
    EXPECT_TRUE(QDir(carpeta).exists());
    EXPECT_EQ(pedidos[0].nombre, QStringLiteral("Ventas 01-2009.xlsx"));
    EXPECT_EQ(pedidos[0].filtro, QStringLiteral("Libro de Microsoft Excel (*.xlsx *.xls)"));
    EXPECT_EQ(pedidos[1].nombre, QString());
    // Kind 4 selects the report-file filter.
    EXPECT_EQ(pedidos[1].filtro, QStringLiteral("Archivo de Informes (qin) (*.qin)"));
    EXPECT_FALSE(pedidos[1].grabar);
}

// FiltroArchivo maps a kind number to a Qt filter string and gives an empty string for an unknown
// kind such as 9.
TEST(ArchivosConsulta, FiltersAndDefaultNames)
{
    EXPECT_EQ(ArchivosConsulta::FiltroArchivo(2), QStringLiteral("Archivo de texto (csv) (*.csv)"));
    // Kind 5's description already ends in (*.pdf), so the pattern appears twice.
    EXPECT_EQ(ArchivosConsulta::FiltroArchivo(5),
              QStringLiteral("Archivo PDF de Adobe (*.pdf) (*.pdf)"));
    EXPECT_EQ(ArchivosConsulta::FiltroArchivo(9), QString());
    // NombrePorDefecto replaces the slash with a dash and appends the extension: Ventas 01/2009
    // becomes Ventas 01-2009.xlsx.
    EXPECT_EQ(ArchivosConsulta::NombrePorDefecto(QStringLiteral("Ventas 01/2009"), QStringLiteral(".xlsx")),
              QStringLiteral("Ventas 01-2009.xlsx"));
}

// LeerArchivoTexto returns an empty string for a missing file instead of raising, and
// GrabarArchivoTexto reports failure by returning false.
TEST(ArchivosConsulta, WholeFilesRoundTripAndFailSoftly)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("a.qgr"));
    EXPECT_EQ(LeerArchivoTexto(ruta), QString());
    ASSERT_TRUE(GrabarArchivoTexto(ruta, QStringLiteral("[Tabs]\r\nAño@·¬x")));
    // A written file reads back with CR LF appended after its last line, and the non-ASCII
    // characters survive the round trip.
    EXPECT_EQ(LeerArchivoTexto(ruta), QStringLiteral("[Tabs]\r\nAño@·¬x\r\n"));
    // A write that cannot happen leaves the earlier file as it was and leaves nothing behind.
    EXPECT_FALSE(GrabarArchivoTexto(dir.filePath(QStringLiteral("no/hay/b.qgr")), QStringLiteral("x")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.qgr")});
    // Bytes that are not UTF-8 read as the Windows code page.
    QFile viejo(dir.filePath(QStringLiteral("v.txt")));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("a\xf1o \x80");
    viejo.close();
    EXPECT_EQ(LeerArchivoTexto(viejo.fileName()), QStringLiteral("año €"));
}

#include "querydoc/estadodocumento.h"

#include "vb/error.h"

// TextoEstado writes the painting list in [Pintura], one name@·¬text line per tab inside [Tabs],
// and then one [TabDATA] block per tab in tab order, joined by CR LF; LeerEstado reads the same
// layout back.
TEST(EstadoDocumento, TextRoundTripsEveryTabAndRefusesBrokenOnes)
{
    EstadoDocumento estado;
    estado.pintura = QStringLiteral("0:12:3:1:16777215|1:15:3:2:0");
    estado.tabs = {{QStringLiteral("Mayor"), QStringLiteral("Caja")}, {QStringLiteral("Dos"), QString()}};
    estado.datosTabs = {QString(), QStringLiteral("[Filter]1[/Filter]")};
    const QString texto = TextoEstado(estado);
    EXPECT_EQ(texto, QStringLiteral("[Pintura]0:12:3:1:16777215|1:15:3:2:0[/Pintura]\r\n[Tabs]\r\n"
                                    "Mayor@·¬Caja\r\nDos@·¬\r\n[/Tabs]\r\n[TabDATA][/TabDATA]\r\n"
                                    "[TabDATA][Filter]1[/Filter][/TabDATA]"));
    // A blank filter text keeps its place: the second tab's text stays the second's.
    const EstadoDocumento leido = LeerEstado(texto + QStringLiteral("\r\n"));
    EXPECT_EQ(leido.pintura, estado.pintura);
    EXPECT_EQ(leido.datosTabs, estado.datosTabs);
    ASSERT_EQ(leido.tabs.size(), 2u);
    EXPECT_EQ(leido.tabs[0].texto, QStringLiteral("Caja"));
    // Section tags match regardless of case, and a text with no [Pintura] section reads as an
    // empty painting list.
    EXPECT_EQ(LeerEstado(QStringLiteral("[tabs]\r\nA@·¬\r\n[/TABS]")).pintura, QString());

    // A tab line without the separator, a blank tab line, or more [TabDATA] blocks than tabs each
    // make LeerEstado raise vb::Error.
    const char *rotos[] = {"[Tabs]\r\nsin separador\r\n[/Tabs]", "[Tabs]\r\n \r\n[/Tabs]",
                           "[Tabs]\r\nA@·¬\r\n[/Tabs][TabDATA]1[/TabDATA][TabDATA]2[/TabDATA]"};
    for (const char *roto : rotos)
        EXPECT_THROW(LeerEstado(QString::fromUtf8(roto)), vb::Error) << roto;

    // Painted cells follow their grid to its tab position; a closed tab's go.
    EXPECT_EQ(RenumerarPintura(QStringLiteral("0:1:0:1:0|2:4:1:2:0|1:3:0:1:0"), {{0, 0}, {2, 1}}),
              QStringLiteral("0:1:0:1:0|1:4:1:2:0"));
}
