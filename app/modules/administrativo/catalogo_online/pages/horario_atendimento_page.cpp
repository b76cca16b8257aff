/*
 * Edits the opening intervals of each weekday, one row per day plus one row that opens a dialog
 * for all days. The lists live in the store held by config; the dialogs work on them, and
 * atualizar() writes each list back into its row as text. The controller must be loaded before the
 * rows are observed and drawn, because lista() reaches into that store.
 */
#include "app/modules/administrativo/catalogo_online/pages/horario_atendimento_page.h"

#include "app/modules/administrativo/catalogo_online/components/horario_atendimento_dialog.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

void HorarioAtendimentoController::load(const ConfiguracaoCatalogoStorePtr &store) {
    CatalogoSubController::load(store);
    const auto c = config.value();
    // A record with a creation date keeps its empty lists, so a shop saved without intervals still
    // reads "Fechado" on every day instead of opening again.
    if (c->base && c->base->dataHoraCriado) return;
    // An unsaved copy may already bring intervals from the caller; adding the defaults would
    // double them.
    if (!c->horarios().isEmpty()) return;
    for (const EnumDiaAtendimento d : kDiasAtendimento) {
        auto &doDia = lista(d);
        doDia = QList<HoraAtendimentoPtr>(doDia.value()) << horarioPadrao(d);
    }
}

HoraAtendimentoPtr HorarioAtendimentoController::horarioPadrao(std::optional<EnumDiaAtendimento> dia) const {
    const auto c = config.value();
    // Without a day the interval carries domingo as a placeholder, and without a base it gets no
    // record id.
    return std::make_shared<ConfiguracaoCatalogoHoraAtendimentoStore>(
        BaseStoreFields(), dia.value_or(EnumDiaAtendimento::domingo), TimeOfDayWithTimeZone::fromTimeOfDay(QTime(0, 0)),
        TimeOfDayWithTimeZone::fromTimeOfDay(QTime(23, 59)), c && c->base ? c->base->id : std::nullopt);
}

QProperty<QList<HoraAtendimentoPtr>> &HorarioAtendimentoController::lista(EnumDiaAtendimento dia) const {
    // The reference belongs to the store config holds now; take it again after load() or aplicar()
    // has replaced that store.
    return listaDoDia(*config.value(), dia);
}

QString HorarioAtendimentoPage::textoDia(const QList<HoraAtendimentoPtr> &horarios) {
    QStringList linhas;
    for (const auto &h : horarios)
        if (!h->deletado()) linhas << HorarioAtendimentoDialog::texto(*h);
    return linhas.isEmpty() ? QStringLiteral("Fechado") : linhas.join(QLatin1Char('\n'));
}

HorarioAtendimentoPage::HorarioAtendimentoPage(std::shared_ptr<HorarioAtendimentoController> controller,
                                               const ConfiguracaoCatalogoStorePtr &store, QWidget *parent)
    : CatalogoSubPage(QStringLiteral("Horário de atendimento"), QStringLiteral("Salvando horário de atendimento..."), controller,
                      parent),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("HorarioAtendimentoPage"));
    controller_->load(store);

    todos_ = new CatalogoEntradaWidget(QStringLiteral("Definir horário para todos os dias"), std::nullopt, [this] {
        // Opens the dialog once the row's click handler has returned, not from inside it.
        QTimer::singleShot(0, this, [this] { abrirTodosOsDias(); });
    });
    auto *relogio = new QLabel;
    relogio->setPixmap(app_icons::pixmap(AppIcon::history, 22, AppTheme::primary()));
    static_cast<QHBoxLayout *>(todos_->layout())->insertWidget(0, relogio);
    corpo()->addWidget(todos_);
    for (const EnumDiaAtendimento d : kDiasAtendimento) {
        corpo()->addWidget(divisoriaCatalogo());
        // An empty subtitle instead of nullopt: atualizar() writes the day's text into this row's
        // subtitle label without a null check.
        auto *linha = new CatalogoEntradaWidget(descricaoDiaAtendimento(d), QString(), [this, d] {
            QTimer::singleShot(0, this, [this, d] { abrirDia(d); });
        });
        dias_[static_cast<int>(d)] = linha;
        corpo()->addWidget(linha);
    }
    corpo()->addStretch();
    observar();
    atualizar();
}

CatalogoEntradaWidget *HorarioAtendimentoPage::dia(EnumDiaAtendimento d) const { return dias_[static_cast<int>(d)]; }

void HorarioAtendimentoPage::observar() {
    // Dropping the old handles first detaches them, so calling this again does not subscribe
    // twice.
    notifiers_.clear();
    for (const EnumDiaAtendimento d : kDiasAtendimento)
        notifiers_.push_back(controller_->lista(d).addNotifier([this] { atualizar(); }));
}

void HorarioAtendimentoPage::atualizar() {
    for (const EnumDiaAtendimento d : kDiasAtendimento) {
        QLabel *s = dia(d)->subtitulo();
        const QString t = textoDia(controller_->lista(d).value());
        s->setText(t);
        s->setVisible(true);
        s->setStyleSheet(t == QStringLiteral("Fechado") ? QStringLiteral("color: #d32f2f;") : QStringLiteral("color: palette(mid);"));
    }
}

void HorarioAtendimentoPage::abrirDia(EnumDiaAtendimento d) {
    try {
        HorarioAtendimentoDialog::show(this, QStringLiteral("Horários de ") + descricaoDiaAtendimento(d), controller_->config.value(),
                                       d, controller_->lista(d));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Opened and closed, however: leaving asks from now on.
    controller_->setChanged();
    // The notifiers hear a new list, not a change inside an interval already in it, such as a
    // deletion mark; hence the redraw by hand.
    atualizar();
}

void HorarioAtendimentoPage::abrirTodosOsDias() {
    // No single day's list fits here, so the dialog gets a local one with a single 00:00 to 23:59
    // interval. It ends with this method; the days are reachable only through the store passed
    // along.
    QProperty<QList<HoraAtendimentoPtr>> modelo(QList<HoraAtendimentoPtr>{controller_->horarioPadrao(std::nullopt)});
    try {
        HorarioAtendimentoDialog::show(this, QStringLiteral("Horários para todos os dias"), controller_->config.value(), std::nullopt,
                                       modelo);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Also runs after an error, since the catch does not return: days changed before it must still
    // count as edits.
    controller_->setChanged();
    atualizar();
}
