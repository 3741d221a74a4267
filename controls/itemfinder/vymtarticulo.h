#pragma once

#include "itemfinder/buscadorarticulo.h"

#include "ui/colors.h"

#include <QFont>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;

namespace db {
class Connection;
}

namespace ui {
class PropertyBag;
}

namespace itemfinder {

// What the box shows once an article is chosen.
enum qv_ArtFormatDisplay : int16_t {
    afd_Nombre = 1,
    afd_NombreCodigo = 2,
    afd_Codigo = 3,
    afd_CodigoNombre = 4,
};

// The article search box: the user types a code, a name or a barcode and presses Enter; the box
// finds the article (and variety), shows it and keeps it for the host. F4 opens the advanced
// search, F12 the chosen article's card; a check box offers to include the article's varieties.
//
// Key events reach the host by reference, after the box has taken F4, F12 and Enter:
// KeyDown(keyCode, shift), KeyPress(keyAscii).
class vymTArticulo : public QWidget {
    Q_OBJECT
public:
    explicit vymTArticulo(QWidget *parent = nullptr);
    // Gives back the box's hold on the library's texts.
    ~vymTArticulo() override;

    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t appearance);
    ui::VbColor BackColor() const { return m_backColor; }
    void setBackColor(ui::VbColor color);
    ui::VbColor ForeColor() const { return m_foreColor; }
    void setForeColor(ui::VbColor color);
    bool Enabled() const;
    void setEnabled(bool enabled);
    QFont Font() const;
    void setFont(const QFont &font);
    int16_t MaxLength() const;
    void setMaxLength(int16_t length);
    QString FormatCodigo() const { return m_formatCodigo; }
    void setFormatCodigo(const QString &format);
    int16_t FormatDisplay() const { return m_formatDisplay; }
    void setFormatDisplay(int16_t display);
    ui::VbColor BackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(ui::VbColor color);

    // Stores the connection every search runs on, then loads the library's texts; raises
    // vb::Error 9000 when they cannot be loaded (the connection stays set).
    void setConnect(db::Connection *connection);
    void setEmpresa(int32_t empresa) { m_buscador.ajustes().Empresa = empresa; }
    uint8_t Idioma() const { return m_buscador.Idioma; }
    void setIdioma(uint8_t idioma) { m_buscador.Idioma = idioma; }
    int16_t NombreADesplegar() const { return m_buscador.ajustes().NombreADesplegar; }
    void setNombreADesplegar(int16_t value);
    bool OmitirVariedad() const { return m_buscador.ajustes().OmitirVariedad; }
    void setOmitirVariedad(bool value);
    uint8_t EnUsoObligatorio() const { return m_buscador.ajustes().EnUsoObligatorio; }
    void setEnUsoObligatorio(uint8_t value);
    uint8_t EnVentaObligatorio() const { return m_buscador.ajustes().EnVentaObligatorio; }
    void setEnVentaObligatorio(uint8_t value);
    bool PedirIncluirVariedad() const { return m_buscador.PedirIncluirVariedad; }
    void setPedirIncluirVariedad(bool value);
    void setFormatoLista(uint8_t formato) { m_buscador.ajustes().FormatoLista = formato; }
    void setListaPrecios(int16_t lista) { m_buscador.ListaPrecios = lista; }

    QString Text() const;
    void setText(const QString &text);

    // The choice. ID and Variedad may be set without a lookup.
    int32_t ID() const { return elegido().ID; }
    void setID(int32_t id) { m_buscador.elegido().ID = id; }
    int16_t Variedad() const { return elegido().Variedad; }
    void setVariedad(int16_t variedad) { m_buscador.elegido().Variedad = variedad; }
    QString Codigo() const { return elegido().Codigo; }
    QString Nombre() const { return elegido().Nombre; }
    uint8_t EnUso() const { return elegido().EnUso; }
    uint8_t EnVenta() const { return elegido().EnVenta; }
    uint8_t EsCombo() const { return elegido().EsCombo; }
    uint8_t TipoCombo() const { return elegido().EsCombo; }
    uint8_t Decimales() const { return elegido().Decimales; }
    uint8_t AdmitePrecioQMayor() const { return elegido().AdmitePrecioQMayor; }
    uint8_t PideSerie() const { return elegido().PideSerie; }
    bool CB() const { return elegido().CB; }
    double CBCantidad() const { return elegido().CBCantidad; }
    QString CBFija() const { return elegido().CBFija; }
    QString CBVariable() const { return elegido().CBVariable; }
    bool IncluirVariedades() const;
    // Only while the check box shows.
    void setIncluirVariedades(bool include);

    // Loads an article (and variety) by id; database errors reach the caller.
    void FindArticuloByID(int32_t iID, int16_t iVariedad = 0);
    // The card of an article; nothing for an id of 0 or less. Errors end it silently.
    void MostrarDetalle(int32_t &articulo, int16_t &variedad);
    // The box's built-in texts (2 English for the chooser's titles).
    QString resloadVieja(int16_t idRes) const;

    // The saved design settings: a value equal to its default is not stored.
    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;

    // The chooser the matches are listed in (the suite's list chooser unless replaced); the box
    // does not own it.
    void setElector(ElectorFilas &elector);

    QLineEdit *textBox() const { return m_texto; }
    QCheckBox *checkBox() const { return m_variedad; }

signals:
    void Change();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void Error(const QString &sErrText);
    void GotFocus2();
    // A saved property changed: the host saves the form's settings again.
    void PropertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum ModoVariedad { mvOculta = 1, mvAncha = 2, mvAngosta = 3 };

    const ArticuloElegido &elegido() const { return m_buscador.elegido(); }
    bool teclaEnTexto(QKeyEvent *event);
    bool teclaEnVariedad(QKeyEvent *event);
    void EnterEnTexto();
    void textoCambiado();
    // `tomarFoco` false while the focus is leaving the box: the search must not pull it back.
    void BuscarSiHayTexto(const QString &text, bool tomarFoco = true);
    void despuesDeBuscar(bool tomarFoco = true);
    void BusquedaAvanzada();
    void MostrarArticulo();
    void UbicarVariedad(ModoVariedad modo);
    void seleccionarTexto();
    void aplicarColores();
    void cambiado(const QString &name);

    QLineEdit *m_texto;
    QCheckBox *m_variedad;
    ElectorSeleccionLista m_electorLista;
    BuscadorArticulo m_buscador{m_electorLista};
    ModoVariedad m_modo = mvOculta;
    int16_t m_appearance = 0;
    ui::VbColor m_backColor = ui::sys::WindowBackground;
    ui::VbColor m_foreColor = ui::sys::WindowText;
    ui::VbColor m_backgroundColor = ui::sys::ButtonFace;
    QString m_formatCodigo;
    int16_t m_formatDisplay = afd_CodigoNombre;
    bool m_buscando = false;
};

} // namespace itemfinder
