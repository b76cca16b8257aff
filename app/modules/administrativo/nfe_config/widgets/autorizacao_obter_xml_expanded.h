#pragma once

#include "platform/observable/observable.h"

#include <QWidget>

#include <functional>
#include <memory>

class ButtonAddItemWidget;
class ExpansionTileDefault;
class NfeConfigController;
class QVBoxLayout;

// "CPF/CNPJ autorizado a obter o XML": the authorised list of the settings
// being edited, rebuilt whenever the list or the NFC-e switch changes.
class AutorizacaoObterXmlExpanded : public QWidget {
    Q_OBJECT
public:
    explicit AutorizacaoObterXmlExpanded(std::shared_ptr<NfeConfigController> controller, QWidget *parent = nullptr);

    ExpansionTileDefault *tile() const { return tile_; }
    ButtonAddItemWidget *adicionar() const { return adicionar_; }
    // The remove question; replaced in tests.
    std::function<bool(QWidget *, const QString &)> confirmarExclusao;

private:
    void rebuild();
    QWidget *linha(const std::shared_ptr<class AutorizacaoObterXmlStore> &a);

    std::shared_ptr<NfeConfigController> controller_;
    QVBoxLayout *layout_;
    ExpansionTileDefault *tile_ = nullptr;
    ButtonAddItemWidget *adicionar_ = nullptr;
    bool expandido_ = true;
    observable::Reactions reacoes_;
};
