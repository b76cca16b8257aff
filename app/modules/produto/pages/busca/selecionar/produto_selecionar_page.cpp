/*
 * Shows the picker and carries the user's actions to the controller. The constructor builds the
 * widgets and leaves the load to init, one event-loop turn later; changes of isLoading or
 * produtosDisplayed run refazer, which hands the list its rows again. A row number is a position
 * in produtosDisplayed, and marcar relies on that to set ticks on the shared entries. The page
 * closes through fechar: salvar passes the result, voltar an invalid QVariant. Exceptions from
 * loading, saving and quick registration end in an error dialog with the page still open.
 */
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"

#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }
}  // namespace

ProdutoSelecionarPage::ProdutoSelecionarPage(std::shared_ptr<ProdutoSelecionarController> controller, ProdutoSelecionarDto dto,
                                             ProdutoSelecionarOnSave onSave, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), dto_(std::move(dto)), onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("ProdutoSelecionarPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *ok = new QToolButton;
    ok->setObjectName(QStringLiteral("Btn salvar"));
    app_icons::setButtonIcon(ok, AppIcon::check);
    ok->setToolTip(QStringLiteral("Salvar"));
    ok->setAutoRaise(true);
    connect(ok, &QToolButton::clicked, this, [this] { salvar(); });
    col->addWidget(new SearchBarWidget(dto_.titulo, QStringLiteral("Digite para buscar"),
                                       [this](const std::optional<QString> &t) {
                                           // An empty text counts as no search, so it equals the
                                           // initial searchValue and does not filter again.
                                           const auto texto = t && !t->isEmpty() ? t : std::nullopt;
                                           if (texto == controller_->searchValue.value()) return;
                                           controller_->search(texto);
                                       },
                                       {ok}));

    body_ = new QStackedLayout;
    loading_ = new LoadWidget(true, QString(), true);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum produto cadastrado."));
    conteudo_ = new QWidget;
    auto *c = new QVBoxLayout(conteudo_);
    c->setContentsMargins(16, 8, 16, 0);
    auto *sub = new QLabel(dto_.subtitulo);
    sub->setWordWrap(true);
    c->addWidget(sub);
    lista_ = new ListaSelecionavel;
    lista_->setObjectName(QStringLiteral("produtos"));
    c->addWidget(lista_, 1);
    body_->addWidget(loading_);
    body_->addWidget(vazio_);
    body_->addWidget(conteudo_);
    col->addLayout(body_, 1);
    connect(lista_, &ListaSelecionavel::mudou, this, [this](const QList<int> &l, bool v) { marcar(l, v); });

    // A child of the page but in no layout, so that it floats; resizeEvent places it.
    novo_ = new QToolButton(this);
    novo_->setObjectName(QStringLiteral("Novo produto"));
    app_icons::setButtonIcon(novo_, AppIcon::add);
    novo_->setToolTip(QStringLiteral("Novo produto"));
    novo_->setFixedSize(56, 56);
    novo_->setStyleSheet(QStringLiteral("QToolButton { border-radius: 16px; background: #6a1b9a; color: white; font-size: 24px; }"));
    novo_->setVisible(dto_.produtoBase.has_value());
    connect(novo_, &QToolButton::clicked, this, [this] { abrirCadastroRapido(); });

    // Kept in members because a QPropertyNotifier unsubscribes on destruction; as locals they
    // would end with the constructor.
    n1_ = controller_->isLoading.addNotifier([this] { refazer(); });
    n2_ = controller_->produtosDisplayed.addNotifier([this] { refazer(); });
    // Waits for the event loop, so the opener can still call setCadastroRapido and a failed load
    // has a finished page under its error.
    QTimer::singleShot(0, this, [this] { init(); });
}

void ProdutoSelecionarPage::init() {
    // load filters by these two, so they must be set first.
    controller_->produtosOcultos = dto_.produtosOcultos;
    controller_->exibirMultissabores = dto_.exibirMultissabores;
    try {
        controller_->load(dto_.produtosSelecionados);
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
    // QProperty does not notify when an equal value is assigned, such as an empty list over an
    // empty one, so the body is refreshed here in any case.
    refazer();
}

// The number of lines must match what refazer tells the list: two for a normal product, three for
// a multissabor one, which shows neither price nor stock.
QString ProdutoSelecionarPage::textoLinha(const ProdutoSelecionarDto &dto, const ProdutoSelecionarStore &e) {
    const ProdutoDto &p = e.produto;
    const bool multi = p.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor;
    QString t = p.descricao;
    if (!multi) t += QStringLiteral("   ") + dto.preco(e);
    t += QStringLiteral("\n") + p.prodGrupo.descricao.value_or(QString()) + QStringLiteral(" - ") +
         p.prodSubgrupo.descricao.value_or(QString());
    if (multi) t += QStringLiteral("\nMultissabor");
    else
        t += QStringLiteral("   ") + p.estoqueDisplay();
    return t;
}

void ProdutoSelecionarPage::refazer() {
    const auto shown = controller_->produtosDisplayed.value();
    const bool corpo = mostrarCorpo(body_, loading_, vazio_, conteudo_, controller_->isLoading.value(), shown.isEmpty());
    // The stack raises the body it turns to: "Novo produto" floats above it.
    novo_->raise();
    if (!corpo) return;
    // Both vectors and the text callback run parallel to shown. The callback keeps its own copy of
    // shown, so a row drawn later still finds its entry after produtosDisplayed has changed.
    std::vector<bool> marcados;
    std::vector<quint8> linhas;
    marcados.reserve(size_t(shown.size()));
    linhas.reserve(size_t(shown.size()));
    for (const auto &e : shown) {
        marcados.push_back(e->selecionado.value());
        linhas.push_back(e->produto.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor ? 3 : 2);
    }
    // The texts of the rows on screen only: a register of 100,000 opens at once.
    lista_->setLinhas(int(shown.size()), [dto = dto_, shown](int i) { return textoLinha(dto, *shown[i]); }, std::move(marcados),
                      std::move(linhas));
}

void ProdutoSelecionarPage::marcar(const QList<int> &linhas, bool valor) {
    const auto shown = controller_->produtosDisplayed.value();
    // Setting a tick leaves produtosDisplayed as it is, so refazer does not run and the list is
    // not rebuilt.
    for (int i : linhas)
        if (i >= 0 && i < shown.size()) shown[i]->setSelecionado(valor);
    // Stays set even if the tick is taken back, so voltar then asks anyway.
    controller_->setOnChanged();
}

void ProdutoSelecionarPage::fechar(const QVariant &resultado) {
    modular::Modular::popPage(this, resultado);
}

void ProdutoSelecionarPage::salvar() {
    try {
        // One progress stands from the click on: a progress the opener's save
        // asks for inside shows its text in this one.
        const auto onSave = onSave_;
        const auto shown = controller_->produtosDisplayed.value();
        const bool seguir = LoadingDialog::inProgressOnUi<bool>(this, QStringLiteral("Salvando produtos..."),
                                                                [onSave, shown](LoadingDialogController &) {
                                                                    // No onSave, or one that answers nothing, counts as
                                                                    // consent; only an explicit false refuses.
                                                                    if (!onSave) return true;
                                                                    return onSave(shown).value_or(true);
                                                                });
        if (!seguir) return;  // refused by the opener: stays open, no message
        // onSave got the displayed entries, unticked ones included; the closing result holds just
        // those ticked now or at opening.
        fechar(QVariant::fromValue(controller_->resultado()));
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void ProdutoSelecionarPage::voltar() {
    if (!controller_->onChanged.value()) {
        fechar({});
        return;
    }
    bool salvo = false;
    // Three outcomes: true leaves without saving, the callback asks for a save, neither keeps the
    // page open. The callback just sets a flag, so that salvar, which opens a progress and may
    // close the page, starts after the confirmation has returned.
    if (FormConfirmationWidget::show(this, [&salvo] { salvo = true; })) {
        fechar({});
        return;
    }
    if (salvo) salvar();
}

void ProdutoSelecionarPage::abrirCadastroRapido() {
    if (!dto_.produtoBase) return;
    try {
        if (!cadastroRapido_) return;
        const auto novo = cadastroRapido_(this, *dto_.produtoBase);
        if (!novo) return;
        controller_->adicionarNovo(*novo);
        // Delayed one turn so that maximum() already counts the new last row.
        QTimer::singleShot(0, this, [this] {
            if (auto *bar = lista_->verticalScrollBar()) bar->setValue(bar->maximum());
        });
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void ProdutoSelecionarPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // On an 800x600 page the 56-pixel button lands at 728, 528.
    novo_->move(width() - novo_->width() - 16, height() - novo_->height() - 16);
    novo_->raise();
}

void ProdutoSelecionarPage::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        voltar();
        return;
    }
    QWidget::keyPressEvent(e);
}
