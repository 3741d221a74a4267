#pragma once

#include <QString>

#include <QList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace chartdoc {

// What the filter-state file keeps of a chart document: the page shown (written, not read
// back), the account and contact boxes, the time-scale panel and the chart settings.
struct EstadoFiltros {
    QString pagina;
    // The account and contact boxes: text and tag; none when the file has no such section.
    struct Caja {
        QString texto;
        QString tag;
        friend bool operator==(const Caja &, const Caja &) = default;
    };
    std::optional<Caja> cuenta;
    std::optional<Caja> ente;
    // The article box: id, variety, 1 or 0 for including varieties, text.
    std::optional<QStringList> articulo;
    int escala = -1; // selected positions; -1 nothing selected
    QString tagEscala;
    int periodo = -1;
    QString tagPeriodo;
    std::array<QString, 2> fechas; // as the short date text; empty when the box holds none
    std::array<QString, 2> tagFechas;
    int mes = -1; // the month box's selected position
    QString tagMes;
    uint8_t tipo = 1;
    uint8_t estilo = 1;
    uint8_t color = 1;

    // One element of a filter array: its index, its value as text and its tag.
    struct Elemento {
        int indice = 0;
        QString valor;
        QString tag;
        friend bool operator==(const Elemento &, const Elemento &) = default;
    };
    // By section name: "TextBox", "ComboBox", "Date", "CheckBox", "Calculadora". A section
    // is written only when its array has elements.
    std::map<QString, QList<Elemento>> arreglos;
};

// The array sections in the order they are written.
inline const char *const kSeccionesArreglos[]
    = {"TextBox", "ComboBox", "Date", "CheckBox", "Calculadora"};

// The file's text: tagged sections, fields separated by "@·¬", lines by CR LF. Values are
// escaped ("%" "%25", "@" "%40", "[" "%5B", CR "%0D", LF "%0A") so that any text, a section
// tag or the separator included, comes back whole.
QString EscribirEstado(const EstadoFiltros &estado);

// The sections found in `texto`, each over the defaults of `estado`; a missing or broken
// section leaves its values as they are. False when the text holds no section at all.
bool LeerEstado(const QString &texto, EstadoFiltros &estado);

// "lg" + instance key + "a.qgr" in the temporary folder; raises as common::ArchivoInstancia for
// a key or a folder that could put it elsewhere.
QString ArchivoEstado(const QString &carpeta, const QString &claveInstancia);

} // namespace chartdoc
