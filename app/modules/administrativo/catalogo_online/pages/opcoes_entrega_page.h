#pragma once

#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"

#include <QPropertyNotifier>

class QCheckBox;
class QRadioButton;

// How the catalogue's customers receive their orders, and whether the
// delivery fees show as delivery regions.
class OpcoesEntregaController : public CatalogoSubController {
public:
    using CatalogoSubController::CatalogoSubController;
};

// "Opções de Entrega".
class OpcoesEntregaPage : public CatalogoSubPage {
    Q_OBJECT
public:
    OpcoesEntregaPage(std::shared_ptr<OpcoesEntregaController> controller, const ConfiguracaoCatalogoStorePtr &store,
                      QWidget *parent = nullptr);
    QRadioButton *opcao(EnumOpcaoEntrega o) const { return opcoes_[static_cast<int>(o)]; }
    QCheckBox *taxas() const { return taxas_; }

private:
    void atualizar();
    std::shared_ptr<OpcoesEntregaController> controller_;
    QRadioButton *opcoes_[3] = {};
    QCheckBox *taxas_ = nullptr;
};
