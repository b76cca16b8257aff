#pragma once

#include "app/modules/pesagem_automatica/dtos/pesagem_automatica_vinculacao_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IPesagemAutomaticaVinculacaoRepository {
public:
    virtual ~IPesagemAutomaticaVinculacaoRepository() = default;
};

class PesagemAutomaticaVinculacaoRepository : public SingleTableRepositoryLocal<PesagemAutomaticaVinculacaoDto>,
                                       public IPesagemAutomaticaVinculacaoRepository {
public:
    QString getTableName() const override { return QStringLiteral("pesagem_automatica_vinculacao"); }
    QVariantMap toMap(const PesagemAutomaticaVinculacaoDto &record) const override;
    PesagemAutomaticaVinculacaoDto fromMap(const QVariantMap &row) const override;
    static void create(Batch &batch);
};
