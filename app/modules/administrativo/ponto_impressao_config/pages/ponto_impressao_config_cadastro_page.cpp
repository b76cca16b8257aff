/*
 * Builds the edit form of a printing point in three cards: name and products, printer, and kitchen
 * display. Widgets write to the store through the controller's setters; notifiers on the store's
 * properties then call atualizar, which brings enabled states, texts and visible panels in line
 * with it. The product picker, test print, linking and unlinking are started here and their errors
 * shown in dialogs, while ScaffoldForm is given the controller for the form itself.
 */
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_cadastro_page.h"

#include "app/modules/administrativo/config_comprovantes/components/switch_linha_widget.h"
#include "app/modules/administrativo/impressora_config/components/tamanho_bobina_impressora_widget.h"
#include "app/modules/administrativo/ponto_impressao_config/components/produtos_cadastrados_outro_ponto_impressao_dialog.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
const QString kFendral = QStringLiteral("Fendral");

// A static local holds the dialog function, so a replacement through setHabilitarBaseDialog
// applies to each page in the process. The default shows a message and then reads the sync state
// again, so its result tells whether linking can go on.
PontoImpressaoConfigCadastroPage::HabilitarBaseDialog &habilitarBase() {
    static PontoImpressaoConfigCadastroPage::HabilitarBaseDialog d = [](QWidget *ctx, const QString &app) {
        ConfirmDialog::ok(ctx, QStringLiteral("Para utilizar o %1 é necessário habilitar a sincronização com o cloud.").arg(app));
        return BaseDtoFields::cloudSyncActive();
    };
    return d;
}

// Returns a card without a parent and hands its layout back through col. The caller has to place
// the card in a parent, which then owns it. An empty title adds no heading.
QFrame *secao(const QString &titulo, QVBoxLayout *&col) {
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("card"));
    c->setFrameShape(QFrame::StyledPanel);
    col = new QVBoxLayout(c);
    if (!titulo.isEmpty()) col->addWidget(tituloCartao(titulo));
    return c;
}

void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }

// The kitchen-display pictogram: a screen on its stand, outlined in white.
QPixmap iconeMonitor() {
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 4, 22, 14), 2, 2);
    p.drawLine(QPointF(14, 18), QPointF(14, 23));
    p.drawLine(QPointF(9, 24), QPointF(19, 24));
    return pm;
}

// 0 gives the "Nenhum" sentence, 1 the singular and 2 the plural.
QString textoProdutos(int n) {
    if (n == 0) return QStringLiteral("Nenhum produto selecionado.");
    return QString::number(n) + (n == 1 ? QStringLiteral(" produto selecionado.") : QStringLiteral(" produtos selecionados."));
}
}  // namespace

void PontoImpressaoConfigCadastroPage::setHabilitarBaseDialog(HabilitarBaseDialog dialog) {
    habilitarBase() = std::move(dialog);
}

PontoImpressaoConfigCadastroPage::PontoImpressaoConfigCadastroPage(
    std::shared_ptr<PontoImpressaoConfigCadastroController> controller, std::optional<PontoImpressaoConfigDto> ponto,
    bool podeDeletar, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *c = controller_.get();
    c->podeDeletar = podeDeletar;
    // The store must be swapped before the next line takes its address. The initial texts and the
    // notifiers below are tied to that object, so replacing it later would leave the page
    // following the old store.
    if (ponto) c->pontoImpressaoConfig = PontoImpressaoConfigStoreFactory::fromDto(*ponto);
    auto *s = c->pontoImpressaoConfig.get();
    // Reads the switch when called, so the validators use its state at that moment and not the one
    // at construction.
    auto ligada = [c] { return c->pontoImpressaoConfig->impressaoHabilitada.value(); };

    // Identification.
    QVBoxLayout *col = nullptr;
    QFrame *identificacao = secao(QStringLiteral("Identificação"), col);
    FormTextField::Options no;
    no.label = QStringLiteral("Nome");
    no.required = true;
    no.objectName = QStringLiteral("nome");
    no.initialText = s->descricao.value().value_or(QString());
    no.onChanged = [c](const QString &t) { c->setDescricao(t); };
    no.onSaved = [c](const QString &t) { c->setDescricao(t); };
    nome_ = new FormTextField(no);
    col->addWidget(nome_);
    produtos_ = new QPushButton;
    produtos_->setObjectName(QStringLiteral("Produtos"));
    produtos_->setFlat(true);
    produtos_->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
    connect(produtos_, &QPushButton::clicked, this, &PontoImpressaoConfigCadastroPage::escolherProdutos);
    col->addWidget(produtos_);

    // The printer.
    QVBoxLayout *colImpressora = nullptr;
    QFrame *impressora = secao(QString(), colImpressora);
    habilitar_ = new QCheckBox(QStringLiteral("Habilitar impressão"));
    habilitar_->setObjectName(QStringLiteral("Habilitar impressão"));
    habilitar_->setChecked(s->impressaoHabilitada.value());
    connect(habilitar_, &QCheckBox::toggled, this, [c](bool v) { c->setImpressaoHabilitada(v); });
    colImpressora->addWidget(habilitar_);
    // With printing off, the address and port may stay blank. With it on, the text is trimmed
    // first, so spaces alone count as missing.
    auto obrigatorioSeLigada = [ligada](const QString &t) -> std::optional<QString> {
        if (!ligada()) return std::nullopt;
        return InputValidator::required(t.trimmed());
    };
    FormTextField::Options so;
    so.label = QStringLiteral("Servidor");
    so.required = true;
    so.objectName = QStringLiteral("servidor");
    so.validator = obrigatorioSeLigada;
    so.initialText = s->servidor.value().value_or(QString());
    so.onChanged = [c](const QString &t) { c->setServidor(t); };
    so.onSaved = [c](const QString &t) { c->setServidor(t); };
    servidor_ = new FormTextField(so);
    // Copying the address options carries over the required mark and the validator. The label,
    // object name, initial text and both callbacks must be replaced, or typing a port would
    // overwrite the address.
    FormTextField::Options po = so;
    po.label = QStringLiteral("Porta");
    po.objectName = QStringLiteral("porta");
    po.initialText = s->porta.value().value_or(QString());
    po.onChanged = [c](const QString &t) { c->setPorta(t); };
    po.onSaved = [c](const QString &t) { c->setPorta(t); };
    porta_ = new FormTextField(po);
    // The pattern accepts digits or nothing, so the field can be cleared while typing; the form
    // validator decides whether blank is allowed.
    porta_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), porta_));
    porta_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *endereco = new QWidget;
    auto *linha = new QHBoxLayout(endereco);
    linha->setContentsMargins(0, 0, 0, 0);
    auto *colServidor = new QVBoxLayout;
    colServidor->addWidget(servidor_);
    auto *ajuda = new QLabel(QStringLiteral("Endereço IP da impressora."));
    ajuda->setFont(AppTheme::font(TextStyle::bodySmall));
    colServidor->addWidget(ajuda);
    linha->addLayout(colServidor, 3);
    linha->addWidget(new QLabel(QStringLiteral(":")), 0, Qt::AlignTop);
    linha->addWidget(porta_, 1, Qt::AlignTop);
    colImpressora->addWidget(endereco);
    // The first callback sets the column count to the one that belongs to the chosen size, then
    // the size itself. The second changes the size and keeps the current columns.
    bobina_ = new TamanhoBobinaImpressoraWidget(
        s->tamanhoBobinaImpressora.value(), s->impressaoHabilitada.value(),
        [c](EnumTamanhoBobinaImpressora t) {
            c->setNumeroColunas(EnumTamanhoBobinaImpressoraInfo::colunas(t));
            c->setTamanhoBobina(t);
        },
        [c](EnumTamanhoBobinaImpressora t) { c->setTamanhoBobina(t); });
    colImpressora->addWidget(bobina_);
    fonte_ = new QCheckBox(QStringLiteral("Aumentar fonte da impressão"));
    fonte_->setObjectName(QStringLiteral("Aumentar fonte da impressão"));
    fonte_->setChecked(s->aumentarFonteImpressao.value());
    connect(fonte_, &QCheckBox::toggled, this, [c](bool v) { c->setAumentarFonteImpressao(v); });
    colImpressora->addWidget(fonte_);
    // Truncation here matches setNumeroColunas in the controller, which also drops the fraction.
    colunas_ = new NumeroColunasWidget(NumeroColunasWidget::Arredondamento::truncado, [c](int v) { c->setNumeroColunas(v); });
    colImpressora->addWidget(colunas_);
    teste_ = new QPushButton(QStringLiteral("Imprimir teste"));
    teste_->setObjectName(QStringLiteral("Imprimir teste"));
    connect(teste_, &QPushButton::clicked, this, &PontoImpressaoConfigCadastroPage::imprimirTeste);
    colImpressora->addWidget(teste_);

    // The kitchen display.
    QVBoxLayout *colKds = nullptr;
    QFrame *kds = secao(QString(), colKds);
    auto *linhaKds = new SwitchLinhaWidget(QStringLiteral("Habilitar Fendral"));
    kds_ = linhaKds->chave();
    connect(kds_, &QCheckBox::toggled, this, [this, c](bool v) {
        try {
            c->setMonitorKdsHabilitado(v);
        } catch (const std::exception &e) {
            // Without the blocker, putting the switch back would emit toggled again, the
            // controller would refuse a second time and the user would see the error twice.
            const QSignalBlocker b(kds_);
            kds_->setChecked(c->pontoImpressaoConfig->monitorKdsHabilitado.value());
            mostrarErro(this, e);
        }
        atualizar();
    });
    colKds->addWidget(linhaKds);
    naoVinculado_ = new QWidget;
    auto *colNao = new QVBoxLayout(naoVinculado_);
    colNao->setContentsMargins(0, 0, 0, 0);
    auto *linhaCodigo = new QHBoxLayout;
    FormTextField::Options ko;
    ko.label = QStringLiteral("Código de vinculação");
    ko.objectName = QStringLiteral("codigo vinculacao");
    codigo_ = new FormTextField(ko);
    // textEdited fires for the user's edits and not for setText, so writing the upper-case text
    // doesn't call this handler again. setText moves the cursor to the end, hence the saved
    // position: typing "b" after the "A" in "AC" gives "ABC" with the cursor still after the "B".
    connect(codigo_->edit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t == t.toUpper()) return;
        const int pos = codigo_->edit()->cursorPosition();
        codigo_->edit()->setText(t.toUpper());
        codigo_->edit()->setCursorPosition(pos);
    });
    connect(codigo_->edit(), &QLineEdit::returnPressed, this, &PontoImpressaoConfigCadastroPage::vincularKds);
    vincular_ = new QPushButton(QStringLiteral("VINCULAR"));
    vincular_->setObjectName(QStringLiteral("VINCULAR"));
    connect(vincular_, &QPushButton::clicked, this, &PontoImpressaoConfigCadastroPage::vincularKds);
    linhaCodigo->addWidget(codigo_, 1);
    linhaCodigo->addWidget(vincular_, 0, Qt::AlignBottom);
    colNao->addLayout(linhaCodigo);
    auto *dica = new QLabel(QStringLiteral("Gere o código de vinculação no aplicativo \"Fendral\"."));
    dica->setFont(AppTheme::font(TextStyle::bodySmall));
    colNao->addWidget(dica);
    colKds->addWidget(naoVinculado_);
    vinculado_ = new QWidget;
    auto *colSim = new QVBoxLayout(vinculado_);
    colSim->setContentsMargins(0, 0, 0, 0);
    vinculadoTexto_ = new QLabel;
    vinculadoTexto_->setObjectName(QStringLiteral("vinculado"));
    vinculadoTexto_->setMinimumHeight(44);
    // The label serves as a coloured box with its own layout for the icon and the text. Its style
    // sheet has no selector and so reaches its children too; their transparent backgrounds keep
    // them from painting the fill again.
    auto *caixa = new QHBoxLayout(vinculadoTexto_);
    caixa->setContentsMargins(12, 6, 12, 6);
    auto *icone = new QLabel;
    icone->setPixmap(iconeMonitor());
    icone->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *rotulo = new QLabel(QStringLiteral("Vinculado ao Fendral"));
    rotulo->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
    caixa->addStretch(1);
    caixa->addWidget(icone);
    caixa->addWidget(rotulo);
    caixa->addStretch(1);
    colSim->addWidget(vinculadoTexto_);
    desvincular_ = new QPushButton(QStringLiteral("Desvincular"));
    desvincular_->setObjectName(QStringLiteral("Desvincular"));
    connect(desvincular_, &QPushButton::clicked, this, &PontoImpressaoConfigCadastroPage::desvincularKds);
    colSim->addWidget(desvincular_);
    colKds->addWidget(vinculado_);

    ScaffoldForm::Options o;
    // The flag is cleared before the page closes, so whatever reads it during closing finds no
    // pending edits.
    o.afterSave = [this] {
        controller_->formChanged = false;
        // The opener receives the stored point.
        modular::Modular::popPage(this, QVariant::fromValue(controller_->pontoImpressaoConfig->toDto()));
    };
    // Closes without a value, unlike a save, since no stored point is left to hand over.
    o.afterDelete = [this] {
        controller_->formChanged = false;
        modular::Modular::popPage(this);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Ponto de impressão"), c, {identificacao, impressora, kds}, o, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);

    // addNotifier returns an object that ends the observation when destroyed, so each one is kept
    // in observadores_. The parameter is auto because the properties have different types.
    auto ver = [this](auto &prop) { observadores_.push_back(prop.addNotifier([this] { atualizar(); })); };
    ver(s->impressaoHabilitada);
    ver(s->tamanhoBobinaImpressora);
    ver(s->numeroColunas);
    ver(s->monitorKdsHabilitado);
    ver(s->possuiMonitorKdsVinculado);
    ver(c->produtosSelecionadosAgora);
    // addNotifier doesn't call its function on registration, so the first state has to be applied
    // by hand.
    atualizar();
}

// Copies state from the store to the widgets and may run any number of times. A value newly read
// here also needs a notifier in the constructor, or the page won't follow its changes. The name,
// address and port texts aren't rewritten, so a refresh doesn't disturb typing.
void PontoImpressaoConfigCadastroPage::atualizar() {
    auto *c = controller_.get();
    const auto *s = c->pontoImpressaoConfig.get();
    const bool on = s->impressaoHabilitada.value();
    produtos_->setText(QStringLiteral("Produtos\n") + textoProdutos(c->quantidadeProdutosSelecionados()));
    // Products can be chosen for a new point or for a stored one that may be deleted. The button
    // is therefore off in one case: a stored point with podeDeletar false.
    produtos_->setEnabled(!s->base.dataHoraCriado || c->canDelete());
    servidor_->setEnabledField(on);
    porta_->setEnabledField(on);
    bobina_->setTamanho(s->tamanhoBobinaImpressora.value());
    bobina_->setEnabledField(on);
    fonte_->setEnabled(on);
    colunas_->mostrar(s->tamanhoBobinaImpressora.value(), s->numeroColunas.value());
    colunas_->slider()->setEnabled(on);
    teste_->setEnabled(on);
    const bool kdsOn = s->monitorKdsHabilitado.value();
    {
        // Blocked because the toggled handler would write to the store, mark the form as changed
        // and call this method again.
        const QSignalBlocker b(kds_);
        kds_->setChecked(kdsOn);
    }
    // The link decides which panel shows, and the switch decides whether it can be used. A linked
    // point with the switch off shows the linked panel in grey with its unlink button disabled.
    const bool ligado = s->possuiMonitorKdsVinculado.value();
    naoVinculado_->setVisible(!ligado);
    vinculado_->setVisible(ligado);
    codigo_->setEnabledField(kdsOn);
    vincular_->setEnabled(kdsOn);
    vinculadoTexto_->setStyleSheet(QStringLiteral("border-radius: 8px; color: white; background: %1;")
                                       .arg(kdsOn ? QStringLiteral("#2E7D32") : QStringLiteral("#9E9E9E")));
    desvincular_->setEnabled(kdsOn);
    desvincular_->setStyleSheet(kdsOn ? QStringLiteral("color: #C62828;") : QString());
}

// Opens the picker with the rows that are ticked now. The result arrives later in the callback, so
// nothing is selected yet when this method returns.
void PontoImpressaoConfigCadastroPage::escolherProdutos() {
    auto *c = controller_.get();
    ProdutoSelecionarDto dto;
    dto.titulo = QStringLiteral("Ponto de impressão");
    dto.subtitulo = QStringLiteral("Selecione os produtos para imprimir nesse ponto.");
    for (const auto &r : c->produtosSelecionadosAgora.value())
        if (r->selecionado.value()) dto.produtosSelecionados << r;
    // Without conflicts the answer is empty and no question is asked. Otherwise it is the user's
    // choice on taking the products from their other points.
    ProdutoSelecionarOnSave onSave = [this, c](const ProdutosSelecionar &rows) -> std::optional<bool> {
        const auto conflitantes = c->conflitos(rows);
        if (conflitantes.empty()) return std::nullopt;
        return ProdutosCadastradosOutroPontoImpressaoDialog::show(this, conflitantes);
    };
    QVariantMap args{{QStringLiteral("dto"), QVariant::fromValue(dto)}, {QStringLiteral("onSave"), QVariant::fromValue(onSave)}};
    try {
        modular::Modular::to().push(QStringLiteral("/produto/selecionar"), args, [this](const QVariant &r) {
            // A page closed without a selection returns something that can't be converted, and the
            // current products stay as they are.
            if (!r.canConvert<ProdutosSelecionar>()) return;
            controller_->selecionarProdutos(r.value<ProdutosSelecionar>());
            atualizar();
        });
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void PontoImpressaoConfigCadastroPage::imprimirTeste() {
    try {
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Imprimindo teste"),
                                            [this](LoadingDialogController &) { controller_->imprimirTeste(); });
    } catch (...) {
        // catch (...) takes failures of other types as well, and the exception pointer lets the
        // dialog inspect the original one. Its callback runs the whole test again, with the form
        // values of that moment.
        PrinterErrorDialog::show(this, std::current_exception(), [this] { imprimirTeste(); });
    }
}

// Enter in the code field leads here as well as the button, so the switch is tested again. The
// sync dialog opens only while cloud sync is off, and linking stops if it answers false.
void PontoImpressaoConfigCadastroPage::vincularKds() {
    if (!controller_->pontoImpressaoConfig->monitorKdsHabilitado.value()) return;
    if (!BaseDtoFields::cloudSyncActive() && !habilitarBase()(this, kFendral)) return;
    const QString codigo = codigo_->text();
    try {
        // The steps are built with a snapshot of the point and the code read just before. An
        // exception reaches the handler below and the typed code stays in the field for another
        // try.
        LoadingDialog::emEtapas(this, QStringLiteral("Vinculando Fendral..."), controller_->vinculacaoMonitorKds(codigo));
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void PontoImpressaoConfigCadastroPage::desvincularKds() {
    if (!ConfirmDialog::confirm(this, QStringLiteral("Desvincular"), QStringLiteral("Deseja desvincular o Fendral?"),
                                QStringLiteral("DESVINCULAR")))
        return;
    try {
        LoadingDialog::emEtapas(this, QStringLiteral("Desvinculando Fendral..."), controller_->desvinculacaoMonitorKds());
        // Reached only if no exception was thrown, so a failed unlinking skips the clearing. The
        // old code is removed so that the field is blank when the unlinked panel shows again.
        codigo_->setText(QString());
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}
