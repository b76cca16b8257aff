#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

#include <memory>

// What the sale repository needs of the rows other blocks hang on a sale: the
// table or tab service record, service fees, payment orders, terminal
// transactions and item transfers. Each owner supplies its writer (as a child
// of the sale) and its part of the full-load query: extra columns, its join
// and the reader of a joined row. Until an owner is installed its stand-in
// writes and reads nothing, so the query never names a table that may not
// exist.
class IVendaLeitorJuncao {
public:
    virtual ~IVendaLeitorJuncao() = default;
    // ", tabela.coluna AS alias, ..." (empty when nothing is read), the key
    // (colunaChave) first: the full load takes a join's columns as running
    // from its key to the next join's.
    virtual QString colunasFull() const { return {}; }
    // " LEFT JOIN ... ON ..." (empty when nothing is read).
    virtual QString juncaoFull(bool /*deleted*/) const { return {}; }
    // The alias of the key of the record a joined row carries (empty when
    // nothing is read): rows repeating a key already read bring nothing new.
    virtual QString colunaChave() const { return {}; }
    // Puts what the joined row carries into the sale being assembled.
    virtual void lerFull(VendaDto & /*venda*/, const QVariantMap & /*row*/) const {}
    // The instalment count of a payment form's terminal transaction, as an
    // expression over the joined rows (NULL while the owner is not installed).
    virtual QString colunaParcela() const { return QStringLiteral("NULL"); }
};

class IVendaFilhoRepository : public IChildTableRepository<VendaDto>, public IVendaLeitorJuncao {
public:
    virtual void validar(const VendaDto & /*venda*/, bool /*isCargaInicial*/) const {}
};

// Stand-in of a child whose owner is not installed: stores and reads nothing.
class VendaFilhoAusente : public IVendaFilhoRepository {
public:
    explicit VendaFilhoAusente(QString tabela) : tabela_(std::move(tabela)) {}
    QString getTableName() const override { return tabela_; }
    void saveChildren(VendaDto &, const QString &, Transaction &) override {}
    void updateChildren(VendaDto &, const QString &, Transaction &) override {}
    void deleteChildren(VendaDto &, Transaction &) override {}
    void markChildrenDeleted(VendaDto &, const std::optional<QDateTime> &) override {}
    void saveChildrenInBatch(VendaDto &, const QString &, Batch &) override {}
    void deleteAll() override {}

private:
    QString tabela_;
};

// The owners' parts, in the order the sale walks its children.
struct VendaFilhosExternos {
    std::shared_ptr<IVendaFilhoRepository> atendimento = std::make_shared<VendaFilhoAusente>(QStringLiteral("venda_atendimento"));
    std::shared_ptr<IVendaFilhoRepository> taxaServico = std::make_shared<VendaFilhoAusente>(QStringLiteral("venda_taxa_servico"));
    std::shared_ptr<IVendaFilhoRepository> ordemPagamento =
        std::make_shared<VendaFilhoAusente>(QStringLiteral("venda_ordem_pagamento"));
    std::shared_ptr<IVendaFilhoRepository> transacao =
        std::make_shared<VendaFilhoAusente>(QStringLiteral("venda_forma_pagamento_transacao"));
    // Read only: the transfer record of each item.
    std::shared_ptr<IVendaLeitorJuncao> transferencia = std::make_shared<IVendaLeitorJuncao>();
};
