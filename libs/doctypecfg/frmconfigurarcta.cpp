/*
 * Picks one account and the rule for changing it in a type's configuration. The chosen account's
 * id lives in the text box's Tag property, apart from the text: mostrarCuenta sets both, typing
 * resets the id, and idEnCaja reads it back. When the box is left, or Enter is pressed, with text
 * but no id, VerificarCuenta runs the account search and either shows the found account or clears
 * the box. On first show the combo of allowed changes is loaded from the connection and the
 * properties are copied into the controls. Aplicar validates, copies them back and sets
 * HayCambios.
 */
#include "frmconfigurarcta.h"

#include "cuentacfg.h"
#include "recursos.h"

#include "common/dialogservice.h"
#include "ui/hourglass.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace doctypecfg {

namespace {

// Name of the dynamic property on m_txtCuenta that holds the chosen account id as text.
constexpr char kTag[] = "Tag";

} // namespace

frmConfigurarCta::frmConfigurarCta(QWidget *parent)
    : FormaCFG(parent), m_lblTitulo(new QLabel(contenido())),
      m_lblCtaPagaCobra(new QLabel(contenido())), m_txtCuenta(new QLineEdit(contenido())),
      m_chkCambiar(new QCheckBox(contenido())), m_cmbCambiar(new ui::vymComboFlat(contenido())),
      m_chkTipoControl(new QCheckBox(contenido())),
      m_btnFinalizar(agregarBoton(QStringLiteral("btnFinalizar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar"))),
      m_btnAyuda(agregarBoton(QStringLiteral("btnAyuda")))
{
    setObjectName(QStringLiteral("frmConfigurarCta"));
    m_txtCuenta->setObjectName(QStringLiteral("txtCuenta"));
    m_chkCambiar->setObjectName(QStringLiteral("chkCambiarCtaPagaCobra"));
    m_cmbCambiar->setObjectName(QStringLiteral("cmbCambiarCtaPagaCobra"));
    m_chkTipoControl->setObjectName(QStringLiteral("chkTipoControl"));
    m_txtCuenta->setMaxLength(60);
    m_lblTitulo->setText(QStringLiteral(
        "Definir el comportamiento y los valores por defecto al ingresar la cuenta"));
    m_lblTitulo->setWordWrap(true);
    m_lblCtaPagaCobra->setBuddy(m_txtCuenta);

    auto *campos = new QGridLayout;
    campos->addWidget(m_lblCtaPagaCobra, 0, 0);
    campos->addWidget(m_txtCuenta, 0, 1);
    campos->addWidget(m_chkCambiar, 1, 0);
    campos->addWidget(m_cmbCambiar, 1, 1);
    campos->addWidget(m_chkTipoControl, 2, 0, 1, 2);
    campos->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_lblTitulo);
    layout->addLayout(campos);
    layout->addStretch(1);
    resize(480, 210);

    seleccionarAlEntrar(m_txtCuenta);
    // The filter lets eventFilter react when focus leaves the account box.
    m_txtCuenta->installEventFilter(this);
    // Enter is captured on all four controls; alPulsarEnter decides per control where it goes.
    for (QWidget *control :
         {static_cast<QWidget *>(m_txtCuenta), static_cast<QWidget *>(m_chkCambiar),
          static_cast<QWidget *>(m_cmbCambiar), static_cast<QWidget *>(m_chkTipoControl)})
        capturarEnter(control);
    setTabOrder(m_txtCuenta, m_chkCambiar);
    setTabOrder(m_chkCambiar, m_cmbCambiar);
    setTabOrder(m_cmbCambiar, m_chkTipoControl);
    setTabOrder(m_chkTipoControl, m_btnFinalizar);
    setTabOrder(m_btnFinalizar, m_btnCancelar);
    setTabOrder(m_btnCancelar, m_btnAyuda);

    // A typed change always drops the chosen account.
    connect(m_txtCuenta, &QLineEdit::textChanged, this, [this] {
        // Only a positive id is replaced; a zero or negative Tag is left as it is.
        if (idEnCaja() > 0)
            m_txtCuenta->setProperty(kTag, QStringLiteral("0"));
    });
    connect(m_chkCambiar, &QCheckBox::clicked, this, &frmConfigurarCta::chkCambiar_Click);
    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmConfigurarCta::Aplicar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
    // mstrAppKey must be set by the caller before help is asked for.
    connect(m_btnAyuda, &ui::vymButtonFlat::Click, this,
            [this] { nuevasUtilidades()->MostrarAyuda(mstrAppKey, 15, 1504); });
}

frmConfigurarCta::~frmConfigurarCta() = default;

int32_t frmConfigurarCta::idEnCaja() const
{
    // The Tag string is converted with vb::Val and then vb::CLng; e.g. "1234" gives 1234.
    return vb::CLng(vb::Variant(vb::Val(m_txtCuenta->property(kTag).toString())));
}

void frmConfigurarCta::mostrarCuenta(const QString &nombre, int32_t id)
{
    // The text first: setting it must not clear the new id.
    m_txtCuenta->setText(nombre);
    m_txtCuenta->setProperty(kTag, QString::number(id));
}

void frmConfigurarCta::showEvent(QShowEvent *event)
{
    FormaCFG::showEvent(event);
    // Loaded once on the first show, so the properties set after construction are the ones used.
    if (!m_inicializado) {
        m_inicializado = true;
        InicializarFormulario();
    }
}

void frmConfigurarCta::InicializarFormulario()
{
    setTitulo(TextoRecurso(81));
    m_lblCtaPagaCobra->setText(TextoRecurso(22));
    m_chkCambiar->setText(TextoRecurso(23));
    m_chkTipoControl->setText(TextoRecurso(82));
    m_btnFinalizar->setCaption(TextoRecurso(403));
    m_btnCancelar->setCaption(TextoRecurso(404));
    m_btnAyuda->setCaption(TextoRecurso(411));
    // The combo is filled first because FindData below needs its items.
    CargarComboGruposCtas();
    // kCambioNoPermitido is shown as an unchecked box with no combo selection; any other code
    // checks the box.
    m_chkCambiar->setChecked(m_cambiarA != kCambioNoPermitido);
    // Called directly because setChecked does not emit clicked; it enables or disables the combo
    // to match.
    chkCambiar_Click();
    // Overrides the first item that chkCambiar_Click may have picked with the item whose data is
    // the stored code.
    if (m_cambiarA == kCambioNoPermitido)
        m_cmbCambiar->setListIndex(-1);
    else
        m_cmbCambiar->setListIndex(m_cmbCambiar->FindData(m_cambiarA));
    mostrarCuenta(m_nombreCuenta, m_idCuenta);
    m_chkTipoControl->setChecked(m_tipoControl == 1);
}

void frmConfigurarCta::CargarComboGruposCtas()
{
    // Cleared first so a reload does not duplicate items; an error midway leaves the items added
    // so far.
    m_cmbCambiar->Clear();
    try {
        if (!m_conexion)
            throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
        ui::HourglassCursor reloj;
        // The list depends on the company and on whether the type is a credit.
        for (const CambioCuenta &cambio : CambiosDeCuenta(*m_conexion, m_empresa, m_esUnCredito))
            m_cmbCambiar->AddItemData(cambio.nombre, cambio.codigo);
        m_cmbCambiar->setListIndex(-1);
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("CargarComboGruposCtas"), e);
    }
}

void frmConfigurarCta::chkCambiar_Click()
{
    const bool marcado = m_chkCambiar->isChecked();
    m_cmbCambiar->setEnabled(marcado);
    // Unchecking drops the selection; checking with nothing selected picks the first item, if
    // there is one.
    if (!marcado)
        m_cmbCambiar->setListIndex(-1);
    else if (m_cmbCambiar->ListIndex() < 0 && m_cmbCambiar->ListCount() > 0)
        m_cmbCambiar->setListIndex(0);
}

void frmConfigurarCta::VerificarCuenta(bool porEnter)
{
    // m_buscando blocks re-entry while a search is running, e.g. from the focus-out filter or
    // Enter arriving during it.
    if (m_buscando)
        return;
    // A chosen account needs no lookup; only Enter moves focus on.
    if (idEnCaja() > 0) {
        if (porEnter)
            m_chkCambiar->setFocus();
        return;
    }
    // A negative id or a blank box ends here without searching.
    if (idEnCaja() != 0 || m_txtCuenta->text().trimmed().isEmpty())
        return;
    m_buscando = true;
    // Any result other than 1 clears the typed text; the text is then selected for retyping.
    if (MostrarAyudaCtas() != 1)
        m_txtCuenta->clear();
    m_txtCuenta->selectAll();
    m_buscando = false;
}

int16_t frmConfigurarCta::MostrarAyudaCtas()
{
    try {
        if (!m_conexion)
            throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
        int32_t id = 0;
        // Buscar gets the trimmed text and the filter, writes the chosen id into id and returns
        // its result code.
        const int16_t resultado = nuevoBuscadorCuentas()->Buscar(
            *m_conexion, m_empresa, m_txtCuenta->text().trimmed(), m_filtro, id);
        // 1 with a positive id shows that account's name, fetched with the company and
        // code-display setting; 1 without an id changes nothing; -1 shows a no-match message built
        // from the account, filter and classification.
        if (resultado == 1) {
            if (id >= 1) {
                ui::HourglassCursor reloj;
                mostrarCuenta(NombreCuentaPorID(*m_conexion, id, m_empresa, m_mostrarCodigo), id);
            }
        } else if (resultado == -1) {
            dialogo().MsgInfo(MensajeSinCoincidencias(m_cuenta, m_filtro, m_clasificacion), 48,
                              titulo());
        }
        return resultado;
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("MostrarAyudaCtas"), e);
        // 0 after an error, which VerificarCuenta treats like a failed search and clears the box.
        return 0;
    }
}

bool frmConfigurarCta::ValidarDatos()
{
    // Both faults share one message; the account is checked first, so it is the one focused when
    // both apply.
    QWidget *foco = nullptr;
    if (idEnCaja() == 0)
        foco = m_txtCuenta;
    else if (m_chkCambiar->isChecked() && m_cmbCambiar->ListIndex() < 0)
        foco = m_cmbCambiar;
    if (!foco)
        return true;
    foco->setFocus();
    dialogo().MsgInfo(TextoRecurso(350), 48, titulo());
    return false;
}

void frmConfigurarCta::Aplicar()
{
    if (!ValidarDatos())
        return;
    m_idCuenta = idEnCaja();
    m_nombreCuenta = m_idCuenta != 0 ? m_txtCuenta->text().trimmed() : QString();
    // With the box checked, ValidarDatos has already ensured a selection, so ItemData reads a real
    // item.
    m_cambiarA = m_chkCambiar->isChecked() ? m_cmbCambiar->ItemData(m_cmbCambiar->ListIndex())
                                           : kCambioNoPermitido;
    m_tipoControl = m_chkTipoControl->isChecked() ? 1 : 0;
    // Set on every accept, even if nothing was changed.
    m_hayCambios = true;
    accept();
}

void frmConfigurarCta::alPulsarEnter(QWidget *control)
{
    if (control == m_txtCuenta)
        VerificarCuenta(true);
    else if (control == m_chkCambiar)
        (m_chkCambiar->isChecked() ? static_cast<QWidget *>(m_cmbCambiar) : m_chkTipoControl)
            ->setFocus();
    else if (control == m_cmbCambiar) {
        // Enter on the combo moves on only once an item is selected.
        if (m_cmbCambiar->ListIndex() >= 0)
            m_chkTipoControl->setFocus();
    } else if (control == m_chkTipoControl)
        m_btnFinalizar->setFocus();
}

bool frmConfigurarCta::eventFilter(QObject *watched, QEvent *event)
{
    // salidaDelControl decides which events count as leaving the box; every event is still passed
    // on to FormaCFG.
    if (watched == m_txtCuenta && salidaDelControl(event))
        VerificarCuenta(false);
    return FormaCFG::eventFilter(watched, event);
}

} // namespace doctypecfg
