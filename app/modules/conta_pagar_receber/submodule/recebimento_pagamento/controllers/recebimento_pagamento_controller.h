#pragma once

#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include <QList>
#include <QProperty>
#include <QPropertyNotifier>

#include <functional>
#include <vector>

// The instalments a customer may pay within the open sale: those already in
// the sale (chosen) and the customer's other open ones (not chosen).
class RecebimentoPagamentoController {
public:
    RecebimentoPagamentoController(std::shared_ptr<IContaPagarReceberService> contas,
                                   std::function<TermosCrediarioDto()> termosCrediario,
                                   std::shared_ptr<IFechamentoCaixaService> caixa);

    std::optional<VendaDto> venda;
    QList<std::shared_ptr<RecebimentoPagamentoStore>> recebimentosPagamentos;
    QProperty<bool> isLoading{false};
    QProperty<std::optional<size_t>> hashInicial;
    QProperty<std::optional<size_t>> hashAtual;

    bool temSelecionados() const;
    bool selecionarTodos() const;
    bool temAlteracao() const { return hashInicial.value() != hashAtual.value(); }
    double totalRecebimentos() const;
    double totalJuros() const;
    double totalMulta() const;
    double totalRecebimentosComJurosMulta() const;

    void load();
    void setHashAtual(size_t h) { hashAtual = h; }
    void setSelecionarTodos(bool v);
    // The chosen rows, checked (till open, finished sales); empty when none.
    QList<std::shared_ptr<RecebimentoPagamentoStore>> confirmar();
    // Told after every change of the selection (the screen refreshes).
    std::function<void()> onSelecaoMudou;

private:
    size_t hashDasLinhas() const;
    template <class F>
    double somaSelecionadas(F valor) const;
    void observar();

    std::shared_ptr<IContaPagarReceberService> contas_;
    std::function<TermosCrediarioDto()> termos_;
    std::shared_ptr<IFechamentoCaixaService> caixa_;
    std::vector<QPropertyNotifier> notifiers_;
};
