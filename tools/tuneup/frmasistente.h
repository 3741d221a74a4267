#pragma once

#include "cargadores.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QStackedWidget;

namespace ui {
class vymButtonFlat;
class vymComboFlat;
class vymHiperLink;
} // namespace ui

namespace grid {
class FlexGrid;
}

namespace tuneup {

class Lanzadores;
struct SesionAsistente;

// The assistant's only window: a wizard of numbered steps for one company (15 for the billing
// key "VYM04", 4 otherwise). Each page is filled the first time it is shown and its status
// loaders say what it reports; its links open the maintenance screens and reload the page
// when something changed. Closing the window ends the assistant.
class frmAsistente : public QWidget {
    Q_OBJECT
public:
    // Both outlive the window.
    frmAsistente(const SesionAsistente &sesion, Lanzadores &lanzadores, QWidget *parent = nullptr);

    int cantidadPasos() const { return m_cantPasos; }
    // The step shown now.
    int pasoActual() const;
    // A control by its name ("lblPrecios(1)", "bSiguiente"); null when the window has none.
    QWidget *control(const QString &nombre) const { return m_controles.value(nombre); }
    QString tagNoMostrar() const { return m_tagNoMostrar; }

    void MostrarPaso(int paso);

signals:
    // The window has been unloaded: the program ends.
    void Descargado();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void construir();
    QWidget *pagina(int paso);
    QLabel *etiqueta(int paso, const QString &nombre);
    ui::vymHiperLink *enlace(int paso, const QString &nombre);
    void registrar(const QString &nombre, QWidget *control);

    void CargarParametros();
    void CargarTextos();
    void PrepararFormulario();
    void llenarPagina(int paso);
    void estadoNavegacion(int paso);
    void aplicar(const Cambios &cambios);
    void texto(const QString &nombre, int numero);

    void siguiente();
    // What a step keeps when the user leaves it with Next; false keeps the user on it.
    bool sav_ValidarPaso(int paso);
    void anterior();
    void finalizar();
    void noMostrarCambiado(bool marcado);
    void opcionElegida(const QString &arreglo, int indice);
    void aplicarDescuentos();
    void recetaElegida();
    void configurarComprobantes();
    void editarCuenta(grid::FlexGrid *grilla, int fila, uint8_t modo, int columnaCuenta);
    void marcarSinReferencias(grid::FlexGrid *grilla, uint8_t modo);
    void enlaceClic(const QString &nombre);
    void prepararGrilla(grid::FlexGrid *grilla, int columnas, int textoTitulos);

    const SesionAsistente &m_sesion;
    Lanzadores &m_lanzadores;
    Cargadores m_cargadores;
    int m_cantPasos = 4;
    QString m_nombreEmpresa;
    QString m_tagNoMostrar = QStringLiteral("1");
    bool m_asientoApertura = false;
    std::array<bool, 16> m_llena{};
    bool m_descargado = false;

    QHash<QString, QWidget *> m_controles;
    QStackedWidget *m_paginas = nullptr;
    QLabel *m_titulo = nullptr;
    ui::vymButtonFlat *m_anterior = nullptr;
    ui::vymButtonFlat *m_siguiente = nullptr;
    ui::vymButtonFlat *m_ok = nullptr;
    QCheckBox *m_noMostrar = nullptr;
};

} // namespace tuneup
