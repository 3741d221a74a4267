#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace common {
class Preferencias;
}

namespace shell {

// The user's preferences that pages and commands read, and their keys in the per-user store.
class clsUserPrms {
public:
    int16_t TPDiasFuturos = 0;
    int16_t TPAltoVentana = 0;
    uint8_t TPMovFrecAjenos = 0;
    QString EmpresasVisitadas;
    QString CFGMiCotizacion;
    QString CFGGraficoCot;
    QString CFGTareasPendientes;
    QString EmpresasAlertasOff;
    uint8_t VistaInicial = 0;

    static constexpr int kPaneles = 7;
    // The configuration text of a desktop panel (0 to 6): "columna1=", the window codes of
    // column 1 joined by "_", "&columna2=" …, "&columna3=" …. Another index raises the subscript
    // error.
    const QString &ConfigPanel(int panel) const;
    void setConfigPanel(int panel, const QString &configuracion);

    // Reads every key of the user the store has selected, then the pending-tasks settings.
    // Raises vb::Error (members read so far keep their new values).
    void Cargar(common::Preferencias &store);
    // Writes every key and keeps them (Guardar).
    void Grabar(common::Preferencias &store) const;
    // Days ahead, height and others flag from CFGTareasPendientes (2, 320 and 0 by default).
    void LeerConfigTareasPendientes();

    // Puts a company first in the visited list, which keeps at most five ids; ids that are 0,
    // not numbers or repeated drop out.
    void AgregarEmpresaVisitada(int32_t idEmpresa);
    // The visited companies that are whole numbers above 0, most recent first: the only values
    // of the list that may reach a query.
    QList<int32_t> IdsVisitadas() const;
    // The first id of the visited list, 0 for none.
    int32_t PrimeraVisitada() const;

    // True when the company is in the alerts-off list.
    bool AlertasOff(int32_t idEmpresa) const;
    // True switches the company's alerts off (adds it to the list), false on.
    void OffOnEmpAlertas(int32_t idEmpresa, bool apagar);

private:
    std::array<QString, kPaneles> m_configPanel;
};

} // namespace shell
