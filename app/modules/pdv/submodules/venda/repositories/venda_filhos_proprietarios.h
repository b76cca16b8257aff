#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_externos.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_atendimento_repository.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/transacao/repositories/venda_forma_pagamento_transacao_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/repositories/venda_ordem_pagamento_repository_local.h"

#include <memory>

// A child table of the sale written by its owner's repository, on the sale's
// transaction; the derived class adds the owner's part of the full load.
template <class Repo>
class VendaFilhoDoProprietario : public IVendaFilhoRepository {
public:
    explicit VendaFilhoDoProprietario(std::shared_ptr<Repo> repo = std::make_shared<Repo>()) : repo_(std::move(repo)) {}
    QString getTableName() const override { return repo_->getTableName(); }
    void saveChildren(VendaDto &v, const QString &id, Transaction &t) override { repo_->saveChildren(v, id, t); }
    void updateChildren(VendaDto &v, const QString &id, Transaction &t) override { repo_->updateChildren(v, id, t); }
    void deleteChildren(VendaDto &v, Transaction &t) override { repo_->deleteChildren(v, t); }
    void markChildrenDeleted(VendaDto &v, const std::optional<QDateTime> &w) override { repo_->markChildrenDeleted(v, w); }
    void saveChildrenInBatch(VendaDto &v, const QString &id, Batch &b) override { repo_->saveChildrenInBatch(v, id, b); }
    void deleteAll() override { repo_->deleteAll(); }
    const Repo &repository() const { return *repo_; }

protected:
    std::shared_ptr<Repo> repo_;
};

// The table or tab service record (one per sale).
class VendaAtendimentoFilho : public VendaFilhoDoProprietario<VendaAtendimentoChildRepositoryLocal> {
public:
    using VendaFilhoDoProprietario::VendaFilhoDoProprietario;
    QString colunasFull() const override;
    QString juncaoFull(bool deleted) const override;
    QString colunaChave() const override { return QStringLiteral("id_venda_atendimento"); }
    void lerFull(VendaDto &venda, const QVariantMap &row) const override;
};

// Service fees offered on the sale.
class VendaTaxaServicoFilho : public VendaFilhoDoProprietario<VendaTaxaServicoRepositoryLocal> {
public:
    using VendaFilhoDoProprietario::VendaFilhoDoProprietario;
    QString colunasFull() const override;
    QString juncaoFull(bool deleted) const override;
    QString colunaChave() const override { return QStringLiteral("id_venda_taxa_servico"); }
    void lerFull(VendaDto &venda, const QVariantMap &row) const override;
};

// Payment orders sent to a linked POS; live ones only are read.
class VendaOrdemPagamentoFilho : public VendaFilhoDoProprietario<VendaOrdemPagamentoRepositoryLocal> {
public:
    using VendaFilhoDoProprietario::VendaFilhoDoProprietario;
    QString colunasFull() const override;
    QString juncaoFull(bool deleted) const override;
    QString colunaChave() const override { return QStringLiteral("id_venda_ordem_pagamento"); }
    void lerFull(VendaDto &venda, const QVariantMap &row) const override;
};

// The terminal transaction of each payment form, joined to the form.
class VendaTransacaoFilho : public VendaFilhoDoProprietario<VendaFormaPagamentoTransacaoRepositoryLocal> {
public:
    using VendaFilhoDoProprietario::VendaFilhoDoProprietario;
    QString colunasFull() const override;
    QString juncaoFull(bool deleted) const override;
    QString colunaChave() const override { return QStringLiteral("id_venda_forma_pagamento_transacao"); }
    // Puts the row's transaction into the payment form of the row.
    void lerFull(VendaDto &venda, const QVariantMap &row) const override;
    QString colunaParcela() const override { return QStringLiteral("venda_forma_pagamento_transacao.parcela"); }
};

// The transfer record of each item (read only; the move writes it).
class VendaItemTransferenciaLeitor : public IVendaLeitorJuncao {
public:
    QString colunasFull() const override;
    QString juncaoFull(bool deleted) const override;
    QString colunaChave() const override { return QStringLiteral("id_venda_item_transferencia"); }
    void lerFull(VendaDto &venda, const QVariantMap &row) const override;

private:
    VendaItemTransferenciaRepositoryLocal repo_;
};
