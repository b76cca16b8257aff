/*
 * Declares the observable state behind the company form. The fields can be watched one by one, the
 * address sits in a store of its own, and two flags are derived from the document number. Values
 * enter by fromDto or the setters and leave by toDto.
 */
#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/shared/stores/base_store_fields.h"
#include "app/shared/stores/endereco_store.h"

#include <QProperty>

// The company profile being edited on its page.
class DadosEmpresaStore {
public:
    DadosEmpresaStore();
    // The constructor's bindings capture this, so a copied binding would still read the original
    // object.
    DadosEmpresaStore(const DadosEmpresaStore &) = delete;
    DadosEmpresaStore &operator=(const DadosEmpresaStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<QString>> razaoSocial;
    QProperty<std::optional<QString>> nome;
    QProperty<std::optional<QString>> cpfCnpj;
    QProperty<std::optional<QString>> cpfCnpjAntigo;
    QProperty<std::optional<QString>> inscricaoEstadual;
    QProperty<std::optional<QString>> contato;
    QProperty<std::optional<QString>> fone;
    const std::shared_ptr<EnderecoStore> endereco;  // keeps its identity across fromDto
    QProperty<std::optional<QString>> email;
    QProperty<std::optional<QByteArray>> logoEmpresa;
    // Both flags are set by bindings; assigning a value directly would remove the binding and
    // freeze the flag.
    QProperty<bool> isPessoaJuridica;
    QProperty<bool> isPessoaFisica;

    void fromDto(const DadosEmpresaDto &dto);
    // Legal name and state registration only for a CNPJ.
    DadosEmpresaDto toDto() const;

    // Each setter returns the value it was given, unchanged.
    std::optional<QString> setNome(std::optional<QString> v);
    std::optional<QString> setRazaoSocial(std::optional<QString> v);
    std::optional<QString> setInscricaoEstadual(std::optional<QString> v);
    std::optional<QString> setContato(std::optional<QString> v);
    std::optional<QString> setFone(std::optional<QString> v);
    std::optional<QByteArray> setLogo(std::optional<QByteArray> v);

    QString toString() const;
};
