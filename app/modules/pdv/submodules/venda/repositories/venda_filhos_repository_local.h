#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_externos.h"

#include <vector>

// Column reading of the sale rows: NULL (or a missing column) gives nothing,
// flags are true exactly when the column holds 1.
class VendaLinha {
public:
    explicit VendaLinha(const QVariantMap &row, QString prefixo = {}) : row_(row), prefixo_(std::move(prefixo)) {}
    std::optional<QString> texto(const QString &c) const;
    std::optional<double> real(const QString &c) const;
    double realObrigatorio(const QString &c) const { return real(c).value_or(0); }
    std::optional<int> inteiro(const QString &c) const;
    bool flag(const QString &c) const { return inteiro(c) == 1; }
    std::optional<bool> flagOpcional(const QString &c) const;
    std::optional<QDateTime> data(const QString &c) const;
    // The common fields: key `idColuna` unprefixed, the times with the prefix.
    BaseDtoFields base(const QString &idColuna) const;

private:
    QVariant valor(const QString &c) const {
        // The prefixed name in one buffer: a record reads dozens of columns.
        chave_.truncate(prefixo_.size());
        chave_ += c;
        return row_.value(chave_);
    }
    const QVariantMap &row_;
    QString prefixo_;
    mutable QString chave_ = prefixo_;
};

// Writing helpers shared by the sale's repositories.
namespace VendaColunas {
QVariant texto(const std::optional<QString> &v);
QVariant real(const std::optional<double> &v);
QVariant data(const std::optional<QDateTime> &v);
QVariantMap base(const QString &idColuna, const BaseDtoFields &f);
void inserir(SqlExecutor &exec, const QString &tabela, const QVariantMap &map);
void inserirNoLote(Batch &batch, const QString &tabela, const QVariantMap &map);
// The INSERT of a row that leaves a stored row of its key (id_<tabela>)
// alone; `e` (SQL from code, a "?" for each of `eArgs`) restricts it further.
Batch::Statement inserirSeAusente(const QString &tabela, const QVariantMap &map, const QString &e = {},
                                  const QVariantList &eArgs = {});
int atualizar(SqlExecutor &exec, const QString &tabela, const QVariantMap &map, const std::optional<QString> &id);
bool existe(SqlExecutor &exec, const QString &tabela, const std::optional<QString> &id);
// The deletion time (the record's own, else now).
QVariantMap deleteMap(const BaseDtoFields &f);
// ", tabela.c AS prefixo + c + sufixo" for each column of the full load.
QString aliases(const QString &tabela, const QString &prefixo, const QStringList &colunas, const QString &sufixo = {});
// The three times of a row, then the given columns.
QStringList comTempos(const QStringList &colunas);
}  // namespace VendaColunas

// The child-list operations (validation, insert, update, soft delete, batch,
// emptying) shared by the sale's own child tables. Derived supplies
// getTableName, getItens, toMap, generateDeleteMap and validate, and may
// replace inserirRegistro / atualizarRegistro.
template <class Derived, class C>
class VendaFilhoTabela : public IVendaFilhoRepository {
public:
    QString inserirRegistro(C &r, Transaction &txn) const;
    QString atualizarRegistro(C &r, Transaction &txn) const;

    void validar(const VendaDto &venda, bool isCargaInicial) const override;
    void saveChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) override;
    void updateChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) override;
    void deleteChildren(VendaDto &venda, Transaction &txn) override;
    void markChildrenDeleted(VendaDto &venda, const std::optional<QDateTime> &when) override;
    void saveChildrenInBatch(VendaDto &venda, const QString &idVenda, Batch &batch) override;
    void deleteAll() override;

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }
};

// Add-ons chosen for an item (venda_item_complemento_item); child of the item.
class VendaItemComplementoItemRepositoryLocal {
public:
    QString getTableName() const { return QStringLiteral("venda_item_complemento_item"); }
    QVariantMap toMap(const VendaItemComplementoItemDto &r) const;
    VendaItemComplementoItemDto fromMap(const QVariantMap &row) const;
    std::vector<VendaItemComplementoItemDto *> getItens(VendaItemDto &item) const;
    QVariantMap generateDeleteMap(const VendaItemComplementoItemDto &r) const;
    // Updates the row of the add-on's id when there is one (deleted or not), inserts otherwise.
    VendaItemComplementoItemDto &saveOrUpdateInTransaction(VendaItemComplementoItemDto &r, Transaction &txn) const;
    void saveInBatch(const std::vector<VendaItemComplementoItemDto *> &lista, Batch &batch) const;
};

// Sale lines (venda_item) with their add-ons.
class VendaItemRepositoryLocal : public VendaFilhoTabela<VendaItemRepositoryLocal, VendaItemDto> {
public:
    QString getTableName() const override { return QStringLiteral("venda_item"); }
    QVariantMap toMap(const VendaItemDto &r) const;
    VendaItemDto fromMap(const QVariantMap &row) const;
    std::vector<VendaItemDto *> getItens(VendaDto &venda) const;
    QVariantMap generateDeleteMap(const VendaItemDto &r) const;
    void validate(const VendaItemDto &r, bool isCargaInicial = false) const;
    QString saveInTransaction(VendaItemDto &r, Transaction &txn) const;
    QString updateInTransaction(VendaItemDto &r, Transaction &txn) const;
    void saveInBatch(const std::vector<VendaItemDto *> &lista, Batch &batch) const;
    QString inserirRegistro(VendaItemDto &r, Transaction &txn) const { return saveInTransaction(r, txn); }
    QString atualizarRegistro(VendaItemDto &r, Transaction &txn) const { return updateInTransaction(r, txn); }
    // Items and then their add-ons.
    void saveChildrenInBatch(VendaDto &venda, const QString &idVenda, Batch &batch) override;

private:
    VendaItemComplementoItemRepositoryLocal complementos_;
};

// Payment forms (venda_forma_pagamento); reads the terminal transaction of
// each form through its owner's reader.
class VendaFormaPagamentoRepositoryLocal
    : public VendaFilhoTabela<VendaFormaPagamentoRepositoryLocal, VendaFormaPagamentoDto> {
public:
    explicit VendaFormaPagamentoRepositoryLocal(std::shared_ptr<IVendaLeitorJuncao> transacao = nullptr)
        : transacao_(std::move(transacao)) {}
    QString getTableName() const override { return QStringLiteral("venda_forma_pagamento"); }
    QVariantMap toMap(const VendaFormaPagamentoDto &r) const;
    VendaFormaPagamentoDto fromMap(const QVariantMap &row) const;
    std::vector<VendaFormaPagamentoDto *> getItens(VendaDto &venda) const;
    QVariantMap generateDeleteMap(const VendaFormaPagamentoDto &r) const;
    void validate(const VendaFormaPagamentoDto &r, bool isCargaInicial = false) const;


private:
    std::shared_ptr<IVendaLeitorJuncao> transacao_;
};

// Multi-flavour compositions (venda_item_composicao).
class VendaItemComposicaoRepositoryLocal
    : public VendaFilhoTabela<VendaItemComposicaoRepositoryLocal, VendaItemComposicaoDto> {
public:
    QString getTableName() const override { return QStringLiteral("venda_item_composicao"); }
    QVariantMap toMap(const VendaItemComposicaoDto &r) const;
    VendaItemComposicaoDto fromMap(const QVariantMap &row) const;
    std::vector<VendaItemComposicaoDto *> getItens(VendaDto &venda) const;
    QVariantMap generateDeleteMap(const VendaItemComposicaoDto &r) const;
    void validate(const VendaItemComposicaoDto &r, bool isCargaInicial = false) const;

};
