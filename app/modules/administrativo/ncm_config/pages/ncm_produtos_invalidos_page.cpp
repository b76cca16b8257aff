#include "app/modules/administrativo/ncm_config/pages/ncm_produtos_invalidos_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/produto/components/editar_ncm_cest_dialog.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString subtitulo(const ProdutoAlteracaoNcmStore &s) {
    const QString ncm = s.ncm.value().value_or(QString());
    const QString linha1 = (ncm.trimmed().isEmpty() ? QStringLiteral("Sem NCM") : QStringLiteral("NCM: ") + ncm + QStringLiteral(" ")) +
                           QStringLiteral("   ") + s.produto.prodGrupo.descricao.value_or(QString());
    QStringList codigos;
    for (const auto &c : s.produto.codigosBarras) codigos << QStringLiteral(" ") + c.codigoBarra;
    const QString linha2 = (codigos.isEmpty() ? QStringLiteral("Sem cód. de barras") : QStringLiteral("Cód. barras: ") + codigos.join(QStringLiteral(", "))) +
                           QStringLiteral("   ") + s.produto.prodSubgrupo.descricao.value_or(QString());
    return linha1 + QStringLiteral("\n") + linha2;
}
}  // namespace

NcmProdutosInvalidosPage::NcmProdutosInvalidosPage(std::shared_ptr<NcmProdutosInvalidosController> controller, Telas telas,
                                                   QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), telas_(std::move(telas)) {
    setObjectName(QString::fromUtf8("Verificação de NCM"));
    if (!telas_.editarNcm) telas_.editarNcm = [](QWidget *w) { return EditarNcmDialog::show(w, std::nullopt); };
    if (!telas_.sair) telas_.sair = [this] { modular::Modular::popPage(this); };
    auto *page = new QWidget;
    auto *root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    salvar_ = new QToolButton;
    salvar_->setObjectName(QStringLiteral("Salvar"));
    salvar_->setToolTip(QStringLiteral("Salvar"));
    salvar_->setIcon(app_icons::icon(AppIcon::check, QColor(QStringLiteral("#212121"))));
    salvar_->setAutoRaise(true);
    connect(salvar_, &QToolButton::clicked, this, [this] { salvar(); });
    searchBar_ = new SearchBarWidget(QString::fromUtf8("Verificação de NCM"), QStringLiteral("Digite para buscar"),
                                     [this](const std::optional<QString> &t) { controller_->search(t.value_or(QString())); }, {salvar_});
    root->addWidget(searchBar_);
    conteudo_ = new QWidget;
    auto *cc = new QVBoxLayout(conteudo_);
    cc->setContentsMargins(0, 0, 0, 0);
    auto *cabecalho = new QLabel(QString::fromUtf8("Lista de produtos com NCM inválido"));
    cabecalho->setContentsMargins(16, 12, 16, 4);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    cc->addWidget(cabecalho);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget;
    lista_ = new QVBoxLayout(host);
    lista_->setContentsMargins(8, 0, 8, 0);
    scroll_->setWidget(host);
    cc->addWidget(scroll_, 1);
    root->addWidget(conteudo_, 1);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum produto encontrado"));
    root->addWidget(vazio_, 1);
    carregando_ = new LoadWidget(false, QString(), true);
    root->addWidget(carregando_, 1);
    editar_ = new QPushButton(page);
    app_icons::setButtonIcon(editar_, AppIcon::edit);
    editar_->setObjectName(QStringLiteral("Editar NCM"));
    editar_->setToolTip(QStringLiteral("Informar NCM"));
    editar_->setFixedSize(56, 56);
    editar_->setStyleSheet(QStringLiteral("QPushButton { border-radius: 28px; background: #1565c0; color: white; font-size: 22px; }"));
    connect(editar_, &QPushButton::clicked, this, [this] { editarNcm(); });

    auto *scope = new PopScopeWidget(false, [this](bool popped) {
        if (!popped) QTimer::singleShot(0, this, [this] { voltar(); });
    }, page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scope);

    reacoes_.push_back(observable::react(controller_->produtosDisplayed, [this](auto &&) { redesenhar(); }));
    reacoes_.push_back(observable::react(controller_->loading, [this](bool) { redesenhar(); }));
    redesenhar();
    QTimer::singleShot(0, this, [this] { carregar(); });
}

void NcmProdutosInvalidosPage::carregar() {
    try {
        controller_->load();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

QList<QCheckBox *> NcmProdutosInvalidosPage::linhas() const {
    QList<QCheckBox *> r;
    for (auto *c : scroll_->widget()->findChildren<QCheckBox *>())
        if (c != todos_) r << c;
    return r;
}

void NcmProdutosInvalidosPage::redesenhar() {
    reacoesLinhas_.clear();
    limparLista(lista_);
    todos_ = nullptr;
    const auto exibidos = controller_->produtosDisplayed.value();
    const bool carregando = controller_->loading.value();
    carregando_->setLoading(carregando);
    carregando_->setVisible(carregando);
    conteudo_->setVisible(!carregando && !exibidos.empty());
    vazio_->setVisible(!carregando && exibidos.empty());
    auto atualizarAcoes = [this] {
        const auto lista = controller_->produtosDisplayed.value();
        bool algum = false, todos = true;
        for (const auto &s : lista) {
            algum = algum || s->selecionado.value();
            todos = todos && s->selecionado.value();
        }
        editar_->setVisible(algum);
        editar_->move(width() - 76, height() - 76);
        editar_->raise();
        if (todos_) todos_->setChecked(todos);
    };
    if (!carregando && !exibidos.empty()) {
        todos_ = new QCheckBox(QStringLiteral("Selecionar todos"));
        todos_->setObjectName(QStringLiteral("Selecionar todos"));
        connect(todos_, &QCheckBox::clicked, this, [this](bool v) {
            observable::Action batch;
            for (const auto &s : controller_->produtosDisplayed.value()) s->setSelecionado(v);
        });
        lista_->addWidget(todos_);
        for (const auto &s : exibidos) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(d);
            auto *linha = new QWidget;
            auto *hl = new QHBoxLayout(linha);
            hl->setContentsMargins(0, 4, 0, 4);
            auto *check = new QCheckBox;
            check->setObjectName(s->produto.descricao);
            check->setChecked(s->selecionado.value());
            connect(check, &QCheckBox::clicked, this, [s](bool v) { s->setSelecionado(v); });
            hl->addWidget(check, 0, Qt::AlignTop);
            auto *textos = new QVBoxLayout;
            auto *titulo = new QLabel(s->produto.descricao);
            titulo->setWordWrap(true);
            titulo->setMaximumHeight(titulo->fontMetrics().lineSpacing() * 3 + 2);
            auto *sub = new QLabel(subtitulo(*s));
            sub->setObjectName(QStringLiteral("Subtitulo"));
            sub->setStyleSheet(QStringLiteral("color: #616161;"));
            textos->addWidget(titulo);
            textos->addWidget(sub);
            hl->addLayout(textos, 1);
            lista_->addWidget(linha);
            reacoesLinhas_.push_back(observable::react(s->selecionado, [check, atualizarAcoes](bool v) {
                check->setChecked(v);
                atualizarAcoes();
            }));
            reacoesLinhas_.push_back(observable::react(s->ncm, [sub, s](auto &&) { sub->setText(subtitulo(*s)); }));
        }
        lista_->addSpacing(80);  // room for the floating button
    }
    lista_->addStretch();
    atualizarAcoes();
}

void NcmProdutosInvalidosPage::editarNcm() {
    try {
        const std::optional<QString> ncm = telas_.editarNcm(this);
        if (ncm) controller_->alterarNcmProdutosSelecionados(*ncm);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

bool NcmProdutosInvalidosPage::salvar() {
    try {
        // The products go to the cloud off the screen's thread.
        const auto alteracao = controller_->alteracoes();
        const auto c = controller_;
        LoadingDialog::inProgress<void>(this, QStringLiteral("Salvando produtos..."),
                                        [c, registros = alteracao.registros](LoadingDialogController &) { c->gravar(registros); });
        NcmProdutosInvalidosController::confirmar(alteracao);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return false;
    }
    SuccessDialog::ok(this, QStringLiteral("Salvo com sucesso"));
    controller_->produtosDisplayed = std::vector<ProdutoAlteracaoNcmStorePtr>{};
    carregar();
    return true;
}

bool NcmProdutosInvalidosPage::voltar() {
    if (controller_->changed()) {
        bool saiu = false;
        const bool descartar = FormConfirmationWidget::show(this, [this, &saiu] {
            try {
                controller_->salvar();
            } catch (const std::exception &e) {
                // The sheet stays; the typed NCMs are kept.
                ErrorDialog::show(this, exceptionText(e));
                throw;
            }
            SuccessDialog::ok(this, QStringLiteral("Salvo com sucesso"));
            saiu = true;
        });
        if (!descartar && !saiu) return false;
    }
    telas_.sair();
    return true;
}
