/*
 * Asks for the description and cost price of a new complement item and answers it as an option
 * ready for the sale. Confirming validates the form, refuses a description already in the group,
 * fills the record and, if the box is ticked, also saves it to the register before closing. The
 * option is built from that record after the dialog closes, so it is made whether or not the item
 * was registered. Failures thrown on the way are shown and leave the dialog open with what was
 * typed.
 */
#include "app/modules/pdv/components/complementos/adicionar_complemento_item_dialog.h"

#include "app/app_controller.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/validators.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/async/async.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

AdicionarComplementoItemDialog::AdicionarComplementoItemDialog(Entrada entrada, ComplementosContexto contexto,
                                                               QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("adicionar complemento item dialog");
                        o.title = QStringLiteral("Item complemento");
                        o.width = 400;
                        o.scrollable = false;
                        // The action captures this while the base is still being built; that works
                        // because it is only stored here and runs on a later click, when the
                        // members exist.
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent),
      entrada_(std::move(entrada)), contexto_(std::move(contexto)) {
    registro_.idComplemento = entrada_.idComplemento;
    form_ = content();
    auto *col = new QVBoxLayout(form_);
    col->setContentsMargins(0, 0, 0, 0);
    FormTextField::Options d;
    d.label = QStringLiteral("Descrição");
    d.required = true;
    d.validator = [](const QString &v) { return InputValidator::required(v); };
    d.objectName = QStringLiteral("TextForm Descricao");
    descricao_ = new FormTextField(d);
    col->addWidget(descricao_);
    FormTextField::Options p;
    p.label = QStringLiteral("Preço de custo");
    p.required = true;
    p.validator = InputValidator({std::make_shared<ValorMaximoValidator>(999999999999.0)}, true).callback();
    p.objectName = QStringLiteral("TextForm Preco");
    p.formatters = {std::make_shared<dialogo_pecas::VirgulaDigitosFormatter>(), InputMasked::currency()};
    p.initialText = QStringLiteral("0,00");
    preco_ = new FormTextField(p);
    // "R$" in front of the digits, drawn inside the field.
    const QFontMetrics fm(preco_->edit()->font());
    QPixmap prefixo(fm.horizontalAdvance(QStringLiteral("R$")) + 2, fm.height());
    prefixo.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is turned into an icon; a pixmap
        // should not be copied while it is still being painted on.
        QPainter p(&prefixo);
        p.setFont(preco_->edit()->font());
        p.setPen(preco_->edit()->palette().color(QPalette::Text));
        p.drawText(prefixo.rect(), Qt::AlignCenter, QStringLiteral("R$"));
    }
    preco_->edit()->addAction(QIcon(prefixo), QLineEdit::LeadingPosition);
    preco_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(preco_);
    for (FormTextField *f : {descricao_, preco_})
        connect(f->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    // The row toggles the box too, giving a larger target. salvar_ is read through this at the
    // click, so it may be created a few lines further down.
    auto *linha = new dialogo_pecas::LinhaClicavel([this] { salvar_->toggle(); });
    auto *row = new QHBoxLayout(linha);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Salvar novo item")));
    salvar_ = new QCheckBox;
    salvar_->setObjectName(QStringLiteral("Salvar novo item"));
    // Ticked by the mouse while the typing goes on in the description: the
    // keyboard stays there, so a space typed next is text, not an untick.
    salvar_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(salvar_);
    col->addWidget(linha);
    setInitialFocus(descricao_->edit());

    // The product only decides the iFood marks: a confirmation before it
    // arrives goes on without them.
    if (contexto_.buscarProduto && !entrada_.idProduto.isEmpty()) {
        // The worker gets its own copies of the function and the id, so it never touches the
        // dialog's members from another thread.
        auto buscar = contexto_.buscarProduto;
        const QString id = entrada_.idProduto;
        async::run(
            this, [buscar, id] { return buscar(id); },
            [this](std::optional<ProdutoDto> produto) { produto_ = std::move(produto); },
            async::Options().onError([](std::exception_ptr) {}));
    }
}

// Runs from the button and from Enter in either field. The order matters: nothing is saved before
// the form and the duplicate check pass, and the dialog closes only after the save has succeeded.
void AdicionarComplementoItemDialog::confirmar() {
    // A refusal leaves the keyboard in a field, not on the button clicked:
    // the one that was typed in, or the one to correct.
    QWidget *campo = focusWidget() == preco_->edit() ? preco_->edit() : descricao_->edit();
    if (!form::validate(form_)) {
        form::setValidateAlways(form_, true);
        // The description is looked at first, so when both fields are wrong the focus goes there.
        for (FormTextField *f : {descricao_, preco_})
            if (!f->errorText().isEmpty()) {
                f->edit()->setFocus(Qt::OtherFocusReason);
                break;
            }
        return;
    }
    try {
        const QString typed = descricao_->text();
        const QString chave = typed.trimmed().toUpper();
        // Only options of the same group count, the group name being compared exactly.
        // Descriptions are compared trimmed and in capitals: " bacon " clashes with "Bacon" in
        // this group, while a "Bacon" in another group is accepted. The exception goes to the
        // catch below, which shows it.
        for (const auto &o : entrada_.opcoes)
            if (o->descricaoComplemento.value().value_or(QString()) == entrada_.nomeComplemento &&
                o->descricao.value().trimmed().toUpper() == chave)
                throw AppException(QStringLiteral("Já existe um item com essa descrição."));
        registro_.descricao = typed;
        QString preco = preco_->text();
        preco.remove(u'.').replace(u',', u'.');
        registro_.preco = preco.toDouble();
        const ProdComplementoItemDto dto = registro_.toDto();
        // Unticked, the item is not registered and no iFood mark is made; it lives only in the
        // answer.
        if (salvar_->isChecked()) {
            // Without an application controller the save is treated as a local one.
            const bool nuvem = contexto_.app && contexto_.app->baseCentralizada.ativada.value();
            if (!contexto_.complementoItemService)
                throw AppException(QStringLiteral("Cadastro de itens de complemento indisponível."));
            // The worker holds its own shared pointer, which keeps the service alive until the
            // save ends.
            auto servico = contexto_.complementoItemService;
            // The connection is checked on the worker too: the check looks
            // names up, which may take seconds.
            LoadingDialog::inProgress<QString>(this, nuvem ? QStringLiteral("Salvando na nuvem...") : QStringLiteral("Salvando..."),
                                               [servico, dto, nuvem](LoadingDialogController &) {
                                                   if (nuvem && !ConnectivityUtils::isOnline())
                                                       throw SemConexaoInternetBaseCentralizada();
                                                   return servico->save(dto, nuvem);
                                               });
            // iFood learns of the option only once it is saved.
            if (produto_ && produto_->prodSubgrupo.idProdSubgrupoIFood && contexto_.app)
                contexto_.app->gerarSincronizacaoIFood(QStringLiteral("prod_subgrupo"),
                                                       produto_->prodSubgrupo.base().id.value_or(QString()));
            // Independent of the subgroup's mark above: a product can cause both, one or neither.
            // If the product has not arrived or its look-up failed, produto_ is empty and both are
            // skipped.
            if (produto_ && produto_->vendidoNoIFood && contexto_.app)
                contexto_.app->gerarSincronizacaoIFood(QStringLiteral("produto"), produto_->base().id.value_or(QString()));
        }
        form::save(form_);
        // show() only tests that the answer is valid; the item itself is read from the dialog's
        // members.
        closeWith(QVariant::fromValue(true));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        campo->setFocus(Qt::OtherFocusReason);
    }
}

// Relies on registro_ as confirmar() left it, so it is meant for after a confirmation. The group
// is rebuilt from entrada_ with its name and limits, without asking a service.
ComplementoItemPtr AdicionarComplementoItemDialog::montarOpcao() {
    ProdComplementoDto grupo;
    grupo.fields = BaseStoreFields().toBaseDtoFields();
    grupo.nome = entrada_.nomeComplemento;
    grupo.limiteMinimo = entrada_.limiteMinimo;
    grupo.limiteMaximo = entrada_.limiteMaximo;
    ProdComplementoItemDto item = registro_.toDto();
    // Group and item each get newly built base fields; the item's replace those that came with the
    // record.
    item.fields = BaseStoreFields().toBaseDtoFields();
    item.idComplemento = entrada_.idComplemento;
    auto opcao = VendaItemComplementoItemStoreFactory::fromWithComplementoDto(grupo, item);
    // The option comes back unselected; choosing it is left to the caller.
    opcao->selecionado = false;
    return opcao;
}

// Blocks until the dialog closes. An invalid answer means it was left without confirming, and
// nothing is returned. The option is built while the dialog object still exists, because its data
// lives in there.
std::optional<ComplementoItemPtr> AdicionarComplementoItemDialog::show(QWidget *ctx, Entrada entrada,
                                                                       ComplementosContexto contexto) {
    AdicionarComplementoItemDialog d(std::move(entrada), std::move(contexto), DefaultDialog::hostFor(ctx));
    if (!d.execAnswer().isValid()) return std::nullopt;
    return d.montarOpcao();
}
