/*
 * Holds the payment lines of a sale in editable form, between the stored record and the screen.
 * The factories turn DTOs into shared objects, the setters change their observable properties, and
 * toDto() turns them back into a record. The payment keeps deleted lines beside the live ones, so
 * totals and the temPagamentoEm tests go through formasPagamentos(), which leaves them out. In
 * each line valorVenda and valorRecebimento are derived from valor by the sale's payment split, so
 * they lag behind a changed valor until that split runs again.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_pagamento_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

// One editable payment line.
class VendaFormaPagamentoStore {
public:
    VENDA_NAO_COPIAVEL(VendaFormaPagamentoStore);
    VendaFormaPagamentoStore() = default;

    VendaFormaPagamentoDto toDto() const;
    // The copy stands for the same stored line (same id and times) but owns
    // its common fields: removing the copy never removes the source line.
    std::shared_ptr<VendaFormaPagamentoStore> clone() const;

    // Computed values.
    bool transacaoAtiva() const;
    // The creation time in base is the only mark of a saved line, so a clone, which keeps the
    // times, counts as saved too.
    bool pagamentoSalvo() const { return base.value().dataHoraCriado.has_value(); }
    // One true condition is enough. This is wider than the negation of podeEditar(): a new line
    // with modificado set is fixada() and can still be edited, while a line with a creation time
    // is fixada() and cannot.
    bool fixada() const { return modificado.value() || transacaoAtiva() || pagamentoSalvo() || fechadoEmCaixa; }
    bool isFlutuante() const { return ::isFlutuante(formaPagamento.value()); }
    bool compativelComPOS() const {
        return isCartao(formaPagamento.value()) || formaPagamento.value() == EnumFormaPagamento::pix;
    }
    bool transacaoNovaOrdemPagamento() const;
    QString vencimentoDisplay() const;
    bool podeEditar() const { return !fechadoEmCaixa && !pagamentoSalvo(); }

    // Actions.
    void setValor(double v) { valor = v; }
    void setModificado(bool v) { modificado = v; }
    void setVencimento(std::optional<QDateTime> v) { vencimento = std::move(v); }
    void setFormaPagamento(EnumFormaPagamento f) { formaPagamento = f; }
    void setBandeiraCartao(std::optional<EnumBandeiraCartao> b) { bandeiraCartao = b; }
    void setCnpjInstituicaoFinanceira(std::optional<QString> v) { cnpjInstituicaoFinanceira = std::move(v); }
    void setNomeInstituicaoFinanceira(std::optional<QString> v) { nomeInstituicaoFinanceira = std::move(v); }
    void setPagCanceladoPeloUsuario() { pagamentoCanceladoPeloUsuario = true; }
    void setDeletado();
    // Called by the sale's split once per share given to an operation. The split zeroes valorVenda
    // and valorRecebimento beforehand, so shares from an earlier run do not pile up.
    void addValorOperacao(TipoPdvOperacao tipo, double valorOperacao);

    void appendTexto(std::string &s) const;

    QProperty<BaseStoreFields> base;
    QProperty<bool> deletado{false};
    QProperty<EnumFormaPagamento> formaPagamento{EnumFormaPagamento::dinheiro};
    QProperty<bool> pagamentoCanceladoPeloUsuario{false};
    QProperty<std::optional<EnumBandeiraCartao>> bandeiraCartao;
    QProperty<std::optional<QString>> nomeInstituicaoFinanceira;
    QProperty<std::optional<QString>> cnpjInstituicaoFinanceira;
    QProperty<double> valor{0};
    QProperty<double> valorRecebimento{0};
    QProperty<double> valorVenda{0};
    QProperty<bool> modificado{false};
    QProperty<std::optional<QDateTime>> vencimento;
    QProperty<std::shared_ptr<VendaFormaPagamentoTransacaoStore>> transacao;
    QProperty<std::optional<QString>> serialOrdemPagamentoAplicativo;
    QProperty<std::optional<QString>> nomeOrdemPagamentoAplicativo;
    std::optional<QString> idVenda;
    QString idDispositivo;
    // A plain bool, not a property: a binding on fixada() or podeEditar() is not re-evaluated when
    // only this changes.
    bool fechadoEmCaixa = false;
};

struct VendaFormaPagamentoStoreFactory {
    static std::shared_ptr<VendaFormaPagamentoStore> fromDto(const VendaFormaPagamentoDto &dto);
};

using FormaPagamentoPtr = std::shared_ptr<VendaFormaPagamentoStore>;

// The payment of the live sale: every line, removed ones included.
class VendaPagamentoStore {
public:
    VENDA_NAO_COPIAVEL(VendaPagamentoStore);
    VendaPagamentoStore() = default;

    VendaPagamento toDto() const;
    std::shared_ptr<VendaPagamentoStore> clone() const;

    // The lines that are not removed; every value below reads only these.
    QList<FormaPagamentoPtr> formasPagamentos() const;
    double valorTotalPago() const;
    bool temPagamentoEm(EnumFormaPagamento f) const;
    bool temPagamentoEmDinheiro() const { return temPagamentoEm(EnumFormaPagamento::dinheiro); }
    bool temPagamentoEmCartao() const;
    bool temPagamentoEmCartaoCredito() const { return temPagamentoEm(EnumFormaPagamento::cartaoCredito); }
    bool temPagamentoEmCartaoDebito() const { return temPagamentoEm(EnumFormaPagamento::cartaoDebito); }
    bool temPagamentoEmValeAlimentacao() const { return temPagamentoEm(EnumFormaPagamento::valeAlimentacao); }
    bool temPagamentoEmValeRefeicao() const { return temPagamentoEm(EnumFormaPagamento::valeRefeicao); }
    bool temPagamentoEmCrediario() const { return temPagamentoEm(EnumFormaPagamento::crediario); }
    bool temPagamentoEmPix() const { return temPagamentoEm(EnumFormaPagamento::pix); }
    bool temPagamentoEmOutros() const { return temPagamentoEm(EnumFormaPagamento::outros); }

    // Returns deleted lines as well. Code that sums or tests payments needs formasPagamentos()
    // instead.
    QList<FormaPagamentoPtr> getPagamentos() const { return formasPagamentosTodas.value(); }
    void adicionarPagamento(FormaPagamentoPtr forma) { listaAdicionar(formasPagamentosTodas, std::move(forma)); }
    void removerPagamento(const FormaPagamentoPtr &forma);
    // New ids for every line and its transaction (deletion times kept), all
    // now of the sale `idVenda`: saving stores them as new rows.
    void renovarIds(const std::optional<QString> &idVenda);

    void appendTexto(std::string &s) const;

    // The property signals a change of the list itself. A change inside a line is signalled by
    // that line's own properties, because the list holds only shared pointers.
    QProperty<QList<FormaPagamentoPtr>> formasPagamentosTodas;
};

struct VendaPagamentoStoreFactory {
    static std::shared_ptr<VendaPagamentoStore> fromDto(const std::optional<VendaPagamento> &dto);
};

using PagamentoPtr = std::shared_ptr<VendaPagamentoStore>;
