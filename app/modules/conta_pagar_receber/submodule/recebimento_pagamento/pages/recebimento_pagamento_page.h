#pragma once

#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/controllers/recebimento_pagamento_controller.h"

#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "Recebimentos": the customer's instalments to pay within the sale, the
// totals of the chosen ones and "Confirmar", which answers them.
class RecebimentoPagamentoPage : public QWidget {
    Q_OBJECT
public:
    RecebimentoPagamentoPage(std::shared_ptr<RecebimentoPagamentoController> controller, std::optional<VendaDto> venda,
                             QWidget *parent = nullptr);

    QPushButton *confirmarButton() const { return confirmar_; }
    QCheckBox *selecionarTodos() const { return todos_; }
    QList<QCheckBox *> linhas() const { return linhas_; }
    QWidget *vazio() const { return vazio_; }
    // A back request: asks first when the selection changed; true when left.
    bool voltar();
    // Runs "Confirmar" (behind the loading dialog); true when it answered.
    bool confirmar();
    // What "Confirmar" answered (the page closes with it).
    const QList<std::shared_ptr<RecebimentoPagamentoStore>> &resultado() const { return resultado_; }

signals:
    void confirmado();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void montarLinhas();
    void atualizar();

    std::shared_ptr<RecebimentoPagamentoController> controller_;
    QBoxLayout *corpo_;
    QVBoxLayout *lista_;
    QWidget *listaBox_;
    QWidget *vazio_;
    QCheckBox *todos_;
    QList<QCheckBox *> linhas_;
    QLabel *subtotal_, *juros_, *multa_, *total_;
    QPushButton *confirmar_;
    QList<std::shared_ptr<RecebimentoPagamentoStore>> resultado_;
    bool atualizando_ = false;
};
