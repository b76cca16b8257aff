/*
 * Lets the user pick the period and buyer and then generate the file, with the controller holding
 * the chosen values. The constructor seeds the controller and the widgets with the same month and
 * year, and from then on each widget's change callback writes into the controller. The button ends
 * in gerarArquivo, which passes the controller's generation step to entregarArquivosPAFNFCe. Dates
 * come from paf_relogio, so the preselected period and the list of years follow that clock.
 */
#include "app/modules/administrativo/paf/dialogs/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dialog.h"

#include "app/modules/administrativo/paf/dialogs/paf_dialogo.h"
#include "app/modules/administrativo/paf/paf_relogio.h"
#include "app/shared/components/dialogs/dialog_barrier.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/utils/input_masked.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The callback is stored in the action and not called here, which lets the constructor pass a
// lambda on this before the members exist.
DefaultDialogOptions opcoes(std::function<void()> gerar) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Saídas identificadas pelo CPF/CNPJ do PAF-NFC-e");
    o.width = 500;
    o.objectName = QStringLiteral("VendasIdentificadasPeloCpfCnpjPAFNFCeDialog");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("GERAR ARQUIVO"), std::move(gerar), QStringLiteral("GERAR ARQUIVO"))};
    return o;
}
}  // namespace

QDate VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::hoje() { return paf_relogio::agora().date(); }

QDate VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::primeiroDiaDoMes() {
    const QDate h = hoje();
    return QDate(h.year(), h.month(), 1);
}

// Stepping back one day from the first of the month handles months of different length and the
// turn of the year: from 2024-01-01 it reaches 2023-12-31 and returns 2023-12-01.
QDate VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::mesPassado() {
    const QDate anterior = primeiroDiaDoMes().addDays(-1);
    return QDate(anterior.year(), anterior.month(), 1);
}

VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::VendasIdentificadasPeloCpfCnpjPAFNFCeDialog(
    std::shared_ptr<VendasIdentificadasPeloCpfCnpjPAFNFCeController> controller, QWidget *parent)
    : DefaultDialog(new QWidget, opcoes([this] { gerarArquivo(); }), parent), c_(std::move(controller)) {
    dialog_barrier::install(this);  // a click beside it closes it, as CANCELAR or VOLTAR
    const QDate passado = mesPassado();
    // The controller gets the same values the drop-downs are built with below, so generating
    // without touching them uses the month and year on screen.
    c_->setMes(passado.month());
    c_->setAno(passado.year());

    auto *l = new QVBoxLayout(content());
    l->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    QList<DropDownButtonWidget::Entry> meses;
    for (int m = 1; m <= 12; ++m) meses.push_back({m, QString::number(m)});
    DropDownButtonWidget::Options mo;
    mo.objectName = QStringLiteral("Mês");
    mo.decoration.label = QStringLiteral("Mês");
    // An invalid QVariant means no selection and becomes nullopt; a plain toInt would turn it into
    // month 0.
    mo.onChanged = [this](const QVariant &v) { c_->setMes(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt); };
    mes_ = new DropDownButtonWidget(meses, passado.month(), mo);
    QList<DropDownButtonWidget::Entry> anos;
    // Four years, newest first: in 2024 the list is 2024, 2023, 2022, 2021. In January the
    // preselected year is the previous one, which is still in the list.
    for (int a = hoje().year(); a > hoje().year() - 4; --a) anos.push_back({a, QString::number(a)});
    DropDownButtonWidget::Options ao;
    ao.objectName = QStringLiteral("Ano");
    ao.decoration.label = QStringLiteral("Ano");
    ao.onChanged = [this](const QVariant &v) { c_->setAno(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt); };
    ano_ = new DropDownButtonWidget(anos, passado.year(), ao);
    row->addWidget(mes_, 1);
    row->addWidget(ano_, 1);
    l->addLayout(row);

    FormTextField::Options co;
    co.label = QStringLiteral("CPF/CNPJ");
    co.objectName = QStringLiteral("CPF/CNPJ");
    co.formatters = {InputMasked::cnpjCpf()};
    co.onChanged = [this](const QString &t) { c_->setCpfCnpj(t); };
    cpfCnpj_ = new FormTextField(co);
    cpfCnpj_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    l->addWidget(cpfCnpj_);
    setInitialFocus(cpfCnpj_->edit());
}

void VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::show(QWidget *ctx) {
    // The dialog lives on the stack and is destroyed when execAnswer returns, so nothing may keep
    // a pointer to it or its fields.
    VendasIdentificadasPeloCpfCnpjPAFNFCeDialog d(modular::Modular::get<VendasIdentificadasPeloCpfCnpjPAFNFCeController>(),
                                                  DefaultDialog::hostFor(ctx));
    d.execAnswer();
}

void VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    ajustarDialogoPAF(this);
}

void VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::gerarArquivo() {
    // The field's last text, whatever edit signal it came by.
    c_->setCpfCnpj(cpfCnpj_->text());
    // Generation is passed as a callable, so the helper decides when it runs; the lambda uses this
    // and needs the dialog alive until then.
    entregarArquivosPAFNFCe(this, [this] { return c_->gerarArquivosVendasIdentificadasPeloCpfCnpj(); },
                            QStringLiteral("Vendas identificadas pelo CPF CNPJ PAF-NFC-e"),
                            QStringLiteral("Vendas identificadas pelo CPF/CNPJ PAF-NFC-e"));
}
