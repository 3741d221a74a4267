#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
}
namespace vb {
struct RegionalSettings;
}

namespace shell::startup {

// The checks on the application's regional settings before anything touches the database.
// They read and correct the settings object they are given, never the operating system's.
class ValidacionRegional {
public:
    ValidacionRegional(common::DialogService &dialogos, std::function<QString(int32_t)> textoRecurso,
                       QString titulo);

    // The number and currency separators must agree; when they do not, the user is asked to
    // unify them (the numbers' separators win unless the thousands separator is empty).
    // False when the user refused; the settings are then left as they were.
    bool ValidarConfiguracionRegional(vb::RegionalSettings &regional) const;
    // The short-date format must read back what it writes; false (after a message) when not.
    // Works on the settings in force.
    bool ValidarFormatoFecha() const;

    // The sample number shown to the user, in the separators that will be kept.
    static QString FormatoMuestra(const vb::RegionalSettings &regional);

private:
    common::DialogService &m_dialogos;
    std::function<QString(int32_t)> m_textoRecurso;
    QString m_titulo;
};

} // namespace shell::startup
