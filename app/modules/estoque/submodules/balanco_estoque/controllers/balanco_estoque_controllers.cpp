/*
 * Holds the state behind the stock count screens and turns their actions into service calls. The
 * entry controller works on its own copy of a count: the picker's answer and the added or removed
 * lines change that store, and saving sends its DTO to the service. The record returned by a save
 * or a deletion has the form that the list controller's aplicarResultado takes to add, refresh or
 * drop a row. The loads raise loading_ first and lower it through a guard, so a failing query
 * cannot leave a screen loading.
 */
#include "app/modules/estoque/submodules/balanco_estoque/controllers/balanco_estoque_controllers.h"

#include "app/shared/extensions/number_extensions.h"
#include "platform/observable/observable.h"

#include <algorithm>

namespace {

// Used when the caller passes no Executar: the service call runs at once on the calling thread.
BalancoEstoqueDto direto(std::function<BalancoEstoqueDto()> f) { return f(); }

// Runs on the way out, also when an error passes.
struct Restaurar {
    // May be empty, and then nothing runs. It must not throw: a destructor is noexcept by default,
    // so an escaping exception would end the program.
    std::function<void()> f;
    ~Restaurar() {
        if (f) f();
    }
};

}  // namespace

// ---- entry -----------------------------------------------------------------

BalancoEstoqueCadastroController::BalancoEstoqueCadastroController(std::shared_ptr<IBalancoEstoqueService> service)
    : balanco(BalancoEstoqueStorePtr(BalancoEstoqueStoreFactory::novo())), service_(std::move(service)) {}

// With no store given, the count already held stays, which after construction is the new one.
// alterado drops at the end, on failure too, so loading does not count as a change by the user.
void BalancoEstoqueCadastroController::load(const BalancoEstoqueStorePtr &b) {
    loading_ = true;
    Restaurar fim{[this] {
        loading_ = false;
        alterado = false;
    }};
    if (b) balanco = BalancoEstoqueStorePtr(b->clone());
    service_->carregarProdutos();
}

std::optional<bool> BalancoEstoqueCadastroController::onSaveGrupos(const GruposSelecionar &exibidos) {
    // none_of also holds for an empty list, so a picker without rows is refused as well.
    if (std::none_of(exibidos.begin(), exibidos.end(), [](const GrupoSelecionarStorePtr &g) { return g->selecionado.value(); }))
        throw AppException(QStringLiteral("Selecione ao menos um grupo."));
    return std::nullopt;
}

// all_of holds for an empty list, so without the isEmpty test a picker with no rows would answer
// all groups. With groups A and B, both ticked give an empty list; A ticked and B unticked give
// retornados unchanged.
std::optional<GruposSelecionar> BalancoEstoqueCadastroController::onValidateGrupos(const GruposSelecionar &retornados,
                                                                                  const GruposSelecionar &todos) {
    // The picker also answers rows it shows unticked (those the user changed),
    // so only every row ticked stands for all groups, not the row count.
    if (!todos.isEmpty() &&
        std::all_of(todos.begin(), todos.end(), [](const GrupoSelecionarStorePtr &g) { return g->selecionado.value(); }))
        return GruposSelecionar{};
    return retornados;
}

// A count over all groups has an empty list, so the picker then gets no row as already selected.
GrupoSelecionarDto BalancoEstoqueCadastroController::dtoGrupos() const {
    GrupoSelecionarDto dto;
    dto.titulo = QStringLiteral("Grupos");
    dto.mensagem = QStringLiteral(
        "O sistema notificará caso informe um produto que não esteja em um dos grupos selecionados.\n"
        "Além disso, exibirá os produtos que possuem estoque e não foram contados.");
    for (const auto &g : gruposSelecionados()) {
        auto s = std::make_shared<GrupoSelecionarStore>(g->toProdGrupoDto());
        s->selecionado = true;
        s->selecionadoInicial = true;
        dto.gruposSelecionados << s;
    }
    return dto;
}

// No answer leaves the count as it is, while an empty one clears the groups and so means all of
// them. Rows answered unticked are dropped here.
void BalancoEstoqueCadastroController::aplicarGrupos(const std::optional<GruposSelecionar> &resposta) {
    if (!resposta) return;
    QList<GrupoBalancoEstoquePtr> grupos;
    for (const auto &g : *resposta)
        if (g->selecionado.value())
            grupos << std::make_shared<GrupoBalancoEstoqueStore>(g->grupo.fields.id.value_or(QString()),
                                                                 g->grupo.descricao.value_or(QString()), true);
    balanco.value()->grupos = grupos;
    alterado = true;
}

// Each call appends a line, even for a product already counted; nothing is merged here.
void BalancoEstoqueCadastroController::adicionarProduto(const ProdutoStore &produto, double quantidade) {
    const auto b = balanco.value();
    // The line gets its own clone of the product and the stock of this moment, so later changes to
    // the caller's product do not alter what was recorded.
    auto item = std::make_shared<BalancoEstoqueItemStore>(BaseStoreFields(), b->base.id.value_or(QString()),
                                                          std::shared_ptr<ProdutoStore>(produto.clone()), quantidade,
                                                          produto.qtdEstoque.value());
    auto itens = b->itens.value();
    itens.append(std::move(item));
    b->itens = itens;
    alterado = true;
    if (rolarAteUltimoItem) rolarAteUltimoItem();
}

// Finds the line by id and stops at the first match. One without dataHoraCriado was not stored
// yet, so it can simply leave the list.
void BalancoEstoqueCadastroController::removerProduto(const BalancoEstoqueItemStore &item) {
    const auto b = balanco.value();
    auto itens = b->itens.value();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (itens[i]->base.id != item.base.id) continue;
        if (!itens[i]->base.dataHoraCriado) {
            itens.removeAt(i);
            b->itens = itens;
        } else {
            // A stored line stays, marked deleted, so that the next save deletes its row.
            // Its copy takes its place, so that the list reports the change.
            auto apagado = itens[i]->clone();
            apagado->delete_();
            itens[i] = std::move(apagado);
            b->itens = itens;
        }
        break;
    }
    alterado = true;
}

BalancoEstoqueDto BalancoEstoqueCadastroController::salvarOuFinalizar(bool finalizar, const Executar &executar) {
    const auto b = balanco.value();
    const EnumStatusBalancoEstoque antes = b->status.value();
    // Set before toDto, so that the record sent carries the new status.
    b->status = finalizar ? EnumStatusBalancoEstoque::finalizado : EnumStatusBalancoEstoque::pendente;
    BalancoEstoqueDto salvo;
    try {
        const BalancoEstoqueDto registro = b->toDto();
        // The call holds its own copies of service and record, so an executar may run it elsewhere
        // without touching this controller.
        const auto service = service_;
        salvo = (executar ? executar : Executar(direto))([service, registro] { return service->saveOrUpdate(registro); });
    } catch (...) {
        // Otherwise a failed finish would leave the count finalizado, and
        // balancoAguardandoFinalizacao would answer false.
        b->status = antes;
        throw;
    }
    alterado = false;
    balancoSalvo = BalancoEstoqueStorePtr(BalancoEstoqueStoreFactory::fromDto(salvo));
    // Lines and count now stored: a later save updates them instead of inserting again.
    if (!b->base.dataHoraCriado) b->base.dataHoraCriado = salvo.fields.dataHoraCriado;
    // New lines take the count's creation time as their own. From then on removerProduto sees them
    // as stored and marks them deleted instead of dropping them.
    for (const auto &i : b->itens.value())
        if (!i->base.dataHoraCriado) i->base.dataHoraCriado = salvo.fields.dataHoraCriado;
    return salvo;
}

BalancoEstoqueDto BalancoEstoqueCadastroController::excluir(const Executar &executar) {
    BalancoEstoqueDto registro = balanco.value()->toDto();
    const auto service = service_;
    (executar ? executar : Executar(direto))([service, registro] {
        service->deleteBalanco(registro);
        return registro;
    });
    // Stamped here because the service works on a copy of the record. The list tells a deletion
    // from an update by this field alone; without it the row would stay.
    if (!registro.fields.dataHoraDeletado) registro.fields.dataHoraDeletado = QDateTime::currentDateTime();
    return registro;
}

QStringList BalancoEstoqueCadastroController::idsGrupos() const {
    QStringList ids;
    for (const auto &g : balanco.value()->grupos.value()) ids << g->id;
    return ids;
}

// An absent or empty product id is skipped, and a product counted on two lines appears twice.
QStringList BalancoEstoqueCadastroController::idsProdutosContados() const {
    QStringList ids;
    for (const auto &i : itensAdicionados())
        if (const auto id = i->produto->base.id; id && !id->isEmpty()) ids << *id;
    return ids;
}

// A finished count answers false without a query; otherwise each call asks the service anew.
bool BalancoEstoqueCadastroController::existeProdutosSemContagem() const {
    if (!balancoAguardandoFinalizacao()) return false;
    return service_->existeProdutosNaoAdicionados(idsGrupos(), idsProdutosContados());
}

// Each line is rounded to its product's decimals before it is added: two lines of 0.333 with two
// decimals give 0.33 + 0.33 = 0.66, not 0.666.
double BalancoEstoqueCadastroController::quantidadeTotal() const {
    double total = 0;
    for (const auto &i : itensAdicionados())
        total += ext::toRound(i->qtdEstoque.value(), i->produto->numeroCasasDecimaisEstoque.value());
    return total;
}

QList<GrupoBalancoEstoquePtr> BalancoEstoqueCadastroController::gruposSelecionados() const {
    QList<GrupoBalancoEstoquePtr> out;
    for (const auto &g : balanco.value()->grupos.value())
        if (g->selecionado.value()) out << g;
    return out;
}

QString BalancoEstoqueCadastroController::toString() const {
    QStringList l;
    l << QStringLiteral("balanco: ") + balanco.value()->toString() << QStringLiteral("loading: ") + observable::valueText(loading())
      << QStringLiteral("quantidadeTotal: ") + observable::valueText(quantidadeTotal())
      << QStringLiteral("gruposDisplay: ") + gruposDisplay()
      << QStringLiteral("balancoAguardandoFinalizacao: ") + observable::valueText(balancoAguardandoFinalizacao());
    return l.join(QLatin1Char('\n'));
}

// ---- list ------------------------------------------------------------------

void BalancoEstoqueBuscaController::load(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                         const std::vector<EnumStatusBalancoEstoque> &status) {
    loading_ = true;
    Restaurar fimCarga{[this] { loading_ = false; }};
    const auto registros = service_->filtrar(inicio, fim, status);
    QList<BalancoEstoqueStorePtr> lista;
    for (const auto &r : registros) lista << BalancoEstoqueStorePtr(BalancoEstoqueStoreFactory::fromDto(r));
    // One assignment swaps the whole list, so observers do not see it half filled.
    balancos = lista;
}

void BalancoEstoqueBuscaController::aplicarResultado(const BalancoEstoqueStorePtr &existente,
                                                     const std::optional<BalancoEstoqueDto> &resultado) {
    if (!resultado) return;
    auto lista = balancos.value();
    if (!existente) {
        // A new count goes on top whatever the current filter; the next load decides whether it
        // stays.
        lista.prepend(BalancoEstoqueStorePtr(BalancoEstoqueStoreFactory::fromDto(*resultado)));
        balancos = lista;
        return;
    }
    if (resultado->fields.dataHoraDeletado) {
        // removeAll compares pointers, so existente must be the very store the list holds, not a
        // copy of it.
        lista.removeAll(existente);
        balancos = lista;
        return;
    }
    // In place: the row watching this store follows.
    existente->atualizarInstanciaByDto(*resultado);
}

QString BalancoEstoqueBuscaController::toString() const {
    return QStringLiteral("balancos: %1\nloading: %2").arg(balancos.value().size()).arg(observable::valueText(loading()));
}

// ---- uncounted products ------------------------------------------------------

void BalancoEstoqueSemContagemController::load(const BalancoEstoqueStore &balanco) {
    loading_ = true;
    Restaurar fim{[this] { loading_ = false; }};
    // Gathers the same ids as the entry controller's idsGrupos and idsProdutosContados, but from
    // the store passed in, as this controller holds no count.
    QStringList grupos, contados;
    for (const auto &g : balanco.grupos.value()) grupos << g->id;
    for (const auto &i : balanco.itensAtivos())
        if (const auto id = i->produto->base.id; id && !id->isEmpty()) contados << *id;
    const auto achados = service_->buscarProdutosSemContagem(grupos, contados);
    produtos = QList<ProdutoContavel>(achados.begin(), achados.end());
}

QString BalancoEstoqueSemContagemController::toString() const {
    return QStringLiteral("produtos: %1\nloading: %2").arg(produtos.value().size()).arg(observable::valueText(loading()));
}

// ---- difference --------------------------------------------------------------

void BalancoEstoqueQuebraController::load(const BalancoEstoqueStore &balanco) {
    loading_ = true;
    Restaurar fim{[this] { loading_ = false; }};
    // A copy of the status at this moment; a later change in the count needs another load.
    status = balanco.status.value();
}

QString BalancoEstoqueQuebraController::toString() const {
    return QStringLiteral("loading: %1\nstatus: %2")
        .arg(observable::valueText(loading()), QString::fromStdString(enumTexto(status.value())));
}
