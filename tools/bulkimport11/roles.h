#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace bulkimport {

// What a column of the split file holds for a journal-entry line.
enum RolColumna {
    NoImportar = 0,
    Fecha = 1,
    Cuenta = 2,
    Leyenda = 3,
    TipoDH = 4,  // the side: the debit value or anything else for credit
    ValorDH = 5, // the amount, on the side TipoDH gives
    Debe = 6,
    Haber = 7,
    MonedaExtranjera = 8, // the amount in the account's own currency
};

// The column (1 to n) of each role, 0 for none; a column holds one role at most.
class Roles {
public:
    int columna(RolColumna rol) const { return m_columnas.at(rol); }
    void asignar(RolColumna rol, int columna);
    void limpiar() { m_columnas.fill(0); }

private:
    std::array<int, 9> m_columnas{};
};

// The message (language text number) of the first rule the roles break before the association
// step may be left: 1080 date, 1081 account, 1082 text, 1083 no amounts, 1084 both amount
// schemes mixed, 1085 the side or the amount alone, 1086 debit or credit alone; 0 when they
// are complete. The foreign-currency amount is optional: the caller asks (1087) when it is 0.
int MensajeRoles(const Roles &roles);

// The standard six-column layout, recognised by its first data row (a numeric date and the
// debit mark "D") or by its exact headings; `formatoFecha` is set when the date layout is known.
struct Reconocimiento {
    bool reconocido = false;
    Roles roles;
    QString formatoFecha;
    QString valorDebe;
};
// `encabezados` are the column titles (columns 1 to n), `filas` the data rows (columns 1 to n);
// `mesAnio` is today's month and year as "MM/YYYY", for a layout whose dates are a day alone.
Reconocimiento ReconocerFormatoEstandar(const QStringList &encabezados,
                                        const std::vector<QStringList> &filas,
                                        const QString &mesAnio);

} // namespace bulkimport
