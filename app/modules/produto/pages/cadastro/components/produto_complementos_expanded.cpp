#include "app/modules/produto/pages/cadastro/components/produto_complementos_expanded.h"

#include "app/app_controller.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/modules/produto/components/complemento_dialogs.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ProdutoComplementosExpanded::ProdutoComplementosExpanded(std::shared_ptr<AppController> app, ProdutoCadastroController &controller,
                                                         QWidget *parent)
    : SecaoProduto(controller, QStringLiteral("Complementos do subgrupo"), iconeSecao(AppIcon::playlistAdd), parent),
      app_(std::move(app)) {
    iniciar();
    observarSempre(controller_.complementos.addNotifier([this] { agendar(); }));
}

void ProdutoComplementosExpanded::observarProduto(ProdutoStore &p) {
    observar(p.prodSubgrupo.addNotifier([this] { agendar(); }));
    observar(p.multissaborHabilitado.addNotifier([this] { agendar(); }));
}

QPushButton *ProdutoComplementosExpanded::chip(const QString &nome) const {
    return corpo()->findChild<QPushButton *>(QStringLiteral("chip ") + nome);
}

void ProdutoComplementosExpanded::tocarChip(const std::shared_ptr<ProdComplementoStore> &c, const QPoint &global) {
    if (c != controller_.complementoSelecionado()) {
        controller_.selecionarComplemento(c);
        return;
    }
    QList<DefaultPopupMenuItem> itens;
    itens << DefaultPopupMenuItem{.child = QStringLiteral("Alterar"), .onTap = [this, c]() -> QVariant {
                                      comErroNaTela(this, [&] { AdicionarComplementoDialog::show(this, controller_, c); });
                                      return {};
                                  }};
    itens << DefaultPopupMenuItem{.child = QStringLiteral("Deletar"), .onTap = [this]() -> QVariant {
                                      comErroNaTela(this, [&] { controller_.removerComplemento(); });
                                      return {};
                                  }};
    showPopupMenu(this, itens, global);
}

void ProdutoComplementosExpanded::observarGrupos() {
    grupos_.clear();
    const auto agendarRedesenho = [this] { agendar(); };
    for (const auto &c : controller_.complementos.value()) {
        grupos_.push_back(c->selecionado.addNotifier(agendarRedesenho));
        grupos_.push_back(c->nome.addNotifier(agendarRedesenho));
        grupos_.push_back(c->itens.addNotifier(agendarRedesenho));
        for (const auto &item : c->itens.value()) {
            grupos_.push_back(item->descricao.addNotifier(agendarRedesenho));
            grupos_.push_back(item->preco.addNotifier(agendarRedesenho));
        }
    }
}

void ProdutoComplementosExpanded::montar(QVBoxLayout *layout) {
    minimo_ = maximo_ = nullptr;
    observarGrupos();
    auto p = controller_.produto.value();
    const bool semSubgrupo = ext::isNullOrWhiteSpace(p->prodSubgrupo.value().descricao.value_or(QString()));
    const bool multissabor = p->multissaborHabilitado.value();
    if (semSubgrupo || multissabor) {
        layout->addWidget(textoSecao(
            semSubgrupo ? QStringLiteral("Selecione um subgrupo antes de adicionar complementos ao produto.")
                        : QStringLiteral("Ao selecionar os sabores para compor um produto multissabor, os complementos utilizados no "
                                         "Caixa serão dos sabores individuais e não do produto multissabor em si.")));
        return;
    }
    layout->addWidget(textoSecao(QStringLiteral("As mudanças realizadas irão afetar todos os produtos que utilizam este subgrupo.")));

    auto *chips = new QWidget;
    auto *h = new QHBoxLayout(chips);
    h->setContentsMargins(0, 0, 0, 0);
    const QColor destaque = app_ ? QColor::fromRgba(app_->customizacaoApp.value().primaryColor) : AppTheme::primary();
    const auto selecionado = controller_.complementoSelecionado();
    for (const auto &c : controller_.complementosAtivos()) {
        const QString nome = c->nome.value().value_or(QString());
        auto *b = new QPushButton(nome);
        b->setObjectName(QStringLiteral("chip ") + nome);
        const bool marcado = c == selecionado;
        b->setStyleSheet(marcado ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 12px; padding: 4px 12px; }")
                                       .arg(AppTheme::css(destaque))
                                 : QStringLiteral("QPushButton { background: #e0e0e0; border-radius: 12px; padding: 4px 12px; }"));
        connect(b, &QPushButton::clicked, this, [this, c] { tocarChip(c, QCursor::pos()); });
        h->addWidget(b);
    }
    auto *novo = new QToolButton;
    novo->setObjectName(QStringLiteral("Adicionar complemento"));
    novo->setIcon(app_icons::icon(AppIcon::add, AppTheme::primary()));
    novo->setAutoRaise(true);
    connect(novo, &QToolButton::clicked, this,
            [this] { comErroNaTela(this, [&] { AdicionarComplementoDialog::show(this, controller_, nullptr); }); });
    h->addWidget(novo);
    h->addStretch(1);
    auto *rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(chips);
    rolagem->setFixedHeight(chips->sizeHint().height() + 6);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(rolagem);

    if (!selecionado) return;
    auto *limites = new QWidget;
    auto *lh = new QHBoxLayout(limites);
    lh->setContentsMargins(0, 0, 0, 0);
    const auto maximo = InputValidator({std::make_shared<ValorMaximoValidator>(999999999999.0)}).callback();
    NumericUpDownFormFieldWidget::Options omin;
    omin.label = QStringLiteral("Limite mínimo");
    omin.initialValue = controller_.limiteMinimo();
    omin.validator = maximo;
    omin.onChanged = [this](double v) { controller_.setLimiteMinimo(v); };
    minimo_ = new NumericUpDownFormFieldWidget(omin);
    minimo_->setObjectName(QStringLiteral("Limite mínimo"));
    NumericUpDownFormFieldWidget::Options omax = omin;
    omax.label = QStringLiteral("Limite máximo");
    omax.initialValue = controller_.limiteMaximo();
    omax.onChanged = [this](double v) { controller_.setLimiteMaximo(v); };
    maximo_ = new NumericUpDownFormFieldWidget(omax);
    maximo_->setObjectName(QStringLiteral("Limite máximo"));
    for (auto *f : {minimo_, maximo_})
        connect(f->edit(), &QLineEdit::textEdited, this, [this] { controller_.formChanged = true; });
    lh->addWidget(minimo_);
    lh->addWidget(maximo_);
    layout->addWidget(limites);
    layout->addWidget(textoSecao(
        QStringLiteral("Adicione limites para obrigar selecionar um número mínimo e/ou máximo de complementos na venda.")));

    auto *titulo = new QLabel(QStringLiteral("Itens:"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    const auto itens = selecionado->itens.value();
    for (int i = 0; i < itens.size(); ++i) {
        const auto item = itens[i];
        if (item->base.dataHoraDeletado) continue;
        auto *linha = new LinhaClicavel;
        linha->setObjectName(QStringLiteral("item ") + item->descricao.value().value_or(QString()));
        auto *lh2 = new QHBoxLayout(linha);
        lh2->setContentsMargins(0, 0, 0, 0);
        lh2->addWidget(new QLabel(item->descricao.value().value_or(QString())), 1);
        lh2->addWidget(new QLabel(ext::money(item->preco.value().value_or(0))));
        auto *excluir = new QToolButton;
        excluir->setToolTip(QStringLiteral("Excluir item do complemento"));
        excluir->setIcon(app_icons::icon(AppIcon::deleteIcon, QColor(0x61, 0x61, 0x61)));
        excluir->setAutoRaise(true);
        connect(excluir, &QToolButton::clicked, this, [this, i] {
            controller_.removeItem(i);
            agendar();
        });
        lh2->addWidget(excluir);
        linha->onTap = [this, i, item] {
            controller_.posicaoComplementoItemSelecionado = i;
            comErroNaTela(this, [&] { AdicionarItemComplementoDialog::show(this, controller_, item); });
        };
        layout->addWidget(linha);
    }
    layout->addWidget(new ButtonAddItemWidget(QStringLiteral("Adicionar item ao complemento"), [this] {
        comErroNaTela(this, [&] { AdicionarItemComplementoDialog::show(this, controller_, nullptr); });
    }));
}
