#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace listsetup {

// The options library's public class, created by the identifier "listsetup.clsOpciones": the
// caller writes the session (kept once for the library, shared by every object), the page to
// show first and the two texts of the quote components, calls Opciones and reads back the branch
// and the pending-tasks panel values.
class clsOpciones : public automation::Object<clsOpciones> {
public:
    // Takes a use of the language texts; raises vb::Error 9000 when they cannot be loaded.
    clsOpciones();
    ~clsOpciones() override;

    void setQKEYAPP(const QString &clave);
    void setConexionRDO(std::shared_ptr<db::Connection> conexion);
    void setIDEmpresa(int16_t empresa);
    void setIDSucursal(int32_t sucursal);
    int32_t IDSucursal() const;
    void setUsuario(int16_t usuario);
    void setInfoWEB(const QString &info) { m_infoWeb = info; }
    void setPathApp(const QString &path) { m_pathApp = path; }
    void setActivarTab(uint8_t pagina) { m_activarTab = pagina; }

    QString EmpresasAlertasOFF() const { return m_empresasAlertasOff; }
    int16_t TPDiasFuturos() const { return m_tpDiasFuturos; }
    int16_t TPAltoVentana() const { return m_tpAltoVentana; }
    uint8_t TPMovFrecAjenos() const { return m_tpMovFrecAjenos; }

    // Shows the options window modally: 1 once it has closed, 0 without key, connection or
    // company (nothing shown), 9 after an error (shown).
    uint8_t Opciones();

    static const automation::Members<clsOpciones> &members();

private:
    QString m_infoWeb;
    QString m_pathApp;
    uint8_t m_activarTab = 0;
    QString m_empresasAlertasOff;
    int16_t m_tpDiasFuturos = 0;
    int16_t m_tpAltoVentana = 0;
    uint8_t m_tpMovFrecAjenos = 0;
};

} // namespace listsetup
