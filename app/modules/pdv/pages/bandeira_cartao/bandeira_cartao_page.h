#pragma once

#include "app/modules/pdv/pages/bandeira_cartao/bandeira_cartao_controller.h"

#include <QWidget>

#include <memory>

class DefaultList;

// "Bandeiras": the searchable card brand list; a tap closes the page
// answering the brand (QVariant of EnumBandeiraCartao), leaving answers nothing.
class BandeiraCartaoPage : public QWidget {
    Q_OBJECT
public:
    explicit BandeiraCartaoPage(std::shared_ptr<BandeiraCartaoController> controller, QWidget *parent = nullptr);
    DefaultList *lista() const { return lista_; }
    std::optional<EnumBandeiraCartao> escolhida() const { return escolhida_; }

signals:
    void bandeiraEscolhida(EnumBandeiraCartao bandeira);

private:
    std::shared_ptr<BandeiraCartaoController> controller_;
    DefaultList *lista_;
    std::optional<EnumBandeiraCartao> escolhida_;
};
