/*
 * Holds one sale with its fiscal notes and works out what may be done with it. load fills the
 * observable properties, and the small predicates compute their answer from them at each call, so
 * they are meaningful only after a load. Loading and exporting run inside tarefa with a waiting
 * text, while excluir first checks the rules of motivoRecusaExclusao and then hands the sale to an
 * injected function.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"

#include "app/shared/exceptions/app_exception.h"

PdvVendaResumoController::PdvVendaResumoController(Dependencias dependencias) : d_(std::move(dependencias)) { setTelas({}); }

bool PdvVendaResumoController::vendaNaoDeletada() const {
    return !venda.value().base.dataHoraDeletado;
}

// A missing configuration and a missing flag both count as disabled.
bool PdvVendaResumoController::mostraOpcaoNFCe() const {
    const auto &c = nfeConfigDto.value();
    return c && c->isNfcHabilitada.value_or(false);
}

bool PdvVendaResumoController::podeEmitirNFCe() const { return !temNFCe() && mostraOpcaoNFCe() && vendaNaoDeletada(); }

// Needs an NFC-e, and an NF-e that is absent, cancelled or undefined. With an NFC-e and a
// cancelled NF-e it answers true; an NF-e in another situation blocks a new one, and so does a
// deleted sale.
bool PdvVendaResumoController::podeEmitirNFe() const {
    const auto s = situacao(nfe.value());
    const bool livre = !temNFe() || s == EnumSituacaoNotaFiscal::cancelada || s == EnumSituacaoNotaFiscal::indefinida;
    return temNFCe() && livre && vendaNaoDeletada();
}

// Counts each composition once, whatever its parts: five items, three of them tied to one
// composition, give 2 + 1 = 3. An empty composition id counts as a loose item.
int PdvVendaResumoController::qtdItens() const {
    const auto &v = venda.value();
    int soltos = 0;
    for (const auto &i : v.itens)
        if (!i.idVendaItemComposicao || i.idVendaItemComposicao->isEmpty()) ++soltos;
    return soltos + int(v.composicoes.size());
}

// Reads the configuration again without tarefa, so there is no waiting text and a failure goes
// straight to the caller.
std::optional<NfeConfigDto> PdvVendaResumoController::carregarNfeConfig() {
    nfeConfigDto = d_.nfeConfigService->getFirst();
    return nfeConfigDto.value();
}

void PdvVendaResumoController::load(const QString &idVenda) {
    tarefa(QStringLiteral("Aguarde..."), [&] {
        nfeConfigDto = d_.nfeConfigService->getFirst();
        // An unknown id leaves an empty sale: no base fields, no items.
        auto lida = d_.vendaService->getById(idVenda, true).value_or(vendaVazia());
        // Copied before the move on the next line, which leaves lida's contents unspecified.
        const auto idNota = lida.idNotaFiscal;
        venda = std::move(lida);
        if (idNota && !idNota->trimmed().isEmpty()) {
            const auto nota = d_.notaFiscalService->getById(*idNota);
            nfce = nota;
            // The NF-e is not linked from the sale: it is looked up as the note that refers to the
            // NFC-e, so it needs the id of the note found above.
            if (nota && nota->fields.id) nfe = d_.notaFiscalService->getByIdNotaFiscalReferenciada(*nota->fields.id);
        }
    });
}

void PdvVendaResumoController::exportarDanfe() {
    tarefa(QStringLiteral("Exportando DANFE..."), [&] {
        const auto &v = venda.value();
        if (!v.idNotaFiscal || v.idNotaFiscal->trimmed().isEmpty())
            throw AppException(QStringLiteral("Nenhuma nota fiscal emitida para esta venda."));
        // Exports the note that refers to the sale's note, not the sale's note itself, and reads
        // it from the service instead of using nfe.
        const auto nota = d_.notaFiscalService->getByIdNotaFiscalReferenciada(*v.idNotaFiscal);
        if (!nota) throw AppException(QStringLiteral("DANFE não encontrada."));
        const auto atendimento =
            v.numeroAtendimento ? std::optional<QString>(QString::number(*v.numeroAtendimento)) : std::nullopt;
        d_.notaFiscalService->exportarDanfe(*nota, v.observacao, atendimento);
    });
}

// Returns the first reason that applies, or an empty text when the sale may be deleted. Missing
// flags lean different ways: an unknown existeCrediarioLiquidado does not block, while an unknown
// pertenceAoCaixaAberto does.
QString PdvVendaResumoController::motivoRecusaExclusao() const {
    const auto &v = venda.value();
    if (!v.criadoPeloProprioDispositivo())
        return QStringLiteral("Não é possível excluir uma negociação criada por outro dispositivo.");
    if (v.existeCrediarioLiquidado.value_or(false))
        return QStringLiteral("Não é possível excluir uma negociação que possua crediários liquidados.");
    if (!v.pertenceAoCaixaAberto.value_or(false))
        return QStringLiteral("Não é possível excluir uma negociação já incluída em um fechamento de caixa.");
    // Applies only to a sale with a note id; a missing flag then counts as a refusal.
    if (v.idNotaFiscal && !v.notaFiscalComSituacaoParaExcluirVenda.value_or(false))
        return QStringLiteral("Não é possível excluir uma negociação com nota fiscal na situação \"Não enviada\" ou "
                              "\"Denegada\".");
    if (temNFe() && !nfeCancelada()) return QStringLiteral("É necessário cancelar a NF-e antes de excluir a venda.");
    return {};
}

VendaDto PdvVendaResumoController::excluir(QWidget *ctx) {
    const QString recusa = motivoRecusaExclusao();
    // The rules are checked here again, so a caller that did not ask for the reason first still
    // gets the refusal, as an exception.
    if (!recusa.isEmpty()) throw AppException(recusa);
    return d_.excluirNegociacao(ctx, venda.value());
}

// Writes one "name: value" pair per line. A note that exists without an id prints an empty value,
// while an absent note prints null.
QString PdvVendaResumoController::toString() const {
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto &v = venda.value();
    QStringList l;
    l << QStringLiteral("nfeConfigDto: ") + (nfeConfigDto.value() ? QStringLiteral("set") : QStringLiteral("null"))
      << QStringLiteral("loading: ") + b(loading.value())
      << QStringLiteral("venda: ") + v.base.id.value_or(QStringLiteral("null"))
      << QStringLiteral("nfce: ") + (nfce.value() ? nfce.value()->fields.id.value_or(QString()) : QStringLiteral("null"))
      << QStringLiteral("nfe: ") + (nfe.value() ? nfe.value()->fields.id.value_or(QString()) : QStringLiteral("null"))
      << QStringLiteral("temNFCe: ") + b(temNFCe()) << QStringLiteral("nfceCancelada: ") + b(nfceCancelada())
      << QStringLiteral("temNFe: ") + b(temNFe()) << QStringLiteral("mostraOpcaoNFCe: ") + b(mostraOpcaoNFCe())
      << QStringLiteral("mostraOpcoesNFe: ") + b(mostraOpcoesNFe()) << QStringLiteral("nfeCancelada: ") + b(nfeCancelada())
      << QStringLiteral("nfeLoteEmProcessamento: ") + b(nfeLoteEmProcessamento())
      << QStringLiteral("podeEmitirNFCe: ") + b(podeEmitirNFCe()) << QStringLiteral("podeEmitirNFe: ") + b(podeEmitirNFe())
      << QStringLiteral("podeCancelarNFe: ") + b(podeCancelarNFe())
      << QStringLiteral("podeImprimirDanfeNFe: ") + b(podeImprimirDanfeNFe())
      << QStringLiteral("qtdItens: ") + QString::number(qtdItens());
    return l.join(QLatin1Char('\n'));
}
