/*
 * Loads the voided ranges from the service as shared records and orders them by voiding date,
 * newest first. A record of another type counts as having an invalid date, which Qt 6 places below
 * valid ones, so it goes last.
 */
#include "app/modules/nota_fiscal_inutilizacao/pages/busca/nota_fiscal_inutilizacao_busca_controller.h"

#include <algorithm>

namespace {
QDateTime dataDe(const RecordPtr &r) {
    const auto *d = dynamic_cast<const NotaFiscalInutilizacaoDto *>(r.get());
    return d ? d->dataInutilizacao : QDateTime();
}
}  // namespace

Records NotaFiscalInutilizacaoBuscaController::fetch() {
    Records r;
    for (auto &d : service_->getAll()) r.append(std::make_shared<NotaFiscalInutilizacaoDto>(std::move(d)));
    sort(r);
    return r;
}

void NotaFiscalInutilizacaoBuscaController::sort(Records &all) {
    std::stable_sort(all.begin(), all.end(), [](const RecordPtr &a, const RecordPtr &b) { return dataDe(a) > dataDe(b); });
}
