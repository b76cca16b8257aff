#pragma once

#include "app/modules/pesagem_automatica/dtos/pesagem_automatica_config_dto.h"
#include "app/modules/pesagem_automatica/utils/pesagem_automatica_encrypter_aes.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// The products of the settings (table pesagem_automatica_produto).
class PesagemAutomaticaProdutoRepository
    : public ChildTableRepositoryLocal<PesagemAutomaticaProdutoDto, PesagemAutomaticaConfigDto> {
public:
    QString getTableName() const override { return QStringLiteral("pesagem_automatica_produto"); }
    QVariantMap toMap(const PesagemAutomaticaProdutoDto &record) const override;
    // A row of the table plus the joined "descricao_produto".
    PesagemAutomaticaProdutoDto fromMap(const QVariantMap &row) const override;
    // A product from a row of the settings' joined read.
    PesagemAutomaticaProdutoDto fromConfigMap(const QVariantMap &row, const QString &idConfig) const;
    std::vector<PesagemAutomaticaProdutoDto *> getItens(PesagemAutomaticaConfigDto &parent) const override;
    static void create(Batch &batch);
};

class IPesagemAutomaticaConfigRepository {
public:
    virtual ~IPesagemAutomaticaConfigRepository() = default;
};

// The settings (table config_pesagem_automatica) with their products, read in
// one joined query. The password column holds the encrypted text only.
class PesagemAutomaticaConfigRepository : public ParentTableRepositoryLocal<PesagemAutomaticaConfigDto>,
                                          public IPesagemAutomaticaConfigRepository {
public:
    PesagemAutomaticaConfigRepository();
    QString getTableName() const override { return QStringLiteral("config_pesagem_automatica"); }
    QVariantMap toMap(const PesagemAutomaticaConfigDto &record) const override;
    // The settings columns; the product list stays empty.
    PesagemAutomaticaConfigDto fromMap(const QVariantMap &row) const override;
    // Product rows are not filtered by their deletion time: replaced products come back with it.
    std::vector<PesagemAutomaticaConfigDto> getFull(const QueryOptions<PesagemAutomaticaConfigDto> &options = {}) const override;
    static void create(Batch &batch);

private:
    PesagemAutomaticaEncrypterAes encrypter_;
};
