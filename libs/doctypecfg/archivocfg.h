#pragma once

#include <QString>

// The workstation's printer file, System/PelmoCFG.xml under the installation's base folder:
// which printer, tray, ticket printer and roll this workstation uses per document type. Root
// "Valores" holding "Comprobantes", one "Comprobante" per type with the children "ID" (the
// type code; -1 promissory notes, -2 vouchers), "Impresora", "Bandeja", "Ticketera" and
// "Rollo". Callers read the file once and look values up in its text, or change the text and
// save it once.
namespace doctypecfg {

// The printer name that hides a document type at this workstation (compared ignoring case).
inline constexpr char kNoUtilizarEnMiPuesto[] = "(no utilizar en mi Puesto)";

// The file's full path, worked out once from the utility component's base folder; empty
// while that folder cannot be had.
QString RutaArchivoCFG();
// The file's XML text. A missing or malformed file is replaced by a new empty one (a
// malformed one is first kept beside it as "PelmoCFG.xml.ilegible"); empty when there is no
// path or the new file cannot be written.
QString LeerArchivoCFG();
// Writes a new empty file and answers its text; empty when it cannot be written.
QString CrearArchivoCFG();
// Saves well-formed XML text as the file. False, with the old file kept whole, for text that
// is not well-formed or a save that fails.
bool GrabarArchivoCFG(const QString &xml);

// The text of child `hijo` of the first `elemento` whose child `clave` holds `valorClave`
// (child names in any case); empty when there is none or the text is not XML.
QString ObtenerValorXML(const QString &xml, const QString &elemento, const QString &clave,
                        const QString &valorClave, const QString &hijo);
// Sets that child's text, adding the child, or a new element (ID, Impresora, Bandeja) under
// "Comprobantes", when missing; `xml` becomes the changed text. Text that is not XML becomes
// empty (saving it then saves nothing). False, `xml` unchanged, when there is nowhere to add.
bool AsignarValorXML(QString &xml, const QString &elemento, const QString &clave,
                     const QString &valorClave, const QString &hijo, const QString &valor);

} // namespace doctypecfg
