#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace querydoc {

// The small modeless dialog of the report's find and filter: a search text with its history,
// where to search and how to match, or two bounds of a comparison. It holds no grid logic: it
// keeps the criteria and tells the document what was asked.
class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(QWidget *parent = nullptr);

    bool Find_IsCompare() const;
    QString Find_Text() const;
    int16_t Find_Col() const;
    QString Find_MayorIgual() const;
    QString Find_MenorIgual() const;
    uint8_t Find_TypeFind() const;
    // Moves the dialog (screen position in twips), size unchanged.
    void SetPos(double left, double top);
    // Shows the dialog in the find role (else the filter role), offering the whole grid and,
    // when `sColName` is not empty, column `iCol` under that name.
    void ShowMe(QWidget *ownerfrm, const QString &sColName, int16_t iCol, bool bEsFind = true);
    bool esFind() const { return m_esFind; }

    // Colours as the document gives them (0x00BBGGRR).
    int32_t ps_TFondo = 0xFFFFFF;
    int32_t ps_TBorde = 0xC0C0C0;
    int32_t ps_TTitulo = 0;
    int32_t ps_BFondo = 0xF0F0F0;

    // The controls, for the document's tests.
    QComboBox *cfFind() const { return m_cfFind; }
    QComboBox *cfCol() const { return m_cfCol; }
    QComboBox *cfFindEn() const { return m_cfFindEn; }
    QLineEdit *tMayor() const { return m_tMayor; }
    QLineEdit *tMenor() const { return m_tMenor; }
    QPushButton *bfNext() const { return m_bfNext; }

signals:
    void FindNext();
    void Compare();
    void Filtrar();
    void TextChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void accion();
    void cambiarModo();
    void aplicarColores();

    QLabel *m_lbFind;
    QComboBox *m_cfFind;
    QLabel *m_lbCol;
    QComboBox *m_cfCol;
    QLabel *m_lbCoincidir;
    QComboBox *m_cfFindEn;
    QLabel *m_lbMayor;
    QLineEdit *m_tMayor;
    QLabel *m_lbMenor;
    QLineEdit *m_tMenor;
    QPushButton *m_bfNext;
    QPushButton *m_bfCancel;
    bool m_esFind = true;
    bool m_cargado = false;
};

} // namespace querydoc
