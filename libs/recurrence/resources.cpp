/*
 * Holds the library's texts and the language chosen for each thread. The texts live in one hash
 * keyed id + 1000 × language, built from the Spanish table on first use. CargarTextoRes looks an
 * id up in the thread's language, falling back to Spanish when that language has no text 0, and
 * throws when the id is missing. aplicarIdioma, also reached through LeerIdioma, which reads the
 * Idioma setting, stores the thread's language number and caches text 0 as the dialog title.
 */
#include "resources.h"

#include "suite/clsutilidades.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QHash>

#include <cmath>

namespace recurrence {

namespace {

constexpr int kSpanish = 1;

struct Entry {
    int id;
    const char16_t *text;
};

// The Spanish table, ids without the 1000 of the language. The wording is the product's own,
// misspellings and the two blanks of 902 included.
constexpr Entry kSpanishTexts[] = {
    {0, u"Frecuencia"},
    {1, u"Dia&ria"},
    {2, u"&Semanal"},
    {3, u"&Mensual"},
    {4, u"A&nual"},
    {6, u"Ca&da"},
    {7, u"&Aceptar"},
    {8, u"&Cancelar"},
    {11, u"día(s)."},
    {20, u"semana(s)"},
    {21, u"Una &vez por semana"},
    {22, u"&Los:"},
    {23, u"Lun"},
    {24, u"Mar"},
    {25, u"Mie"},
    {26, u"Jue"},
    {27, u"Vie"},
    {28, u"Sáb"},
    {29, u"Dom"},
    {30, u"El mismo día del inicio de la &frecuencia"},
    {31, u"E&l día"},
    {32, u"&El"},
    {33, u"1er"},
    {34, u"2do"},
    {35, u"3er"},
    {36, u"4to"},
    {37, u"Último"},
    {38, u"Lunes"},
    {39, u"Martes"},
    {40, u"Miércoles"},
    {41, u"Jueves"},
    {42, u"Viernes"},
    {43, u"Sábado"},
    {44, u"Domingo"},
    {45, u"mes(es)"},
    {50, u"año(s)."},
    {100, u"Cada “[p]” día(s)."},
    {101, u"El mismo día del primer vencimiento cada “[p]” semana(s)."},
    {102, u"y"},
    {103, u"Todos los “[pd]” cada “[p]” semana(s)."},
    {104, u"El mismo día cada “[p]” mes(es)."},
    {105, u"El día “[pd]” cada “[p]” mes(es)."},
    {106, u"El “[p1]” “[p2]” cada “[p]” mes(es)."},
    {107, u"Cada “[p]” año(s)."},
    {108, u"Mensual"},
    {109, u"El último día del mes cada "},
    {110, u"meses"},
    {111, u"mes"},
    {801, u"La frecuencia recibida no es válida, se presentan valores por defecto."},
    {802, u"La cantidad de días de la ocurrencia debe ser un número mayor a cero."},
    {803, u"Debe ingresar cada cuantos días ocurre."},
    {804, u"Debe seleccionar por lo menos un día de la semana."},
    {805, u"Debe ingresar la cantidad de semanas que ocurre."},
    {806, u"Debe ingresar el día del mes que ocurrira."},
    {807, u"Debe ingresar cada cuantos meses ocurre."},
    {808, u"Debe seleccionar el nro. de semana."},
    {809, u"Debe seleccionar el día de la semana."},
    {810, u"Debe ingresar cada cuantos meses ocurre."},
    {811, u"Debe ingresar cada cuantos años ocurre."},
    {901, u"Error al llenar los controles para marcar la frecuencia."},
    {902, u"Error al  calcular la frecuencia."},
};

// Entries keyed as the string table numbers them: id + 1000 × language.
const QHash<int, QString> &stringTable()
{
    // The table is built once by the lambda; initialization of a function-local static is
    // thread-safe, and the table is only read afterwards.
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        for (const Entry &e : kSpanishTexts)
            t.insert(e.id + 1000 * kSpanish, QString::fromUtf16(e.text));
        return t;
    }();
    return table;
}

struct ThreadLanguage {
    int16_t number = 0;
    QString title;
};

ThreadLanguage &threadLanguage()
{
    // Each thread starts at language 0 with an empty title until aplicarIdioma runs on it.
    thread_local ThreadLanguage language;
    return language;
}


} // namespace

QString CargarTextoRes(int id)
{
    const int language = threadLanguage().number;
    // A language counts as present only when its text 0 exists; language 0 or an absent one reads
    // Spanish, so id 7 in language 2 looks up key 1007, "&Aceptar".
    const int carried = language == 0 || !stringTable().contains(1000 * language) ? kSpanish : language;
    const auto it = stringTable().constFind(id + 1000 * carried);
    if (it == stringTable().constEnd()) {
        // The message carries the full key looked up, e.g. 1999 for id 999.
        throw vb::Error(kResourceNotFound,
                        QStringLiteral("No se encontró el recurso con el identificador %1.")
                            .arg(id + 1000 * carried),
                        QStringLiteral("recurrence"));
    }
    return *it;
}

void LeerIdioma()
{
    // The utility is created for the call and released after it.
    aplicarIdioma(clsUtilidades().LeerConfiguracion(QStringLiteral("Idioma")));
}

void aplicarIdioma(const vb::Variant &settingValue)
{
    // The setting is converted to text, read as a number and rounded to the nearest whole number:
    // "2.6" gives 3.
    const double number = std::nearbyint(vb::Val(vb::CStr(settingValue)));
    // A number no 16-bit language can have is unknown as well, and so reads Spanish.
    threadLanguage().number = number >= 0 && number <= 32767 ? static_cast<int16_t>(number) : kSpanish;
    // The title is read after the number is stored, so it comes from the new language, or from
    // Spanish as the fallback.
    threadLanguage().title = CargarTextoRes(0);
}

int16_t idiomaActual() { return threadLanguage().number; }
QString tituloDialogo() { return threadLanguage().title; }

} // namespace recurrence
