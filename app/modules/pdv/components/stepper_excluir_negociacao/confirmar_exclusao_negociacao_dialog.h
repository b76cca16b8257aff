#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <memory>

class AppController;

// "Excluir negociação?": the last question before a saved sale is deleted,
// with the operator's right to cancel (or an administrator's grant).
class ConfirmarExclusaoNegociacaoDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<AppController> app{};
        // The administrator's grant: (ctx, message on grant, message on refusal).
        std::function<bool(QWidget *, const QString &, const QString &)> autorizar{};
        std::function<void(QWidget *, const QString &)> erro{};
    };
    ConfirmarExclusaoNegociacaoDialog(VendaDto venda, Dependencias d, QWidget *parent = nullptr);
    using DefaultDialog::show;

    // True when the deletion is confirmed and allowed.
    static bool show(QWidget *ctx, const VendaDto &venda, Dependencias d);
    static bool temPixNaoEstornavel(const VendaDto &venda);
    static QString mensagemPermissao(const VendaDto &venda);
    QWidget *notaPix() const { return notaPix_; }
    void excluir();

private:
    VendaDto venda_;
    Dependencias d_;
    QWidget *notaPix_ = nullptr;
};
