/*
 * Feeds the list of printing points: it loads them from the service, orders them by name, filters
 * them by the typed words and passes a tapped one to the navigation callback. Sorting and
 * searching use the same normalised text, without accents and in lower case.
 */
#include "app/modules/administrativo/ponto_impressao_config/controllers/ponto_impressao_config_busca_controller.h"

#include "app/shared/extensions/string_extensions.h"

#include <algorithm>

namespace {
QString chave(const std::optional<QString> &v) { return ext::removerAcentos(v.value_or(QString())).toLower(); }
// Gives null for a null record or one of another type, so callers must test the result.
const PontoImpressaoConfigDto *ponto(const RecordPtr &r) { return dynamic_cast<const PontoImpressaoConfigDto *>(r.get()); }
}  // namespace

Records PontoImpressaoConfigBuscaController::fetch() {
    Records out;
    for (const auto &p : service_->getAll()) out << std::make_shared<PontoImpressaoConfigDto>(p);
    sort(out);
    return out;
}

// Each word must occur in at least one of the three fields, and different words may match
// different ones: "coz 9100" finds a point named "Cozinha" with port 9100. A blank search leaves
// no words, so all_of is true and each point passes. The order of the input is kept.
Records PontoImpressaoConfigBuscaController::where(const Records &all, const QString &search) {
    QStringList palavras;
    for (const QString &p : ext::removerAcentos(search).split(QLatin1Char(' ')))
        if (!p.trimmed().isEmpty()) palavras << p.toLower();
    Records out;
    for (const auto &r : all) {
        const auto *p = ponto(r);
        if (!p) continue;
        const QString nome = chave(p->descricao), servidor = chave(p->servidor), porta = chave(p->porta);
        const bool todas = std::all_of(palavras.begin(), palavras.end(), [&](const QString &w) {
            return nome.contains(w) || servidor.contains(w) || porta.contains(w);
        });
        if (todas) out << r;
    }
    return out;
}

// Records that aren't points compare as an empty name and so come first. Equal names keep their
// previous order.
void PontoImpressaoConfigBuscaController::sort(Records &all) {
    std::stable_sort(all.begin(), all.end(), [](const RecordPtr &a, const RecordPtr &b) {
        const auto *pa = ponto(a);
        const auto *pb = ponto(b);
        return (pa ? chave(pa->descricao) : QString()) < (pb ? chave(pb->descricao) : QString());
    });
}

void PontoImpressaoConfigBuscaController::onTap(const RecordPtr &record) {
    if (const auto *p = ponto(record); p && abrirPonto) abrirPonto(*p);
}
