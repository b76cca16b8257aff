#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

// Asks for a quantity the way a cash register does: digits fill the number
// from the right by the unit's decimal places, + and - step it by one, Enter
// or CONFIRMAR accepts it. Quantities above 999 are confirmed once more.
class InformarQuantidadeDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Options {
        QWidget *child = nullptr;
        std::optional<QString> confirmText = {};
        std::function<void(double)> onChanged = {};
        std::function<void(double)> onValidate = {};  // refuses by raising
    };
    InformarQuantidadeDialog(double initial, double minimum, int decimals, Options options, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // The accepted quantity, or nothing when cancelled.
    static std::optional<double> show(QWidget *ctx, double initial, double minimum, int decimals, Options options);
    static std::optional<double> show(QWidget *ctx, double initial, double minimum, int decimals) {
        return show(ctx, initial, minimum, decimals, Options());
    }

    // The large-quantity confirmation of the sales counter; answers the confirmed
    // (possibly edited) quantity or nothing.
    using Confirmation = std::function<std::optional<double>(QWidget *parent, int decimals, double quantity)>;
    static void setConfirmarQuantidade(Confirmation confirmation);

    double quantity() const { return quantity_; }
    QString quantityText() const;
    // One digit key ("0".."9" or "00"), or backspace (empty text).
    void key(const QString &digits);
    void step(int delta);
    void confirm();

private:
    void onKey(QKeyEvent *e);
    void setQuantity(double q, bool notify = true);
    double minimum_;
    int decimals_;
    Options options_;
    QString typed_;
    double quantity_;
    bool busy_ = false;
    bool errorShown_ = false;
    QLabel *value_;
    QToolButton *minus_;
    QToolButton *plus_;
};
