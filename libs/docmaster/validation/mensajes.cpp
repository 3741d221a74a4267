/*
 * Looks up the fixed Spanish text of a validation refusal code and can fill the text's
 * placeholders with the caller's values. Every overload starts from the same linear search over a
 * constant table of codes and UTF-16 literals. The one-parameter overload and the two-parameter
 * overload then run QString::replace on the found text. A code that is not in the table, such as
 * 103, 129 or anything between 161 and 199, gives an empty QString in every overload, and the
 * replacements leave it empty.
 */
#include "mensajes.h"

#include <algorithm>
#include <iterator>

namespace docmaster {

namespace {

// One table entry: the refusal code and a null-terminated UTF-16 literal with static storage, so
// the pointer stays valid for the whole run.
struct Mensaje {
    int32_t codigo;
    const char16_t *texto;
};

// Two-line texts: the older rules (104 to 128) break with a lone carriage return, the later ones
// with CR LF; callers compare the texts as they stand, so both stay.
constexpr Mensaje kMensajes[] = {
    {102, u"Faltan completar los campos obligatorios. Es necesario que se ingresen estos datos "
          u"para validar la información."},
    {104, u"Existe diferencia entre el importe del comprobante en la moneda de la contabilidad y "
          u"la suma de las cuentas en la moneda de la contabilidad.\rLa diferencia es de "},
    {105, u"Verifique los datos ingresados en la cuenta “[p]”.\rUno de los importes asignados a la "
          u"cuenta es cero."},
    {106, u"Los datos de la cuenta “[p]” no están completos o no son correctos.\rVerifique si los "
          u"datos de la referencia se han ingresado."},
    {107, u"Los datos de la cuenta “[p]” no están completos o no son correctos.\rLas referencias "
          u"sin número deben tener el mismo importe que está asignado a la cuenta."},
    {108, u"Existe una diferencia de $ [p] entre el importe total y la suma de las cuentas de "
          u"disponibilidad.\rVerifique los datos ingresados antes de continuar."},
    {109, u"La cuenta “[p]” figura al debe y al haber.\rEsta modalidad de ingreso no es correcta, "
          u"verifique los datos ingresados."},
    {110, u"Hay diferencias en las tasas de cambio.\rLas tasas para la moneda de la cuenta “[p]” "
          u"no están unificadas."},
    {111, u"Hay diferencias en las tasas de cambio con la moneda de la contabilidad.\rLa tasa de "
          u"la cuenta “[p]” no coincide con la del comprobante."},
    {112, u"La referencia de la cuenta “[p]” no se puede modificar.\rVerifique que la referencia "
          u"no esté paga, depositada, etc."},
    {113, u"Hay un cierre de fin de año. Para eliminar el cierre acceda a «Confirmar saldos "
          u"iniciales» desde el menú Cuentas."},
    {114, u"La fecha ingresada no es correcta porque hay un cierre de fin de año.\rPara eliminar "
          u"el cierre acceda a «Confirmar saldos iniciales» desde el menú Cuentas."},
    {115, u"La cuenta “[p]” fue cerrada con fecha posterior o igual a la del comprobante."},
    {116,
     u"La cuenta “[p]” está deshabilitada.\rNo es posible hacer registraciones con esta cuenta."},
    {117, u"Hay cuentas que fueron cerradas con fecha posterior o igual a la del comprobante."},
    {118, u"El importe de la cuenta no se puede cambiar."},
    {119, u"Usted no puede cambiar la fecha del comprobante."},
    {120, u"Usted no puede cambiar el importe del comprobante."},
    {121, u"La nueva fecha ingresada no es correcta."},
    {122, u"Usted no puede cambiar el tipo del comprobante."},
    {123, u"No es posible asignar la cuenta al comprobante."},
    {124, u"La suma de los importes netos de los artículos menos los descuentos aplicados, no "
          u"coincide con el valor asignado a la cuenta principal del comprobante."},
    {125, u"El tipo de cambio del comprobante no es correcto."},
    {126, u"Los datos ingresados son inconsistentes, faltan asignar artículos o cuentas."},
    {127, u"La cuenta “[p]” fue cerrada con fecha posterior a la del comprobante.\rNo es posible "
          u"cambiarle el estado al comprobante."},
    {128, u"La referencia de la cuenta “[p]” está conciliada, depositada, etc.\rNo es posible "
          u"cambiarle el estado al comprobante."},
    {130, u"Cambiar el documento a este estado no es posible."},
    {131, u"El comprobante seleccionado ya ha sido eliminado."},
    {132, u"Comprobante en Asiento de Resumen."},
    {133, u"Para hacer este cambio de estado la mercadería debe estar en el documento."},
    {134, u"Hay documentos relacionados, no se puede realizar el cambio de estado."},
    {135, u"No se pueden eliminar documentos cuya modalidad de numeración es automática."},
    {136, u"Los datos ingresados son inconsistentes, faltan ingresar cuentas al debe o al haber."},
    {137, u"No se pueden enviar a papelera documentos cuya modalidad de numeración es automática."},
    {138,
     u"No se pueden cambiar los artículos a los documentos que están relacionados formalmente."},
    {139,
     u"No se puede modificar un traslado si la mercadería ya fue recibida en el local destino."},
    {140, u"Para hacer este cambio de estado la mercadería no debe estar recibida."},
    {141, u"Los datos del comprobante han sido modificados desde otra aplicación.\r\nVuelva a "
          u"cargar los datos para modificar."},
    {142, u"Los tipos de documentos o los artículos no se corresponden para relacionar."},
    {143, u"Al documento seleccionado no le quedan artículos pendientes para asignar.\r\nLos "
          u"artículos que se pueden relacionar ya han sido asociados a otros documentos."},
    {144, u"Los datos ingresados son inconsistentes, faltan asignar cuentas."},
    {145, u"No se puede modificar la mercadería del comprobante cuando ésta ya ha sido entregada."},
    {146, u"Los estados de los comprobantes son incorrectos para establecer una relación formal."},
    {147, u"Alguno de los comprobantes está relacionado formalmente con otro.\r\nRecomendamos "
          u"eliminar las relaciones formales con otros comprobantes primero."},
    {148, u"La relación formal de estos comprobantes no se puede eliminar. Esta relación es "
          u"interna y automática del sistema."},
    {149, u"Los Recibos de Cobro y Notas de Crédito emitidas como descuentos concedidos solamente "
          u"se pueden anular."},
    {150, u"Hay cobranzas posteriores sobre los créditos asociados a éste recibo."},
    {151,
     u"Los comprobantes no se pueden relacionar según los «Niveles de Asociación» configurados."},
    {152, u"El comprobante está en un Asiento de Resumen. No se pueden modificar datos como la "
          u"fecha, el importe y las cuentas asignadas."},
    {153, u"Los datos del comprobante no se pueden modificar.\r\nHay documentos relacionados o "
          u"cobranzas que están vinculadas al comprobante, para modificar los datos primero debe "
          u"anularlas."},
    {154, u"Imposible numerar automáticamente el comprobante. \r\nExiste un comprobante con fecha "
          u"posterior al «[p1]» con numeración menor a la asignada automáticamente ([p2])"},
    {155, u"La numeración del comprobante no está ingresada y es obligatoria."},
    {156, u"No hay mercadería pendiente de entrega/recepción que permita relacionar los "
          u"comprobantes.\r\n"},
    {157, u"Tarea no permitida para su usuario, no tiene autorización para eliminar relaciones de "
          u"recibos emitidos."},
    {158,
     u"El comprobante está relacionado a Procesos de Producción, Importación o Acondicionamiento."},
    {159, u"Uno de los comprobantes está relacionado a Procesos de Importación, Producción o "
          u"Acondicionamiento de artículos."},
    {160, u"El número «[p]» ya está asignado a otro comprobante de este tipo en la sucursal."
          u"\r\nVerifique el número ingresado."},
    {200, u"No se puede cambiar el origen a un traslado."},
    {201, u"No se puede cambiar el destino a un traslado cuando la mercadería ya fue recibida."},
};

} // namespace

// Scans the table from the start and stops at the first entry whose code matches. The table's
// order therefore does not matter for correctness, only for how long the scan takes.
QString MensajeValidacion(int32_t codigo)
{
    // The end pointer doubles as the "not found" marker tested below.
    const auto *fin = std::end(kMensajes);
    // The lambda captures the code by value; each call is a plain linear scan of about sixty
    // entries.
    const auto *it = std::find_if(std::begin(kMensajes), fin,
                                  [codigo](const Mensaje &m) { return m.codigo == codigo; });
    // fromUtf16 without a length reads up to the literal's terminating zero. Example: code 131
    // gives "El comprobante seleccionado ya ha sido eliminado."; code 999 finds nothing and
    // returns a null, empty QString.
    return it == fin ? QString() : QString::fromUtf16(it->texto);
}

// Replaces every "[p]" in the text with p, for example code 108 with "12,50" gives "Existe una
// diferencia de $ 12,50 …". A text without "[p]" comes back unchanged. "[p1]" and "[p2]" do not
// contain "[p]", so code 154 keeps both markers here.
QString MensajeValidacion(int32_t codigo, const QString &p)
{
    // replace() works on the temporary returned by the lookup and moves past each inserted copy of
    // p without rescanning it, so a p that itself contains "[p]" is not expanded again.
    return MensajeValidacion(codigo).replace(QStringLiteral("[p]"), p);
}

// For texts with two markers, of which only code 154 exists: "[p1]" is where a date goes and
// "[p2]" is where a number goes.
QString MensajeValidacion(int32_t codigo, const QString &p1, const QString &p2)
{
    // The replacements run in order, "[p1]" first. Any "[p2]" that the value p1 brings into the
    // text is therefore also replaced by p2 in the second step.
    return MensajeValidacion(codigo)
        .replace(QStringLiteral("[p1]"), p1)
        .replace(QStringLiteral("[p2]"), p2);
}

} // namespace docmaster
