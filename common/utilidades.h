#pragma once

#include "vb/variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// The suite's utility component (clsUtilidades) as the system's components call it.
class Utilidades {
public:
    virtual ~Utilidades() = default;

    // The next free key of a table's counter; -1 when none can be given. A name with trailing
    // blanks is the same counter.
    virtual int32_t TableCounter(db::Connection &connection, const QString &table) = 0;
    // The database server's current date and time.
    virtual vb::Date FechaServidor(db::Connection &connection) = 0;
    // The installation's base folder, without a closing separator.
    virtual QString RutaBase() = 0;
    // Opens `connection` on the database of an application key; false when it cannot.
    virtual bool ConectarBD(db::Connection &connection, const QString &appKey, int32_t mode) = 0;
    // A setting of this workstation ("Idioma"); Empty when never set.
    virtual vb::Variant LeerConfiguracion(const QString &name) = 0;
    // A setting of one application ("Idioma", "Idioma2", "Path"); Empty when never set.
    virtual vb::Variant LeerConfiguracionApp(const QString &appKey, const QString &name) = 0;
    // Typed text made safe inside a quoted LIKE pattern (SQL's or VB's Like): quotes and wildcards
    // match literally, except "*", which callers turn into their any-text wildcard.
    virtual QString TextoBusqueda(const QString &typed) = 0;
    // A column value as text; "" for Null and Empty.
    virtual QString TextoCampo(const vb::Variant &value) = 0;
    // The RGB value of a colour, system colours resolved.
    virtual int32_t ColorRGB(int32_t color) = 0;
    // A lighter (positive step) or darker (negative step) variant of an RGB colour.
    virtual int32_t ColorVariante(int32_t rgb, int32_t step) = 0;
    // A format text by number: 0 and 1 the date format, 2 amounts, 3 exchange rates; "" for others.
    virtual QString FormatoPorNumero(int32_t number) = 0;
    // Starts a program with one argument text, or opens a document with its associated program.
    // Never through a shell. False when the program or file does not exist or cannot start.
    virtual bool EjecutarPrograma(const QString &path, const QString &arguments, bool wait) = 0;
    // Starts a program, without waiting, with `environment` ("NAME=value" entries) added to its
    // own: for values no other user of the machine may read, as they could on a command line.
    // False when the program does not exist or cannot start.
    virtual bool EjecutarProgramaConEntorno(const QString &path, const QString &arguments,
                                            const QStringList &environment)
        = 0;
    // Shows a help topic (kind 15 with a topic number, kind 3 with topic 0 the general help).
    virtual void MostrarAyuda(const QString &appKey, int32_t kind, int32_t topic) = 0;
};

} // namespace common
