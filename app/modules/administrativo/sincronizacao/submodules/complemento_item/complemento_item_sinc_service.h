#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_contract.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IComplementoItemSincService : public ICadastroSincService<ProdComplementoItemDto> {};

// The options' table on its own (the register keeps it as a child of the
// complement): what the engine reads and writes option by option.
class ProdComplementoItemTabela : public SingleTableRepositoryLocal<ProdComplementoItemDto> {
public:
    QString getTableName() const override { return linhas_.getTableName(); }
    QVariantMap toMap(const ProdComplementoItemDto &r) const override { return linhas_.toMap(r); }
    ProdComplementoItemDto fromMap(const QVariantMap &row) const override { return linhas_.fromMap(row); }

private:
    ProdComplementoItemRepositoryLocal linhas_;
};

class ComplementoItemSincService : public BaseSincService<ProdComplementoItemDto, ComplementoItemContract,
                                                          ProdComplementoItemTabela, IComplementoItemSincService> {
public:
    explicit ComplementoItemSincService(
        std::shared_ptr<ProdComplementoItemTabela> r = std::make_shared<ProdComplementoItemTabela>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("ComplementosItens"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("itens de complementos"); }
};
