#pragma once

#include "app/modules/administrativo/instituicao_financeira/dtos/instituicao_financeira_dto.h"
#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <vector>

class DropDownButtonWidget;
class QLabel;
class QLineEdit;

// "Informações POS": the card data of a payment taken on a terminal that is
// not integrated (institution, brand, authorisation number), each required
// as the fiscal settings say. Brand and institution go to the form at once;
// the authorisation number becomes its transaction at confirmation.
class InformarDadosPosDialog : public DefaultDialog {
    Q_OBJECT
public:
    InformarDadosPosDialog(std::vector<InstituicaoFinanceiraDto> instituicoes, std::optional<NfeConfigDto> config,
                           FormaPagamentoPtr forma, QWidget *parent = nullptr);
    using DefaultDialog::show;
    // The form after CONFIRMAR; none after CANCELAR.
    static FormaPagamentoPtr show(QWidget *ctx, std::vector<InstituicaoFinanceiraDto> instituicoes,
                                  std::optional<NfeConfigDto> config, FormaPagamentoPtr forma);

    // The brands in the order the list shows them.
    static QList<EnumBandeiraCartao> bandeirasOrdenadas();
    void confirmar();

private:
    std::vector<InstituicaoFinanceiraDto> instituicoes_;
    FormaPagamentoPtr forma_;
    bool obrigatorioInstituicao_ = false;
    bool obrigatorioBandeira_ = false;
    bool obrigatorioAutorizacao_ = false;
    DropDownButtonWidget *instituicao_ = nullptr;
    DropDownButtonWidget *bandeira_ = nullptr;
    QLineEdit *autorizacao_ = nullptr;
    QLabel *erroAutorizacao_ = nullptr;
};
