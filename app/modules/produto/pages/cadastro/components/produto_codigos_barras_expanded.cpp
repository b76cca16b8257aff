#include "app/modules/produto/pages/cadastro/components/produto_codigos_barras_expanded.h"

#include "app/modules/produto/components/adicionar_codigo_barras_dialog.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

}  // namespace

ProdutoCodigosBarrasExpanded::ProdutoCodigosBarrasExpanded(ProdutoCadastroController &controller, QWidget *parent)
    : SecaoProduto(controller, QStringLiteral("Códigos de barras"), iconeSecao(AppIcon::barcode), parent) {
    iniciar();
}

void ProdutoCodigosBarrasExpanded::observarProduto(ProdutoStore &p) {
    observar(p.codigosBarras.addNotifier([this] { agendar(); }));
}

void ProdutoCodigosBarrasExpanded::montar(QVBoxLayout *layout) {
    layout->addWidget(textoSecao(QStringLiteral(
        "Adicione códigos de barras ao produto, para facilitar a sua inserção no Caixa utilizando um leitor de código de barras ou "
        "digitando no campo de busca.")));
    for (const auto &c : controller_.produto.value()->codigosBarras.value()) {
        if (c.fields.isDeleted()) continue;
        auto *linha = new LinhaClicavel;
        linha->setObjectName(QStringLiteral("codigo ") + c.codigoBarra);
        linha->setAutoFillBackground(true);
        QPalette pal = linha->palette();
        pal.setColor(QPalette::Window, QColor(0xee, 0xee, 0xee));
        linha->setPalette(pal);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(8, 2, 2, 2);
        h->addWidget(new QLabel(c.codigoBarra), 1);
        auto *botao = new QToolButton;
        botao->setObjectName(QStringLiteral("Remover ") + c.codigoBarra);
        botao->setToolTip(QStringLiteral("Remover"));
        botao->setIcon(app_icons::icon(AppIcon::deleteIcon, QColor(0x61, 0x61, 0x61)));
        botao->setAutoRaise(true);
        h->addWidget(botao);
        const ProdCodBarrasDto codigo = c;
        linha->onTap = [this, codigo] { alterar(codigo); };
        connect(botao, &QToolButton::clicked, this, [this, codigo] { remover(codigo); });
        layout->addWidget(linha);
    }
    layout->addWidget(new ButtonAddItemWidget(QStringLiteral("Adicionar código de barras"), [this] { adicionar(); }));
}

void ProdutoCodigosBarrasExpanded::adicionar() {
    comErroNaTela(this, [this] {
        if (const auto codigo = AdicionarCodigoBarrasDialog::show(this, controller_, std::nullopt)) {
            controller_.adicionarCodigoBarras(*codigo);
            controller_.formChanged = true;
        }
    });
}

void ProdutoCodigosBarrasExpanded::alterar(const ProdCodBarrasDto &c) {
    comErroNaTela(this, [this, c] {
        if (const auto codigo = AdicionarCodigoBarrasDialog::show(this, controller_, c.codigoBarra)) {
            controller_.alterarCodigoBarras(c.fields.id.value_or(QString()), *codigo);
            controller_.formChanged = true;
        }
    });
}

void ProdutoCodigosBarrasExpanded::remover(const ProdCodBarrasDto &c) {
    comErroNaTela(this, [this, c] {
        if (!DeletarCodigoBarrasDialog::show(this, c.codigoBarra)) return;
        controller_.removerProdCodBarras(c.fields.id.value_or(QString()));
        controller_.formChanged = true;
    });
}

// ---- label scale -----------------------------------------------------------------

CodigoProdutoBalancaEtiquetadoraExpanded::CodigoProdutoBalancaEtiquetadoraExpanded(ProdutoCadastroController &controller,
                                                                                     QWidget *parent)
    : SecaoProduto(controller, QStringLiteral("Balança etiquetadora"), iconeSecao(AppIcon::scale), parent) {
    const auto codigo = controller_.produto.value()->codigoProdutoBalancaEtiquetadora.value();
    texto_ = codigo ? QString::number(*codigo) : QString();
    aoExpandir = [this](bool aberto) { controller_.balancaTileAberto = aberto; };
    iniciar();
    observarSempre(controller_.codigoProdutoBalancaEtiquetadoraHabilitado.addNotifier([this] { agendar(); }));
}

void CodigoProdutoBalancaEtiquetadoraExpanded::observarProduto(ProdutoStore &p) {
    observar(p.codigoProdutoBalancaEtiquetadoraHabilitado.addNotifier([this] { agendar(); }));
}

void CodigoProdutoBalancaEtiquetadoraExpanded::montar(QVBoxLayout *layout) {
    auto p = controller_.produto.value();
    const bool ligado = p->codigoProdutoBalancaEtiquetadoraHabilitado.value();
    setTitulo(ligado && controller_.codigoProdutoBalancaEtiquetadoraHabilitado.value() ? new MenuItemHabilitadoWidget : nullptr);
    layout->addWidget(textoSecao(QStringLiteral("Habilite para que o sistema gere o código que será usado na balança etiquetadora.")));
    auto *habilitar = new QCheckBox(QStringLiteral("Habilitar"));
    habilitar->setObjectName(QStringLiteral("Habilitar balança"));
    habilitar->setChecked(ligado);
    connect(habilitar, &QCheckBox::clicked, this, [this](bool v) { controller_.setCodigoProdutoBalancaEtiquetadoraHabilitado(v); });
    layout->addWidget(habilitar);
    codigo_ = nullptr;
    if (!ligado) return;
    auto *rotulo = new QLabel(QStringLiteral("* Código do produto"));
    layout->addWidget(rotulo);
    codigo_ = new QLineEdit(texto_);
    codigo_->setObjectName(QStringLiteral("Código do produto"));
    codigo_->setMaxLength(6);
    codigo_->setInputMethodHints(Qt::ImhDigitsOnly);
    codigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), codigo_));
    connect(codigo_, &QLineEdit::textEdited, this, [this](const QString &t) {
        texto_ = t;
        auto p = controller_.produto.value();
        // An emptied field keeps a code the product already has.
        if (!t.isEmpty()) p->codigoProdutoBalancaEtiquetadora = t.toInt();
        else if (!p->codigoProdutoBalancaEtiquetadora.value()) p->codigoProdutoBalancaEtiquetadora = std::nullopt;
        controller_.formChanged = true;
    });
    layout->addWidget(codigo_);
    layout->addWidget(textoSecao(QStringLiteral("Caso o código do produto não seja informado, ele será gerado automaticamente. O código "
                                                "deve conter no máximo 6 dígitos.")));
}
