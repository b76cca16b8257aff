#include "app/modules/pagamento_integrado/controllers/pagamento_integrado_pos_controller.h"

#include <QUuid>

PagamentoIntegradoPOSController::PagamentoIntegradoPOSController(
    std::shared_ptr<IPagamentoIntegradoPOSService> posService, std::shared_ptr<IPagamentoIntegradoConfigService> configService,
    std::function<BaseCentralizadaDto()> estadoNuvem)
    : posService_(std::move(posService)), configService_(std::move(configService)), estadoNuvem_(std::move(estadoNuvem)) {
    if (!estadoNuvem_) estadoNuvem_ = [] { return BaseCentralizadaDto{}; };
}

void PagamentoIntegradoPOSController::load() {
    isLoading = true;
    try {
        QList<PagamentoIntegradoPOSDto> lista;
        for (auto &p : posService_->getAll()) lista.append(p);
        aplicativos = lista;
        nomeDispositivo = configService_->getNomeDispositivo(estadoNuvem_());
    } catch (...) {
        isLoading = false;
        throw;
    }
    isLoading = false;
}

PagamentoIntegradoPOSDto PagamentoIntegradoPOSController::adicionaNovoPOS(const POSHubDto &pos, const QString &nome) {
    PagamentoIntegradoPOSDto d;
    d.nome = nome;
    d.serial = pos.serial;
    d.possuiPix = pos.possuiPix;
    d = posService_->saveOrUpdate(d);
    auto lista = aplicativos.value();
    lista.append(d);
    aplicativos = lista;
    return d;
}

void PagamentoIntegradoPOSController::deleteRecord(const PagamentoIntegradoPOSDto &record) {
    posService_->deleteRecord(record);
    auto lista = aplicativos.value();
    lista.removeIf([&](const PagamentoIntegradoPOSDto &p) { return p.fields.id == record.fields.id; });
    aplicativos = lista;
}

void PagamentoIntegradoPOSController::salvarNomeDispositivo(const QString &nome) {
    auto row = configService_->getFirst();
    if (!row) {
        row = PagamentoIntegradoConfigDto{};
        row->fields.id = generateUuidV1();
        row->nomeDispositivo = QString();
        row->serialDispositivo = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    row->nomeDispositivo = nome.trimmed();
    configService_->saveOrUpdate(*row);
    nomeDispositivo = nome.trimmed();
}

QString PagamentoIntegradoPOSController::toString() const {
    return QStringLiteral("isLoading: %1,\naplicativos: %2 itens")
        .arg(isLoading.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(aplicativos.value().size());
}
