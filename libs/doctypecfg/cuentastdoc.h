#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace doctypecfg {

// The account kinds of the document-type dialog's account boxes.
enum class TipoCuentaTDoc : uint8_t {
    PagaCobra = 1,
    Principal = 2,
    Redondeo = 3,
    Descuento = 4,
    PrimeraCuota = 5,
};

// `tipos` (account-type ids joined by ",") followed by all their descendants among the
// company-class types, one query per level; on a database error, what was found until then.
QString ExpandirTiposCuenta(db::Connection &conexion, const QString &tipos);

// The account filters and account-type rules of one document type's dialog. The list of result
// types (4, 5 and their descendants) is worked out once, when first needed.
class CuentasTDoc {
public:
    CuentasTDoc(db::Connection &conexion, int16_t empresa, int16_t clasificacion, bool emitido);

    // The search filter of a kind, "<filtro>" condition "</filtro>", or empty without one.
    QString FiltroCuentas(TipoCuentaTDoc tipo);
    // The advice that follows text 359 when a search of this kind finds nothing; 0 for none.
    int32_t ConsejoSinCoincidencias(TipoCuentaTDoc tipo) const;
    // The message number of the first chosen account that breaks its role's rule (the
    // paying/collecting role first, then the main, then rounding or discount); 0 when all
    // fit. Raises vb::Error when the accounts cannot be read, so that the save is refused.
    int32_t ValidarCuentas(int32_t principal, int32_t redondeo, int32_t descuento,
                           int32_t pagaCobra);

private:
    const QString &tiposResultado();

    db::Connection &m_conexion;
    int16_t m_empresa;
    int16_t m_clasificacion;
    bool m_emitido;
    QString m_tiposResultado;
};

} // namespace doctypecfg
