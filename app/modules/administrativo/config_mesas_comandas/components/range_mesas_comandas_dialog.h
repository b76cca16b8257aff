/*
 * Declares the range prompt as a single static call.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/controllers/numeracao_controller.h"

#include <QWidget>

// Asks a range of numbers; none when dismissed.
class RangeMesasComandasDialog {
public:
    // valorFinal comes before valorInicial, the reverse of their order on screen.
    // valorInicialRequired changes only the label; the first number is returned either way.
    static std::optional<RangeMesasComandasResult> show(QWidget *ctx, const QString &textoBotao, const QString &titulo,
                                                        int valorFinal, int valorInicial,
                                                        const std::optional<QString> &subtitle = std::nullopt,
                                                        bool valorInicialRequired = true);
};
