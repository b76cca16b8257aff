#pragma once

#include "app/modules/pdv/submodules/venda/submodules/transacao/controllers/transacao_controller.h"

#include <QWidget>

#include <functional>

class QLabel;

// "Pagamento": follows a payment on the device's own terminal and answers
// true (paid, or no terminal answered), false (failed) or nothing (aborted).
class TransacaoPage : public QWidget {
    Q_OBJECT
public:
    using Fechar = std::function<void(const QVariant &resultado)>;
    // `manterTela` keeps the display on while the page is open; `fechar` closes it (default: this page pops).
    TransacaoPage(std::shared_ptr<TransacaoController> controller, std::shared_ptr<VendaFormaPagamentoStore> forma,
                  const QString &infoFormaPagamento, std::function<void(bool)> manterTela, Fechar fechar,
                  QWidget *parent = nullptr);
    ~TransacaoPage() override;
    // The back action: asks whether to abort.
    void voltar();

private:
    void iniciar();
    std::shared_ptr<TransacaoController> controller_;
    std::shared_ptr<VendaFormaPagamentoStore> forma_;
    std::function<void(bool)> manterTela_;
    Fechar fechar_;
    QLabel *status_;
    QPropertyNotifier n_;
    QPropertyNotifier nDeeplink_;
};

struct AbortarPagamentoDialog {
    static bool show(QWidget *ctx);
};

struct TentarPagamentoNovamenteDialog {
    // The error text as shown: its first "Exception: " removed and a final "." added.
    static QString texto(const QString &erro);
    static bool show(QWidget *ctx, const QString &erro, const QString &stackTrace);
};
