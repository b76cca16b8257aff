/*
 * Lets the user tick product groups and answers the chosen rows to the page below. The controller
 * keeps the full list in grupos_ and the visible part in gruposDisplayed; both hold pointers to
 * the same row stores, so a tick survives a change of search. The page redraws from
 * gruposDisplayed whenever it or isLoading changes, and writes ticks back by row position. Saving
 * passes through the optional onSave_ and onValidate_ callbacks before the page is popped with the
 * result.
 */
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_selecionar.h"

#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/components/lista_texto.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sort key without accents or case, so "Água" sorts as "agua", ahead of "Bebidas"; by plain
// character order it would come after "Z".
QString chave(const GrupoSelecionarStorePtr &r) { return ext::removerAcentos(r->grupo.descricao.value_or(QString())).toLower(); }
}  // namespace

QString GrupoSelecionarStore::toString() const {
    return observable::Describe(QStringLiteral("GrupoSelecionarStore")).field(QStringLiteral("selecionado"), selecionado.value()).text();
}

// Rebuilds the rows in three steps: the stored groups less the ignored ones, then the ticks, then
// the order. gruposIgnorados must be set before the call.
void ProdGrupoSelecionarController::load(const GruposSelecionar &selecionados) {
    Carregando c(isLoading);
    grupos_.clear();
    for (auto &g : service_->getAll()) {
        const bool ignorado = std::any_of(gruposIgnorados.begin(), gruposIgnorados.end(),
                                          [&](const ProdGrupoDto &i) { return i.fields.id == g.fields.id; });
        if (!ignorado) grupos_ << std::make_shared<GrupoSelecionarStore>(std::move(g));
    }
    // With no earlier selection, the listed groups all start ticked. selecionadoInicial is set
    // only in the loop below, for groups that arrived selected.
    if (selecionados.isEmpty())
        for (auto &r : grupos_) r->setSelecionado(true);
    for (const auto &s : selecionados) {
        GrupoSelecionarStorePtr linha;
        for (const auto &r : grupos_)
            if (r->grupo.fields.id == s->grupo.fields.id) {
                linha = r;
                break;
            }
        // A selected group can be absent from the rows, either because getAll did not return it or
        // because it is on the ignored list. It is read by id and added, so an earlier selection
        // is still shown.
        if (!linha) {
            const auto lido = service_->getById(s->grupo.fields.id, true);
            if (!lido) continue;  // gone for good
            linha = std::make_shared<GrupoSelecionarStore>(*lido);
            grupos_ << linha;
        }
        linha->setSelecionado(true);
        linha->selecionadoInicial = true;
    }
    // Sorting waits until the extra rows have been appended, so they take their place among the
    // others. Groups with equal keys keep their relative order.
    std::stable_sort(grupos_.begin(), grupos_.end(), [](const auto &a, const auto &b) { return chave(a) < chave(b); });
    // Published last, so observers of gruposDisplayed get the finished, sorted list.
    gruposDisplayed = grupos_;
}

// Starts from the full list each time, so shortening the search brings rows back. Each word
// narrows what the previous one left: "cer lat" keeps only descriptions matching both "cer" and
// "lat". Absent or blank text shows all groups.
void ProdGrupoSelecionarController::filter(const std::optional<QString> &texto) {
    Carregando c(isLoading);
    GruposSelecionar out = grupos_;
    for (const QString &w : ext::removerAcentos(texto.value_or(QString())).split(QLatin1Char(' '))) {
        // Repeated spaces split into empty words, which carry no condition.
        if (ext::isNullOrWhiteSpace(w)) continue;
        GruposSelecionar resto;
        for (const auto &r : out)
            if (lista_texto::contem(r->grupo.descricao.value_or(QString()), w)) resto << r;
        out = resto;
    }
    gruposDisplayed = out;
}

// Takes ticked rows and also those reporting modificado(), so the answer can contain unticked
// rows; a caller has to read selecionado instead of treating presence as selection.
GruposSelecionar ProdGrupoSelecionarController::resultado() const {
    GruposSelecionar out;
    for (const auto &r : gruposDisplayed.value())
        if (r->selecionado.value() || r->modificado()) out << r;
    return out;
}

ProdGrupoSelecionarPage::ProdGrupoSelecionarPage(std::shared_ptr<ProdGrupoSelecionarController> controller, GrupoSelecionarDto dto,
                                                 GrupoSelecionarOnSave onSave, GrupoSelecionarOnValidate onValidate, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), dto_(std::move(dto)), onSave_(std::move(onSave)),
      onValidate_(std::move(onValidate)) {
    setObjectName(QStringLiteral("ProdGrupoSelecionarPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *ok = new QToolButton;
    ok->setObjectName(QStringLiteral("Btn salvar"));
    app_icons::setButtonIcon(ok, AppIcon::check);
    ok->setAutoRaise(true);
    connect(ok, &QToolButton::clicked, this, [this] { salvar(); });
    col->addWidget(new SearchBarWidget(QStringLiteral("Grupos"), QStringLiteral("Digite para buscar"),
                                       [this](const std::optional<QString> &t) { controller_->search(t); }, {ok}));
    // One of three bodies is visible at a time: loading, empty or the list. refazer chooses
    // between them.
    body_ = new QStackedLayout;
    loading_ = new LoadWidget(true, QString(), true);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum grupo cadastrado."));
    conteudo_ = new QWidget;
    auto *c = new QVBoxLayout(conteudo_);
    c->setContentsMargins(16, 8, 16, 0);
    auto *aviso = new QLabel(QStringLiteral("O sistema notificará caso informe um produto que não esteja em um dos grupos "
                                            "selecionados.\nAlém disso, exibirá os produtos que possuem estoque e não foram contados."));
    aviso->setWordWrap(true);
    c->addWidget(aviso);
    lista_ = new ListaSelecionavel;
    c->addWidget(lista_, 1);
    body_->addWidget(loading_);
    body_->addWidget(vazio_);
    body_->addWidget(conteudo_);
    col->addLayout(body_, 1);
    // Row numbers are positions in gruposDisplayed, as refazer fills the list in that order.
    // Numbers outside the current list are skipped.
    connect(lista_, &ListaSelecionavel::mudou, this, [this](const QList<int> &linhas, bool v) {
        const auto shown = controller_->gruposDisplayed.value();
        for (int i : linhas)
            if (i >= 0 && i < shown.size()) shown[i]->setSelecionado(v);
    });
    n1_ = controller_->isLoading.addNotifier([this] { refazer(); });
    n2_ = controller_->gruposDisplayed.addNotifier([this] { refazer(); });
    // Loading waits for the next turn of the event loop, so the constructor has finished before
    // the service is called or an error dialog needs this page as parent. With this as context,
    // the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        controller_->gruposIgnorados = dto_.gruposIgnorados;
        try {
            controller_->load(dto_.gruposSelecionados);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        }
        // Draws once more whatever happened, since a failed load may leave gruposDisplayed
        // unchanged and its notifier silent.
        refazer();
    });
}

void ProdGrupoSelecionarPage::refazer() {
    const auto shown = controller_->gruposDisplayed.value();
    // Stops here when the list itself is not the body to show, so its rows are filled only when
    // they are visible.
    if (!mostrarCorpo(body_, loading_, vazio_, conteudo_, controller_->isLoading.value(), shown.isEmpty())) return;
    QStringList textos;
    QList<bool> marcados;
    // textos and marcados grow together: entry i of both describes shown[i]. Each text has the
    // description on its first line and the subgroups on the second.
    for (const auto &r : shown) {
        textos << r->grupo.descricao.value_or(QString()) + QStringLiteral("\n") + r->grupo.prodSubgruposDisplay();
        marcados << r->selecionado.value();
    }
    lista_->setLinhas(textos, marcados);
}

void ProdGrupoSelecionarPage::salvar() {
    try {
        // Only an explicit false stops the save and keeps the page open; true, an empty optional
        // or no callback at all lets it go on. The callback gets the displayed rows, ticked or
        // not.
        if (onSave_ && onSave_(controller_->gruposDisplayed.value()) == std::optional<bool>(false)) return;
        const auto resposta = LoadingDialog::inProgressOnUi<GruposSelecionar>(this, QStringLiteral("Salvando grupos..."),
                                                                             [this](LoadingDialogController &) {
                                                                                 GruposSelecionar r = controller_->resultado();
                                                                                 // The validator sees the result beside the full list
                                                                                 // and may replace it; an empty answer keeps the
                                                                                 // result as it was.
                                                                                 if (onValidate_)
                                                                                     if (auto v = onValidate_(r, controller_->grupos())) r = *v;
                                                                                 return r;
                                                                             });
        // Reached only when nothing above threw, so after an error the page stays open with its
        // ticks.
        modular::Modular::popPage(this, QVariant::fromValue(resposta));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}
