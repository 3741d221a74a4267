#pragma once

#include "clsdreferencia.h"

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

// The line records a caller adds to a document: account lines, article lines and the serial
// numbers of an article line. Passive containers; the library's own members are filled by the
// validation.
namespace docmaster {

class clsDCuenta : public automation::Object<clsDCuenta> {
public:
    clsDCuenta();

    int32_t Cuenta = 0;
    int16_t Proyecto = 0;
    int16_t Departamento = 0;
    int16_t MonedaCta = 0;
    double ImporteCta = 0;
    double ImporteComp = 0;
    bool VaAlDebe = true;

    // The line's reference; its ID is -1 while the line has none.
    clsDReferencia &referencia() const;
    // Raises 13 for anything but a reference record.
    void setReferencia(const vb::Variant &objeto);

    // Filled by the validation from the account.
    QString NombreCuenta;
    uint8_t TipoReferencia = 0;
    bool VtosDiferidos = false;

    static const automation::Members<clsDCuenta> &members();

private:
    vb::DispatchRef m_referencia;
};

class clsDArticulo : public automation::Object<clsDArticulo> {
public:
    int16_t IDKey = 0;
    int32_t Articulo = 0;
    int16_t Variedad = 0;
    int16_t Estado = 0;
    vb::Currency Cantidad;
    vb::Currency Falta1;
    vb::Currency Falta2;
    double ImporteNeto = 0;
    int32_t RecetaImpuesto = 0;
    double Descuento = 0;
    QString Memo;
    // 0 is stored as no value.
    double DescuentoContable = 0;
    // The serial numbers joined by clsDKeySeries::kSeparador ("" none).
    QString NSeries;

    // Filled by the validation: the article's type moves stock.
    bool MueveStock = false;

    static const automation::Members<clsDArticulo> &members();
};

class clsDKeySeries : public automation::Object<clsDKeySeries> {
public:
    static inline const QString kSeparador = QStringLiteral("|");

    int16_t IDKey = 0;
    QString NSeries;

    static const automation::Members<clsDKeySeries> &members();
};

} // namespace docmaster
