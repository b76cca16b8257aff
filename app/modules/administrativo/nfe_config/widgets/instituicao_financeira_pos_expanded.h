#pragma once

#include "platform/observable/observable.h"

#include <QWidget>

#include <functional>
#include <memory>

class ButtonAddItemWidget;
class ExpansionTileDefault;
class MenuItemHabilitadoWidget;
class NfeConfigController;
class QCheckBox;
class QVBoxLayout;

// "Informações POS": the card-payment POS data asked at the end of a sale,
// which of them are mandatory, and the company's financial institutions.
// Rebuilt whenever the list or a switch it depends on changes.
class InstituicaoFinanceiraPOSExpanded : public QWidget {
    Q_OBJECT
public:
    explicit InstituicaoFinanceiraPOSExpanded(std::shared_ptr<NfeConfigController> controller, QWidget *parent = nullptr);
    ~InstituicaoFinanceiraPOSExpanded() override;

    ExpansionTileDefault *tile() const { return tile_; }
    QCheckBox *habilitar() const { return habilitar_; }
    QCheckBox *instituicaoObrigatoria() const { return obrigatorias_[0]; }
    QCheckBox *bandeiraObrigatoria() const { return obrigatorias_[1]; }
    QCheckBox *autorizacaoObrigatoria() const { return obrigatorias_[2]; }
    ButtonAddItemWidget *adicionar() const { return adicionar_; }
    MenuItemHabilitadoWidget *badge() const { return badge_; }
    // The remove question; replaced in tests.
    std::function<bool(QWidget *, const QString &)> confirmarExclusao;

    void alternarPos(bool v);

private:
    class Lista;
    void rebuild();
    void abrirDialogo(const std::shared_ptr<class InstituicaoFinanceiraStore> &store);

    std::shared_ptr<NfeConfigController> controller_;
    std::unique_ptr<Lista> lista_;
    QVBoxLayout *layout_;
    ExpansionTileDefault *tile_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
    QCheckBox *obrigatorias_[3] = {nullptr, nullptr, nullptr};
    ButtonAddItemWidget *adicionar_ = nullptr;
    MenuItemHabilitadoWidget *badge_ = nullptr;
    bool expandido_ = true;
    observable::Reactions reacoes_;
};
