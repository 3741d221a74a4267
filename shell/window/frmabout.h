#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;

namespace ui {
class CommandBars;
class vymButtonFlat;
class vymHiperLink;
} // namespace ui

namespace shell {

// The about window: the product picture under a ribbon frame like the main window's, the
// database and version text, the links to system information, acknowledgements and the maker's
// web site, and the button that closes it.
class frmAbout : public QDialog {
public:
    // Pages of the maker's web site the links open.
    static constexpr int32_t kPaginaAgradecimientos = 160;
    static constexpr int32_t kPaginaWeb = 114;

    struct Servicios {
        // Text `id` of the language library's section "Main".
        std::function<QString(int32_t id)> texto;
        // The database and version text (CargarDatosSistema).
        QString datosSistema;
        // The maker's web address as the web link shows it.
        QString sitioWeb;
        std::function<void(int32_t pagina)> navegar2Web;
        std::function<void()> informacionSistema;
    };

    explicit frmAbout(Servicios servicios, QWidget *parent = nullptr);
    ~frmAbout() override;

    ui::CommandBars &cmdBars() { return *m_cmdBars; }
    QWidget *picTop() const { return m_picTop; }
    QPlainTextEdit *tbDatos() const { return m_tbDatos; }
    ui::vymHiperLink *hlInfo() const { return m_hlInfo; }
    ui::vymHiperLink *hlThank() const { return m_hlThank; }
    ui::vymHiperLink *hlWeb() const { return m_hlWeb; }
    ui::vymButtonFlat *bfOK() const { return m_bfOK; }

private:
    void OpcionesRibbon();
    // Keeps the top band below the command bars; a minimised window is left as it is.
    void cmdBars_Resize();

    Servicios m_s;
    std::unique_ptr<ui::CommandBars> m_cmdBars;
    QWidget *m_picTop = nullptr;
    QLabel *m_image1 = nullptr;
    QPlainTextEdit *m_tbDatos = nullptr;
    ui::vymHiperLink *m_hlInfo = nullptr;
    ui::vymHiperLink *m_hlThank = nullptr;
    ui::vymHiperLink *m_hlWeb = nullptr;
    ui::vymButtonFlat *m_bfOK = nullptr;
};

} // namespace shell
