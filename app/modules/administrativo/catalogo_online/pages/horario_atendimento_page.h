#pragma once

#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"

#include <QPropertyNotifier>

#include <vector>

class CatalogoEntradaWidget;

// The catalogue's opening intervals, one list per weekday.
class HorarioAtendimentoController : public CatalogoSubController {
public:
    using CatalogoSubController::CatalogoSubController;
    // The copy; a record never saved and without intervals opens every day
    // from 00:00 to 23:59 (not marked as a change).
    void load(const ConfiguracaoCatalogoStorePtr &store) override;
    // A fresh interval 00:00 to 23:59 of that day (none: a template).
    HoraAtendimentoPtr horarioPadrao(std::optional<EnumDiaAtendimento> dia) const;
    // The list of a day in the copy.
    QProperty<QList<HoraAtendimentoPtr>> &lista(EnumDiaAtendimento dia) const;
};

// "Horário de atendimento".
class HorarioAtendimentoPage : public CatalogoSubPage {
    Q_OBJECT
public:
    HorarioAtendimentoPage(std::shared_ptr<HorarioAtendimentoController> controller, const ConfiguracaoCatalogoStorePtr &store,
                           QWidget *parent = nullptr);
    CatalogoEntradaWidget *dia(EnumDiaAtendimento d) const;
    QWidget *todosOsDias() const { return todos_; }
    // "08:00 às 12:00" per line, or "Fechado".
    static QString textoDia(const QList<HoraAtendimentoPtr> &horarios);

protected:
    bool antesDeSalvar(bool) override { return confirmarLojaFechada(); }

private:
    void abrirDia(EnumDiaAtendimento d);
    void abrirTodosOsDias();
    void atualizar();
    void observar();
    std::shared_ptr<HorarioAtendimentoController> controller_;
    QWidget *todos_;
    CatalogoEntradaWidget *dias_[7] = {};
    std::vector<QPropertyNotifier> notifiers_;
};
