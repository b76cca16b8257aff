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
// count would leave the loose receivables of later pages behind. Those of a
// sale come with their sale.
void ContaPagarReceberSincService::buscarCargaInicial(LoadingDialogController &controller) {
    const int total = getCountSemVenda();
    sinc_base::PaginasBaixadas paginas;
    if (total > 0) {
        baixarPaginas(controller, paginas, total, true, [](const Json &pagina) {
            int avulsas = 0;
            for (const Json &c : pagina) {
                const auto v = c.is_object() ? c.find("idVenda") : c.end();
                if (!c.is_object() || v == c.end() || v->is_null() || *v == "") ++avulsas;
            }
            return avulsas;
        });
    }
    substituirTabela(paginas, [this](std::vector<ContaPagarReceberDto> &contas, Batch &batch) {
        std::vector<ContaPagarReceberDto> avulsas;
        for (ContaPagarReceberDto &conta : contas)
            if (!conta.idVenda || conta.idVenda->isEmpty()) avulsas.push_back(std::move(conta));
        repository().saveInBatch(avulsas, batch);
    });
}
