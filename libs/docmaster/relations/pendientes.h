#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

// The rules that relating documents, removing relations and relations without quantity control
// share: which pending column each side of a pair of stock groups reads and changes, compatible
// signs, how a quantity splits between two lines, the line filters, the article lists and the
// association levels. Article lists are "article:quantity" items joined by "|".
namespace docmaster {

// The quantity of a line that counts for the pair (g1, g2), from the side of group `lado`.
vb::Currency CantidadARelacionar(uint8_t g1, uint8_t g2, uint8_t lado, vb::Currency porFalta1,
                                 vb::Currency porFalta2);

// Which pending columns of a line on side `lado` a relation changes; outside the six pairs the
// flags stay as the caller set them.
void ColumnasFaltaAfectadas(uint8_t g1, uint8_t g2, uint8_t lado, bool &cambiaFalta1,
                            bool &cambiaFalta2);

// Splits `q` into the changes `r1` and `r2` of the first and second line's CArFalta1, which hold
// `c1` and `c2`.
void RepartirCantidades(uint8_t g1, uint8_t g2, vb::Currency c1, vb::Currency c2, vb::Currency q,
                        vb::Currency &r1, vb::Currency &r2);

// Documents of one group need stock effects of opposite sign, of different groups the same sign;
// a zero quantity goes with anything.
bool SignosCompatibles(uint8_t g1, uint8_t g2, int16_t s1, int16_t s2, vb::Currency q1,
                       vb::Currency q2);

// Conditions (each beginning with a blank) keeping the lines of the two documents with something
// pending, or something carried; empty outside the six pairs.
QString FiltroPendientes(int32_t doc1, int32_t doc2, uint8_t g1, uint8_t g2);
QString FiltroRelacionados(int32_t doc1, int32_t doc2, uint8_t g1, uint8_t g2);

// Per article both documents have with compatible signs, the smaller quantity still pending (in
// a group-1/group-2 pair the group-1 document counts its whole quantity).
QString CantidadesPendientes(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t g1,
                             uint8_t g2, int16_t s1, int16_t s2);
// Per article both documents have with compatible signs, the smaller quantity carried (with
// `totales`, in a group-1/group-2 pair, the smaller whole quantity).
QString CantidadesRelacionadas(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t g1,
                               uint8_t g2, int16_t s1, int16_t s2, bool totales);
// `lista` limited to what the group-1 document `doc` has not yet carried to the group-2
// documents formally related to it; `lista` itself when there are none.
QString DocumentosRelacionadosStock(db::Connection &conexion, int32_t doc, const QString &lista,
                                    int16_t signoGrupo1, int16_t signoGrupo2);

// One pass of line pairing by association levels: what two lines must share besides the article.
struct PasadaNivel {
    bool variedad;
    bool estado;
    bool importe;
};
// The passes that run, in order, for the `nivel` text; a (1, 2) or (2, 1) pair ignores its third
// character.
std::vector<PasadaNivel> PasadasNivel(const QString &nivel, uint8_t g1, uint8_t g2);

} // namespace docmaster
