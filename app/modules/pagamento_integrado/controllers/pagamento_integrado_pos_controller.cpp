/*
 * Keeps the list of integrated-payment POS apps and the device's name in observable properties.
 * Each write comes in two forms: one returns a GravacaoEmEtapas for the caller to run, the other
 * runs that same object at once with executarAqui. In these objects one function writes through a
 * service and another then updates the properties, so the screen follows what was saved.
 */
#include "app/modules/pagamento_integrado/controllers/pagamento_integrado_pos_controller.h"

#include <QUuid>

PagamentoIntegradoPOSController::PagamentoIntegradoPOSController(
    std::shared_ptr<IPagamentoIntegradoPOSService> posService, std::shared_ptr<IPagamentoIntegradoConfigService> configService,
    std::function<BaseCentralizadaDto()> estadoNuvem)
    : posService_(std::move(posService)), configService_(std::move(configService)), estadoNuvem_(std::move(estadoNuvem)) {
    // Calling an empty std::function throws, so a missing one is replaced by a function that
    // returns a default state; load() can then call it without a test.
    if (!estadoNuvem_) estadoNuvem_ = [] { return BaseCentralizadaDto{}; };
}

void PagamentoIntegradoPOSController::load() {
    isLoading = true;
    try {
        // The list is filled aside and assigned once, so observers do not see it grow item by
        // item.
        QList<PagamentoIntegradoPOSDto> lista;
        for (auto &p : posService_->getAll()) lista.append(p);
        aplicativos = lista;
        nomeDispositivo = configService_->getNomeDispositivo(estadoNuvem_());
    } catch (...) {
        // The flag is lowered before the exception goes on; otherwise the screen would stay busy
        // after a failed load.
        isLoading = false;
        throw;
    }
    isLoading = false;
}

PagamentoIntegradoPOSDto PagamentoIntegradoPOSController::adicionaNovoPOS(const POSHubDto &pos, const QString &nome) {
    novoPOS(pos, nome).executarAqui();
    // The finished write has appended the saved record, so the last entry is the new POS as the
    // service returned it.
    return aplicativos.value().last();
}

GravacaoEmEtapas PagamentoIntegradoPOSController::novoPOS(const POSHubDto &pos, const QString &nome) {
    PagamentoIntegradoPOSDto d;
    d.nome = nome;
    d.serial = pos.serial;
    d.possuiPix = pos.possuiPix;
    // The saving function holds only the service. The one after it uses this, so the controller
    // must still exist when it runs.
    return gravacaoDe(
        std::move(d), [s = posService_](const PagamentoIntegradoPOSDto &p) { return s->saveOrUpdate(p); },
        [this](const PagamentoIntegradoPOSDto &salvo) {
            // value() gives a copy; observers are told only when the changed list is assigned
            // back.
            auto lista = aplicativos.value();
            lista.append(salvo);
            aplicativos = lista;
        });
}

void PagamentoIntegradoPOSController::deleteRecord(const PagamentoIntegradoPOSDto &record) { exclusao(record).executarAqui(); }

GravacaoEmEtapas PagamentoIntegradoPOSController::exclusao(const PagamentoIntegradoPOSDto &record) {
    return exclusaoDe(
        record, [s = posService_](const PagamentoIntegradoPOSDto &p) { s->deleteRecord(p); },
        [this](const PagamentoIntegradoPOSDto &r) {
            auto lista = aplicativos.value();
            // Matching is by record id, so another POS with the same name or serial stays. If the
            // id is not in the list, nothing is removed.
            lista.removeIf([&](const PagamentoIntegradoPOSDto &p) { return p.fields.id == r.fields.id; });
            aplicativos = lista;
        });
}

void PagamentoIntegradoPOSController::salvarNomeDispositivo(const QString &nome) { nomeDoDispositivo(nome).executarAqui(); }

// The current row is read when this is called, not when the returned write is run.
GravacaoEmEtapas PagamentoIntegradoPOSController::nomeDoDispositivo(const QString &nome) {
    auto row = configService_->getFirst();
    // On the first save there is no row yet, so one is made with a new id and a new device serial.
    // Later saves reuse the row and thus keep that serial.
    if (!row) {
        row = PagamentoIntegradoConfigDto{};
        row->fields.id = generateUuidV1();
        row->nomeDispositivo = QString();
        row->serialDispositivo = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    // The stored name and the one shown are trimmed alike: " Caixa 1 " becomes "Caixa 1" in both.
    row->nomeDispositivo = nome.trimmed();
    return gravacaoDe(
        *row, [s = configService_](const PagamentoIntegradoConfigDto &c) { return s->saveOrUpdate(c); },
        [this, nome](const PagamentoIntegradoConfigDto &) { nomeDispositivo = nome.trimmed(); });
}

// Gives the number of POS apps rather than their contents.
QString PagamentoIntegradoPOSController::toString() const {
    return QStringLiteral("isLoading: %1,\naplicativos: %2 itens")
        .arg(isLoading.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(aplicativos.value().size());
}
