#pragma once

#include "ui/printers.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// The rules of the workstation printers dialog, apart from its window: the printers and trays
// the workstation offers, the grid of every type with its editing and roll sharing, and the
// saving of one type or of the whole grid to the workstation's printer file.
namespace doctypecfg {

// Where printers and their trays come from: the system's print queues unless a test replaces
// them.
struct FuenteImpresoras {
    std::function<QStringList()> nombres;
    std::function<std::vector<ui::PrinterTray>(const QString &)> bandejas;
};
FuenteImpresoras fuenteImpresoras();
// An empty source brings the system's back.
void setFuenteImpresoras(FuenteImpresoras fuente);

// The trays of a printer, one line per tray ("bin|bin- name"), joined by CR LF. A printer that
// reports none has none.
QString ObtenerBandejas(const QString &impresora);

// The ids of the grid's two rows of this workstation's promissory notes and vouchers.
inline constexpr int32_t kIdConformes = -1;
inline constexpr int32_t kIdVauchers = -2;

// One row of the grid; columns 0 to 5.
struct FilaImpresora {
    int32_t id = 0;
    QString nombre;
    QString impresora;
    QString bandeja;        // "bin- name"
    bool conCasilla = true; // the vouchers row has no ticket box
    bool ticketera = false;
    QString serie;
    QString numero;
    // The roll kept while the ticket box is unchecked.
    QString serieGuardada;
    QString numeroGuardado;
};

class GrillaImpresoras {
public:
    enum Columna { ColDocumento = 0, ColImpresora, ColBandeja, ColTicketera, ColSerie, ColNumero };

    // Fills the rows from the issued types configured in `sucursal` and the file, the two
    // special rows among them, sorted by name. Raises vb::Error when the database fails.
    void Cargar(db::Connection &conexion, int32_t sucursal);

    const std::vector<FilaImpresora> &filas() const { return m_filas; }
    // The printers offered in column 1: text 416, then every printer.
    QString listaImpresoras() const;
    // The printer's trays as a grid drop-down list ("#bin;bin- name|..."); empty when unknown.
    QString ObtenerListaBandejas(const QString &impresora) const;
    // The shown text of a bin of the printer; empty when the printer or the bin is unknown.
    QString ObtenerNombreBandeja(const QString &impresora, const QString &bandeja) const;

    // Before an edit: false refuses it; `lista` is the edit's own drop-down list.
    bool AntesDeEditar(int fila, int col, QString &lista) const;
    // A finished edit with its new text (column 3: `marcado`, the new state of the box): false
    // refuses it; otherwise the row takes it with its effects.
    bool ValidarEdicion(int fila, int col, const QString &texto, bool marcado);
    // After an edit: rows on the same printer and tray share one ticket flag and roll.
    void DespuesDeEditar(int fila, int col);

    // The first checked ticket row without a whole roll: its row and the column to fix.
    std::optional<std::pair<int, int>> ValidarCFGTotal() const;
    // Writes every row to the printer file. Raises vb::Error 75 when it cannot be saved.
    void GrabarCFGTotal() const;

    // For tests and the window: adds a row as loaded.
    void agregarFila(const FilaImpresora &fila) { m_filas.push_back(fila); }

private:
    void CompartirRollo(int fila, bool impresoraOBandeja);

    std::vector<FilaImpresora> m_filas;
    QStringList m_impresoras;
    // Printer name and its grid tray list, in the order of the printers.
    std::vector<std::pair<QString, QString>> m_bandejas;
};

// What the single-type mode saves for its type.
struct ImpresoraElegida {
    QString impresora;
    std::optional<int32_t> bandeja;
    bool ticketera = false;
    QString serie;
    QString numero;
    bool mismaParaTodos = false;
};

// Saves the choice for `tipo`, or for every type with `mismaParaTodos`; without it the types
// already on the new printer and tray take the ticket flag and roll. Raises vb::Error when the
// database fails, 75 when the file cannot be saved.
void GrabarCFGImpresora(db::Connection &conexion, int32_t sucursal, int32_t tipo,
                        const ImpresoraElegida &eleccion);

} // namespace doctypecfg
