#include "app/modules/produto/pages/cadastro/components/produto_plataformas_venda_expanded.h"

#include "app/modules/produto/pages/cadastro/produto_cadastro_escrita.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

IntegracoesWidget::IntegracoesWidget(Params params, QWidget *parent) : QWidget(parent) {
    setObjectName(params.label);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 4, 0, 4);
    if (!params.disponivel) {
        hide();
        return;
    }
    chave_ = new QCheckBox(params.label);
    chave_->setObjectName(params.label + QStringLiteral(" chave"));
    chave_->setChecked(params.ligado);
    connect(chave_, &QCheckBox::clicked, this, [f = params.onSwitch](bool v) {
        if (f) f(v);
    });
    col->addWidget(chave_);
    if (!params.ligado || !params.precoEditavel) return;
    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(16, 0, 0, 0);
    opcao_ = new QCheckBox(QStringLiteral("Preço diferente"));
    opcao_->setObjectName(params.label + QStringLiteral(" preço diferente"));
    opcao_->setChecked(params.precoDiferente);
    connect(opcao_, &QCheckBox::clicked, this, [f = params.onPrecoDiferente](bool v) {
        if (f) f(v);
    });
    h->addWidget(opcao_);
    preco_ = new FormTextField(
        {.label = QStringLiteral("R$ Preço diferente"),
         .validator = InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<ValorMaximoValidator>(999999999999.0)})
                          .callback(),
         .formatters = {InputMasked::currency(params.textoPreco)},
         .enabled = params.precoDiferente,
         .objectName = params.label + QStringLiteral(" preço"),
         .initialText = params.textoPreco});
    preco_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    preco_->setObjectName(params.label + QStringLiteral(" preço"));
    if (params.onPreco) aoEditar(preco_, params.onPreco);
    h->addWidget(preco_, 1);
    col->addWidget(linha);
}

ProdutoPlataformasVendaExpanded::ProdutoPlataformasVendaExpanded(ProdutoCadastroController &controller, QWidget *parent)
    : SecaoProduto(controller, QStringLiteral("Plataformas de venda"), iconeSecao(AppIcon::hub), parent) {
    iniciar();
    for (auto *p : {&controller_.iFoodConfigurado, &controller_.catalogoOnlineAtivado, &controller_.menuDigitalHabilitado})
        observarSempre(p->addNotifier([this] { agendar(); }));
    observarSempre(controller_.precosDiferentes.addNotifier([this] { agendar(); }));
    // A price text that follows the sale price: only the field changes.
    for (auto plataforma : {EnumPlataformaVenda::iFood, EnumPlataformaVenda::catalogoOnline, EnumPlataformaVenda::menuDigital})
        observarSempre(controller_.precoTexto(plataforma).addNotifier([this, plataforma] {
            IntegracoesWidget *b = bloco(plataforma);
            if (b && b->preco() && !b->preco()->edit()->hasFocus()) b->preco()->setText(controller_.precoTexto(plataforma).value());
        }));
}

void ProdutoPlataformasVendaExpanded::observarProduto(ProdutoStore &p) {
    for (auto *b : {&p.vendidoNoIFood, &p.vendidoNoCatalogo, &p.exibidoNoMenuDigital, &p.multissaborHabilitado})
        observar(b->addNotifier([this] { agendar(); }));
}

IntegracoesWidget *ProdutoPlataformasVendaExpanded::bloco(EnumPlataformaVenda plataforma) const {
    return blocos_.value(int(plataforma));
}

void ProdutoPlataformasVendaExpanded::montar(QVBoxLayout *layout) {
    blocos_.clear();
    auto p = controller_.produto.value();
    layout->addWidget(textoSecao(QStringLiteral("Compartilhe este produto com outras plataformas de venda.")));
    const bool editavel = !p->multissaborHabilitado.value();
    auto &c = controller_;
    auto bloco = [&](EnumPlataformaVenda plataforma, const QString &label, bool disponivel, bool ligado,
                     std::function<void(bool)> onSwitch) {
        IntegracoesWidget::Params params;
        params.disponivel = disponivel;
        params.ligado = ligado;
        params.label = label;
        params.onSwitch = [&c, onSwitch](bool v) {
            onSwitch(v);
            c.formChanged = true;
        };
        params.precoDiferente = c.usarPrecoDiferente(plataforma);
        params.onPrecoDiferente = [&c, plataforma](bool v) { c.setUsarPrecoDiferente(plataforma, v); };
        params.onPreco = [&c, plataforma](const QString &t) { c.setPrecoDiferentePlataforma(t, plataforma); };
        params.textoPreco = c.precoTexto(plataforma).value();
        params.precoEditavel = editavel;
        auto *w = new IntegracoesWidget(params);
        blocos_.insert(int(plataforma), w);
        layout->addWidget(w);
    };
    if (c.iFoodConfigurado.value()) {
        bloco(EnumPlataformaVenda::iFood, QStringLiteral("iFood"), true, p->vendidoNoIFood.value(),
              [&c](bool v) { c.setVendidoNoIFood(v); });
        if (!editavel)
            layout->addWidget(textoSecao(QStringLiteral("O preço de venda do multissabor no iFood será considerado \"Maior preço\".")));
    }
    bloco(EnumPlataformaVenda::catalogoOnline, QStringLiteral("Catálogo Online"), c.catalogoOnlineAtivado.value(),
          p->vendidoNoCatalogo.value(), [&c](bool v) { c.setVendidoNoCatalogo(v); });
    bloco(EnumPlataformaVenda::menuDigital, QStringLiteral("Menu Digital"), c.menuDigitalHabilitado.value(),
          p->exibidoNoMenuDigital.value(), [&c](bool v) { c.setExibidoNoMenuDigital(v); });
}
