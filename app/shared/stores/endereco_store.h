#pragma once

#include "app/shared/dtos/endereco_dto.h"
#include "app/shared/stores/cidade_store.h"

#include <QProperty>

#include <memory>

// The address being edited in a form (the address block, customer and company
// forms, delivery orders).
class EnderecoStore {
public:
    explicit EnderecoStore(std::optional<QString> logradouro = std::nullopt, std::optional<QString> numero = std::nullopt,
                           std::optional<QString> cep = std::nullopt, std::optional<QString> complemento = std::nullopt,
                           std::optional<QString> bairro = std::nullopt, std::shared_ptr<CidadeStore> cidade = nullptr,
                           std::optional<QString> pontoReferencia = std::nullopt);
    EnderecoStore(const EnderecoStore &) = delete;
    EnderecoStore &operator=(const EnderecoStore &) = delete;

    QProperty<std::optional<QString>> logradouro;
    QProperty<std::optional<QString>> numero;
    QProperty<std::optional<QString>> cep;
    QProperty<std::optional<QString>> complemento;
    QProperty<std::optional<QString>> bairro;
    QProperty<std::shared_ptr<CidadeStore>> cidade;
    QProperty<std::optional<QString>> pontoReferencia;

    std::optional<QString> setLogradouro(std::optional<QString> v);
    std::optional<QString> setNumero(std::optional<QString> v);
    std::optional<QString> setCep(std::optional<QString> v);
    std::optional<QString> setComplemento(std::optional<QString> v);
    std::optional<QString> setBairro(std::optional<QString> v);
    std::shared_ptr<CidadeStore> setCidade(std::shared_ptr<CidadeStore> v);
    std::optional<QString> setPontoReferencia(std::optional<QString> v);

    EnderecoDto toDto() const;
    // Nothing happens for nothing.
    void fromDto(const std::optional<EnderecoDto> &dto);
    QString enderecoCompleto() const { return toDto().enderecoCompleto(); }

    // Equal when the texts match after trimming and the city names match.
    bool operator==(const EnderecoStore &other) const;
    QString toString() const;
};
