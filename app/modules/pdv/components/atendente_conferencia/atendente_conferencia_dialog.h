#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

class VendaStore;

// "Conferência": the items of the table or tab sale in progress, equal items
// merged, read-only, for a review of the bill. A composition shows once.
class AtendenteConferenciaDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit AtendenteConferenciaDialog(const VendaStore &venda, QWidget *parent = nullptr);
    ~AtendenteConferenciaDialog() override;

    using DefaultDialog::show;
    static void show(QWidget *ctx, const VendaStore &venda);

    // The lines drawn (one per merged item or composition).
    int linhas() const { return linhas_; }

private:
    struct Dados;
    std::unique_ptr<Dados> dados_;
    int linhas_ = 0;
};
