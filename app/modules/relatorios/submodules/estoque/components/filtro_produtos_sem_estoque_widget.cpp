/*
 * Ties a check box to the controller's option in both directions, starting from the option's
 * current value.
 */
#include "app/modules/relatorios/submodules/estoque/components/filtro_produtos_sem_estoque_widget.h"

#include "app/modules/relatorios/submodules/estoque/controllers/estoque_rel_controller.h"

FiltroProdutosSemEstoqueWidget::FiltroProdutosSemEstoqueWidget(EstoqueRelController &controller, QWidget *parent)
    : QCheckBox(QStringLiteral("Exibir produtos sem estoque"), parent) {
    setObjectName(QStringLiteral("exibir produtos sem estoque"));
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    setChecked(controller.exibirProdutosSemEstoque.value());
    // The lambda holds the controller by reference, so the controller must outlive this widget.
    connect(this, &QCheckBox::toggled, this, [&controller](bool marcado) { controller.setExibirProdutosSemEstoque(marcado); });
    // The comparison stops a change that began in the box from being written back to it.
    reacao_ = observable::react(controller.exibirProdutosSemEstoque, [this](bool v) {
        if (isChecked() != v) setChecked(v);
    });
}
