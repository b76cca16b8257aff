/*
 * Lets the user pick a product group and then a subgroup within it, keeping the two consistent. A
 * pick goes from a field's tap through guarded to the controller, which opens the search page and
 * passes the result to setGrupo or setSubgrupo. Those setters hold the rule that a change of group
 * drops the subgroup, so changes should go through them rather than straight to the properties.
 * The widget keeps no copy of the choice: refresh redraws both fields from the controller.
 */
#include "app/shared/components/buscas_widgets/produto_busca_widget.h"

#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// A missing group and a group without an id both give none, so the two compare as equal.
std::optional<QString> idOf(const std::shared_ptr<ProdGrupoStore> &g) {
    return g ? g->base.id : std::nullopt;
}
}  // namespace

ProdutoBuscaWidgetController::ProdutoBuscaWidgetController(std::shared_ptr<ProdGrupoService> grupoService)
    : service_(std::move(grupoService)) {}

void ProdutoBuscaWidgetController::setGrupo(std::shared_ptr<ProdGrupoStore> value) {
    observable::Action batch;
    // Ids are compared, not pointers: a fresh store for the same group keeps the subgroup, while
    // going from group "1" to "2" or to none clears it.
    if (idOf(grupo.value()) != idOf(value)) subgrupo = nullptr;
    grupo = std::move(value);
}

void ProdutoBuscaWidgetController::setSubgrupo(std::shared_ptr<ProdSubgrupoStore> value) {
    observable::Action batch;
    if (value && value->ids.idProdGrupo && value->ids.idProdGrupo != idOf(grupo.value())) {
        // A subgroup that belongs to another group brings its own group along, so the pair
        // matches.
        if (const auto dono = service_->getById(value->ids.idProdGrupo)) setGrupo(ProdGrupoStoreFactory::fromDto(*dono));
    }
    // Has to come last, because setGrupo above may have just cleared the subgroup.
    subgrupo = std::move(value);
}

void ProdutoBuscaWidgetController::selecionarGrupo(std::function<void(std::shared_ptr<ProdGrupoStore>)> done) {
    modular::Modular::to().push(busca_routes::prodGrupo(), {}, [this, done](const QVariant &r) {
        std::shared_ptr<ProdGrupoStore> escolhido;
        if (r.isValid() && r.canConvert<ProdGrupoDto>()) {
            escolhido = ProdGrupoStoreFactory::fromDto(r.value<ProdGrupoDto>());
            setGrupo(escolhido);
        }
        // Runs also when the page closed without a usable group; escolhido is then null and the
        // current group is unchanged.
        if (done) done(escolhido);
    });
}

void ProdutoBuscaWidgetController::selecionarSubgrupo(std::function<void(std::shared_ptr<ProdSubgrupoStore>)> done) {
    const auto g = grupo.value();
    if (!g) {  // the subgroup field is disabled without a group
        if (done) done(nullptr);
        return;
    }
    // A positional list: the group comes first and the service second.
    const QVariantList args{QVariant::fromValue(g->toDto()), QVariant::fromValue(service_)};
    modular::Modular::to().push(busca_routes::prodSubgrupo(), args, [this, done](const QVariant &r) {
        std::shared_ptr<ProdSubgrupoStore> escolhido;
        if (r.isValid() && r.canConvert<ProdSubgrupoDto>()) {
            escolhido = ProdSubgrupoStoreFactory::fromDto(r.value<ProdSubgrupoDto>());
            setSubgrupo(escolhido);
        }
        if (done) done(escolhido);
    });
}

QString ProdutoBuscaWidgetController::toString() const {
    const auto g = grupo.value();
    const auto s = subgrupo.value();
    return observable::Describe(QStringLiteral("ProdutoBuscaWidgetController"))
        .field(QStringLiteral("grupo"), g ? g->descricao.value() : std::nullopt)
        .field(QStringLiteral("subgrupo"), s ? s->descricao.value() : std::nullopt)
        .text();
}

ProdutoBuscaWidget::ProdutoBuscaWidget(ProdutoBuscaWidgetController &c, QWidget *parent)
    : QWidget(parent), controller_(c) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(QStringLiteral("Produto"), this);
    heading->setFont(AppTheme::font(TextStyle::bodyMedium));
    col->addWidget(heading);

    BuscaWidget::Params g;
    g.label = QStringLiteral("Grupo");
    g.onTap = [this] { guarded([this] { controller_.selecionarGrupo(); }); };
    g.onClear = [this] { guarded([this] { controller_.setGrupo(nullptr); }); };
    grupo_ = new BuscaWidget(g, this);
    col->addWidget(grupo_);

    BuscaWidget::Params s;
    s.label = QStringLiteral("Subgrupo");
    s.onTap = [this] { guarded([this] { controller_.selecionarSubgrupo(); }); };
    s.onClear = [this] { guarded([this] { controller_.setSubgrupo(nullptr); }); };
    subgrupo_ = new BuscaWidget(s, this);
    col->addWidget(subgrupo_);

    // follows the choice and the chosen stores' descriptions
    reaction_ = observable::reaction(
        [&c] {
            const auto gr = c.grupo.value();
            const auto sg = c.subgrupo.value();
            // The "1" marks a choice, so a group without a description gives "1" and no group
            // gives an empty text. Without the mark the two would look alike, and the fields could
            // keep the wrong enabled state.
            return QStringList{gr ? QStringLiteral("1") + gr->descricao.value().value_or(QString()) : QString(),
                               sg ? QStringLiteral("1") + sg->descricao.value().value_or(QString()) : QString()};
        },
        [this](const QStringList &) { refresh(); });
    refresh();
}

void ProdutoBuscaWidget::refresh() {
    const auto g = controller_.grupo.value();
    const auto s = controller_.subgrupo.value();
    grupo_->setText(g ? g->descricao.value().value_or(QString()) : QString());
    // Set explicitly so that a group without a description, whose text is empty, can still be
    // cleared.
    grupo_->setClearVisible(g != nullptr);
    subgrupo_->setText(s ? s->descricao.value().value_or(QString()) : QString());
    subgrupo_->setEnabledPicker(g != nullptr);
    subgrupo_->setClearVisible(g != nullptr && s != nullptr);
}

void ProdutoBuscaWidget::guarded(const std::function<void()> &step) {
    try {
        step();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Runs after a failure too, so the fields show what the controller really holds.
    refresh();
}
