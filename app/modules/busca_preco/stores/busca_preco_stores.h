/*
 * Holds the observable form of the settings and of the device links. Since the values are
 * QProperty objects, code can react to changes, as the page does for loading. The factories create
 * the stores and toDto() turns them back into records.
 */
#pragma once

#include "app/modules/busca_preco/dtos/busca_preco_config_dto.h"
#include "app/modules/busca_preco/dtos/busca_preco_vinculacao_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class BuscaPrecoVinculacaoStore {
public:
    BaseStoreFields base;
    QProperty<QString> buscaPrecoIdVinculacao;
    QProperty<QString> nomeDispositivo;
    BuscaPrecoVinculacaoDto toDto() const;
};

struct BuscaPrecoVinculacaoStoreFactory {
    static std::shared_ptr<BuscaPrecoVinculacaoStore> fromDto(const BuscaPrecoVinculacaoDto &dto);
};

class BuscaPrecoConfigStore {
public:
    BaseStoreFields base;
    // Holds the plain password; encryption happens only when the repository builds the row.
    QProperty<QString> senha;
    void setSenha(const QString &v) { senha = v; }
    BuscaPrecoConfigDto toDto() const;
    // Every field but the password, which never goes to logs or screens.
    QString toString() const;
};

struct BuscaPrecoConfigStoreFactory {
    static std::shared_ptr<BuscaPrecoConfigStore> novo();
    static std::shared_ptr<BuscaPrecoConfigStore> fromDto(const BuscaPrecoConfigDto &dto);
};
