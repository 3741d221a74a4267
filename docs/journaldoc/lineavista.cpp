#include "lineavista.h"

#include "calcctl/calcctl.h"
#include "ui/vymcomboflat.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace journaldoc {

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;

} // namespace

LineaVista::LineaVista(LineaModelo &linea, BuscarCuenta &buscar, std::function<void()> editOK,
                       std::function<void(int)> tecla, std::function<void(int)> mensaje,
                       QWidget *parent)
    : QWidget(parent), m_linea(linea), m_buscar(buscar), m_editOK(std::move(editOK)),
      m_tecla(std::move(tecla)), m_mensaje(std::move(mensaje)), m_debe(new QLineEdit(this)),
      m_haber(new QLineEdit(this)), m_moneda(new ui::vymComboFlat(this)),
      m_importe(new calcctl::calcctl(this)), m_tasa(new calcctl::calcctl(this)),
      m_importeMC(new calcctl::calcctl(this))
{
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    // The amount boxes have no size of their own to offer the layout; without a floor the
    // account boxes take the whole row and an amount cannot be typed.
    const int importe = fontMetrics().horizontalAdvance(QStringLiteral("0.000.000.000,00")) + 12;
    for (calcctl::calcctl *caja : {m_importe, m_tasa, m_importeMC})
        caja->setMinimumWidth(importe);
    m_moneda->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("U$S")) + 32);
    fila->addWidget(m_debe, 2);
    fila->addWidget(m_haber, 2);
    fila->addWidget(m_moneda);
    fila->addWidget(m_importe, 1);
    fila->addWidget(m_tasa, 1);
    fila->addWidget(m_importeMC, 1);
    m_debe->installEventFilter(this);
    m_haber->installEventFilter(this);
    // An account whose label is edited is no longer the account found.
    connect(m_debe, &QLineEdit::textEdited, this,
            [this] { m_linea.Modelo().debe = CuentaLinea{}; });
    connect(m_haber, &QLineEdit::textEdited, this,
            [this] { m_linea.Modelo().haber = CuentaLinea{}; });
    const auto enter = [this](calcctl::calcctl *caja, ModeloLinea::Caja cual) {
        connect(caja, &calcctl::calcctl::KeyPress, this, [this, cual](int &caracter) {
            if (caracter == kEnter) {
                caracter = 0;
                enterImporte(cual);
            }
        });
        connect(caja, &calcctl::calcctl::KeyDown, this, [this](int &codigo, int &) {
            if (codigo == kEscape)
                m_tecla(kEscape);
        });
    };
    enter(m_importe, ModeloLinea::kImporte);
    enter(m_tasa, ModeloLinea::kTasa);
    enter(m_importeMC, ModeloLinea::kImporteMC);
}

void LineaVista::Mostrar()
{
    ModeloLinea &m = m_linea.Modelo();
    setVisible(m_linea.Visible());
    m_debe->setText(m.debe.texto);
    m_haber->setText(m.haber.texto);
    m_moneda->Clear();
    for (int16_t moneda : m.Monedas())
        m_moneda->AddItemData(QString::number(moneda), moneda);
    for (int i = 0; i < m_moneda->count(); ++i) {
        if (m_moneda->ItemData(i) == m.Seleccionada())
            m_moneda->setListIndex(i);
    }
    const auto mostrar = [](calcctl::calcctl *caja, const CajaImporte &valor) {
        caja->setFormato(valor.formato);
        if (valor.TieneValor())
            caja->setText(vb::Variant(valor.Valor()));
        else
            caja->Clean();
        caja->setEnabled(valor.habilitada);
    };
    mostrar(m_importe, m.importe);
    mostrar(m_tasa, m.tasa);
    mostrar(m_importeMC, m.importeMC);
}

void LineaVista::Enfocar(int caja)
{
    QWidget *const cajas[] = {m_debe, m_haber, m_moneda, m_importe, m_tasa, m_importeMC};
    if (caja >= 1 && caja <= 6)
        cajas[caja - 1]->setFocus();
}

void LineaVista::enterCuenta(bool debe)
{
    ModeloLinea &m = m_linea.Modelo();
    QLineEdit *caja = debe ? m_debe : m_haber;
    const CuentaLinea &lado = debe ? m.debe : m.haber;
    if (caja->text().isEmpty()) {
        if (debe)
            Enfocar(2);
        else if (m.debe.id < 1)
            Enfocar(1);
        else
            seleccionarMoneda();
        return;
    }
    if (lado.id < 1 && !m_linea.ResolverCuenta(debe, caja->text(), m_buscar)) {
        caja->selectAll();
        caja->setFocus();
        return;
    }
    if (debe && m.haber.id < 1 && m.permitirDosCuentas) {
        Mostrar();
        Enfocar(2);
        return;
    }
    seleccionarMoneda();
}

void LineaVista::seleccionarMoneda()
{
    ModeloLinea &m = m_linea.Modelo();
    m.ConfirmarMoneda();
    m.OfrecerDiferencia();
    Mostrar();
    Enfocar(4);
}

void LineaVista::enterImporte(ModeloLinea::Caja caja)
{
    ModeloLinea &m = m_linea.Modelo();
    calcctl::calcctl *const cajas[] = {m_importe, m_tasa, m_importeMC};
    CajaImporte *const valores[] = {&m.importe, &m.tasa, &m.importeMC};
    const int i = caja - 1;
    if (cajas[i]->HasValue())
        valores[i]->valor = cajas[i]->Text();
    else
        valores[i]->valor.reset();
    m.ConvertirImportes(caja);
    Mostrar();
    if (caja == ModeloLinea::kImporteMC || !m.tasa.habilitada)
        entregar();
    else
        Enfocar(caja == ModeloLinea::kImporte ? 5 : 6);
}

bool LineaVista::entregar()
{
    if (const auto fallo = m_linea.Modelo().ReglaIncumplida()) {
        m_mensaje(fallo->mensaje);
        Enfocar(fallo->caja);
        return false;
    }
    m_editOK();
    return true;
}

bool LineaVista::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == m_debe || objeto == m_haber) && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool debe = objeto == m_debe;
        if (tecla->key() == Qt::Key_Escape) {
            m_tecla(kEscape);
            return true;
        }
        if (tecla->key() == Qt::Key_F2 && tecla->modifiers() == Qt::NoModifier) {
            (debe ? m_debe : m_haber)->setText(QStringLiteral("*"));
            (debe ? m_linea.Modelo().debe : m_linea.Modelo().haber) = CuentaLinea{};
            enterCuenta(debe);
            return true;
        }
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            enterCuenta(debe);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace journaldoc
