#pragma once

#include "app/modules/pdv/submodules/venda/submodules/taxa/controllers/venda_taxa_servico_controller.h"

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The small pin that marks a mandatory fee.
QPixmap pixmapPino(int size, const QColor &cor);

// "Taxas de serviço" of a sale: ticking chooses which fees apply.
class VendaTaxaServicoPage : public QWidget {
    Q_OBJECT
public:
    VendaTaxaServicoPage(std::shared_ptr<VendaTaxaServicoController> controller,
                         QProperty<QList<VendaTaxaServicoController::TaxaPtr>> *taxasDaVenda,
                         std::shared_ptr<IAutorizacaoTaxaObrigatoria> autorizacao, QWidget *parent = nullptr);

    QList<QCheckBox *> caixas() const { return caixas_; }
    QToolButton *salvarButton() const { return salvar_; }
    // The back action: asks before losing changes. True when the page was left.
    bool requestBack();
    void salvar();

signals:
    void left();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montarLista();
    void alternar(const VendaTaxaServicoController::TaxaPtr &taxa, QCheckBox *box, bool valor);
    void sair();

    std::shared_ptr<VendaTaxaServicoController> controller_;
    std::shared_ptr<IAutorizacaoTaxaObrigatoria> autorizacao_;
    QVBoxLayout *lista_;
    QList<QCheckBox *> caixas_;
    QToolButton *salvar_;
};
