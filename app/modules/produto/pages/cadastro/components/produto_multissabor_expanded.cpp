#include "app/modules/produto/pages/cadastro/components/produto_multissabor_expanded.h"

#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLabel *negrito(const QString &t) {
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}  // namespace

ProdutoMultissaborExpanded::ProdutoMultissaborExpanded(std::shared_ptr<AppController> app, ProdutoCadastroController &controller,
                                                       QWidget *parent)
    : SecaoProduto(controller, QStringLiteral("Multissabor"), iconeSecao(AppIcon::localPizza), parent), app_(std::move(app)) {
    iniciar();
    observarSempre(controller_.limitarSabores.addNotifier([this] { agendar(); }));
}

void ProdutoMultissaborExpanded::observarProduto(ProdutoStore &p) {
    observar(p.multissaborHabilitado.addNotifier([this] { agendar(); }));
    observar(p.multissabor.addNotifier([this] { agendar(); }));
}

void ProdutoMultissaborExpanded::montar(QVBoxLayout *layout) {
    auto p = controller_.produto.value();
    const bool ligado = p->multissaborHabilitado.value();
    const auto m = p->multissabor.value();
    setTitulo(ligado ? new MenuItemHabilitadoWidget : nullptr);
    layout->addWidget(textoSecao(QStringLiteral(
        "O recurso \"Multissabor\" permite a criação de um produto composto por vários outros produtos com sabores diferentes.")));
    habilitar_ = new QCheckBox(QStringLiteral("Habilitar"));
    habilitar_->setObjectName(QStringLiteral("Habilitar multissabor"));
    habilitar_->setChecked(ligado);
    connect(habilitar_, &QCheckBox::clicked, this, [this](bool v) { controller_.setMultissaborHabilitado(v); });
    layout->addWidget(habilitar_);

    limitar_ = new QCheckBox(QStringLiteral("Limitar quantidade de sabores"));
    limitar_->setObjectName(QStringLiteral("Limitar quantidade de sabores"));
    limitar_->setChecked(m && controller_.limitarSabores.value());
    limitar_->setEnabled(ligado);
    connect(limitar_, &QCheckBox::clicked, this, [this](bool v) { controller_.setLimitarSabores(v); });
    layout->addWidget(limitar_);

    const bool limitando = ligado && controller_.limitarSabores.value();
    NumericUpDownFormFieldWidget::Options o;
    o.label = QStringLiteral("Limite máximo");
    o.required = limitando;
    o.initialValue = m && m->limiteSabores ? double(*m->limiteSabores) : 2.0;
    o.enabled = limitando;
    o.validator = [limitando](const QString &t) -> std::optional<QString> {
        return limitando ? InputValidator::required(t) : std::nullopt;
    };
    // Taken only when the form is saved: no limit unless the box is ticked.
    o.onSaved = [this](double v) {
        const bool limitar = controller_.limitarSabores.value();
        controller_.setLimiteSabores(limitar && limite_ && limite_->hasValue() ? std::optional<int>(int(v)) : std::nullopt);
    };
    limite_ = new NumericUpDownFormFieldWidget(o);
    limite_->setObjectName(QStringLiteral("Limite de sabores"));
    layout->addWidget(limite_);
    layout->addWidget(textoSecao(QStringLiteral("Informe o número máximo de sabores que pode ser selecionado para este produto.")));

    layout->addWidget(negrito(QStringLiteral("Forma de cálculo do preço de venda:")));
    struct Regra {
        QString titulo, subtitulo;
        EnumFormaCalculoMultissabor forma;
    };
    for (const Regra &r : {Regra{QStringLiteral("Proporcional"), QStringLiteral("Divide o valor dos sabores selecionados."),
                                 EnumFormaCalculoMultissabor::proporcional},
                           Regra{QStringLiteral("Maior preço"), QStringLiteral("Utiliza o maior valor dos sabores selecionados."),
                                 EnumFormaCalculoMultissabor::maiorPreco}}) {
        auto *b = new QRadioButton(r.titulo);
        b->setObjectName(r.titulo);
        b->setAutoExclusive(false);
        b->setChecked(m && m->formaCalculoMultissabor == r.forma);
        b->setEnabled(ligado);
        const auto forma = r.forma;
        connect(b, &QRadioButton::clicked, this, [this, forma] { controller_.setFormaCalculoMultissabor(forma); });
        layout->addWidget(b);
        layout->addWidget(textoSecao(r.subtitulo));
    }

    layout->addWidget(negrito(QStringLiteral("Sabores:")));
    if (m)
        for (int i = 0; i < int(m->produtosComposicao.size()); ++i) {
            const auto &item = m->produtosComposicao[i];
            auto *linha = new QWidget;
            linha->setObjectName(QStringLiteral("sabor ") + (item.produtoItem ? item.produtoItem->descricao : QString()));
            auto *h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new QLabel(item.produtoItem ? item.produtoItem->descricao : QString()), 1);
            h->addWidget(new QLabel(ext::money(item.produtoItem ? item.produtoItem->precoVenda : 0)));
            auto *remover = new QToolButton;
            remover->setToolTip(QStringLiteral("Remover"));
            remover->setIcon(app_icons::icon(AppIcon::deleteIcon, QColor(0x61, 0x61, 0x61)));
            remover->setAutoRaise(true);
            connect(remover, &QToolButton::clicked, this, [this, i] { controller_.removerSabor(i); });
            h->addWidget(remover);
            layout->addWidget(linha);
        }
    auto *adicionar = new ButtonAddItemWidget(QStringLiteral("Adicionar sabor"));
    if (ligado)
        adicionar->setOnPressed([this] {
            try {
                controller_.selecionarProdutosMultissabor();
            } catch (const std::exception &e) {
                ErrorDialog::show(this, exceptionText(e), captureStackTrace());
            }
        });
    layout->addWidget(adicionar);
}
