#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"

namespace {

QList<DispositivoClienteDto> lista(std::vector<DispositivoClienteDto> rows) {
    QList<DispositivoClienteDto> out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (auto &r : rows) out << std::move(r);
    return out;
}

DispositivoSerieNfceDto serie(const DispositivoClienteDto &d) {
    return DispositivoSerieNfceDto{d.fields.id, d.nome, d.idDispositivo, d.numeroSerieNfce};
}

}  // namespace

DispositivoClienteService::DispositivoClienteService(std::shared_ptr<DispositivoClienteRepositoryLocal> repository)
    : base_(std::make_shared<Local>(std::move(repository))) {}

DispositivoClienteRepositoryLocal &DispositivoClienteService::repository() const { return base_->repository(); }

QList<DispositivoClienteDto> DispositivoClienteService::getAll() const { return lista(repository().getAll()); }

std::optional<DispositivoClienteDto> DispositivoClienteService::getFirst() const { return base_->getFirst(); }

std::optional<DispositivoClienteDto> DispositivoClienteService::getByIdDispositivo(const QString &idDispositivo) const {
    return repository().getByIdDispositivo(idDispositivo);
}

QList<int> DispositivoClienteService::getSeriesNfceUtilizadas() const { return repository().getSeriesNfceUtilizadas(); }

QList<DispositivoClienteDto> DispositivoClienteService::getBySerieNfce(int serie) const {
    return lista(repository().getBySerieNfce(serie));
}

void DispositivoClienteService::limparTabela() { repository().deleteAll(); }

DispositivoClienteDto DispositivoClienteService::saveOrUpdate(DispositivoClienteDto record) {
    return base_->saveOrUpdate(std::move(record));
}

DispositivoClienteDto DispositivoClienteService::saveOrUpdateInTransaction(DispositivoClienteDto record, Transaction &txn) {
    return base_->saveOrUpdateInTransaction(std::move(record), txn);
}

DispositivoSerieNfceService::DispositivoSerieNfceService(std::shared_ptr<IDispositivoClienteService> dispositivos)
    : dispositivos_(std::move(dispositivos)) {}

QList<int> DispositivoSerieNfceService::getSeriesNfceUtilizadas() const { return dispositivos_->getSeriesNfceUtilizadas(); }

std::optional<DispositivoSerieNfceDto> DispositivoSerieNfceService::getByIdDispositivo(const QString &idDispositivo) const {
    const auto d = dispositivos_->getByIdDispositivo(idDispositivo);
    if (!d) return std::nullopt;
    return serie(*d);
}

QList<DispositivoSerieNfceDto> DispositivoSerieNfceService::getBySerieNfce(int numero) const {
    QList<DispositivoSerieNfceDto> out;
    for (const auto &d : dispositivos_->getBySerieNfce(numero)) out << serie(d);
    return out;
}

DispositivoSerieNfceDto DispositivoSerieNfceService::saveOrUpdateInTransaction(DispositivoSerieNfceDto record,
                                                                              Transaction &txn) {
    auto stored = dispositivos_->getByIdDispositivo(record.idDispositivo);
    if (!stored || stored->fields.id != record.id)
        throw AppException(QStringLiteral("Dispositivo não encontrado no cadastro de dispositivos."));
    stored->numeroSerieNfce = record.numeroSerieNfce;
    if (record.nome) stored->nome = record.nome;
    return serie(dispositivos_->saveOrUpdateInTransaction(*stored, txn));
}
