/*
 * Holds the editable state of one supplier. FornecedorFactory makes it, the setters take optional
 * field texts, and toDto gives the record back. Bindings can follow cpfCnpj and endereco, which
 * are QProperty; the other fields change without notice.
 */
#pragma once

#include "app/modules/fornecedor/dtos/fornecedor_dto.h"
#include "app/shared/stores/base_store_fields.h"
#include "app/shared/stores/endereco_store.h"

#include <QProperty>

#include <memory>

// The supplier being edited.
class FornecedorStore {
public:
    FornecedorStore(BaseStoreFields base, QString razaoSocial, QString nomeFantasia, QString cpfCnpj,
                    std::optional<QString> inscricaoEstadual, std::optional<QString> fone,
                    std::shared_ptr<EnderecoStore> endereco);
    // A copy would share the address store through its pointer, so an edit in one would show in
    // the other.
    FornecedorStore(const FornecedorStore &) = delete;
    FornecedorStore &operator=(const FornecedorStore &) = delete;

    BaseStoreFields base;
    QString razaoSocial;
    QString nomeFantasia;
    QProperty<QString> cpfCnpj;
    std::optional<QString> inscricaoEstadual;
    std::optional<QString> fone;
    QProperty<std::shared_ptr<EnderecoStore>> endereco;

    void setCnpjOuCpf(const std::optional<QString> &v) { cpfCnpj = v.value_or(QString()); }
    void setRazaoSocial(const std::optional<QString> &v) { razaoSocial = v.value_or(QString()); }
    void setNomeFantasia(const std::optional<QString> &v) { nomeFantasia = v.value_or(QString()); }
    // Unlike the setters above, this keeps none apart from an empty text.
    void setFone(const std::optional<QString> &v) { fone = v; }
    FornecedorDto toDto() const;
    QString toString() const;
};

struct FornecedorFactory {
    static std::shared_ptr<FornecedorStore> newStore();
    // Goes through newStore, so a blank record starts from the same defaults as a blank form.
    static FornecedorDto newDto() { return newStore()->toDto(); }
    static std::shared_ptr<FornecedorStore> fromDto(const FornecedorDto &dto);
};
