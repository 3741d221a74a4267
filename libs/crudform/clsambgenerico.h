#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace crudform {

// Adds `valor` to list `vista` unless it already holds that short text: 1 added (its code in
// `codigo`), 0 already there or no code to be had. The test and the insert run in one
// transaction, so two workstations adding the same text add it once. Raises vb::Error when the
// database fails.
uint8_t AgregarValor(db::Connection &conexion, int16_t vista, const QString &nombreVista,
                     const QString &valor, int32_t &codigo);

// The generic list maintenance's public class, created by the identifiers
// "ABMGenerico.clsAMBGenerico" and "crudform.clsAMBGenerico", or directly. A caller hands it its
// connection, company and application key, then opens the window of a list view (ActivarABM)
// or adds a value to a list (AddNew), and reads the code last saved or deleted (IDModificado).
// The connection stays the caller's; the object only holds it.
class clsAMBGenerico : public automation::Object<clsAMBGenerico> {
public:
    // Loads the language; raises vb::Error 9000 ("ObjetoLenguaje") when it is missing.
    clsAMBGenerico();

    void setConeccion(std::shared_ptr<db::Connection> conexion)
    {
        m_conexion = std::move(conexion);
    }
    void setEmpresa(int16_t empresa) { m_empresa = empresa; }
    void setAppKey(const QString &appKey) { m_appKey = appKey; }
    void setIdioma(int16_t idioma) { m_idioma = idioma; }
    int32_t IDModificado() const { return m_idModificado; }

    // Opens the window of list view `ABM` modally: on the record `IDValor` (1 or more), on a
    // new record starting with `Valor` (-1), or browsing. True when it was shown; false for a
    // view below 1, no connection, access denied or an error.
    bool ActivarABM(int16_t ABM, int32_t IDValor = 0, const QString &Valor = {});
    // 1 added, 0 already there or no code, 9 a precondition failed or an error came first.
    uint8_t AddNew(int16_t IDVista, const QString &NombreVista, const QString &Valor);

    static const automation::Members<clsAMBGenerico> &members();

private:
    std::shared_ptr<db::Connection> m_conexion;
    int16_t m_empresa = 0;
    QString m_appKey;
    int16_t m_idioma = 0;
    int32_t m_usuario = -1;
    int32_t m_idModificado = 0;
};

} // namespace crudform
