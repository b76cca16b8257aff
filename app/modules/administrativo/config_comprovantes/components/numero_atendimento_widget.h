#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"

#include <QWidget>

#include <optional>

class FormTextField;
class QCheckBox;
class QPushButton;

// The service-number section of the counter's "Número de atendimento" dialog:
// edits the record it is given in place; the dialog's form save writes the
// next number into it and the dialog stores the record.
class NumeroAtendimentoWidget : public QWidget {
    Q_OBJECT
public:
    explicit NumeroAtendimentoWidget(ConfigComprovantesDto &config, QWidget *parent = nullptr);

    QCheckBox *habilitar() const { return habilitar_; }
    FormTextField *proximoNumero() const { return proximo_; }
    QPushButton *reiniciar() const { return reiniciar_; }

    // The next-number checks while numbering is on.
    static std::optional<QString> validar(const QString &texto);
    // The saved number: an empty or unreadable text counts as 1.
    static int numeroDoTexto(const QString &texto);

private:
    void atualizar();
    ConfigComprovantesDto &config_;
    QCheckBox *habilitar_;
    FormTextField *proximo_;
    QPushButton *reiniciar_;
};
