#pragma once

#include "frequencyform.h"
#include "resources.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {
class vymButtonFlat;
class vymComboFlat;
} // namespace ui

namespace recurrence {

// The modal window in which the user builds or changes a frequency string. Set the style and
// the string, exec(), and read prmFrecDef back: the string OK composed, an empty text after
// Cancel, or the string given when the window was closed with Esc or its close box.
class frmFrecuencias : public QDialog {
    Q_OBJECT
public:
    // The thread's one instance, created on first use; it lives until the application ends.
    static frmFrecuencias &instance();

    explicit frmFrecuencias(QWidget *parent = nullptr);

    QString prmFrecDef() const { return m_frecDef; }
    void setPrmFrecDef(const QString &frecuencia) { m_frecDef = frecuencia; }
    void setPrmShowFrecStyle(int16_t style) { m_style = style == Recurre ? Recurre : Recurre_Hora; }

    // Loads the window (language, captions, lists, the string) and shows it modally.
    int exec() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void prepararVentana();
    void aplicarColores();
    void fitToStyle();
    void llenarListas();
    void cargarFrecuencia();
    void showEntries(const FrequencyEntries &entries);
    FrequencyEntries readEntries() const;
    QWidget *fieldWidget(FrequencyField field) const;
    void focusWithSelection(QWidget *widget);

    void onOcurre(int tipo);
    void onWeek(int option);
    void onPredeterminado(int option);
    void onUltDiaMes();
    void onFDiaria(int option);
    void onOK();
    void onCancel();
    // What the Enter key does in `from`; false when it stays.
    bool enterMovesFocus(QWidget *from);
    QWidget *okOrTimeOption() const;
    bool checkTimeBox(QLineEdit *box);
    void setEditable(QWidget *widget, bool enabled);

    QString m_frecDef;
    enuStyleFrec m_style = Recurre_Hora;

    QFrame *picOcurre = nullptr;
    QLabel *lTitOcurre = nullptr;
    std::array<QRadioButton *, 4> opOcurre{};
    QButtonGroup *grpOcurre = nullptr;
    QLabel *lDia = nullptr;
    QLineEdit *tCada = nullptr;
    QLabel *lMsgCada = nullptr;
    std::array<QWidget *, 3> picCtrlOcurre{}; // [1] weekly, [2] monthly
    std::array<QRadioButton *, 2> opWeek{};
    QButtonGroup *grpWeek = nullptr;
    std::array<QCheckBox *, 8> chDia{}; // [1] Sunday ... [7] Saturday
    std::array<QRadioButton *, 3> opPredeterminado{};
    QButtonGroup *grpPredeterminado = nullptr;
    QLineEdit *tPDiaMes = nullptr;
    QCheckBox *chUltDiaMes = nullptr;
    ui::vymComboFlat *cPNroSemana = nullptr;
    ui::vymComboFlat *cPDiaSemana = nullptr;
    QFrame *picHoraria = nullptr;
    QLabel *lTitHora = nullptr;
    std::array<QRadioButton *, 2> opFDiaria{};
    QButtonGroup *grpFDiaria = nullptr;
    QLineEdit *tFDHora = nullptr;
    QLineEdit *tFDCada = nullptr;
    ui::vymComboFlat *cFDTipoCada = nullptr;
    QLabel *Label26 = nullptr;
    QLineEdit *tFDHInicio = nullptr;
    QLabel *Label27 = nullptr;
    QLineEdit *tFDHFin = nullptr;
    QFrame *picButtons = nullptr;
    ui::vymButtonFlat *bOK = nullptr;
    ui::vymButtonFlat *bCancel = nullptr;
};

} // namespace recurrence
