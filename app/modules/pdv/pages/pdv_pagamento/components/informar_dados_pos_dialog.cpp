/*
 * Collects the card data of a payment form in three fields and reports whether the user confirmed.
 * The constructor reads the form and the settings to preselect values and decide what is required.
 * The two lists write to the shared form as soon as they change, so those choices stay in it even
 * when the dialog is cancelled. The authorisation number waits for confirmar, which validates all
 * fields, replaces the form's transaction and closes with a valid answer. The static show turns
 * that answer into the form pointer or null.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_dados_pos_dialog.h"

#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kObrigatorio = QStringLiteral("Campo obrigatório");
}

// Casts each index of the enum's table to a brand, so the enum values must run from 0 without
// gaps. The sort key is the description in lower case without accents: "Água" compares as "agua"
// and comes before "Banco", where a plain comparison would put it after.
QList<EnumBandeiraCartao> InformarDadosPosDialog::bandeirasOrdenadas() {
    QList<EnumBandeiraCartao> lista;
    for (size_t i = 0; i < EnumInfo<EnumBandeiraCartao>::entradas.size(); ++i) lista << static_cast<EnumBandeiraCartao>(i);
    std::stable_sort(lista.begin(), lista.end(), [](EnumBandeiraCartao a, EnumBandeiraCartao b) {
        return ext::removerAcentos(enumDescricao(a).toLower()) < ext::removerAcentos(enumDescricao(b).toLower());
    });
    return lista;
}

// The options are built while the base class is being constructed, before this class's own members
// exist. That works because the button lambdas only store this and run later; nothing in the
// options lambda may read a member. The form must not be null, as its current values are read
// below.
InformarDadosPosDialog::InformarDadosPosDialog(std::vector<InstituicaoFinanceiraDto> instituicoes,
                                               std::optional<NfeConfigDto> config, FormaPagamentoPtr forma,
                                               QWidget *parent)
    : DefaultDialog(new QWidget,
                    [this] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Informações POS");
                        o.showCancelButton = false;
                        o.scrollable = false;
                        o.objectName = QStringLiteral("informar dados pos dialog");
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("CANCELAR"), [this] { closeWith(QVariant()); },
                                               QStringLiteral("Btn Cancelar")),
                            DialogAction::text(QStringLiteral("CONFIRMAR"), [this] { confirmar(); },
                                               QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent),
      instituicoes_(std::move(instituicoes)), forma_(std::move(forma)) {
    // Without settings no field is required, and a requirement left unset counts as not required.
    const bool habilitado = config && config->informacoesPosHabilitado;
    obrigatorioInstituicao_ = habilitado && config->obrigatorioInformarInstituicaoFinanceira.value_or(false);
    obrigatorioBandeira_ = habilitado && config->obrigatorioInformarBandeiraCartao.value_or(false);
    obrigatorioAutorizacao_ = habilitado && config->obrigatorioInformarNumeroAutorizacao.value_or(false);

    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    content()->setFixedWidth(380);

    // With no institutions the list is not created and instituicao_ stays null, which confirmar
    // has to test for.
    if (!instituicoes_.empty()) {
        QList<DropDownButtonWidget::Entry> itens;
        QVariant selecionada;
        const auto cnpj = forma_->cnpjInstituicaoFinanceira.value();
        for (int i = 0; i < int(instituicoes_.size()); ++i) {
            itens << DropDownButtonWidget::Entry{i, instituicoes_[i].nome};
            // The first institution with the form's CNPJ wins; the isValid test keeps a later
            // duplicate from replacing it. The entry's value is its index in instituicoes_, not
            // its CNPJ.
            if (cnpj && instituicoes_[i].cnpj == *cnpj && !selecionada.isValid()) selecionada = i;
        }
        // The default institution is only a fallback. If entry 0 matches the form's CNPJ and entry
        // 2 is the default, 0 stays selected; with no match, 2 is chosen.
        if (!selecionada.isValid())
            for (int i = 0; i < int(instituicoes_.size()); ++i)
                if (instituicoes_[i].padrao) {
                    selecionada = i;
                    break;
                }
        DropDownButtonWidget::Options op;
        op.objectName = QStringLiteral("TextForm Instituição financeira");
        op.decoration.label = QStringLiteral("Instituição financeira");
        op.decoration.required = obrigatorioInstituicao_;
        op.onChanged = [this](const QVariant &v) {
            if (!v.isValid()) return;
            // The value is an index, so instituicoes_ must keep its order and size while the
            // dialog lives.
            const auto &inst = instituicoes_[v.toInt()];
            forma_->setNomeInstituicaoFinanceira(inst.nome);
            forma_->setCnpjInstituicaoFinanceira(inst.cnpj);
        };
        op.validator = [this](const QVariant &v) -> std::optional<QString> {
            if (obrigatorioInstituicao_ && !v.isValid()) return kObrigatorio;
            return std::nullopt;
        };
        instituicao_ = new DropDownButtonWidget(itens, selecionada, op);
        col->addWidget(instituicao_);
    }

    QList<DropDownButtonWidget::Entry> bandeiras;
    for (auto b : bandeirasOrdenadas()) bandeiras << DropDownButtonWidget::Entry{int(b), enumDescricao(b)};
    DropDownButtonWidget::Options ob;
    ob.objectName = QStringLiteral("TextForm Bandeira do cartão");
    ob.decoration.label = QStringLiteral("Bandeira do cartão");
    ob.decoration.required = obrigatorioBandeira_;
    ob.onChanged = [this](const QVariant &v) {
        if (v.isValid()) forma_->setBandeiraCartao(static_cast<EnumBandeiraCartao>(v.toInt()));
    };
    ob.validator = [this](const QVariant &v) -> std::optional<QString> {
        if (obrigatorioBandeira_ && !v.isValid()) return kObrigatorio;
        return std::nullopt;
    };
    // A form without a brand starts with an invalid QVariant, meaning nothing selected, which the
    // validator refuses when the brand is required.
    const auto atual = forma_->bandeiraCartao.value();
    bandeira_ = new DropDownButtonWidget(bandeiras, atual ? QVariant(int(*atual)) : QVariant(), ob);
    col->addWidget(bandeira_);

    auto *rotulo = new QLabel((obrigatorioAutorizacao_ ? QStringLiteral("* ") : QString()) +
                              QStringLiteral("Número de autorização"));
    rotulo->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(rotulo);
    autorizacao_ = new QLineEdit;
    autorizacao_->setObjectName(QStringLiteral("TextForm Número de autorização"));
    autorizacao_->setMaxLength(20);
    // Typing is limited to digits. The pattern also accepts an empty text, because whether the
    // number is required is decided in confirmar.
    autorizacao_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,20}")), autorizacao_));
    if (const auto t = forma_->transacao.value()) autorizacao_->setText(t->codigoAutorizacao.value_or(QString()));
    col->addWidget(autorizacao_);
    erroAutorizacao_ = new QLabel(kObrigatorio);
    erroAutorizacao_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::errorColor())));
    erroAutorizacao_->setVisible(false);
    col->addWidget(erroAutorizacao_);
}

FormaPagamentoPtr InformarDadosPosDialog::show(QWidget *ctx, std::vector<InstituicaoFinanceiraDto> instituicoes,
                                               std::optional<NfeConfigDto> config, FormaPagamentoPtr forma) {
    // The form is copied here, not moved like the other arguments, because it is returned after
    // the dialog ends. The caller gets back the same object it passed in.
    InformarDadosPosDialog dialog(std::move(instituicoes), std::move(config), forma, DefaultDialog::hostFor(ctx));
    const QVariant r = dialog.execAnswer();
    return r.isValid() ? forma : nullptr;
}

void InformarDadosPosDialog::confirmar() {
    bool ok = true;
    // validate() stands on the left of && so that it runs even after an earlier failure. Swapped,
    // the first invalid field would keep the next one from being checked.
    if (instituicao_) ok = instituicao_->validate() && ok;
    ok = bandeira_->validate() && ok;
    const QString numero = autorizacao_->text().trimmed();
    const bool faltaNumero = obrigatorioAutorizacao_ && numero.isEmpty();
    erroAutorizacao_->setVisible(faltaNumero);
    if (!ok || faltaNumero) return;
    // Confirming with no number removes the transaction the form had, if any.
    if (numero.isEmpty()) {
        forma_->transacao = nullptr;
    } else {
        // A new transaction with its own id replaces the previous one instead of editing it. It is
        // tied to the form by the form's id, and the data a non-integrated terminal does not
        // supply is left empty or zero.
        auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
        t->base = BaseStoreFields(generateUuidV1());
        t->codigoAutorizacao = numero;
        t->idTransacao = QString();
        t->nsuTransacao = QString();
        t->parcelas = 0;
        t->modeloPos = EnumModeloPOS::naoIntegrado;
        t->dataHoraTransacao = QDateTime::currentDateTime();
        t->idVendaFormaPagamento = forma_->base.value().id;
        forma_->transacao = t;
    }
    // show only tests whether the answer is valid, so the value passed here just has to be
    // something other than an empty QVariant.
    closeWith(true);
}
