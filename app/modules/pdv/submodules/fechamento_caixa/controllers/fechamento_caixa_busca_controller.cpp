/*
 * Decides whether the user picks a device or goes straight to a till. load either fills
 * dispositivos for the page to list or replaces the page with this terminal's totals;
 * totaisEmCaixa pushes the totals page and judges by the list that load left behind. Both move
 * through navegacao_.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/controllers/fechamento_caixa_busca_controller.h"

#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <algorithm>

FechamentoCaixaBuscaController::FechamentoCaixaBuscaController(std::shared_ptr<IDispositivoClienteService> service,
                                                               Navegacao navegacao)
    : service_(std::move(service)), navegacao_(std::move(navegacao)) {
    // Each function is defaulted on its own, so a caller may supply just one. The default replace
    // reads pagina_ when it runs, not here, so servirPagina may follow construction.
    if (!navegacao_.replace)
        navegacao_.replace = [this](const QString &path, const QVariantMap &args) {
            modular::Modular::to().replacePage(pagina_, path, args);
        };
    if (!navegacao_.push)
        navegacao_.push = [](const QString &path, const QVariantMap &args) { modular::Modular::to().push(path, args); };
}

QString FechamentoCaixaBuscaController::idDispositivoAtual() const { return FechamentoCaixaRepositoryLocal::idDispositivoAtual(); }

void FechamentoCaixaBuscaController::load() {
    auto lista = service_->getAll();
    // Sort key without accents or case: "Água" sorts as "agua". A device without a name gets an
    // empty key and comes first.
    auto chave = [](const DispositivoClienteDto &d) { return ext::removerAcentos(d.nome.value_or(QString())).toLower(); };
    std::stable_sort(lista.begin(), lista.end(), [&](const auto &a, const auto &b) { return chave(a) < chave(b); });
    // Both conditions must hold: a single device, or several without cloud sync, leaves
    // dispositivos untouched and goes on to the replace.
    if (lista.size() > 1 && BaseDtoFields::cloudSyncActive()) {
        dispositivos = lista;
        return;
    }
    navegacao_.replace(route().module(QStringLiteral("pdv")).page(QStringLiteral("fechamento_caixa")).page(QStringLiteral("totais_caixa")).to(),
                       {{QStringLiteral("id_dispositivo"), idDispositivoAtual()}, {QStringLiteral("nome_dispositivo"), QVariant()}});
}

void FechamentoCaixaBuscaController::totaisEmCaixa(const QString &idDispositivo, const QString &nomeDispositivo) {
    // Same test as in load, but on the stored list: until load has filled it, the size is 0 and
    // this is false.
    const bool escolha = BaseDtoFields::cloudSyncActive() && dispositivos.value().size() > 1;
    const QString pagina = escolha ? QStringLiteral("totais_caixa_dispositivos") : QStringLiteral("totais_caixa");
    navegacao_.push(route().module(QStringLiteral("pdv")).page(QStringLiteral("fechamento_caixa")).page(pagina).to(),
                    {{QStringLiteral("id_dispositivo"), escolha ? idDispositivo : QStringLiteral("00000000-0000-0000-0000-000000000000")},
                     {QStringLiteral("nome_dispositivo"), nomeDispositivo}});
}
