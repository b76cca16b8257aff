/*
 * Builds a dialog for a customer who was typed on the sale and returns the choice as a bool.
 * linhas() turns the customer store into label and value pairs, the constructor draws a label for
 * each pair, and show() runs the dialog modally and reads back what a button passed to
 * closeWith().
 */
#include "app/modules/pdv/components/cliente/cliente_buscar_cadastrar_dialog.h"

#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"

#include <QLabel>
#include <QVBoxLayout>

// Blank values are skipped, while kept values go in untrimmed. With nome "Ana", fone "  " and no
// cpf or cnpj, the result is the single pair ("Nome", "Ana").
QList<QPair<QString, QString>> ClienteBuscarCadastrarDialog::linhas(const VendaClienteStore &c) {
    QList<QPair<QString, QString>> r;
    const auto add = [&](const QString &rotulo, const std::optional<QString> &valor) {
        if (valor && !valor->trimmed().isEmpty()) r.append({rotulo, *valor});
    };
    add(QStringLiteral("Nome"), c.nome.value());
    add(QStringLiteral("Telefone"), c.fone.value());
    add(QStringLiteral("CPF"), c.cpf.value());
    add(QStringLiteral("CNPJ"), c.cnpj.value());
    return r;
}

ClienteBuscarCadastrarDialog::ClienteBuscarCadastrarDialog(const VendaClienteStore &cliente, QWidget *parent)
    : DefaultDialog(
          [&] {
              auto *w = new QWidget;
              auto *col = new QVBoxLayout(w);
              col->setContentsMargins(0, 0, 0, 0);
              for (const auto &[rotulo, valor] : linhas(cliente)) {
                  // Both parts are escaped because the label text is rich text: a typed name such
                  // as "A <b> C" would otherwise be read as markup.
                  auto *l = new QLabel(QStringLiteral("<span style=\"font-weight:600\">%1: </span>%2")
                                           .arg(rotulo.toHtmlEscaped(), valor.toHtmlEscaped()));
                  l->setObjectName(QStringLiteral("linha ") + rotulo);
                  col->addWidget(l);
              }
              return w;
          }(),
          [&] {
              DefaultDialogOptions o;
              o.title = QString::fromUtf8("Cliente não cadastrado");
              o.width = 420;
              o.showCancelButton = false;
              o.actions = QList<DialogAction>{
                  DialogAction::text(QStringLiteral("BUSCAR"), [this] { closeWith(true); }, QStringLiteral("Btn Buscar")),
                  DialogAction::text(QStringLiteral("CADASTRAR"), [this] { closeWith(false); }, QStringLiteral("Btn Cadastrar"))};
              return o;
          }(),
          parent) {}

bool ClienteBuscarCadastrarDialog::show(QWidget *ctx, const VendaClienteStore &cliente) {
    ClienteBuscarCadastrarDialog d(cliente, hostFor(ctx));
    // BUSCAR answers true and CADASTRAR false; toBool() on an empty QVariant also gives false.
    return d.execAnswer().toBool();
}
