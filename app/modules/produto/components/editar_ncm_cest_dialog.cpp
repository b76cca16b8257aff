#include "app/modules/produto/components/editar_ncm_cest_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/utils/validators.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace codigo_fiscal {
QString teclar(const QString &texto, const QString &tecla, int maximo) {
    if (tecla == QStringLiteral("⌫")) return texto.size() <= 1 ? QString() : texto.left(texto.size() - 1);
    const QString novo = texto + tecla;
    return novo.size() <= maximo ? novo : texto;
}
}  // namespace codigo_fiscal

namespace {
struct Regra {
    QString titulo, rotulo, mensagem;
    int digitos;
    bool obrigatorio;
};

std::optional<QString> pedir(QWidget *parent, const std::optional<QString> &atual, const Regra &r) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    auto *campo = new FormTextField({.label = r.rotulo,
                                     .required = r.obrigatorio,
                                     .validator = [r](const QString &t) -> std::optional<QString> {
                                         if (r.obrigatorio)
                                             if (auto e = InputValidator::required(t)) return e;
                                         if (!t.isEmpty() && t.size() < r.digitos) return r.mensagem;
                                         return std::nullopt;
                                     },
                                     .objectName = r.rotulo,
                                     .initialText = atual.value_or(QString())});
    campo->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), campo->edit()));
    campo->edit()->setMaxLength(r.digitos);
    campo->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(campo);

    DefaultDialog *dialog = nullptr;
    auto confirmar = [&dialog, conteudo, campo] {
        if (!form::validate(conteudo)) {
            form::setValidateAlways(conteudo, true);
            return;
        }
        dialog->closeWith(campo->text());
    };
    auto *teclado = new QWidget;
    teclado->setObjectName(QStringLiteral("teclado"));
    auto *grade = new QGridLayout(teclado);
    const QStringList teclas{"7", "8", "9", "4", "5", "6", "1", "2", "3", "00", "0", "⌫"};
    for (int i = 0; i < teclas.size(); ++i) {
        auto *b = new QPushButton(teclas[i]);
        b->setObjectName(QStringLiteral("tecla ") + teclas[i]);
        b->setMinimumHeight(40);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, campo, [campo, r, t = teclas[i]] {
            campo->setText(codigo_fiscal::teclar(campo->text(), t, r.digitos));
            campo->validate();
        });
        grade->addWidget(b, i / 3, i % 3);
    }
    col->addWidget(teclado);
    QObject::connect(campo->edit(), &QLineEdit::returnPressed, conteudo, confirmar);

    DefaultDialogOptions o;
    o.title = r.titulo;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("CONFIRMAR"), confirmar, QStringLiteral("Btn Confirmar"))};
    o.objectName = r.rotulo;
    o.onKey = [confirmar](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) confirmar();
    };
    DefaultDialog d(conteudo, o, parent);
    dialog = &d;
    const QVariant v = d.execAnswer();
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}
}  // namespace

std::optional<QString> EditarNcmDialog::show(QWidget *parent, const std::optional<QString> &ncm) {
    return pedir(parent, ncm,
                 {QStringLiteral("Digite o código do NCM"), QStringLiteral("Código NCM"), QStringLiteral("NCM deve conter 8 dígitos."), 8, true});
}

std::optional<QString> EditarCestDialog::show(QWidget *parent, const std::optional<QString> &cest) {
    return pedir(parent, cest,
                 {QStringLiteral("Digite o código do CEST"), QStringLiteral("Código CEST"), QStringLiteral("CEST deve conter 7 dígitos."), 7, false});
}
