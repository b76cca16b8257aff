#pragma once

#include "app/shared/components/widgets/layout_pieces.h"

#include "app/modules/pagamento_integrado/dtos/i_dispositivo_pos_vinculado.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;

// A required one-line text field with its "Campo obrigatório" note.
class CampoObrigatorio : public QWidget {
    Q_OBJECT
public:
    CampoObrigatorio(const QString &rotulo, const QString &texto, QWidget *parent = nullptr);
    QLineEdit *edit() const { return edit_; }
    // Shows or hides the note; answers whether the text is not blank.
    bool validar();

private:
    QLineEdit *edit_;
    QLabel *erro_;
};

// The link code shown on a POS app (turned to upper case while typed).
struct AdicionarNovoDispositivoDialog {
    static std::optional<QString> show(QWidget *ctx, const QString &titulo);
    static DefaultDialog *criar(const QString &titulo, QWidget *parent = nullptr);
};

// The name of a newly linked app; refuses a serial already linked.
struct NomearAplicativoConectadoDialog {
    static std::optional<QString> show(QWidget *ctx, const std::vector<const IDispositivoPOSVinculado *> &vinculados,
                                       const IDispositivoPOSVinculado &novo);
    static DefaultDialog *criar(const std::vector<const IDispositivoPOSVinculado *> &vinculados,
                                const IDispositivoPOSVinculado &novo, QWidget *parent = nullptr);
};

// Edits this device's name in place (in `nome`) when saved.
struct AlterarNomeDispositivoDialog {
    static void show(QWidget *ctx, QString &nome);
};

// One row of a list of linked devices: the initial in a circle, the name and
// a remove button (tooltip "Remover POS").
QWidget *linhaDispositivoVinculado(const QString &nome, std::function<void()> remover);

// The round "+" button (tooltip "Vincular POS") that starts a link.
QWidget *botaoVincularPOS(std::function<void()> vincular);

