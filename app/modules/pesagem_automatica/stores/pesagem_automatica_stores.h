#pragma once

#include "app/modules/pesagem_automatica/dtos/pesagem_automatica_config_dto.h"
#include "app/modules/pesagem_automatica/dtos/pesagem_automatica_vinculacao_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <vector>

class PesagemAutomaticaVinculacaoStore {
public:
    BaseStoreFields base;
    QProperty<QString> pesagemAutomaticaIdVinculacao;
    QProperty<QString> nomeDispositivo;
    PesagemAutomaticaVinculacaoDto toDto() const;
};

struct PesagemAutomaticaVinculacaoStoreFactory {
    static std::shared_ptr<PesagemAutomaticaVinculacaoStore> fromDto(const PesagemAutomaticaVinculacaoDto &dto);
};

class PesagemAutomaticaProdutoStore {
public:
    BaseStoreFields base;
    QString idProdutoVendido;
    QString descricaoProduto;
    bool produtoPrincipal = false;
    QString idPesagemAutomaticaConfig;
    PesagemAutomaticaProdutoDto toDto() const;
};

struct PesagemAutomaticaProdutoStoreFactory {
    static std::shared_ptr<PesagemAutomaticaProdutoStore> fromDto(const PesagemAutomaticaProdutoDto &dto);
};

class PesagemAutomaticaConfigStore {
public:
    BaseStoreFields base;
    QProperty<QString> senha;
    QProperty<bool> produtoBuffetLivreHabilitado{false};
    QProperty<std::vector<std::shared_ptr<PesagemAutomaticaProdutoStore>>> produtos;

    void setSenha(const QString &v) { senha = v; }
    bool setProdutoBuffetLivreHabilitado(bool v) {
        produtoBuffetLivreHabilitado = v;
        return v;
    }
    // The live product of a slot (main or free buffet), if any.
    std::shared_ptr<PesagemAutomaticaProdutoStore> produtoVivo(bool principal) const;
    PesagemAutomaticaConfigDto toDto() const;
    // Every field but the password, which never goes to logs or screens.
    QString toString() const;
};

struct PesagemAutomaticaConfigStoreFactory {
    static std::shared_ptr<PesagemAutomaticaConfigStore> novo();
    static std::shared_ptr<PesagemAutomaticaConfigStore> fromDto(const PesagemAutomaticaConfigDto &dto);
};
