/*
 * Carries a supplier between its record and the form that edits it: FornecedorFactory builds the
 * store, blank or from a dto, and toDto turns it back into a record. The address is a store of its
 * own, held by shared pointer.
 */
#include "app/modules/fornecedor/stores/fornecedor_store.h"

// A null address is replaced by an empty store. The test of e comes before its move, so the
// moved-from pointer is not what is tested.
FornecedorStore::FornecedorStore(BaseStoreFields b, QString razao, QString fantasia, QString documento,
                                 std::optional<QString> ie, std::optional<QString> telefone,
                                 std::shared_ptr<EnderecoStore> e)
    : base(std::move(b)), razaoSocial(std::move(razao)), nomeFantasia(std::move(fantasia)), cpfCnpj(std::move(documento)),
      inscricaoEstadual(std::move(ie)), fone(std::move(telefone)),
      endereco(e ? std::move(e) : std::make_shared<EnderecoStore>()) {}

// endereco is a public property and may be set to null later; the record then has no address.
FornecedorDto FornecedorStore::toDto() const {
    std::optional<EnderecoDto> e;
    if (const auto s = endereco.value()) e = s->toDto();
    return FornecedorDto(base.toBaseDtoFields(), razaoSocial, nomeFantasia, cpfCnpj.value(), inscricaoEstadual, fone, e);
}

QString FornecedorStore::toString() const {
    const auto e = endereco.value();
    return QStringLiteral("cpfCnpj: ") + cpfCnpj.value() + QStringLiteral("\nendereco: ") +
           (e ? e->toString() : QStringLiteral("null"));
}

std::shared_ptr<FornecedorStore> FornecedorFactory::newStore() {
    return std::make_shared<FornecedorStore>(BaseStoreFields(), QString(), QString(), QString(), std::nullopt,
                                             std::nullopt, std::make_shared<EnderecoStore>());
}

std::shared_ptr<FornecedorStore> FornecedorFactory::fromDto(const FornecedorDto &dto) {
    auto e = std::make_shared<EnderecoStore>();
    e->fromDto(dto.endereco);
    return std::make_shared<FornecedorStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.razaoSocial,
                                             dto.nomeFantasia, dto.cpfCnpj, dto.inscricaoEstadual, dto.fone, e);
}
