/*
 * Lets the user edit opening intervals on cloned entries and writes them back on confirmation. The
 * static show() builds the widget, places it in a modal dialog and blocks until it closes; each
 * add, edit or removal changes copia_ and then has atualizar() rebuild the rows. The optional day
 * picks the mode: with a day only the target list is written, without one the intervals are also
 * spread over the seven lists of the store.
 */
#include "app/modules/administrativo/catalogo_online/components/horario_atendimento_dialog.h"

#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The enum value is the index, so the array order has to match the enum: domingo 0, segundaFeira
// 1, up to sabado 6. The result refers to the store's own property, so assigning to it changes the
// store, and it must not outlive the store.
QProperty<QList<HoraAtendimentoPtr>> &listaDoDia(ConfiguracaoCatalogoStore &s, EnumDiaAtendimento dia) {
    QProperty<QList<HoraAtendimentoPtr>> *listas[] = {&s.domingo, &s.segunda, &s.terca, &s.quarta, &s.quinta, &s.sexta, &s.sabado};
    return *listas[static_cast<int>(dia)];
}

// A missing time becomes an empty string, so an interval without an end reads "08:00 às " and
// nothing after it. The locale is fixed to Brazilian Portuguese, whatever the system uses.
QString HorarioAtendimentoDialog::texto(const ConfiguracaoCatalogoHoraAtendimentoStore &h) {
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    const auto hora = [&](const std::optional<TimeOfDayWithTimeZone> &t) {
        return t ? pt.toString(t->toTimeOfDay(), QLocale::ShortFormat) : QString();
    };
    return hora(h.inicio.value()) + QStringLiteral(" às ") + hora(h.fim.value());
}

// `alvo` is kept as a reference and written in confirmar(), so the property has to outlive this
// widget.
HorarioAtendimentoDialog::HorarioAtendimentoDialog(const ConfiguracaoCatalogoStorePtr &store,
                                                   std::optional<EnumDiaAtendimento> dia,
                                                   QProperty<QList<HoraAtendimentoPtr>> &alvo, QWidget *parent)
    : QWidget(parent), store_(store), dia_(dia), alvo_(alvo) {
    setObjectName(QStringLiteral("HorarioAtendimentoDialog"));
    // Nothing reaches the target list before CONFIRMAR.
    for (const auto &h : alvo_.value()) copia_ << h->clone();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *host = new QWidget;
    lista_ = new QVBoxLayout(host);
    lista_->setContentsMargins(0, 0, 0, 0);
    lista_->setSpacing(0);
    col->addWidget(host);
    col->addWidget(new ButtonAddItemWidget(QStringLiteral("Adicionar horário"), [this] { adicionarHorario(); },
                                           QStringLiteral("Adicionar horário")),
                   0, Qt::AlignLeft);
    setMinimumWidth(320);
    atualizar();
}

// Rebuilds every row from copia_, so any change to the copy must be followed by a call to this.
// Intervals marked as deleted stay in copia_ but get no row.
void HorarioAtendimentoDialog::atualizar() {
    limparLista(lista_);
    bool primeiro = true;
    for (const HoraAtendimentoPtr &h : copia_) {
        if (h->deletado()) continue;
        // The divider goes before each row but the first one shown. A flag is used rather than an
        // index because the first entries of copia_ may be deleted ones that were skipped.
        if (!primeiro) lista_->addWidget(divisoriaCatalogo());
        primeiro = false;
        auto *linha = new QWidget;
        linha->setObjectName(texto(*h));
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(4, 2, 0, 2);
        l->addWidget(new QLabel(texto(*h)), 1);
        auto *editar = new QToolButton;
        editar->setObjectName(QStringLiteral("editar"));
        editar->setToolTip(QStringLiteral("Editar"));
        editar->setAutoRaise(true);
        app_icons::setButtonIcon(editar, AppIcon::edit, 20);
        // The row's buttons hold the shared pointer itself, not a position, so they still mean the
        // same interval after the list has been sorted or shortened.
        connect(editar, &QToolButton::clicked, this, [this, h] { adicionarHorario(h); });
        l->addWidget(editar);
        auto *remover = new QToolButton;
        remover->setObjectName(QStringLiteral("remover"));
        remover->setToolTip(QStringLiteral("Remover"));
        remover->setAutoRaise(true);
        remover->setIcon(app_icons::icon(AppIcon::deleteIcon, QColor(0xd3, 0x2f, 0x2f)));
        remover->setIconSize(QSize(20, 20));
        connect(remover, &QToolButton::clicked, this, [this, h] { this->remover(h); });
        l->addWidget(remover);
        lista_->addWidget(linha);
    }
    // Fits the dialog to the new number of rows. dialog_ is still null during the constructor's
    // call, since show() sets it only later.
    if (dialog_) dialog_->adjustSize();
}

// With a null `horario` a new interval is added, otherwise the given one is edited. The pickers
// start at its times, or at 00:00 and 23:59 where there are none. Leaving either picker returns
// before anything is changed.
void HorarioAtendimentoDialog::adicionarHorario(HoraAtendimentoPtr horario) {
    const auto inicioAtual = horario && horario->inicio.value() ? horario->inicio.value()->toTimeOfDay() : QTime(0, 0);
    const auto fimAtual = horario && horario->fim.value() ? horario->fim.value()->toTimeOfDay() : QTime(23, 59);
    const auto abertura = Pickers::time(this, inicioAtual, QStringLiteral("HORÁRIO DE ABERTURA"));
    if (!abertura) return;
    const auto fechamento = Pickers::time(this, fimAtual, QStringLiteral("HORÁRIO DE FECHAMENTO"));
    if (!fechamento) return;
    // Only hours and minutes are compared, and equal times are refused too. An interval cannot
    // cross midnight: 18:00 to 02:00 fails because 02:00 is the smaller time, so 23:59 is the
    // latest closing time.
    if (QTime(fechamento->hour(), fechamento->minute()) <= QTime(abertura->hour(), abertura->minute())) {
        ErrorDialog::show(this, QStringLiteral("Horário de fechamento deve ser maior que o horário de abertura"));
        return;
    }
    const auto inicio = TimeOfDayWithTimeZone::fromTimeOfDay(*abertura);
    const auto fim = TimeOfDayWithTimeZone::fromTimeOfDay(*fechamento);
    if (horario) {
        // Edited in place, without moving.
        horario->inicio = inicio;
        horario->fim = fim;
    } else {
        // The empty BaseStoreFields make this an entry without a row of its own yet. In the
        // all-days mode domingo only fills the field; confirmar() gives each copy its real day.
        copia_ << std::make_shared<ConfiguracaoCatalogoHoraAtendimentoStore>(
            BaseStoreFields(), dia_.value_or(EnumDiaAtendimento::domingo), inicio, fim, store_->base->id);
        // Orders by minutes since midnight, so 08:30 counts as 510 and comes before 13:00, which
        // is 780. An entry without a start counts as 0 and goes first, and entries with the same
        // start keep their relative order.
        std::stable_sort(copia_.begin(), copia_.end(), [](const HoraAtendimentoPtr &a, const HoraAtendimentoPtr &b) {
            const auto t = [](const HoraAtendimentoPtr &h) {
                const auto v = h->inicio.value();
                return v ? v->hour * 60 + v->minute : 0;
            };
            return t(a) < t(b);
        });
    }
    atualizar();
}

// `horario` is the pointer the row was built with, so removeAll finds the entry by identity, not
// by equal times: another interval with the same hours stays.
void HorarioAtendimentoDialog::remover(const HoraAtendimentoPtr &horario) {
    // A day's removed interval stays, marked, so that its row is soft-deleted;
    // a template of the all-days dialog has no row.
    if (!dia_) copia_.removeAll(horario);
    else horario->base.dataHoraDeletado = QDateTime::currentDateTime();
    atualizar();
}

// The target gets the whole copy, entries marked as deleted included, so that the removals reach
// the store as well. For a single day that is all there is to do.
void HorarioAtendimentoDialog::confirmar() {
    alvo_ = copia_;
    if (!dia_) {
        // This runs even when no interval is left, so confirming an empty all-days list still
        // applies the deletion to the store and adds nothing afterwards.
        store_->deletarHorarios();
        const bool algum = std::any_of(copia_.begin(), copia_.end(), [](const HoraAtendimentoPtr &h) { return !h->deletado(); });
        if (algum)
            for (const EnumDiaAtendimento d : kDiasAtendimento) {
                auto &lista = listaDoDia(*store_, d);
                // Read after deletarHorarios(), so whatever that call leaves in the day's list is
                // kept, with the new intervals appended behind it.
                QList<HoraAtendimentoPtr> dia = lista.value();
                // Each day gets its own entries with fresh base fields: two intervals in the copy
                // give fourteen, two for each of the seven days.
                for (const auto &h : copia_)
                    if (!h->deletado()) dia << h->copyWith(BaseStoreFields(), d);
                // The list is put together aside and assigned once, so observers of the property
                // don't see it half filled.
                lista = dia;
            }
    }
}

bool HorarioAtendimentoDialog::show(QWidget *ctx, const QString &titulo, const ConfiguracaoCatalogoStorePtr &store,
                                    std::optional<EnumDiaAtendimento> dia, QProperty<QList<HoraAtendimentoPtr>> &alvo) {
    auto *conteudo = new HorarioAtendimentoDialog(store, dia, alvo);
    DefaultDialogOptions o;
    o.title = titulo;
    o.objectName = QStringLiteral("dialog horarios");
    // The button's action needs the dialog, but the dialog is built from the options that hold the
    // action. The pointer is therefore captured by reference and filled in once the dialog exists.
    DefaultDialog *dialog = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("CONFIRMAR"),
        [&] {
            // The target list is written before the dialog closes, so a caller that gets true
            // finds it already updated.
            conteudo->confirmar();
            dialog->closeWith(true);
        },
        QStringLiteral("btn confirmar"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialog = &d;
    conteudo->dialog_ = &d;
    // Blocks until the dialog closes, which keeps the locals captured by reference in the action
    // alive while it can run. An empty answer converts to false.
    return d.execAnswer().toBool();
}
