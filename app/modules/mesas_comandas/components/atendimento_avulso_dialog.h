#pragma once

#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>
#include <vector>

class FormTextField;

// Asks for the identifier of a loose service: a new one proposes a free
// number from 1000 to 9998, an existing one is edited without its "#".
class AtendimentoAvulsoDialog : public DefaultDialog {
    Q_OBJECT
public:
    AtendimentoAvulsoDialog(const std::vector<MesaComandaPtr> &cards, const std::optional<QString> &identificador,
                            QWidget *parent = nullptr);

    using DefaultDialog::show;
    // "#" followed by the confirmed text, or "" when closed otherwise.
    static QString show(QWidget *ctx, const std::vector<MesaComandaPtr> &cards,
                        const std::optional<QString> &identificador = std::nullopt);

    // The numbers in use: identifiers without "#", read as integers above 0.
    static QList<qint64> numerosEmUso(const std::vector<MesaComandaPtr> &cards);
    FormTextField *campo() const { return campo_; }
    void confirmar();
    static constexpr int kMaximoCaracteres = 15;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void proporNumero();
    FormTextField *campo_ = nullptr;
    QList<qint64> emUso_;
    bool novo_ = true;
    bool proposto_ = false;
};
