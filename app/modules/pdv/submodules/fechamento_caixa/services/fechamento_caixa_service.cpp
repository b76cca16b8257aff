/*
 * Opens and closes tills and prepares them for display by adding the operations of their period.
 * The repository supplies the till, each source in fontes_ supplies its operations, and an open
 * current till gets its totals summed from them, while a closed one keeps its stored totals.
 * Opening and closing first check the state with a plain read and check it again inside the
 * transaction that writes.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"

#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/shared/dtos/horas_locais.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/services/export_utils.h"
#include "app/shared/utils/logger.h"

#include <algorithm>

namespace {

// The default report. The new till's data goes first in the call, although it is the second
// parameter here.
void relatarCaixaDuplicado(const FechamentoCaixaDto &encontrado, const FechamentoCaixaDto &novo) {
    ColetaErrosUtil::fechamentoCaixa(novo.fields.id.value_or(QString()), novo.dataAbertura, novo.dataFechamento,
                                     encontrado.fields.id.value_or(QString()), encontrado.dataAbertura,
                                     encontrado.valorTotal(), captureStackTrace());
}

}  // namespace

// An empty relatorio is replaced by the default report, so relatorio_ can be called without a
// check. geradorPdf may stay empty; compartilharFechamento then throws.
FechamentoCaixaService::FechamentoCaixaService(std::shared_ptr<FechamentoCaixaRepositoryLocal> repository, Fontes fontes,
                                               RelatorioCaixaDuplicado relatorio, GeradorPdfFechamento geradorPdf)
    : BaseService(std::move(repository)), fontes_(std::move(fontes)),
      relatorio_(relatorio ? std::move(relatorio) : RelatorioCaixaDuplicado(&relatarCaixaDuplicado)),
      geradorPdf_(std::move(geradorPdf)) {}

// Lists the kinds for which calcularTotais makes a total. An operation of a kind not listed here
// would not be counted in any total.
const std::vector<EnumFormaPagamento> &FechamentoCaixaService::formasPagamento() {
    static const std::vector<EnumFormaPagamento> ordem{
        EnumFormaPagamento::dinheiro,        EnumFormaPagamento::cartaoCredito, EnumFormaPagamento::cartaoDebito,
        EnumFormaPagamento::crediario,       EnumFormaPagamento::valeAlimentacao, EnumFormaPagamento::valeRefeicao,
        EnumFormaPagamento::pix,             EnumFormaPagamento::outros};
    return ordem;
}

// Sorts by the numeric order of the enum, not by the list in formasPagamento.
void FechamentoCaixaService::ordenarTotais(FechamentoCaixaDto &caixa) {
    std::stable_sort(caixa.fechamentoCaixaFormaPagamentos.begin(), caixa.fechamentoCaixaFormaPagamentos.end(),
                     [](const auto &a, const auto &b) { return a.formaPagamento < b.formaPagamento; });
}

void FechamentoCaixaService::carregarOperacoes(FechamentoCaixaDto &caixa, const QString &idDispositivo) const {
    const QDateTime agora = QDateTime::currentDateTime();
    // A till without an opening time starts now, so earlier operations are not attributed to it.
    const QDateTime inicio = caixa.dataAbertura.value_or(agora);
    // An open till counts everything from its opening on, future dates included.
    const QDateTime fim = caixa.dataFechamento.value_or(agora.addDays(999));
    // Lets the method run again on the same till without doubling its operations.
    caixa.operacoes.clear();
    // Thousands of operation times are read at each look: the zone is asked
    // once per hour of them.
    HorasLocaisEmCache horas;
    for (const auto &fonte : fontes_) {
        // The end of the period comes before its start in this call. The lines are appended source
        // by source and are not sorted by time across sources.
        auto linhas = fonte->getOperacoesByPeriod(fim, inicio, idDispositivo);
        caixa.operacoes.insert(caixa.operacoes.end(), std::make_move_iterator(linhas.begin()),
                               std::make_move_iterator(linhas.end()));
    }
}

// Adds one total per listed kind, also for kinds without operations. Two cash operations of 50 and
// 20 give 70 for dinheiro. Existing totals are not cleared, so this is meant for a till that has
// none stored yet, and the operations must be loaded before.
void FechamentoCaixaService::calcularTotais(FechamentoCaixaDto &caixa, const QString &idDispositivo) const {
    for (EnumFormaPagamento forma : formasPagamento()) {
        FechamentoCaixaFormaPagamentoDto total;
        total.formaPagamento = forma;
        total.idDispositivo = idDispositivo;
        for (const auto &op : caixa.operacoes)
            if (op.formaPagamento == forma) total.valor += op.valor;
        caixa.fechamentoCaixaFormaPagamentos.push_back(total);
    }
}

std::optional<FechamentoCaixaDto> FechamentoCaixaService::getCurrent(const std::optional<QString> &idDispositivo) const {
    const QString dispositivo = FechamentoCaixaRepositoryLocal::resolverDispositivo(idDispositivo);
    auto caixa = repository().getCurrent(dispositivo);
    if (!caixa) return std::nullopt;
    carregarOperacoes(*caixa, dispositivo);
    // Only an open till is summed up; for a closed one this would add a second set beside the
    // stored totals.
    if (caixa->isAberto()) calcularTotais(*caixa, dispositivo);
    ordenarTotais(*caixa);
    return caixa;
}

std::optional<FechamentoCaixaDto> FechamentoCaixaService::vizinho(const QString &idFechamentoCaixa,
                                                                  const std::optional<QString> &idDispositivo,
                                                                  bool anterior) const {
    const QString dispositivo = FechamentoCaixaRepositoryLocal::resolverDispositivo(idDispositivo);
    auto caixa = anterior ? repository().getPrevious(idFechamentoCaixa, dispositivo)
                          : repository().getNext(idFechamentoCaixa, dispositivo);
    if (!caixa) return std::nullopt;
    // A closed till shows the totals stored at its closing.
    ordenarTotais(*caixa);
    // The stored totals do not depend on the operations, so these only supply the lines to show.
    carregarOperacoes(*caixa, dispositivo);
    return caixa;
}

std::optional<FechamentoCaixaDto> FechamentoCaixaService::getPrevious(const QString &idFechamentoCaixa,
                                                                      const std::optional<QString> &idDispositivo) const {
    return vizinho(idFechamentoCaixa, idDispositivo, true);
}

std::optional<FechamentoCaixaDto> FechamentoCaixaService::getNext(const QString &idFechamentoCaixa,
                                                                  const std::optional<QString> &idDispositivo) const {
    return vizinho(idFechamentoCaixa, idDispositivo, false);
}

// Tells whether any source has an operation dated from now up to the fixed limit, for this device
// only.
bool FechamentoCaixaService::getPostDated(const std::optional<QString> &idDispositivo) const {
    const QString dispositivo = FechamentoCaixaRepositoryLocal::resolverDispositivo(idDispositivo);
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime limite(QDate(2099, 12, 31), QTime(23, 59, 0));
    bool encontrou = false;
    for (const auto &fonte : fontes_)
        if (!fonte->getOperacoesByPeriod(limite, agora, dispositivo).empty()) encontrou = true;
    return encontrou;
}

// Creates the till and, for a positive opening amount, a deposit of that amount in the same
// transaction, so one is not stored without the other.
FechamentoCaixaDto FechamentoCaixaService::abrirCaixa(const std::optional<QString> &idDispositivo, double valorAbertura,
                                                      const QDateTime &dataAbertura) {
    const QString dispositivo = FechamentoCaixaRepositoryLocal::resolverDispositivo(idDispositivo);
    const QString jaAberto = QStringLiteral("Já existe um caixa aberto.");
    if (const auto atual = getCurrent(dispositivo); atual && atual->isAberto()) throw AppException(jaAberto);

    FechamentoCaixaDto caixa;
    // The id is set before the transaction so that the report below can already name the new till.
    caixa.fields.id = generateUuidV1();
    caixa.dataAbertura = dataAbertura;
    caixa.idDispositivo = dispositivo;

    SuprimentoDto suprimento;
    suprimento.fields.id = generateUuidV1();
    suprimento.valor = valorAbertura;
    suprimento.idDispositivo = dispositivo;

    // Reporting an older till that was left open must not prevent the opening: a failure here is
    // logged and the method goes on.
    try {
        if (const auto encontrado = repository().getCaixaAberto(dispositivo)) relatorio_(*encontrado, caixa);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
    }

    auto db = SQFLiteHelper::getDb();
    return db->transaction([&](Transaction &txn) {
        // Checked again under the transaction: another opening may have run
        // since the check above.
        if (const auto atual = repository().getCurrent(dispositivo, &txn); atual && atual->isAberto())
            throw AppException(jaAberto);
        FechamentoCaixaDto salvo = saveOrUpdateInTransaction(caixa, txn);
        // The deposit repository is looked up among the operation sources. If it is not there, the
        // opening fails even when the amount is zero.
        SuprimentoRepositoryLocal *repositorioSuprimento = nullptr;
        for (const auto &fonte : fontes_)
            if (auto *r = dynamic_cast<SuprimentoRepositoryLocal *>(fonte.get())) repositorioSuprimento = r;
        if (!repositorioSuprimento)
            throw AppException(QStringLiteral("Não foi possível abrir o caixa.\nErro: Suprimento repository não encontrado."));
        // An opening amount of 100 stores the till and a deposit of 100; zero or less stores the
        // till alone.
        if (valorAbertura > 0) repositorioSuprimento->saveInTransaction(suprimento, txn);
        return salvo;
    });
}

// getCurrent has already summed the totals of the open till, so saving the record stores them
// together with the closing time.
FechamentoCaixaDto FechamentoCaixaService::fecharCaixa(const std::optional<QString> &idDispositivo) {
    auto caixa = getCurrent(idDispositivo);
    if (!caixa) throw AppException(QStringLiteral("Não foi possível busca informações do caixa."));
    const QString esteDispositivo = FechamentoCaixaRepositoryLocal::idDispositivoAtual();
    // Any device can be asked for, but only the till of this terminal can be closed.
    if (caixa->idDispositivo != esteDispositivo)
        throw AppException(QStringLiteral("Não é possível fechar o caixa de outro dispositivo."));
    const QDateTime agora = QDateTime::currentDateTime();
    // Can happen when the clock was set back: a till opened at 10:00 cannot be closed while the
    // clock shows 09:00.
    if (caixa->dataAbertura && *caixa->dataAbertura > agora)
        throw AppException(QStringLiteral("A data de fechamento é anterior a de abertura."));

    const QString jaFechado = QStringLiteral("O caixa já está fechado.");
    if (!caixa->isAberto()) throw AppException(jaFechado);
    caixa->dataFechamento = agora;
    caixa->idDispositivo = esteDispositivo;
    auto db = SQFLiteHelper::getDb();
    return db->transaction([&](Transaction &txn) {
        // A close that ran meanwhile must not move the closing time nor store
        // a second set of totals.
        QueryOptions<FechamentoCaixaDto> o;
        // Reads the stored row through the transaction; the copy in caixa already carries a
        // closing time and would say nothing about it.
        o.id = caixa->fields.id;
        o.txn = &txn;
        const auto gravado = repository().getFull(o);
        if (gravado.empty() || !gravado.front().isAberto()) throw AppException(jaFechado);
        return saveOrUpdateInTransaction(*caixa, txn);
    });
}

// Asks the repository directly, so no operations are loaded just to answer yes or no. No till at
// all counts as not open.
bool FechamentoCaixaService::temCaixaAberto(const std::optional<QString> &idDispositivo) const {
    const auto caixa = repository().getCurrent(idDispositivo);
    return caixa && caixa->isAberto();
}

// Throws unless this terminal has an open till; call it before an operation that needs one.
void FechamentoCaixaService::validarCaixaAberto() const {
    if (!temCaixaAberto(FechamentoCaixaRepositoryLocal::idDispositivoAtual()))
        throw AppException(QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
}

void FechamentoCaixaService::compartilharFechamento(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                                    const std::optional<QString> &nomeDispositivo) {
    if (!geradorPdf_) throw AppException(QStringLiteral("Não foi possível gerar o PDF do fechamento de caixa."));
    PdfUtils::exportar(geradorPdf_(empresa, caixa, nomeDispositivo), QStringLiteral("Fechamento de caixa"));
}
