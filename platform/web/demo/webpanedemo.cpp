/*
 * Writes a small frameset site, a menu frame and a "centro" frame, into a temporary directory,
 * shows it in a BrowserPane inside a main window, and decides every navigation the pages ask for.
 * Requests not made by the host are cancelled and shown in the status bar. Two vymcod links are
 * answered by a deferred host navigation of "centro", and the document provider turns any address
 * containing ".vbd?" into a native report widget. Environment, OpenGL attribute and scheme
 * registration are set before the QApplication exists. With --screenshot, the first completed top
 * document triggers opening the report, a delayed screen grab and quitting.
 */
#include "web/browserpane.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

// Inlined into every page that writePage writes; the frameset document gets no style of its own.
const QString kStyle = QStringLiteral(R"(
body { font-family: "DejaVu Sans", sans-serif; margin: 0; color: #1f2933; background: #f5f7fa; }
nav { padding: 18px 14px; background: #243b53; color: #d9e2ec; height: 100vh;
      box-sizing: border-box; }
nav h2 { font-size: 15px; margin: 0 0 16px; color: #fff; }
nav a { display: block; padding: 7px 10px; margin-bottom: 4px; color: #d9e2ec;
        text-decoration: none;
        border-radius: 4px; font-size: 13px; }
nav a:hover { background: #334e68; }
nav form { margin-top: 18px; }
nav input { width: 100%; box-sizing: border-box; padding: 6px; border: 0; border-radius: 4px; }
main { padding: 24px 28px; }
main h1 { font-size: 20px; font-weight: 600; margin: 0 0 18px; }
.cards { display: flex; gap: 14px; }
.card { background: #fff; border-radius: 6px; padding: 14px 16px; flex: 1;
        box-shadow: 0 1px 3px rgba(0,0,0,.12); font-size: 13px; }
.card b { display: block; font-size: 18px; margin-top: 6px; }
)");

// Wraps the body in a complete UTF-8 HTML document. If the file cannot be opened, nothing is
// written and no error is reported.
void writePage(const QDir &dir, const QString &name, const QString &body)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write((u"<html><head><meta charset=\"utf-8\"><style>"_qs + kStyle
                    + u"</style></head><body>"_qs + body + u"</body></html>"_qs)
                       .toUtf8());
}

void writePages(const QDir &dir)
{
    // The frame names "menu" and "centro" are what the navigation handler and navigate() use as
    // targets. Frame order makes the menu index 0 and centro index 1 in frame paths.
    QFile frameset(dir.filePath(u"new_home.htm"_qs));
    if (frameset.open(QIODevice::WriteOnly))
        frameset.write(R"(<html><head><meta charset="utf-8"><title>Inicio</title></head>
<frameset cols="220,*" frameborder="0" border="0">
<frame name="menu" src="menu.htm"><frame name="centro" src="centro.htm"></frameset></html>)");
    // Each link takes a different path. vymcod:inicio and the vymcod:43 link are answered by the
    // handler in main, while vymnav and vymmnu only reach the status bar. The form has no method,
    // so it is sent as GET with its field appended to the address.
    writePage(dir, u"menu.htm"_qs, uR"(<nav><h2>Empresa de demostración</h2>
<a href="vymcod:inicio" target="centro">Inicio</a>
<a href="vymcod:43<prm>[prmidqy]:=12</prm>" target="centro">Sumas y saldos</a>
<a href="vymnav:asientos?empresa=[psIDEmpresa]" target="centro">Asientos</a>
<a href="vymmnu:12_100_50">Menú de cuentas</a>
<form action="vymnav:buscar" target="centro"><input name="texto" placeholder="Buscar cuenta"></form>
</nav>)"_qs);
    writePage(dir, u"centro.htm"_qs, uR"(<main><h1>Resumen del ejercicio</h1><div class="cards">
<div class="card">Ingresos<b>184.220,50 €</b></div>
<div class="card">Gastos<b>131.907,12 €</b></div>
<div class="card">Resultado<b>52.313,38 €</b></div></div></main>)"_qs);
}

// The stand-in for a report document: a native widget where the central frame was.
QWidget *newReport()
{
    // Built without a parent, with a title label above a fixed 4×3 table.
    auto *report = new QWidget;
    report->setStyleSheet(u"background: white;"_qs);
    auto *layout = new QVBoxLayout(report);
    auto *title = new QLabel(u"Sumas y saldos (documento nativo)"_qs);
    title->setStyleSheet(u"font-size: 16px; font-weight: 600; padding: 6px;"_qs);
    auto *table = new QTableWidget(4, 3);
    table->setHorizontalHeaderLabels({u"Cuenta"_qs, u"Debe"_qs, u"Haber"_qs});
    // Plain UTF-8 C strings, converted with fromUtf8; the loop bounds must match the 4×3 array and
    // table size.
    const char *rows[4][3] = {{"430 Clientes", "42.118,00", "30.400,00"},
                              {"572 Bancos", "96.550,20", "71.032,75"},
                              {"600 Compras", "58.960,00", "0,00"},
                              {"700 Ventas", "0,00", "184.220,50"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rows[r][c])));
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 200);
    layout->addWidget(title);
    layout->addWidget(table);
    return report;
}

} // namespace

int main(int argc, char **argv)
{
    // When the effective user is root (euid 0), the web engine's sandbox is turned off through the
    // environment before anything starts the engine.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine needs shared OpenGL contexts, and the attribute only takes effect if set before
    // the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Registered before the QApplication is created; the schemes the menu uses, vymcod, vymnav and
    // vymmnu, are all in the list.
    web::BrowserPane::registerInternalSchemes({u"vymgo"_qs, u"vymnav"_qs, u"vymapp"_qs,
                                               u"vymobj"_qs, u"vymmnu"_qs, u"vymsrc"_qs,
                                               u"vymerr"_qs, u"vymvbd"_qs, u"vymcod"_qs});
    QApplication app(argc, argv);
    // The browser's profile is kept under the organisation and application names.
    QCoreApplication::setOrganizationName(u"contabilidad"_qs);
    QCoreApplication::setApplicationName(u"webpanedemo"_qs);
    QCommandLineParser options;
    options.addOption({u"screenshot"_qs, u"Save a picture of the window and quit."_qs, u"file"_qs});
    options.addHelpOption();
    options.process(app);

    // The directory and its pages live until main returns, so they stay readable for as long as
    // app.exec runs.
    QTemporaryDir pages;
    const QDir dir(pages.path());
    writePages(dir);
    // Not a file on disk: it becomes "<temp dir>/System/vymQuery2008.vbd?psidqy=12|", and only its
    // ".vbd?" part matters to the document provider.
    const QString reportAddress = dir.filePath(u"System/vymQuery2008.vbd?psidqy=12|"_qs);

    QMainWindow window;
    window.setWindowTitle(u"Panel del navegador"_qs);
    auto *pane = new web::BrowserPane;
    window.setCentralWidget(pane);
    window.resize(1000, 620);
    // Addresses without ".vbd?" get nullptr, so no native widget is supplied for them.
    pane->setDocumentProvider([](const QString &address) -> QWidget * {
        return address.contains(u".vbd?"_qs) ? newReport() : nullptr;
    });
    // Host requests pass untouched so that the pane's own navigate() calls are not cancelled here.
    // Every page request is cancelled and described as address plus target frame.
    QObject::connect(pane, &web::BrowserPane::beforeNavigate, [&](web::NavigationRequest &request) {
        if (request.kind == web::NavigationKind::Host)
            return;
        request.cancel = true;
        window.statusBar()->showMessage(u"Navegar: \""_qs + request.url + u"\" en \""_qs
                                        + request.targetFrame + u'"');
        // The replacement navigation is queued with a zero-delay timer, so it runs after this
        // handler returns rather than inside the beforeNavigate emission. For example, the "Sumas
        // y saldos" href starts with vymcod:43, so it opens the report in "centro".
        if (request.url.startsWith(u"vymcod:43"_qs))
            QTimer::singleShot(0, pane, [&] { pane->navigate(reportAddress, u"centro"_qs); });
        else if (request.url == u"vymcod:inicio"_qs)
            QTimer::singleShot(
                0, pane, [&] { pane->navigate(dir.filePath(u"centro.htm"_qs), u"centro"_qs); });
    });
    window.show();
    // A Host request, so the handler lets it through.
    pane->navigate(dir.filePath(u"new_home.htm"_qs));

    if (options.isSet(u"screenshot"_qs)) {
        const QString file = options.value(u"screenshot"_qs);
        // An empty frame name means the top document finished. The mutable opened flag makes the
        // report open only once, even if the top document completes again.
        QObject::connect(pane, &web::BrowserPane::documentComplete,
                         [&, opened = false](const QString &frame, const QString &) mutable {
                             if (!frame.isEmpty() || opened)
                                 return;
                             opened = true;
                             pane->navigate(reportAddress, u"centro"_qs);
                             window.statusBar()->showMessage(
                                 u"Documento abierto en el marco \"centro\""_qs);
                             QTimer::singleShot(1500, &app, [&] {
                                 // grabWindow(0) captures the whole screen, not just this window,
                                 // 1500 ms after the report was requested.
                                 window.screen()->grabWindow(0).save(file);
                                 app.quit();
                             });
                         });
    }
    return app.exec();
}
