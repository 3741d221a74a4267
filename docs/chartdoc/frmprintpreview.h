#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPrinter;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace chartdoc {

// The print window: a web view on the print page, with a profile of its own that draws the
// page's "vymchart:" images. A second after the page has loaded it prints at once
// (ImprimirDirecto 1) or opens the print preview (0).
class frmPrintPreview : public QWidget {
    Q_OBJECT

public:
    // `carpeta`: the only folder the page's charts may read their data from.
    explicit frmPrintPreview(const QString &carpeta, QWidget *parent = nullptr);
    ~frmPrintPreview() override;

    uint8_t ImprimirDirecto = 0;
    void Nav(const QString &archivo);
    QWebEngineView *wbPrint() const { return m_wbPrint; }
    // The print preview while it is open.
    QDialog *dialogo() const { return m_dialogo; }

    // What the tick does; the print or preview by default, replaced by tests.
    std::function<void(frmPrintPreview &)> imprimir;

signals:
    // The page has loaded (ok: without error); the tick follows a second later.
    void cargada(bool ok);

private:
    void tick();
    void imprimirPagina();
    void vistaPrevia();
    void dibujarEn(QPrinter *printer);

    QWebEngineProfile *m_perfil;
    QWebEngineView *m_wbPrint;
    QTimer *m_tmWait;
    bool m_esperando = false;   // the hourglass shows from Nav to the tick
    bool m_imprimiendo = false; // the engine draws into a printer
    QPointer<QDialog> m_dialogo;
};

// The web engine's major version (the part before the first "."); 0 when it does not begin
// with a number.
int VersionPrincipal(const QString &version);
int VersionExplorador();

} // namespace chartdoc
