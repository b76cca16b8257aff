#pragma once

#include "app/shared/dtos/cidade_dto.h"
#include "app/shared/stores/base_store_fields.h"
#include "app/shared/utils/uf.h"

#include <QProperty>

#include <memory>

// A city being edited or chosen in a form.
class CidadeStore {
public:
    explicit CidadeStore(std::optional<BaseStoreFields> base = std::nullopt, std::optional<int> codCidade = std::nullopt,
                         std::optional<QString> descricao = std::nullopt, std::optional<UF> estado = std::nullopt);
    CidadeStore(const CidadeStore &) = delete;
    CidadeStore &operator=(const CidadeStore &) = delete;

    static std::shared_ptr<CidadeStore> fromDto(const CidadeDto &dto);
    CidadeDto toDto() const;

    std::optional<int> setCodigoCidade(std::optional<int> value);
    std::optional<QString> setDescricao(std::optional<QString> value);
    std::optional<UF> setSiglaEstado(std::optional<UF> value);

    BaseStoreFields base;
    QProperty<std::optional<int>> codCidade;
    QProperty<std::optional<QString>> descricao;
    QProperty<std::optional<UF>> estado;
    // "Campinas-SP"; nothing without a name.
    QProperty<std::optional<QString>> display;

    QString toString() const;
};
