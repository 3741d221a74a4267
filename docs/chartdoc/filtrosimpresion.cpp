/*
 * Builds the filter line of the print page from a list of control records.
 * SiguienteFiltroImpresion walks the records in tab order. EtiquetaFiltroImpresion finds each
 * record's caption on the tab index just before it. TextoFiltrosImpresion writes each record as
 * "caption@|@value" by its kind.
 */
#include "filtrosimpresion.h"

namespace chartdoc {

namespace {

const QString kEntre = QStringLiteral("@|@");
const QString kSeparador = QStringLiteral("··#··");

QString sinAmpersand(QString texto)
{
    return texto.remove(u'&');
}

QString titulo(const QList<FiltroImpresion> &lista, int tabIndex)
{
    // With no caption found, position 0, the empty record, gives an empty title.
    return sinAmpersand(lista.value(EtiquetaFiltroImpresion(lista, tabIndex - 1)).Texto);
}

} // namespace

int SiguienteFiltroImpresion(const QList<FiltroImpresion> &lista, int p)
{
    int mejor = 0;
    int menor = 1000;
    // Starts at 1 to skip the empty record; the strict < keeps the first position on a tie.
    for (int i = 1; i < lista.size(); ++i) {
        const FiltroImpresion &f = lista.at(i);
        if (f.Tipo > 1 && f.TabIndex >= p && f.TabIndex < menor) {
            menor = f.TabIndex;
            mejor = i;
        }
    }
    return mejor;
}

int EtiquetaFiltroImpresion(const QList<FiltroImpresion> &lista, int p)
{
    for (int i = 1; i < lista.size(); ++i) {
        if (lista.at(i).Tipo == 1 && lista.at(i).TabIndex == p)
            return i;
    }
    return 0;
}

QString TextoFiltrosImpresion(const QList<FiltroImpresion> &lista, bool periodoVisible,
                              bool mesElegido)
{
    QStringList entradas;
    int p = 0;
    // At most size() - 1 passes: each either describes a record and moves p past its tab index, or
    // moves p on by one.
    for (int vuelta = 1; vuelta < lista.size(); ++vuelta) {
        const int i = SiguienteFiltroImpresion(lista, p);
        if (i == 0) {
            ++p;
            continue;
        }
        const FiltroImpresion &f = lista.at(i);
        const QString caption = titulo(lista, f.TabIndex);
        int procesada = i;
        QString t;
        switch (f.Tipo) {
        case 2:
            if (!caption.isEmpty() && !f.Texto.isEmpty())
                t = caption + kEntre + f.Texto;
            break;
        case 3:
            // Indice 0 and 1 are the from and to filter dates. With a month chosen neither prints;
            // without one, the from date prints together with the next record in tab order as the
            // to date.
            if (periodoVisible && f.Indice < 2) {
                if (f.Indice == 0 && !mesElegido) {
                    if (!f.Texto.isEmpty())
                        t = caption + kEntre + f.Texto;
                    const int j = SiguienteFiltroImpresion(lista, f.TabIndex + 1);
                    if (j != 0) {
                        const FiltroImpresion &hasta = lista.at(j);
                        const QString captionHasta = titulo(lista, hasta.TabIndex);
                        if (!hasta.Texto.isEmpty())
                            t = t.isEmpty() ? captionHasta + kEntre + hasta.Texto
                                            : t + u' ' + captionHasta + u' ' + hasta.Texto;
                        // The to date is consumed here, so p moves past it and it is not printed
                        // again.
                        procesada = j;
                    }
                }
            } else if (!f.Texto.isEmpty()) {
                t = caption + kEntre + f.Texto;
            }
            break;
        case 4:
        case 6:
        case 10:
            if (!f.Texto.isEmpty())
                t = caption + kEntre + f.Texto;
            break;
        case 5:
            // Prints its own text, ampersands removed, with no caption.
            t = sinAmpersand(f.Texto);
            break;
        default:
            // Other kinds print nothing; p moves on by one.
            ++p;
            continue;
        }
        if (!t.isEmpty())
            entradas << t;
        p = lista.at(procesada).TabIndex + 1;
    }
    return entradas.join(kSeparador);
}

} // namespace chartdoc
