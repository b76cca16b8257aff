#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IDadosEmpresaRepositoryLocal {
public:
    virtual ~IDadosEmpresaRepositoryLocal() = default;
};

// The company record (table dados_empresa). Reads replace the stored city id
// by the live city row, so readers get its name, IBGE code and state.
class DadosEmpresaRepositoryLocal : public SingleTableRepositoryLocal<DadosEmpresaDto>, public IDadosEmpresaRepositoryLocal {
public:
    explicit DadosEmpresaRepositoryLocal(std::shared_ptr<CidadeRepositoryLocal> cidades = std::make_shared<CidadeRepositoryLocal>())
        : cidades_(std::move(cidades)) {}

    QString getTableName() const override { return QStringLiteral("dados_empresa"); }
    QVariantMap toMap(const DadosEmpresaDto &record) const override;
    DadosEmpresaDto fromMap(const QVariantMap &row) const override;
    void validate(const DadosEmpresaDto &record, bool isCargaInicial = false) const override;
    std::vector<DadosEmpresaDto> getAll(const QueryOptions<DadosEmpresaDto> &options = {}) const override;

    // The live city of that id read on `exec`, or nothing.
    std::optional<CidadeDto> cidade(const QString &idCidade, SqlExecutor *exec = nullptr) const;

    static void create(Batch &batch);

private:
    std::shared_ptr<CidadeRepositoryLocal> cidades_;
};
