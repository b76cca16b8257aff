/*
 * Holds the city picked on the search page and keeps its id in step with it. select opens the page
 * with a callback that stores the returned city and then runs done; id is bound to cidade, so
 * callers set the city rather than the id. The functions at the end build the paths of the search
 * pages that other pickers open.
 */
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"

#include "app/shared/routing/pagina_sobre_dialogo.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

CidadeBuscaController::CidadeBuscaController() {
    observable::bind(id, [this]() -> std::optional<QString> {
        const auto c = cidade.value();
        if (!c) return std::nullopt;
        return c->base.id;
    });
}

QString CidadeBuscaController::path() { return route().module("configuracoes").page("cidade").page("buscar").to(); }

// The callback keeps this, so the controller must still exist when the page closes.
void CidadeBuscaController::select(std::function<void()> done) {
    // The address editor is a modal dialog: the search comes up above it.
    pagina_sobre_dialogo::push(path(), {}, [this, done](const QVariant &r) {
        // A result of another type leaves the current city in place, and done runs all the same.
        if (r.isValid() && !r.isNull() && r.canConvert<CidadeDto>()) set(CidadeStore::fromDto(r.value<CidadeDto>()));
        if (done) done();
    });
}

QString CidadeBuscaController::toString() const {
    return observable::Describe(QStringLiteral("CidadeBuscaController"))
        .field(QStringLiteral("cidade"), cidade.value())
        .field(QStringLiteral("id"), id.value())
        .text();
}

namespace busca_routes {
QString cliente() { return route().module("cliente").page("buscar").to(); }
QString fornecedor() { return route().module("configuracoes").page("fornecedor").page("buscar").to(); }
QString operador() { return route().module("operador").page("buscar").to(); }
QString dispositivo() { return route().module("dispositivo").page("buscar").to(); }
QString taxaServico() {
    return route().module("configuracoes").page("mesas_comandas_config").page("taxa_servico").page("buscar").to();
}
QString prodGrupo() { return route().module("prod_grupo").page("buscar").to(); }
QString prodSubgrupo() { return route().module("produto").page("buscar_subgrupo").to(); }
}  // namespace busca_routes
