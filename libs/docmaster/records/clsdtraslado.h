#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace docmaster {

// A goods transfer between two branches of a company, created as "ZEZEdevevidovov.clsDTraslado":
// its row in Traslados, keyed by the transfer document, and the movement of its goods. Each
// writing method runs in a transaction of its own when the caller holds none.
class clsDTraslado : public automation::Object<clsDTraslado> {
public:
    int32_t IDTraslado = 0;
    int16_t LocalOrigen = -1;
    int16_t LocalDestino = -1;
    // 0 or less: none.
    int16_t Transportista = -1;
    uint8_t Verificado = 0;

    // Stores the connection and loads the library's settings while "HacerLogs" is missing.
    void setConexionRDO(std::shared_ptr<db::Connection> conexion);
    const QString &Error() const { return m_error; }

    // 1 valid, 0 refused (the origin of a stored transfer, or its destination once goods were
    // received, changed), 9 failed; the text in Error.
    uint8_t ValidarDatos();
    // Validates (a refusal or failure is raised as 8009) and writes the row; 0.
    int32_t Grabar();
    // Moves the goods of the document from the origin to the destination.
    void TrasladarMercaderia(int32_t idComprobante, int16_t localOrigen, int16_t localDestino,
                             int16_t usuario);

    static const automation::Members<clsDTraslado> &members();

private:
    db::Connection &conexion() const;

    std::shared_ptr<db::Connection> m_conexion;
    QString m_error;
};

} // namespace docmaster
