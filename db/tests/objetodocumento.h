#pragma once

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace informes {

// A script object of the report document as the reports see it (the query object, the filter
// boxes, the grid): every member is accepted, and `responder` answers the reads a test needs.
class ObjetoDocumento : public vb::Dispatch {
public:
    using Respuesta = std::function<vb::Variant(const QString &miembro, vb::CallKind tipo,
                                                std::span<vb::Variant> argumentos)>;
    // An object whose members are global lists them: other names must reach other objects.
    ObjetoDocumento(QString nombre, Respuesta respuesta, QStringList soloMiembros = {})
        : m_nombre(std::move(nombre)), m_respuesta(std::move(respuesta)),
          m_soloMiembros(std::move(soloMiembros))
    {
    }
    int memberId(const QString &name) const override
    {
        if (!m_soloMiembros.isEmpty() && !m_soloMiembros.contains(name, Qt::CaseInsensitive))
            return vb::kUnknownMember;
        qsizetype i = m_miembros.indexOf(name.toLower());
        if (i < 0) {
            m_miembros.append(name.toLower());
            i = m_miembros.size() - 1;
        }
        return int(i) + 1; // 0 is the default member
    }
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        return m_respuesta ? m_respuesta(m_miembros.value(memberId - 1), kind, args)
                           : vb::Variant();
    }
    QString className() const override { return m_nombre; }

private:
    QString m_nombre;
    Respuesta m_respuesta;
    QStringList m_soloMiembros;
    mutable QStringList m_miembros;
};

} // namespace informes
