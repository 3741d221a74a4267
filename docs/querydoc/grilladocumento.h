#pragma once

#include "archivosconsulta.h"
#include "busquedagrilla.h"
#include "pinturagrilla.h"

#include <QObject>

#include <array>

class QLabel;
class QWidget;

namespace grid {
class FlexGrid;
}

namespace querydoc {

class frmFind;
class vymQuery2008;

// What the report document does with its result grids: find, compare and filter through the
// find dialog, filter by the selection with a backup, sort, the totals bar, cell painting, the
// state files of a visit and the report files. It takes the document's commands for these and
// lays its strip of totals and colours under the grids.
class GrillaDocumento : public QObject {
    Q_OBJECT
public:
    // Plugs itself into `documento`, which owns it.
    GrillaDocumento(vymQuery2008 &documento, ArchivosConsulta::Dialogo dialogoArchivos);
    ~GrillaDocumento() override;

    void Accion_Buscar(bool mostrar, bool buscar);
    void Accion_BuscarSiguiente();
    void Accion_Ordenar(bool ascendente);
    void FiltrarPorSeleccion(bool incluir);
    void FijarModoCalculo(uint8_t modo);
    void CalcularTotales();
    void FijarModoPintura(uint8_t modo, bool limpiar);
    void PintarColor(uint8_t color);
    void GrabarEstadoDocumento();
    bool CargarEstadoDocumento();
    void Accion_GrabarQY();
    void Accion_AbrirQY();

    // What the document's tests look at.
    frmFind &buscador() const { return *m_buscar; }
    QLabel &lbCalculo() const { return *m_lbCalculo; }
    QLabel &lblPintar(int color) const { return *m_lblPintar[color - 1]; }
    const PinturaGrilla &pintura() const { return m_pintura; }
    uint8_t modoCalculo() const { return m_modoCalculo; }
    ArchivosConsulta &archivos() { return m_archivos; }

private:
    grid::FlexGrid *grilla() const;
    void buscarSiguiente();
    void comparar();
    void filtrar();
    void mostrarResultado(BusquedaGrilla::Resultado resultado);
    void UbicarBuscador();
    void mostrarTotalesPintura();
    void avisoOrden();
    void mostrarMenuCalculo();

    vymQuery2008 &m_doc;
    ArchivosConsulta m_archivos;
    BusquedaGrilla m_busqueda;
    PinturaGrilla m_pintura;
    frmFind *m_buscar;
    uint8_t m_modoCalculo = 0;
    bool m_avisoOrden = true;
    QWidget *m_pie;
    QLabel *m_lbCalculo;
    QWidget *m_picColores;
    std::array<QLabel *, 3> m_lblColor{};
    std::array<QLabel *, 3> m_lblPintar{};
};

} // namespace querydoc
