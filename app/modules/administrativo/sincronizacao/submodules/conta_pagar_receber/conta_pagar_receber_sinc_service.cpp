#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_sinc_service.h"

#include <QDebug>

int ContaPagarReceberSincService::getCountSemVenda() {
    qInfo().noquote() << QStringLiteral("GET (get count data): ") + endPoint();
    try {
        const Json answer = BaseCentralizadaApi::get(endPoint() + QStringLiteral("/count-sem-venda"));
        auto value = answer.find("value");
        if (value == answer.end() || !value->is_number_integer() || value->get<long long>() < 0)
            throw AppException(QStringLiteral("Quantidade de registros inválida recebida da nuvem."));
        return static_cast<int>(std::min<long long>(value->get<long long>(), INT32_MAX));
    } catch (const std::exception &e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        throw;
    }
}

// The count covers receivables without a sale while the listing holds them
// all, so the pages are read until one comes back empty; stopping at the
// count would leave the loose receivables of later pages behind.
void ContaPagarReceberSincService::buscarCargaInicial(LoadingDialogController &controller) {
    const int total = getCountSemVenda();
    repository().deleteAll();
    if (total == 0) return;
    int offset = 0;
    int guardadas = 0;
    for (;;) {
        controller.setMessage(QStringLiteral("Sincronizando ") + getDescricaoEntidade() + QStringLiteral("\n") +
                              QString::number(std::min(guardadas, total)) + QStringLiteral(" de ") +
                              QString::number(total) + QStringLiteral(" baixados"));
        const std::vector<ContaPagarReceberContract> page = getWithOffsetAndLimit(offset, dadosPorRequisicao());
        if (page.empty()) break;
        std::vector<ContaPagarReceberDto> avulsas;
        for (const ContaPagarReceberContract &c : page) {
            ContaPagarReceberDto conta = registro(c);
            if (!conta.idVenda || conta.idVenda->isEmpty()) avulsas.push_back(std::move(conta));
        }
        if (!avulsas.empty()) {
            Batch batch;
            repository().saveInBatch(avulsas, batch);
            SQFLiteHelper::getDb()->transaction([&](Transaction &txn) { batch.commit(txn); });
        }
        guardadas += static_cast<int>(avulsas.size());
        offset += static_cast<int>(page.size());
    }
}
