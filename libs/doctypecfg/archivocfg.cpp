/*
 * Keeps the workstation's XML printer file on disk and edits its text in memory. RutaArchivoCFG
 * works out the path once. LeerArchivoCFG reads and normalises the file, and replaces one it
 * cannot use through CrearArchivoCFG. GrabarArchivoCFG parses text again before writing it
 * atomically through QSaveFile. ObtenerValorXML and AsignarValorXML each parse the text they are
 * given, find an element by the text of a key child, and read or rewrite one of its children
 * without touching the disk, so callers read once, change the text, then save it. Every document
 * text these functions produce is the one-line, trimmed serialisation.
 */
#include "archivocfg.h"

#include "recursos.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace doctypecfg {

namespace {

// QDomDocument resolves no external entity and drops whitespace-only text between elements.
bool analizar(QDomDocument &documento, const QString &xml)
{
    // Empty text is refused before parsing; the cast turns setContent's answer into plain success
    // or failure.
    return !xml.isEmpty() && static_cast<bool>(documento.setContent(xml));
}

QString textoXML(const QDomDocument &documento)
{
    // Indent -1 writes the tree with no added newlines or indentation, and trimming drops any
    // trailing blank, so serialising the same tree twice gives equal text.
    return documento.toString(-1).trimmed();
}

bool guardar(const QString &ruta, const QString &xml)
{
    // An empty path means the base folder is unknown; the parent folder is created first because
    // the first save can come before that folder exists.
    if (ruta.isEmpty() || !QDir().mkpath(QFileInfo(ruta).absolutePath()))
        return false;
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    archivo.write(xml.toUtf8());
    // commit moves the written data onto the real name only if every write succeeded, so a failed
    // save leaves the previous file whole.
    return archivo.commit();
}

bool mismoNombre(const QDomNode &nodo, const QString &nombre)
{
    // Names match in any case, so children named ID and id both count.
    return nodo.nodeName().compare(nombre, Qt::CaseInsensitive) == 0;
}

// The first `elemento` whose key child holds `valorClave`; only the key child is looked at.
QDomElement buscarElemento(const QDomDocument &documento, const QString &elemento,
                           const QString &clave, const QString &valorClave)
{
    // elementsByTagName walks the whole document in order and matches the element name exactly, so
    // only the key and the wanted child are compared ignoring case.
    const QDomNodeList lista = documento.elementsByTagName(elemento);
    for (int i = 0; i < lista.size(); ++i) {
        for (QDomNode hijo = lista.at(i).firstChild(); !hijo.isNull(); hijo = hijo.nextSibling()) {
            if (mismoNombre(hijo, clave)) {
                // The key's text is compared exactly: key -1 matches a child holding -1 but not
                // one holding " -1".
                if (hijo.toElement().text() == valorClave)
                    return lista.at(i).toElement();
                // Stops at the first child named like the key, so a later child of the same name
                // is never compared.
                break;
            }
        }
    }
    return {};
}

QDomElement hijoConNombre(const QDomElement &elemento, const QString &nombre)
{
    for (QDomNode hijo = elemento.firstChild(); !hijo.isNull(); hijo = hijo.nextSibling()) {
        // Text, comments and other non-element nodes are skipped; the first matching element in
        // document order wins.
        if (hijo.isElement() && mismoNombre(hijo, nombre))
            return hijo.toElement();
    }
    return {};
}

void ponerTexto(QDomDocument &documento, QDomElement &elemento, const QString &texto)
{
    // Every child is removed, nested elements included, so the element ends up holding only the
    // new text.
    while (elemento.hasChildNodes())
        elemento.removeChild(elemento.firstChild());
    // An empty value leaves no child at all; it serialises as an empty tag and reads back as empty
    // text.
    if (!texto.isEmpty())
        elemento.appendChild(documento.createTextNode(texto));
}

QDomElement nuevoHijo(QDomDocument &documento, QDomElement &padre, const QString &nombre,
                      const QString &texto)
{
    QDomElement hijo = documento.createElement(nombre);
    ponerTexto(documento, hijo, texto);
    // Appended after the existing children, so new fields follow the ones already there.
    padre.appendChild(hijo);
    return hijo;
}

} // namespace

QString RutaArchivoCFG()
{
    // Cached only once non-empty, so calls made before the base folder can be had try again on the
    // next call.
    static QString ruta;
    if (ruta.isEmpty()) {
        const QString base = nuevasUtilidades()->RutaBase();
        if (!base.isEmpty())
            ruta = QDir(base).filePath(QStringLiteral("System/PelmoCFG.xml"));
    }
    return ruta;
}

QString LeerArchivoCFG()
{
    const QString ruta = RutaArchivoCFG();
    if (ruta.isEmpty())
        return {};
    QFile archivo(ruta);
    // A file that cannot be opened, a missing one included, goes straight to CrearArchivoCFG with
    // no copy kept.
    if (archivo.open(QIODevice::ReadOnly)) {
        QDomDocument documento;
        if (documento.setContent(&archivo))
            return textoXML(documento);
        // Closed first so the file is no longer held open while it is renamed.
        archivo.close();
        // Kept for whoever wants to see what was there: the new file starts empty.
        const QString ilegible = ruta + QStringLiteral(".ilegible");
        // Any earlier copy is removed because QFile::rename will not overwrite an existing target.
        QFile::remove(ilegible);
        QFile::rename(ruta, ilegible);
    }
    // If the rename failed, the new file is still written over the malformed one, since QSaveFile
    // replaces whatever is at the path.
    return CrearArchivoCFG();
}

QString CrearArchivoCFG()
{
    QDomDocument documento;
    // The new file is the root Valores with one empty Comprobantes, the container AsignarValorXML
    // needs before it can add types.
    QDomElement raiz = documento.createElement(QStringLiteral("Valores"));
    documento.appendChild(raiz);
    raiz.appendChild(documento.createElement(QStringLiteral("Comprobantes")));
    const QString xml = textoXML(documento);
    // The text is answered only once it is on disk, so a caller never edits contents that were not
    // saved.
    return guardar(RutaArchivoCFG(), xml) ? xml : QString();
}

bool GrabarArchivoCFG(const QString &xml)
{
    QDomDocument documento;
    // Parsing first rejects empty or malformed text and normalises good text, so the saved file
    // has the same form LeerArchivoCFG answers.
    return analizar(documento, xml) && guardar(RutaArchivoCFG(), textoXML(documento));
}

QString ObtenerValorXML(const QString &xml, const QString &elemento, const QString &clave,
                        const QString &valorClave, const QString &hijo)
{
    QDomDocument documento;
    if (!analizar(documento, xml))
        return {};
    const QDomElement encontrado = buscarElemento(documento, elemento, clave, valorClave);
    // No match, and a match without the wanted child, both give empty text, because a null
    // element's text is empty.
    return encontrado.isNull() ? QString() : hijoConNombre(encontrado, hijo).text();
}

bool AsignarValorXML(QString &xml, const QString &elemento, const QString &clave,
                     const QString &valorClave, const QString &hijo, const QString &valor)
{
    QDomDocument documento;
    // Unparsable text is emptied and reported as done; GrabarArchivoCFG then refuses the empty
    // text, so nothing is written.
    if (!analizar(documento, xml)) {
        xml.clear();
        return true;
    }
    QDomElement destino = buscarElemento(documento, elemento, clave, valorClave);
    const bool nuevo = destino.isNull();
    if (nuevo) {
        // New elements go under the first Comprobantes in the document; without one there is
        // nowhere to add and the text is left as it was.
        QDomElement contenedor
            = documento.elementsByTagName(QStringLiteral("Comprobantes")).at(0).toElement();
        if (contenedor.isNull())
            return false;
        // A new element always gets ID, Impresora and Bandeja in that order, with the key value
        // written into ID whatever `clave` is named. For Comprobante and type 5, setting Ticketera
        // gives ID 5, empty Impresora, empty Bandeja, then Ticketera holding the value.
        destino = documento.createElement(elemento);
        nuevoHijo(documento, destino, QStringLiteral("ID"), valorClave);
        nuevoHijo(documento, destino, QStringLiteral("Impresora"), {});
        nuevoHijo(documento, destino, QStringLiteral("Bandeja"), {});
        contenedor.appendChild(destino);
    }
    // Looked up after any creation, so asking for Impresora or Bandeja on a new element fills the
    // empty child just made instead of adding a second.
    QDomElement campo = hijoConNombre(destino, hijo);
    if (campo.isNull())
        nuevoHijo(documento, destino, hijo, valor);
    else
        ponerTexto(documento, campo, valor);
    // On success `xml` becomes the one-line form of the changed tree.
    xml = textoXML(documento);
    return true;
}

} // namespace doctypecfg
