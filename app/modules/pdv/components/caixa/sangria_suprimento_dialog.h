#pragma once

#include "app/modules/pdv/components/caixa/i_pdv_caixa_operacoes.h"
#include "app/modules/pdv/components/caixa/valor_digitado.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <memory>
#include <string>

class QLabel;
class QPushButton;

enum class SangriaSuprimentoType { Sangria, Suprimento };

// "Sangria" / "Suprimento".
QString sangriaSuprimentoDisplay(SangriaSuprimentoType tipo);
// "SangriaSuprimentoType.Sangria".
std::string sangriaSuprimentoTexto(SangriaSuprimentoType tipo);

// Records a cash withdrawal or supply of the open till: the amount on the
// keypad (a withdrawal never above the cash in the till), an observation,
// then a step dialog that stores it, opens the drawer and prints its receipt
// when the receipt settings ask for it.
class SangriaSuprimentoDialog : public DefaultDialog {
    Q_OBJECT
public:
    SangriaSuprimentoDialog(std::shared_ptr<IPdvCaixaOperacoes> operacoes, SangriaSuprimentoType tipo,
                            double valorEmCaixa, QWidget *parent = nullptr);
    static void show(QWidget *ctx, std::shared_ptr<IPdvCaixaOperacoes> operacoes, SangriaSuprimentoType tipo,
                     double valorEmCaixa);

    double valor() const { return valor_.valor(); }
    void tecla(const std::optional<QString> &k);
    void confirmar();

private:
    void atualizar();
    bool isSangria() const { return tipo_ == SangriaSuprimentoType::Sangria; }
    std::shared_ptr<IPdvCaixaOperacoes> operacoes_;
    SangriaSuprimentoType tipo_;
    double valorEmCaixa_;
    ValorDigitado valor_;
    ErroDigitacao erro_;
    bool ocupado_ = false;
    std::optional<QString> observacao_;
    QLabel *valorLabel_ = nullptr;
};
