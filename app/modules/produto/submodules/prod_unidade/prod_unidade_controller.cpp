/*
 * Loads, sorts and searches the unit list, and builds the save and delete steps of the unit form.
 * The list side works on generic rows and casts each back to ProdUnidadeDto. The form side hands
 * the service a DTO taken from the store; the closing callback of each operation then notifies the
 * list and runs aoConcluir last.
 */
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_controller.h"

#include "app/modules/produto/components/lista_texto.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

namespace {
// Null when the row is empty or holds another type, so callers test the result before reading it.
const ProdUnidadeDto *unidadeDe(const RecordPtr &r) { return dynamic_cast<const ProdUnidadeDto *>(r.get()); }
}  // namespace

Records ProdUnidadeController::fetch() {
    Records out;
    for (auto &u : service_->getAll()) out << std::make_shared<ProdUnidadeDto>(std::move(u));
    sort(out);
    return out;
}

void ProdUnidadeController::sort(Records &all) {
    lista_texto::ordenar(all, [](const RecordPtr &r) { return unidadeDe(r) ? unidadeDe(r)->descricao : std::nullopt; });
}

Records ProdUnidadeController::where(const Records &all, const QString &search) {
    return lista_texto::porPalavras(all, search, [](const RecordPtr &r, const QString &palavra) {
        const ProdUnidadeDto *u = unidadeDe(r);
        if (!u) return false;
        // Absent decimal places are searched as 0, so the word "0" finds those units as well as
        // the ones that really have 0.
        return lista_texto::contem(u->descricao.value_or(QString()), palavra) ||
               QString::number(u->numeroCasasDecimais.value_or(0)).contains(palavra);
    });
}

void ProdUnidadeController::onTap(const RecordPtr &record) {
    if (const ProdUnidadeDto *u = unidadeDe(record))
        modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), QVariant::fromValue(*u));
}

void ProdUnidadeController::addItem() { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); }

void ProdUnidadeCadastroController::save() { gravacaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ProdUnidadeCadastroController::gravacaoEmEtapas() {
    // The DTO is taken here, when the steps are built, so later edits to the store are not in it.
    // The service pointer is copied into the write step, while the closing callback uses this
    // controller.
    return gravacaoDe(
        unidade.value()->toDto(), [s = service_](const ProdUnidadeDto &u) { return s->saveOrUpdate(u); },
        [this](const ProdUnidadeDto &salvo) {
            // Replacing the store fires the notifiers on `unidade`, which is how an open form
            // moves to the saved values.
            unidade = ProdUnidadeStoreFactory::fromDto(salvo);
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<ProdUnidadeDto>(salvo), false);
            formChanged = false;
            if (aoConcluir) aoConcluir();
        });
}

void ProdUnidadeCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ProdUnidadeCadastroController::exclusaoEmEtapas() {
    return exclusaoDe(
        unidade.value()->toDto(), [s = service_](const ProdUnidadeDto &u) { s->deleteRecord(u); },
        [this](const ProdUnidadeDto &u) {
            // The flag is true for a removal; the save passes false.
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<ProdUnidadeDto>(u), true);
            if (aoConcluir) aoConcluir();
        });
}

QString ProdUnidadeCadastroController::toString() const {
    return observable::Describe(QStringLiteral("ProdUnidadeCadastroController"))
        .field(QStringLiteral("unidade"), unidade.value()->toString())
        .field(QStringLiteral("formChanged"), formChanged)
        .field(QStringLiteral("isLoading"), loading.value())
        .field(QStringLiteral("canDelete"), canDelete())
        .text();
}
