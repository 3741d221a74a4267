#pragma once

#include "contabilizacion.h"
#include "lectura.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;

namespace common {
class DialogService;
}
namespace db {
class Connection;
}
namespace grid {
class FlexGrid;
}
namespace ui {
class vymButtonFlat;
class vymComboFlat;
class vymHiperLink;
} // namespace ui

namespace bulkimport {

// What the window needs of the program: the company's values, the connection, the texts, the
// boxes and the journal library.
struct ContextoImportacion {
    std::shared_ptr<db::Connection> cnn;
    int32_t empresa = 0;
    int32_t usuario = 0;
    int16_t libro = 0;
    int16_t monedaContable = 0;
    QString nombreEmpresa;
    QString titulo;
    common::DialogService *dialogs = nullptr;
    std::function<QString(int local)> texto;
    Contabilizador::FabricaAsientos asientos;
    // Shows the tool's help topic ("ImportarAsientos"); may be empty.
    std::function<void()> ayuda;
    // The file the step-1 button offers; "" when the user cancels. Tests put their own in place.
    std::function<QString(QWidget *parent)> elegirArchivo;
};

// The import wizard: 1) the file, 2) its format (delimiter, qualifier, heading row), 3) which
// column holds which value, 4) the prepared rows; Finish posts them entry by entry and shows the
// counters. The rules live in the tested plain classes; the window holds the grids.
class frmImportarAsientos : public QWidget {
    Q_OBJECT
public:
    explicit frmImportarAsientos(ContextoImportacion contexto, QWidget *parent = nullptr);
    ~frmImportarAsientos() override;

    int paso() const { return m_paso + 1; }
    QWidget *control(const QString &nombre) const;
    // Loads a file as the step-1 button does after its dialog.
    bool CargarArchivo(const QString &ruta);
    const ResumenImportacion &resumen() const { return m_resumen; }

signals:
    void Descargado();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void construir();
    void archivoEscrito();
    void irAlPaso(int paso);
    void estadoBotones();
    void siguiente();
    void finalizar();
    bool validarPaso();
    void pasoFormato();
    void aplicar();
    void separar(const QString &delimitador, const QString &cualificador);
    void pasoAsociacion();
    void asociar();
    void quitarRol();
    void columnaActual();
    void asignarRol(RolColumna rol, int columna);
    void liberarColumna(int columna);
    bool confirmarFormatoFecha();
    void pasoFinalizar();
    void ejecutarImportacion(Contabilizador &contabilizador, int primeraFila);
    QString t(int local) const { return m_ctx.texto ? m_ctx.texto(local) : QString(); }

    ContextoImportacion m_ctx;
    int m_paso = 0;
    ArchivoLeido m_archivo;
    QString m_rutaLeida; // the path last read, typed or chosen
    std::vector<QStringList> m_campos; // the split rows, columns 1..n at 0..n-1
    Roles m_roles;
    FormatoFecha m_formato;
    QString m_valorDebe;
    std::vector<FilaImportada> m_filas;
    ResumenImportacion m_resumen;
    bool m_descargado = false;

    QStackedWidget *m_paginas = nullptr;
    QLabel *m_titulo = nullptr;
    QLineEdit *m_archivoTexto = nullptr;
    grid::FlexGrid *m_vsFile1 = nullptr;
    grid::FlexGrid *m_vsFile2 = nullptr;
    grid::FlexGrid *m_vsFile3 = nullptr;
    grid::FlexGrid *m_vsFile4 = nullptr;
    ui::vymComboFlat *m_delimitador = nullptr;
    ui::vymComboFlat *m_cualificador = nullptr;
    QCheckBox *m_encabezado = nullptr;
    ui::vymComboFlat *m_roles3 = nullptr;
    QLabel *m_formatoAsoc = nullptr;
    ui::vymButtonFlat *m_anterior = nullptr;
    ui::vymButtonFlat *m_siguiente = nullptr;
    ui::vymButtonFlat *m_finalizar = nullptr;
    ui::vymButtonFlat *m_cancelar = nullptr;
    QWidget *m_progreso = nullptr;
    QLabel *m_tituloAvance = nullptr;
    std::array<QLabel *, 5> m_totales{};
    QProgressBar *m_avance = nullptr;
    ui::vymHiperLink *m_cerrar = nullptr;
};

} // namespace bulkimport
