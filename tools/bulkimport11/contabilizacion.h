#pragma once

#include "formatofecha.h"
#include "huellaasiento.h"
#include "roles.h"

#include "vb/variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace common {
class Asientos;
}

namespace bulkimport {

// One source row as the posting reads it: its fields, column 1 at index 0 (the list is the
// split row's own, shared), and the company account its code names (0 when the code is
// unknown).
struct FilaImportada {
    QStringList campos;
    int32_t cuenta = 0;
    int16_t monedaCuenta = 0;
    bool importada = false; // its entry was stored by an earlier run
};

// What the posting needs beyond the rows: the roles, the date layout, the debit mark and the
// company's values.
struct ParametrosImportacion {
    Roles roles;
    FormatoFecha formato;
    QString valorDebe;
    int32_t empresa = 0;
    int32_t usuario = 0;
    int16_t libro = 0;
    int16_t monedaContable = 0;
    int anioActual = 2000;
};

// A cell that cannot be read: its file row (1-based), the column's title and the value.
struct CeldaIlegible {
    int fila = 0;
    QString columna;
    QString valor;
};

// The cells the posting could not read, row by row: a date that is no date, an amount that is
// not written as the regional settings write one (or negative, or past the money type), an
// entry whose sum leaves the money type, text with bytes that are not text, an account code
// the company does not have, a row with an account or amounts but no date. Entries holding one
// are not stored. `titulos` names the columns (index = column).
std::vector<CeldaIlegible> ValidarDatos(const std::vector<FilaImportada> &filas, int primeraFila,
                                        const ParametrosImportacion &p, const QStringList &titulos);

// The database transaction the entries are stored in. Entries are committed in groups, so
// that a long import does not wait on the disk once per entry; inside its group each entry is
// all-or-nothing through a savepoint of its own.
class Transacciones {
public:
    virtual ~Transacciones() = default;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual void PuntoDeGuardado() = 0; // before an entry
    virtual void LiberarPunto() = 0;    // the entry is whole
    virtual void VolverAlPunto() = 0;   // the entry is undone, the group goes on
};

// What was imported into the company before, known by what each entry held (HuellaAsiento),
// not by the file that brought it: how many stored entries hold each content, all of them or
// one as the caller's open transaction sees it, and the note of each new one, written inside
// that entry's savepoint so that the entry and its note are stored together or not at all. An
// entry in the recycle bin is stored no longer.
class RegistroImportacion {
public:
    virtual ~RegistroImportacion() = default;
    virtual QHash<QString, int> AsientosGrabados() = 0;
    virtual int Grabados(const QString &huella) = 0;
    virtual void Anotar(const QString &huella, int32_t idAsiento) = 0;
};

// Outcome of one entry: 0 normal, 1 incomplete, 2 draft (closed accounts at its date), 3 not
// stored, 4 not stored again because another import stored it while this one ran.
enum ResultadoAsiento : uint8_t {
    kNormal = 0,
    kInconcluso = 1,
    kBorrador = 2,
    kNoImportado = 3,
    kGrabadoEntretanto = 4
};

struct AsientoImportado {
    ResultadoAsiento resultado = kNoImportado;
    int siguiente = 0; // the first row not taken into the entry
};

// The counters of a run, by the outcome they count, and the rows of each entry with its outcome.
struct ResumenImportacion {
    int inconclusos = 0;
    int total = 0;
    int noImportados = 0;
    int exito = 0;
    int borradores = 0;
    int yaGrabados = 0; // entries MarcarGrabados found stored before; skipped
    // Entries another import stored while this one ran, found when their turn came; skipped.
    int grabadosEntretanto = 0;
    // Where a run stopped by an error goes on when tried again: the first row whose entry is
    // not stored in a committed group.
    int reanudar = 0;
    struct Tramo {
        int desde;
        int hasta; // exclusive
        ResultadoAsiento resultado;
    };
    std::vector<Tramo> tramos;
};

// Posts the imported rows entry by entry through the journal-entry library. An entry is a run
// of rows with the same date text whose debit rows all come before its credit rows; a row whose
// date cannot be read stays in the entry it follows, which then is not stored. The same account
// twice gives one line, netted across sides. Entries are committed in groups of
// `kAsientosPorGrupo`, each one all-or-nothing inside its group, and count as stored only once
// their group is committed: a failure loses that entry only, a stop loses the open group whole.
class Contabilizador {
public:
    using FabricaAsientos = std::function<std::unique_ptr<common::Asientos>()>;
    static constexpr int kAsientosPorGrupo = 100;

    // All three outlive the posting; `filas` is read and its rows' `importada` marks written.
    Contabilizador(std::vector<FilaImportada> &filas, const ParametrosImportacion &parametros,
                   FabricaAsientos asientos, Transacciones &transacciones);

    // Rows whose cells could not be read: their entries are not stored.
    void setFilasIlegibles(const std::vector<int> &filas);
    // Where the imported entries are noted (may be none; it outlives the posting).
    void setRegistro(RegistroImportacion *registro) { m_registro = registro; }

    // Marks the rows of the entries from `primeraFila` on that are stored already, and only
    // those, and answers how many entries they are. The k-th entry of the file with a content is
    // stored when the register holds k or more entries with it: two equal entries of one file
    // are two entries, and a third one added later is the only one still to post.
    int MarcarGrabados(int primeraFila);

    // The first row after the entry that starts at `primera`.
    int FinDeAsiento(int primera) const;

    // The entry starting at `primera`, inside the run's open transaction; in a run with a
    // register, an entry that the register holds by now (by the rule of MarcarGrabados) is not
    // stored again. Raises vb::Error when the library fails before storing.
    AsientoImportado ImportarAsiento(int primera);

    // Every entry from `primeraFila` (the first row under a heading row) to the end; the
    // entries marked as stored (MarcarGrabados) are skipped, and so is any other one that the
    // register holds by the time its group's transaction has the write lock: another
    // workstation may be importing the same entries. `avance` (may be empty) hears each row
    // reached. Raises vb::Error as ImportarAsiento, or when a group cannot be committed, with
    // the counters so far in `resumen`; the entries of the groups committed before stay stored.
    void EjecutarImportacion(int primeraFila, ResumenImportacion &resumen,
                             const std::function<void(int fila)> &avance = {});
    // Tries again a run that `resumen` says stopped by an error (another workstation held the
    // database): goes on from the first entry not stored, and adds to the counters reached so
    // far. The entries the stop left unstored, counted as not stored, are posted again.
    void ReanudarImportacion(ResumenImportacion &resumen,
                             const std::function<void(int fila)> &avance = {});

private:
    struct AsientoArmado;
    // The entry that starts at `primera` as its rows build it, before the library gets it.
    AsientoArmado Armar(int primera) const;
    QString Huella(const AsientoArmado &asiento) const;
    // Hands each entry from `primeraFila` on to `f`: its first row, the row after it and, when
    // it can be stored, what it holds (HuellaAsiento); otherwise an empty text.
    void RecorrerAsientos(
        int primeraFila,
        const std::function<void(int primera, int fin, const QString &huella)> &f) const;
    void Importar(int desde, ResumenImportacion &resumen, const std::function<void(int)> &avance);
    QString celda(int fila, RolColumna rol) const;
    bool esDebe(int fila) const;
    bool ilegible(int fila) const;

    std::vector<FilaImportada> &m_filas;
    const ParametrosImportacion &m_p;
    FabricaAsientos m_asientos;
    Transacciones &m_transacciones;
    RegistroImportacion *m_registro = nullptr;
    std::vector<bool> m_ilegibles;
    // By the first row of each entry that can be stored: its place among the entries of the file
    // with its content (1 for the first); 0 elsewhere, and everywhere in a run without register.
    std::vector<int> m_ocurrencias;
    bool m_puntoAbierto = false; // an entry's savepoint neither released nor undone
};

} // namespace bulkimport
