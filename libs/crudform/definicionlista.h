#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace crudform {

// The six fixed fields of the list window, in the order of their flags.
enum Campo { TextoCorto = 0, TextoLargo = 1, Valor1 = 2, Valor2 = 3, Valor3 = 4, ValorSiNo = 5 };

// One field as its definition rows (ABMGenericoControles) set it up.
struct DefinicionCampo {
    // The label's marker: "0" unused; TextoCorto "1", TextoLargo "2"; a Valor field its kind
    // "1" numeric text, "2" list, "3" check with the box right, "4" check with the box left;
    // ValorSiNo "1", or the row's look-up view when it has one.
    QString marca = QStringLiteral("0");
    QString caption;
    int longitud = 60; // maximum length of a text box; 0 no limit
    bool longitudDefinida = false;
    uint8_t obligatorio = 0;
    uint8_t duplicado = 0;
    QString f2;         // the view F2 opens from the field; "" none
    QString datosCombo; // a list field's source as read (placeholders unreplaced)

    int tipo() const { return marca.toInt(); }
    bool enUso() const { return tipo() > 0; }
};

// A view's definition: its ABMGenerico row and its fields.
struct DefinicionLista {
    bool encontrada = false;
    QString titulo = QStringLiteral("Mantenimiento Genérico");
    QString nombreVista;
    int anchoForm = 0;
    QString sqlDuplicados;
    int16_t idAyuda = 0;
    QString consulta;
    QString columnasNombre;
    QString columnasAncho;
    QString columnasAlineacion;
    std::array<DefinicionCampo, 6> campos;
    bool siNoPorDefecto = false;
    // View 10 hides grid columns by application: those listed here.
    std::vector<int> columnasOcultas;

    // The grid columns' captions, widths (0: by the caption's length) and alignments.
    QStringList captions() const;
};

// Reads the definition of `vista`; the fields of view 10 that belong to another application
// than `appKey` stay unused. A view without a row comes back not found, with no fields.
// Database failures raise vb::Error.
DefinicionLista LeerDefinicion(db::Connection &conexion, int16_t vista, const QString &appKey);

// Entries of a list field: code and text.
using EntradasLista = std::vector<std::pair<int32_t, QString>>;
// A statement's rows (code in its first column, text trimmed in its second), "[prmIdEmpresa]"
// standing for the company. Raises vb::Error when the statement fails.
EntradasLista CargoComboXSQL(db::Connection &conexion, QString sql, int16_t empresa);
// A literal list "code,text;code,text": parts without a numeric code add nothing.
EntradasLista CargoComboXArray(const QString &lista);

} // namespace crudform
