#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/components/form/form_field.h"

#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;
class QToolButton;

// "Produto": a text field with the products that match what is typed listed
// under it. Enter chooses the one product that matches; a suggestion is
// chosen with a click (or the arrow keys and Enter). The stock entry and the
// stock count use it. Its inner text field is a field of the enclosing form.
class BuscarProdutoTextFormField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool enabled = true;
        std::function<void()> onCadastrar = {};  // shown as "Cadastrar"
        std::function<void(const ProdutoDto &)> onSelected;
        std::function<std::vector<std::shared_ptr<const ProdutoDto>>(const QString &)> buscar;
        std::function<void()> onLimpar = {};  // shown as "Remover" while not enabled
        FieldValidator validator = {};
        std::function<void(const QString &)> onChanged = {};
        std::function<void()> onSubmitted = {};  // replaces the default submit
        bool mostrarEstoque = false;
    };
    explicit BuscarProdutoTextFormField(Params params, QWidget *parent = nullptr);

    FormLineEdit *edit() const { return field_->edit(); }
    QString text() const { return field_->text(); }
    void setText(const QString &text);
    void setEnabledField(bool enabled);
    QPushButton *botaoCadastrar() const { return cadastrar_; }
    QToolButton *botaoRemover() const { return remover_; }
    QListWidget *sugestoes() const { return sugestoes_; }
    // The texts of the suggestion rows, top first ("" for the note row).
    QStringList textosSugestoes() const;

    // The default submit: exactly one match is chosen, else an error is shown.
    void submeter();
    // Shows the suggestions of the current text.
    void atualizarSugestoes();

    // The inner field takes part in the enclosing form's validation.
    FormTextField *campo() const { return field_; }
    bool validate() { return field_->validate(); }
    QString errorText() const { return field_->errorText(); }

    // Lines under a suggestion's title: group and subgroup, barcode, stock.
    static QStringList detalhes(const ProdutoDto &produto, const QString &texto, bool mostrarEstoque);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void escolher(const ProdutoDto &produto);
    void refreshBotoes();
    Params params_;
    FormTextField *field_;
    QPushButton *cadastrar_ = nullptr;
    QToolButton *remover_ = nullptr;
    QListWidget *sugestoes_;
    std::vector<std::shared_ptr<const ProdutoDto>> resultados_;
    bool escolhendo_ = false;
};
