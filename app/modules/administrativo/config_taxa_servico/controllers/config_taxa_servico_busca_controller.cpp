/*
 * Feeds the fee list: fetch wraps the service's fees as shared records, where filters them by
 * name, and onTap hands the tapped fee to the navigation callback.
 */
#include "app/modules/administrativo/config_taxa_servico/controllers/config_taxa_servico_busca_controller.h"

#include "app/shared/extensions/string_extensions.h"

Records ConfigTaxaServicoBuscaController::fetch() {
    Records out;
    for (const auto &t : service_->getAllTaxas()) out << std::make_shared<TaxaServicoDto>(t);
    return out;
}

Records ConfigTaxaServicoBuscaController::where(const Records &all, const QString &search) {
    // A fee matches when its name contains every typed word, in whatever order: "serv mesa" finds
    // "Mesa Serviço". Pieces left by double spaces are skipped, so a blank search keeps every fee.
    const QStringList palavras = ext::removerAcentos(search).split(QLatin1Char(' '));
    Records out;
    for (const auto &r : all) {
        const auto *t = dynamic_cast<const TaxaServicoDto *>(r.get());
        if (!t) continue;
        const QString nome = ext::removerAcentos(t->nome).toLower();
        bool todas = true;
        for (const QString &p : palavras)
            if (!p.trimmed().isEmpty() && !nome.contains(p.toLower())) todas = false;
        if (todas) out << r;
    }
    return out;
}

void ConfigTaxaServicoBuscaController::onTap(const RecordPtr &record) {
    if (const auto *t = dynamic_cast<const TaxaServicoDto *>(record.get()); t && abrirTaxa) abrirTaxa(*t);
}
