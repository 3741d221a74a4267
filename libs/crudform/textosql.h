#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The placeholders of the definitions' statements and how each is filled.
namespace crudform {

// The grid statement of a view (ABMConsulta) ready to run: "[prmIdEmpresa]" makes the list one
// per company; "[prmIdEmpresa2]" (the company reached through a join) fills in the company
// without that; in view 10, "[prm99]" becomes the user's list 1 ("-1" when empty).
struct ConsultaGrilla {
    QString sql;
    bool porEmpresa = false;
};
ConsultaGrilla ExpandirConsulta(const QString &consulta, int16_t empresa, int16_t vista,
                                const std::function<QString()> &lista1);

// A statement of a literal list field's source is SQL when it starts with "SELECT".
bool EsSentencia(const QString &fuente);

// A number as a statement holds it: invariant decimal text, whatever the regional settings.
QString NumeroSQL(double valor);

// The record as the duplicate statement (ABMSQLValidarDuplicados) sees it.
struct ValoresDuplicado {
    int32_t codigo = 0;
    QString textoCorto;
    QString textoLargo;
    // Per Valor field: its kind (the label's marker) and its value as the statement takes it.
    struct Valor {
        int tipo = 0;
        QString texto;      // kind 1
        int listIndex = -1; // kind 2
        int32_t itemData = 0;
        int check = 0; // kinds 3 and 4
    };
    std::array<Valor, 3> valores;
    int siNo = 0;
    int16_t empresa = 0;
    int32_t usuario = 0;
};
QString ExpandirSQLDuplicados(QString sql, const ValoresDuplicado &v);

} // namespace crudform
