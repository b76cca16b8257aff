/*
 * Replaces a local open till by the one the cloud holds for the same device. It scans the cloud's
 * pages for the best match, deletes the local till with its sync row, then stores the cloud's
 * record. False means the local till was left in place.
 */
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_sinc_service.h"

bool FechamentoCaixaSincService::trazerNoLugarDaRefeita(const QString &id) {
    const std::optional<FechamentoCaixaDto> aqui = repository().getById(id, true);
    if (!aqui || !aqui->isAberto() || !aqui->dataAbertura) return false;
    // Every page, whatever order the cloud lists them in.
    std::optional<FechamentoCaixaDto> doCaixa;
    const int total = getCountData();
    for (int inicio = 0; inicio < total; inicio += dadosPorRequisicao()) {
        const auto pagina = getWithOffsetAndLimit(inicio, dadosPorRequisicao());
        for (const FechamentoCaixaContract &c : pagina) {
            if (!c.dto) continue;
            const FechamentoCaixaDto &f = *c.dto;
            if (f.idDispositivo != aqui->idDispositivo || !f.isAberto() || f.fields.dataHoraDeletado || !f.dataAbertura ||
                *f.dataAbertura > *aqui->dataAbertura || !f.fields.id || *f.fields.id == id)
                continue;
            // The latest opening wins: for a local till opened at 10:00 and cloud tills at 08:00,
            // 09:30 and 11:00, the filter drops 11:00 and 09:30 is kept.
            if (!doCaixa || *f.dataAbertura > *doCaixa->dataAbertura) doCaixa = f;
        }
        if (pagina.empty()) break;
    }
    // A till this file holds under that key is another one.
    if (!doCaixa || repository().dataExists(doCaixa->fields.id)) return false;
    auto db = SQFLiteHelper::getDb();
    // Both rows go together, so no sync row is left for a deleted till.
    db->transaction([&](Transaction &txn) {
        txn.execute(QStringLiteral("DELETE FROM sincronizacao WHERE nome_entidade = ? AND id_entidade = ?"), {getNomeEntidade(), id});
        txn.execute(QStringLiteral("DELETE FROM fechamento_caixa WHERE id_fechamento_caixa = ?"), {id});
    });
    guardarDaNuvem(*doCaixa, QStringLiteral("update"));
    depoisDeSalvar(*doCaixa);
    return true;
}
