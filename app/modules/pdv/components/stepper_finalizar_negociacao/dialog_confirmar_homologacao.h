#pragma once

#include "app/modules/nota_fiscal/enums/modelo_enum.h"
#include "app/shared/components/dialogs/default_dialog.h"

// Warns that the note goes to the tax authority's test environment.
class DialogConfirmarHomologacao : public DefaultDialog {
    Q_OBJECT
public:
    explicit DialogConfirmarHomologacao(EnumModelo modelo, QWidget *parent = nullptr);
    using DefaultDialog::show;
    // True only when confirmed.
    static bool show(QWidget *ctx, EnumModelo modelo);
    static QString texto(EnumModelo modelo) {
        return modeloDescricao(modelo) + QString::fromUtf8(" será transmitida em ambiente de homologação.");
    }
};
