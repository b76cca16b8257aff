/*
 * Runs the quick product dialog and answers the saved product, or nothing when it is dismissed.
 * The form is built around a controller that holds the product being created: pickers write to it
 * at once, while the typed description and price reach it when the form is saved. After each pick
 * or clear one lambda rewrites the three picker texts from the controller. The photo lives both in
 * that controller, for saving, and in a separate photo controller, for display. Saving validates,
 * copies the fields, stores the product and then closes the dialog with the result.
 */
#include "app/modules/produto/components/produto_cadastro_simplificado_dialog.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/file_dialogs.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// A function-local static holds the image picker and is created at first use. It is returned by
// reference so that setEscolherImagem can replace it for all later calls.
ProdutoCadastroSimplificadoDialog::EscolherImagem &escolher() {
    static ProdutoCadastroSimplificadoDialog::EscolherImagem f = [](QWidget *parent) -> std::optional<QByteArray> {
        const QString arquivo =
            file_dialogs::openFileName(parent, QStringLiteral("Galeria"), QStringLiteral("Imagens (*.png *.jpg *.jpeg)"));
        QFile file(arquivo);
        // A cancelled choice and a file that can't be opened both answer nothing, which leaves the
        // current photo in place.
        if (arquivo.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    };
    return f;
}

// Blank text counts as 0, "1.234,56" gives 1234.56, and text the Brazilian locale can't read, such
// as "1,,2", gives nothing.
std::optional<double> precoPtBr(const QString &t) {
    if (t.trimmed().isEmpty()) return 0.0;
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The picture: a tap opens "Galeria" and, with a photo, "Remover Imagem".
class FotoClicavel : public FotoProdutoWidget {
public:
    template <class... A>
    explicit FotoClicavel(A &&...a) : FotoProdutoWidget(std::forward<A>(a)...) {
        // onTap is looked up at the moment of the tap, so the filter can be installed before a
        // handler is set.
        TapFilter::install(this, TapFilter::OnTap([this](const QPoint &at) {
                               if (onTap) onTap(at);
                           }));
    }
    std::function<void(QPoint)> onTap;
};
}  // namespace

void ProdutoCadastroSimplificadoDialog::setEscolherImagem(EscolherImagem f) { escolher() = std::move(f); }

std::optional<ProdutoDto> ProdutoCadastroSimplificadoDialog::show(QWidget *parent, const ProdutoDto &base) {
    // This owner and the photo controller are declared before the dialog, so they are destroyed
    // after it. The callbacks and the photo widget hold references to them and rely on that order.
    modular::PageController<ProdutoCadastroSimplificadoController> dono;
    ProdutoCadastroSimplificadoController &c = *dono.shared();
    FotoProdutoController fotoController;
    fotoController.setFoto(std::nullopt);
    // A failure to load the defaults is reported but doesn't stop the dialog: the user can still
    // pick the values by hand.
    try {
        c.atribuirValoresBase(base);
    } catch (const std::exception &e) {
        ErrorDialog::show(parent, exceptionText(e), captureStackTrace());
    }

    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto *foto = new FotoClicavel(fotoController, 0, 160, 160);
    foto->setToolTip(QStringLiteral("Alterar imagem do produto."));
    col->addWidget(foto, 0, Qt::AlignHCenter);
    auto *descricao = new FormTextField({.label = QStringLiteral("Descrição"),
                                         .required = true,
                                         .validator = [](const QString &t) { return InputValidator::required(t); },
                                         .onSaved = [&c](const QString &t) { c.produto->descricao = t; },
                                         .objectName = QStringLiteral("Descrição")});
    col->addWidget(descricao);
    auto obrigatorio = [](const QString &t) { return InputValidator::required(t); };
    // Declared ahead of their creation because mostrar refers to all three and each picker's
    // callbacks refer to mostrar.
    BuscaWidget *unidade = nullptr, *grupo = nullptr, *subgrupo = nullptr;
    // Rewrites all three texts because one pick can change another field: a subgroup may bring its
    // group, and a group may replace the subgroup. The subgroup picker stays disabled until the
    // group has a description.
    auto mostrar = [&] {
        unidade->setText(c.produto->prodUnidade.value().descricao.value_or(QString()));
        grupo->setText(c.produto->prodGrupo.value().descricao.value_or(QString()));
        subgrupo->setText(c.produto->prodSubgrupo.value().descricao.value_or(QString()));
        subgrupo->setEnabledPicker(c.produto->prodGrupo.value().descricao.has_value());
    };
    unidade = new BuscaWidget({.label = QStringLiteral("Unidade"), .required = true,
                               .onTap = [&] { c.selecionarUnidade(mostrar); },
                               .onClear = [&] { c.produto->prodUnidade = ProdUnidadeDto(); mostrar(); },
                               .validator = obrigatorio});
    grupo = new BuscaWidget({.label = QStringLiteral("Grupo"), .required = true,
                             .onTap = [&] { c.selecionarGrupo(mostrar); },
                             .onClear = [&] { c.produto->clearProdGrupo(); mostrar(); },
                             .validator = obrigatorio});
    subgrupo = new BuscaWidget({.label = QStringLiteral("Subgrupo"), .required = true,
                                .onTap = [&] { c.selecionarSubgrupo(mostrar); },
                                .onClear = [&] { c.produto->clearProdSubgrupo(); mostrar(); },
                                .validator = obrigatorio});
    unidade->setObjectName(QStringLiteral("Unidade"));
    grupo->setObjectName(QStringLiteral("Grupo"));
    subgrupo->setObjectName(QStringLiteral("Subgrupo"));
    col->addWidget(unidade);
    col->addWidget(grupo);
    col->addWidget(subgrupo);
    // Validation and saving use the same parser, so the fallback to 0 isn't reached once the field
    // has passed validation.
    auto *preco = new FormTextField({.label = QStringLiteral("Preço de venda (R$)"),
                                     .validator = [](const QString &t) -> std::optional<QString> {
                                         if (!precoPtBr(t)) return QStringLiteral("Formato inválido");
                                         return std::nullopt;
                                     },
                                     .onSaved = [&c](const QString &t) { c.produto->precoVenda = precoPtBr(t).value_or(0); },
                                     .objectName = QStringLiteral("Preço de venda"),
                                     .initialText = ext::moneyWithoutSymbol(0)});
    // This filter limits the characters, which also keeps out a minus sign; whether they form a
    // number is decided by the field's validator.
    preco->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[,.0-9]*")), preco->edit()));
    col->addWidget(preco);
    // The first fill has to wait until all three pickers exist, since mostrar uses their pointers
    // unchecked.
    mostrar();

    // The tap and save handlers capture this pointer by reference; it is set below, before the
    // dialog starts to run.
    DefaultDialog *dialog = nullptr;
    foto->onTap = [&](QPoint onde) {
        if (c.loading.value()) return;
        QMenu menu;
        QAction *galeria = menu.addAction(QStringLiteral("Galeria"));
        // Stays null while there is no photo to remove.
        QAction *remover = c.fotos.isEmpty() ? nullptr : menu.addAction(QStringLiteral("Remover Imagem"));
        QAction *escolhida = modular::Modular::execMenu(menu, onde);
        try {
            // The null test matters in both branches: a menu closed without a choice gives null,
            // which would otherwise equal a null remover.
            if (escolhida && escolhida == galeria) {
                if (const auto bytes = escolher()(dialog)) {
                    // Both copies must change together, or the picture shown would differ from the
                    // one that gets saved.
                    c.setFoto(*bytes);
                    fotoController.setFoto(*bytes);
                }
            } else if (escolhida && escolhida == remover) {
                c.removerFoto();
                fotoController.setFoto(std::nullopt);
            }
        } catch (const std::exception &e) {
            ErrorDialog::show(dialog, exceptionText(e), captureStackTrace());
        }
    };
    auto salvar = [&] {
        // A second press during a save is ignored, so the product isn't sent twice.
        if (c.loading.value()) return;
        if (!form::validate(conteudo)) {
            form::setValidateAlways(conteudo, true);
            return;
        }
        // Copies the description and price into the product through the fields' onSaved; it must
        // come before c.save(), which reads the product.
        form::save(conteudo);
        try {
            // The dialog closes only if save returns. An exception skips closeWith, so the form
            // stays open with its contents and the user can try again.
            dialog->closeWith(QVariant::fromValue(c.save()));
        } catch (const std::exception &e) {
            ErrorDialog::show(dialog, exceptionText(e), captureStackTrace());
        }
    };
    DefaultDialogOptions o;
    o.title = QStringLiteral("Novo produto");
    o.width = 500;
    o.scrollable = false;
    // The actions below bring their own cancel button.
    o.showCancelButton = false;
    o.objectName = QStringLiteral("ProdutoCadastroSimplificadoDialog");
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CANCELAR"), [&] { dialog->closeWith(QVariant()); }, QStringLiteral("Btn Cancelar")),
        DialogAction::text(QStringLiteral("SALVAR"), salvar, QStringLiteral("Btn Salvar"))};
    DefaultDialog d(conteudo, o, parent);
    dialog = &d;
    d.setInitialFocus(descricao->edit());
    const QVariant r = d.execAnswer();
    // Cancelling closes with an invalid variant, which can't convert to a product and so becomes
    // "nothing".
    if (!r.canConvert<ProdutoDto>()) return std::nullopt;
    return r.value<ProdutoDto>();
}
