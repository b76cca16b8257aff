/*
 * Shows the lines of a stock count with their differences and lets the user save or finish that
 * count. The lines come from the shared cadastro controller, while the page's own controller
 * supplies the loading flag and the load started after construction. A change in the count's
 * status rebuilds the rows and the button state through montar(). Both buttons lead to
 * salvarOuFinalizar(), which hands the work to the cadastro controller and closes the page with
 * the saved count as its result. The cadastro controller must already hold a count when the page
 * is built.
 */
#include "app/modules/estoque/submodules/balanco_estoque/pages/quebra/balanco_estoque_quebra_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using pecas_tela::rotulo;

// The raw value decides, not the rounded text, so -0.001 is red however few decimals the label
// shows. Exactly 0 falls through to the theme's normal text colour.
QColor BalancoEstoqueQuebraPage::corDiferenca(double quebra) {
    if (quebra < 0) return QColor(0xd3, 0x2f, 0x2f);
    if (quebra > 0) return QColor(0x0d, 0x47, 0xa1);
    return AppTheme::textColor(TextStyle::bodyMedium);
}

BalancoEstoqueQuebraPage::BalancoEstoqueQuebraPage(std::shared_ptr<BalancoEstoqueQuebraController> controller,
                                                   std::shared_ptr<BalancoEstoqueCadastroController> cadastro, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), cadastro_(std::move(cadastro)) {
    setObjectName(QStringLiteral("BalancoEstoqueQuebraPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(QStringLiteral("Resumo do balanço")));
    corpo_ = new QStackedWidget;
    // The order of insertion matters: the loading widget becomes index 0 and the content index 1,
    // and the loading_ reaction switches between them by number.
    corpo_->addWidget(new LoadWidget(true, QString(), true));
    auto *conteudo = new QWidget;
    auto *c = new QVBoxLayout(conteudo);
    c->setContentsMargins(16, 8, 16, 0);
    c->setSpacing(0);
    cabecalho_ = new QWidget;
    auto *cab = new QHBoxLayout(cabecalho_);
    cab->setContentsMargins(0, 4, 0, 4);
    cab->addWidget(rotulo(QStringLiteral("Produtos"), TextStyle::titleSmall, 600));
    cab->addStretch();
    cab->addWidget(rotulo(QStringLiteral("Diferença"), TextStyle::titleSmall, 600));
    c->addWidget(cabecalho_);
    c->addWidget(listaRolavel(itens_), 1);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 15, 0, 15);
    botoes->setSpacing(12);
    salvar_ = new ButtonWidget([this] { salvarOuFinalizar(false); }, QStringLiteral("Salvar"),
                               {.style = ButtonDefaultStyle::secondary, .objectName = QStringLiteral("btn salvar")});
    finalizar_ = new ButtonWidget([this] { salvarOuFinalizar(true); }, QStringLiteral("Finalizar"),
                                  {.objectName = QStringLiteral("btn finalizar")});
    botoes->addWidget(salvar_, 1);
    botoes->addWidget(finalizar_, 1);
    c->addLayout(botoes);
    corpo_->addWidget(conteudo);
    col->addWidget(corpo_, 1);

    // The status observed is that of the store held at this moment. Finishing the count changes
    // what the buttons may do, so the reaction runs the whole montar() and not just a repaint.
    reacoes_ << observable::react(controller_->loading_, [this](bool l) { corpo_->setCurrentIndex(l ? 0 : 1); })
             << observable::react(cadastro_->balanco.value()->status, [this] { montar(); });
    corpo_->setCurrentIndex(1);
    montar();
    // Loading waits for the event loop, so the constructor has returned before any error dialog
    // takes the page as parent. The exception has to be caught inside the lambda, because no
    // caller of the constructor is left to receive it. With this as context, the call is dropped
    // if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->load(*cadastro_->balanco.value());
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
}

// Rebuilds the list from scratch, so it can run any number of times. Both buttons are enabled only
// while the count awaits finalisation; otherwise the page is just a summary to read.
void BalancoEstoqueQuebraPage::montar() {
    const bool pendente = cadastro_->balancoAguardandoFinalizacao();
    salvar_->setEnabled(pendente);
    finalizar_->setEnabled(pendente);
    limparLista(itens_);
    const auto itens = cadastro_->itensAgrupados();
    cabecalho_->setVisible(!itens.isEmpty());
    // With no lines the column titles are hidden as well, and the notice stands alone in the list.
    if (itens.isEmpty()) {
        itens_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum produto com quebra de estoque.")));
        return;
    }
    for (int i = 0; i < itens.size(); ++i) {
        const auto &item = *itens[i];
        const auto &p = *item.produto;
        const int casas = p.numeroCasasDecimaisEstoque.value();
        const QString unidade = p.prodUnidade.value().descricao.value_or(QString());
        // The separator goes before a row, not after it, so three products get two lines and none
        // trails at the end.
        if (i > 0) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            itens_->addWidget(d);
        }
        auto *linha = new QWidget;
        // linhas() and diferencas() find the rows by this name, so it must change there too.
        linha->setObjectName(QStringLiteral("item"));
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 6, 0, 6);
        auto *esquerda = new QVBoxLayout;
        esquerda->setSpacing(0);
        esquerda->addWidget(rotulo(p.descricao.value(), TextStyle::bodyMedium));
        esquerda->addWidget(rotulo(p.prodGrupo.value().descricao.value_or(QString()) + QStringLiteral(" - ") +
                                       p.prodSubgrupo.value().descricao.value_or(QString()),
                                   TextStyle::bodySmall));
        row->addLayout(esquerda, 1);
        auto *direita = new QVBoxLayout;
        direita->setSpacing(0);
        auto *diferenca = rotulo(ext::quantidadeComUnidade(item.quebraEstoque(), casas, unidade), TextStyle::bodyMedium, 600);
        diferenca->setObjectName(QStringLiteral("diferenca"));
        diferenca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // QLabel paints its text with the WindowText role, so changing that one role colours the
        // difference and leaves the rest of the palette as it was.
        QPalette pal = diferenca->palette();
        pal.setColor(QPalette::WindowText, corDiferenca(item.quebraEstoque()));
        diferenca->setPalette(pal);
        direita->addWidget(diferenca);
        // Reads as stock before the count, then counted stock; 10 before and 7 counted puts 10
        // left of the arrow and 7 with its unit on the right.
        auto *estoque = rotulo(QStringLiteral("Estoque:  ") + ext::numberFormat(item.estoqueAnterior.value(), casas) +
                                   QStringLiteral("  >  ") + ext::quantidadeComUnidade(item.qtdEstoque.value(), casas, unidade),
                               TextStyle::bodySmall);
        estoque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        direita->addWidget(estoque);
        row->addLayout(direita);
        itens_->addWidget(linha);
    }
    itens_->addStretch();
}

// Reads the texts back from the widgets. Their order follows the order in which montar() adds the
// labels, so moving a label there moves its column here. Rows hidden inside the page are skipped,
// which also makes the result empty while the loading widget covers the content; the page itself
// need not be on screen.
QList<QStringList> BalancoEstoqueQuebraPage::linhas() const {
    QList<QStringList> out;
    for (QWidget *linha : findChildren<QWidget *>(QStringLiteral("item"))) {
        if (!linha->isVisibleTo(this)) continue;
        QStringList textos;
        for (QLabel *l : linha->findChildren<QLabel *>()) textos << l->text();
        out << textos;
    }
    return out;
}

// Uses the same search and filter as linhas(), so index i means the same row in both lists.
QList<QLabel *> BalancoEstoqueQuebraPage::diferencas() const {
    QList<QLabel *> out;
    for (QWidget *linha : findChildren<QWidget *>(QStringLiteral("item")))
        if (linha->isVisibleTo(this)) out << linha->findChild<QLabel *>(QStringLiteral("diferenca"));
    return out;
}

void BalancoEstoqueQuebraPage::salvarOuFinalizar(bool finalizar) {
    try {
        // Only finishing asks first, because it replaces the stock values and locks the count.
        // Declining returns before anything is changed.
        if (finalizar &&
            !ConfirmDialog::confirm(this, QStringLiteral("Finalizar balanço de estoque"),
                                    QStringLiteral("Ao finalizar, os valores de estoque serão substituídos e a edição será "
                                                   "bloqueada.\nNão será possível editar/excluir itens, nem o balanço de estoque."),
                                    QStringLiteral("FINALIZAR")))
            return;
        const QString texto =
            (finalizar ? QStringLiteral("Finalizando") : QStringLiteral("Salvando")) + QStringLiteral(" balanço de estoque...");
        // The controller receives a runner: it passes its work in as f, and the page runs that
        // work under a loading dialog and hands the resulting count back. An exception from it
        // skips the success message and the pop, so the page stays open for another try.
        const auto salvo = cadastro_->salvarOuFinalizar(finalizar, [this, texto](std::function<BalancoEstoqueDto()> f) {
            return LoadingDialog::inProgress<BalancoEstoqueDto>(this, texto, [f](LoadingDialogController &) { return f(); });
        });
        SuccessDialog::ok(this, QStringLiteral("Balanço de estoque ") +
                                    (finalizar ? QStringLiteral("finalizado com sucesso!") : QStringLiteral("salvo neste dispositivo!")));
        // The page that opened this one receives the count as a QVariant and can tell by it that
        // the count was saved rather than left with back.
        modular::Modular::popPage(this, QVariant::fromValue(salvo));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
