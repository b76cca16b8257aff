/*
 * Loads the payment-order settings and the linked POS devices into observable properties, and
 * keeps the shown list in step as devices are named or removed. Unlinking takes two calls:
 * desvincularPOS goes to the service and leaves the list alone, and removerDaLista then drops the
 * row.
 */
#include "app/modules/ordem_pagamento/controllers/ordem_pagamento_config_controller.h"

void OrdemPagamentoConfigController::load() {
    isLoading = true;
    try {
        if (auto c = configService_->getFirst()) store = OrdemPagamentoConfigStoreFactory::fromDto(*c);
        QList<std::shared_ptr<OrdemPagamentoConfigPosStore>> lista;
        for (auto &p : posService_->getAll()) lista.append(OrdemPagamentoConfigPosStoreFactory::fromDto(p));
        if (!lista.isEmpty()) possVinculados = lista;
    } catch (...) {
        // Lowers the flag before passing the error on, or the screen would stay in its loading
        // state.
        isLoading = false;
        throw;
    }
    isLoading = false;
}

void OrdemPagamentoConfigController::nomear(OrdemPagamentoConfigPosDto pos, const QString &nome) {
    pos.nome = nome;
    // The row is built from the record the save returned, so it carries the id that removerDaLista
    // compares.
    pos = posService_->saveOrUpdate(pos);
    // The property hands out a copy, so the list is changed apart and assigned back, which is what
    // notifies its observers.
    auto lista = possVinculados.value();
    lista.append(OrdemPagamentoConfigPosStoreFactory::fromDto(pos));
    possVinculados = lista;
}

void OrdemPagamentoConfigController::desvincularPOS(const OrdemPagamentoConfigPosDto &pos) { posService_->desvincular(pos); }

void OrdemPagamentoConfigController::removerDaLista(const OrdemPagamentoConfigPosDto &pos) {
    auto lista = possVinculados.value();
    lista.removeIf([&](const std::shared_ptr<OrdemPagamentoConfigPosStore> &p) { return p->base.id == pos.fields.id; });
    possVinculados = lista;
}

QString OrdemPagamentoConfigController::toString() const {
    return QStringLiteral("store: %1,\npossVinculados: %2 itens,\nisLoading: %3,\nformChanged: false,\ncanDelete: false")
        .arg(store.value() ? QStringLiteral("instance") : QStringLiteral("null"))
        .arg(possVinculados.value().size())
        .arg(isLoading.value() ? QStringLiteral("true") : QStringLiteral("false"));
}
