#include "app/modules/estoque/submodules/entrada_manual/components/cadastro_produto_entrada_manual_dialog.h"

#include "app/modules/estoque/components/prefixo_campo.h"
#include "app/modules/estoque/components/tela_cheia_dialog.h"
#include "app/modules/estoque/submodules/entrada_manual/components/quantidade_formatter.h"
#include "app/modules/estoque/submodules/entrada_manual/services/entrada_manual_service.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(CadastroProdutoEntradaManualResultado)

namespace {

std::optional<QString> validarValor(const QString &texto) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<GreaterThanValidator>(0),
                           std::make_shared<ValorMaximoValidator>(999999999999.0)},
                          true)
        .validate(texto);
}
std::optional<QString> obrigatorio(const QString &t) { return InputValidator::required(t); }

double ler(const QString &texto) { return ext::isNullOrWhiteSpace(texto) ? 0 : ext::convertToDouble(texto); }

// Digits and commas only.
class DigitosVirgulas : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &antes, const TextEditValue &depois) override {
        for (QChar c : depois.text)
            if (!c.isDigit() && c != u',') return antes;
        return depois;
    }
};

}  // namespace

CadastroProdutoEntradaManualDialog::CadastroProdutoEntradaManualDialog(
    std::shared_ptr<CadastroProdutoEntradaManualController> controller, const QString &textoBusca, const QString &custo,
    const QString &quantidade, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("CadastroProdutoEntradaManualDialog"));
    try {
        controller_->load(textoBusca);
    } catch (const std::exception &e) {
        // Opening goes on with what it has; the failure goes to the log.
        Logger::saveLogFile(e, captureStackTrace());
    }
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    form_ = new QWidget;
    form::setValidateAlways(form_, false);
    auto *f = new QVBoxLayout(form_);
    f->setContentsMargins(16, 8, 16, 8);
    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .validator = obrigatorio,
                                    .onSaved = [this](const QString &t) { controller_->produto.value()->descricao = t; },
                                    .objectName = QStringLiteral("campo descricao")});
    f->addWidget(descricao_);
    auto *linhaGrupo = new QHBoxLayout;
    grupo_ = new BuscaWidget({.label = QStringLiteral("Grupo"), .required = true,
                              .onTap = [this] { selecionarGrupo(); },
                              .onClear = [this] { controller_->produto.value()->clearProdGrupo(); mostrar(); },
                              .validator = obrigatorio});
    grupo_->setObjectName(QStringLiteral("Grupo"));
    subgrupo_ = new BuscaWidget({.label = QStringLiteral("Subgrupo"), .required = true,
                                 .onTap = [this] { selecionarSubgrupo(); },
                                 .onClear = [this] { controller_->produto.value()->clearProdSubgrupo(); mostrar(); },
                                 .validator = obrigatorio});
    subgrupo_->setObjectName(QStringLiteral("Subgrupo"));
    linhaGrupo->addWidget(grupo_, 1);
    linhaGrupo->addWidget(subgrupo_, 1);
    f->addLayout(linhaGrupo);
    auto *linhaUnidade = new QHBoxLayout;
    unidade_ = new BuscaWidget({.label = QStringLiteral("Unidade"), .required = true,
                                .onTap = [this] { selecionarUnidade(); },
                                .onClear = [this] { controller_->produto.value()->prodUnidade = ProdUnidadeDto(); mostrar(); },
                                .validator = obrigatorio});
    unidade_->setObjectName(QStringLiteral("Unidade"));
    codigoBarras_ = new FormTextField({.label = QStringLiteral("Código de barras"),
                                       .onSaved = [this](const QString &t) {
                                           // A typed code replaces every code; an empty field keeps them.
                                           if (ext::isNullOrWhiteSpace(t)) return;
                                           auto p = controller_->produto.value();
                                           ProdCodBarrasDto c;
                                           c.codigoBarra = t;
                                           c.idProduto = p->base.id.value_or(QString());
                                           p->codigosBarras = std::vector<ProdCodBarrasDto>{c};
                                       },
                                       .formatters = {std::make_shared<DigitosVirgulas>()},
                                       .objectName = QStringLiteral("campo codigo barras")});
    codigoBarras_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    linhaUnidade->addWidget(unidade_, 1);
    linhaUnidade->addWidget(codigoBarras_, 1);
    f->addLayout(linhaUnidade);
    auto *entrada = new QLabel(QStringLiteral("Entrada"));
    entrada->setFont(AppTheme::font(TextStyle::titleSmall, 600));
    f->addWidget(entrada);
    f->addWidget(new QLabel(QStringLiteral("Informe o preço de custo e quantidade recebida.")));
    auto *linhaEntrada = new QHBoxLayout;
    custo_ = new FormTextField({.label = QStringLiteral("Preço de custo"),
                                .required = true,
                                .validator = validarValor,
                                .onSaved = [this](const QString &t) { precoCusto_ = ler(t); },
                                .formatters = {std::make_shared<dialogo_pecas::VirgulaDigitosFormatter>(), InputMasked::currency()},
                                .objectName = QStringLiteral("campo custo"),
                                .initialText = custo});
    adicionarPrefixo(custo_->edit(), QStringLiteral("R$"));
    quantidade_ = new NumericUpDownFormFieldWidget({.label = QStringLiteral("Quantidade"),
                                                    .required = true,
                                                    .onSaved = [this](double v) { quantidadeEntrada_ = v; },
                                                    .minimum = 0,
                                                    .maximum = 999999999999,
                                                    .validator = validarValor,
                                                    .inputFormatters = QList<InputFormatterPtr>{
                                                        std::make_shared<QuantidadeFormatter>(999999999999)},
                                                    .initialText = quantidade});
    quantidade_->setObjectName(QStringLiteral("campo quantidade"));
    linhaEntrada->addWidget(custo_, 1);
    linhaEntrada->addWidget(quantidade_, 1);
    f->addLayout(linhaEntrada);
    col->addWidget(form_);
    col->addStretch();

    const auto p = controller_->produto.value();
    descricao_->setText(p->descricao.value());
    const auto codigos = p->codigosBarras.value();
    codigoBarras_->setText(codigos.empty() ? QString() : codigos.front().codigoBarra);
    mostrar();
    QTimer::singleShot(0, this, [this] { descricao_->edit()->setFocus(); });
}

void CadastroProdutoEntradaManualDialog::mostrar() {
    const auto p = controller_->produto.value();
    grupo_->setText(p->prodGrupo.value().descricao.value_or(QString()));
    subgrupo_->setText(p->prodSubgrupo.value().descricao.value_or(QString()));
    unidade_->setText(p->prodUnidade.value().descricao.value_or(QString()));
    subgrupo_->setEnabledPicker(ext::notIsNullOrWhiteSpace(p->prodGrupo.value().descricao.value_or(QString())));
}

void CadastroProdutoEntradaManualDialog::selecionarGrupo() {
    busca::selecionar(route().module(QStringLiteral("prod_grupo")).page(QStringLiteral("buscar")).to(), {},
                      [this](const QVariant &r) {
                          try {
                              if (!r.canConvert<ProdGrupoDto>()) return;
                              const bool escolherSubgrupo = controller_->setGrupo(r.value<ProdGrupoDto>());
                              mostrar();
                              if (escolherSubgrupo) QTimer::singleShot(0, this, [this] { selecionarSubgrupo(); });
                          } catch (const std::exception &e) {
                              ErrorDialog::show(this, exceptionText(e));
                          }
                      });
}

void CadastroProdutoEntradaManualDialog::selecionarSubgrupo() {
    const QVariantList args{QVariant::fromValue(controller_->produto.value()->prodGrupo.value()),
                            QVariant::fromValue(controller_->grupos())};
    busca::selecionar(route().page(QStringLiteral("buscar_subgrupo")).to(), args, [this](const QVariant &r) {
        try {
            if (!r.canConvert<ProdSubgrupoDto>()) return;
            controller_->setSubgrupo(r.value<ProdSubgrupoDto>());
            mostrar();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
}

void CadastroProdutoEntradaManualDialog::selecionarUnidade() {
    busca::selecionar(route().module(QStringLiteral("prod_unidade")).page(QStringLiteral("buscar")).to(), {},
                      [this](const QVariant &r) {
                          if (!r.canConvert<ProdUnidadeDto>()) return;
                          controller_->setUnidade(r.value<ProdUnidadeDto>());
                          mostrar();
                      });
}

void CadastroProdutoEntradaManualDialog::salvar() {
    if (!form::validate(form_)) {
        form::setValidateAlways(form_, true);
        return;
    }
    try {
        form::save(form_);
        // The record is taken here; the save (cloud first while sync is on) runs behind the dialog.
        const ProdutoDto dto = controller_->produto.value()->toDto();
        // The item is checked before the product is saved: a refused quantity
        // leaves nothing saved and the dialog open with what was typed.
        IEntradaManualService::exigirItemEntrada(precoCusto_, dto, quantidadeEntrada_);
        const auto servico = controller_->produtoService();
        const ProdutoDto salvo = LoadingDialog::inProgress<ProdutoDto>(
            this, QStringLiteral("Salvando..."),
            [servico, dto](LoadingDialogController &) { return servico->saveOrUpdateProduto(dto); });
        controller_->produto = std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(salvo));
        if (aoSalvar) aoSalvar({precoCusto_, salvo, quantidadeEntrada_});
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

std::optional<CadastroProdutoEntradaManualResultado> CadastroProdutoEntradaManualDialog::show(
    QWidget *ctx, const QString &textoBusca, bool telaCheia, const QString &custo, const QString &quantidade) {
    // A fresh controller and product for every opening.
    modular::PageController<CadastroProdutoEntradaManualController> dono;
    auto *conteudo = new CadastroProdutoEntradaManualDialog(dono.shared(), textoBusca, custo, quantidade);
    std::optional<CadastroProdutoEntradaManualResultado> resposta;
    if (telaCheia) {
        TelaCheiaDialog d(conteudo,
                          {.titulo = QStringLiteral("Cadastrar produto"),
                           .dicaSair = QStringLiteral("Voltar"),
                           .sairComSeta = true,
                           .dicaAcao = QStringLiteral("Salvar"),
                           .onAcao = [conteudo] { conteudo->salvar(); }},
                          DefaultDialog::hostFor(ctx));
        d.setObjectName(QStringLiteral("dialogo cadastrar produto"));
        conteudo->aoSalvar = [&](const CadastroProdutoEntradaManualResultado &r) {
            resposta = r;
            d.closeWith(true);
        };
        d.execAnswer();
        return resposta;
    }
    DefaultDialogOptions o;
    o.title = QStringLiteral("Cadastrar produto");
    o.width = 500;
    o.scrollable = false;
    o.showCancelButton = false;
    o.objectName = QStringLiteral("dialogo cadastrar produto");
    DefaultDialog *dialogo = nullptr;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CANCELAR"), [&] { dialogo->closeWith(QVariant()); }, QStringLiteral("Btn Cancelar")),
        DialogAction::text(QStringLiteral("CONFIRMAR"), [conteudo] { conteudo->salvar(); }, QStringLiteral("Btn Confirmar"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialogo = &d;
    conteudo->aoSalvar = [&](const CadastroProdutoEntradaManualResultado &r) {
        resposta = r;
        d.closeWith(true);
    };
    d.setInitialFocus(conteudo->descricao()->edit());
    d.execAnswer();
    return resposta;
}
