#pragma once

#include "contabilizacion.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace bulkimport {

// The command line the shell writes: "key=<application key>|ide=<company>". Names are compared
// lower-cased and untrimmed, values trimmed; the key keeps its case; the later item wins. Raises
// vb::Error for a company that is no number and for a key or ide item without "=".
struct ArgumentosImportacion {
    QString appKey;
    int32_t empresa = 0;
};
ArgumentosImportacion LeerLineaComandos(const QString &linea);

// The language text number of one of the program's local message numbers; -1 for a local
// number that has no text.
int NumeroIdioma(int local);

// The text of a language number the library cannot give: "RNF " and the number plus 1000 times
// the language (language 0 counts as 1), "RNF 1108" for 108 in language 1.
QString TextoNoEncontrado(int numero, int idioma);

// Only the accounting application imports, for a user holding "A" and later "M" on the object.
bool PuedeImportar(const QString &appKey, const QString &permisos);

// The journal book of the company's parameter string (its "LIB" item; 0 when there is none).
int16_t LibroDeParametros(const QString &empPrms);

// The question asked when the company already has registered entries (`pregunta`, the
// program's text): when some of them came from this tool, it also says how many, and that of a
// file imported before only the entries not stored are imported.
QString PreguntaAsientosIngresados(db::Connection &cnn, int32_t empresa, const QString &pregunta);

// Attaches to each row from `primeraFila` the company's postable account whose code equals the
// row's code (both trimmed, letter case counting; the first account read wins) and its currency.
void BuscarCuentas(db::Connection &cnn, int32_t empresa, std::vector<FilaImportada> &filas,
                   int primeraFila, int columnaCuenta);

// The transactions of the program's connection, with the savepoints of each entry in the
// engine's own words (SQL Server names them with SAVE TRANSACTION and has no release). On
// SQLite, whose write lock is the whole file's, a transaction begun `turno` or longer after the
// last pause first leaves the lock free for a moment: another workstation waiting to write looks
// for it every tenth of a second, and a group that follows the one before at once would never
// let it in.
class TransaccionesConexion : public Transacciones {
public:
    explicit TransaccionesConexion(db::Connection &cnn,
                                   std::chrono::milliseconds turno = std::chrono::seconds(1));
    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    void PuntoDeGuardado() override;
    void LiberarPunto() override;
    void VolverAlPunto() override;

protected:
    // Leaves the lock free for a moment: the connection holds no transaction while it runs.
    virtual void CederTurno();

private:
    db::Connection &m_cnn;
    bool m_sqlServer;
    std::chrono::milliseconds m_turno;
    std::chrono::steady_clock::time_point m_ultimaPausa = std::chrono::steady_clock::now();
};

// The entries imported into the company, kept in cceAsientosImportados with what each held. A
// note written before entries were known by what they held has no content of its own: the
// entry the books keep stands for it.
class RegistroImportacionBD : public RegistroImportacion {
public:
    RegistroImportacionBD(db::Connection &cnn, int32_t empresa, int32_t usuario);
    QHash<QString, int> AsientosGrabados() override;
    int Grabados(const QString &huella) override;
    void Anotar(const QString &huella, int32_t idAsiento) override;

private:
    // What the notes without content stand for, worked out from the books once: only the
    // database upgrade wrote such notes, so no import adds to them while this one runs.
    const QHash<QString, int> &Anteriores();

    db::Connection &m_cnn;
    int32_t m_empresa;
    int32_t m_usuario;
    std::optional<QHash<QString, int>> m_anteriores;
};

} // namespace bulkimport
