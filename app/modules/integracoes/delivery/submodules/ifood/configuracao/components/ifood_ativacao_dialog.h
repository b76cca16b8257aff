#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_auth.h"
#include "app/shared/components/dialogs/ativacao_dialog.h"

#include <functional>
#include <memory>
#include <optional>

class ConfiguracaoIFoodStore;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Ativar aplicativo": asks iFood for a user code on opening, shows it with
// the portal's address, and exchanges the authorisation code the portal
// gives back for a token pair. Nothing is stored here: the pair goes into the
// settings being edited and reaches the database when they are saved.
class IFoodAtivacaoDialog : public AtivacaoDialog {
    Q_OBJECT
public:
    // `configuracao`: the settings being edited, or none when they have not loaded.
    explicit IFoodAtivacaoDialog(std::shared_ptr<ConfiguracaoIFoodStore> configuracao, QWidget *parent = nullptr);
    using AtivacaoDialog::show;
    static void show(QWidget *ctx, std::shared_ptr<ConfiguracaoIFoodStore> configuracao);

    // "CONCLUIR": false while the dialog stays open (empty field or refused code, shown).
    bool concluir();
    void copiar();

    const std::optional<ApiIFoodUserCode> &userCode() const { return userCode_; }
    QLineEdit *codigo() const { return codigo_; }
    std::function<void(QWidget *, const QString &)> mostrarErro;

private:
    void codigoRecebido(const ApiIFoodUserCode &code);
    void falhaCodigo(const QString &text);

    std::shared_ptr<ConfiguracaoIFoodStore> configuracao_;
    std::optional<ApiIFoodUserCode> userCode_;
    QLineEdit *codigo_ = nullptr;
    QProgressBar *aguarde_ = nullptr;
    QLabel *userCodeLabel_ = nullptr;
    QLabel *erro_ = nullptr;
    QPushButton *copiar_ = nullptr;
    QPushButton *concluir_ = nullptr;
};
