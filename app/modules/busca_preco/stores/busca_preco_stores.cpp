/*
 * Converts between plain DTOs and the observable stores that the page displays. Both directions
 * copy the values, so a later change in a store reaches a DTO only through a new toDto().
 */
#include "app/modules/busca_preco/stores/busca_preco_stores.h"

BuscaPrecoVinculacaoDto BuscaPrecoVinculacaoStore::toDto() const {
    BuscaPrecoVinculacaoDto d(base.toBaseDtoFields());
    d.buscaPrecoIdVinculacao = buscaPrecoIdVinculacao.value();
    d.nomeDispositivo = nomeDispositivo.value();
    return d;
}

std::shared_ptr<BuscaPrecoVinculacaoStore> BuscaPrecoVinculacaoStoreFactory::fromDto(const BuscaPrecoVinculacaoDto &d) {
    auto s = std::make_shared<BuscaPrecoVinculacaoStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    // A record that arrives without an id gets a new one, which toDto() then passes on.
    if (!s->base.id) s->base.id = generateUuidV1();
    s->buscaPrecoIdVinculacao = d.buscaPrecoIdVinculacao;
    s->nomeDispositivo = d.nomeDispositivo;
    return s;
}

BuscaPrecoConfigDto BuscaPrecoConfigStore::toDto() const {
    BuscaPrecoConfigDto d(base.toBaseDtoFields());
    d.senha = senha.value();
    return d;
}

QString BuscaPrecoConfigStore::toString() const { return QStringLiteral("base: ") + base.toString(); }

// Starts settings that have no saved record yet: a new id and an empty password.
std::shared_ptr<BuscaPrecoConfigStore> BuscaPrecoConfigStoreFactory::novo() {
    auto s = std::make_shared<BuscaPrecoConfigStore>();
    s->base.id = generateUuidV1();
    return s;
}

std::shared_ptr<BuscaPrecoConfigStore> BuscaPrecoConfigStoreFactory::fromDto(const BuscaPrecoConfigDto &d) {
    auto s = std::make_shared<BuscaPrecoConfigStore>();
    // The id is taken over as it comes; unlike the device factory, this one does not create a
    // missing id.
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->senha = d.senha;
    return s;
}
