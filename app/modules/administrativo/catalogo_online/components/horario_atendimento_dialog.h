#pragma once

#include "app/modules/administrativo/catalogo_online/stores/configuracao_catalogo_store.h"

#include <QList>
#include <QProperty>
#include <QWidget>

#include <optional>

class DefaultDialog;
class QVBoxLayout;

// The list of that weekday in the store.
QProperty<QList<HoraAtendimentoPtr>> &listaDoDia(ConfiguracaoCatalogoStore &store, EnumDiaAtendimento dia);
inline constexpr EnumDiaAtendimento kDiasAtendimento[] = {
    EnumDiaAtendimento::domingo,     EnumDiaAtendimento::segundaFeira, EnumDiaAtendimento::tercaFeira,
    EnumDiaAtendimento::quartaFeira, EnumDiaAtendimento::quintaFeira,  EnumDiaAtendimento::sextaFeira,
    EnumDiaAtendimento::sabado};

// The intervals of one day, or (no day) the intervals that replace those of
// every day. Edits a working copy; CONFIRMAR puts it in the target list.
class HorarioAtendimentoDialog : public QWidget {
    Q_OBJECT
public:
    // True when confirmed.
    static bool show(QWidget *ctx, const QString &titulo, const ConfiguracaoCatalogoStorePtr &store,
                     std::optional<EnumDiaAtendimento> dia, QProperty<QList<HoraAtendimentoPtr>> &alvo);
    static QString texto(const ConfiguracaoCatalogoHoraAtendimentoStore &h);

    HorarioAtendimentoDialog(const ConfiguracaoCatalogoStorePtr &store, std::optional<EnumDiaAtendimento> dia,
                             QProperty<QList<HoraAtendimentoPtr>> &alvo, QWidget *parent = nullptr);
    const QList<HoraAtendimentoPtr> &copia() const { return copia_; }

private:
    void adicionarHorario(HoraAtendimentoPtr horario = nullptr);
    void remover(const HoraAtendimentoPtr &horario);
    void confirmar();
    void atualizar();
    ConfiguracaoCatalogoStorePtr store_;
    std::optional<EnumDiaAtendimento> dia_;
    QProperty<QList<HoraAtendimentoPtr>> &alvo_;
    QList<HoraAtendimentoPtr> copia_;
    QVBoxLayout *lista_;
    DefaultDialog *dialog_ = nullptr;
};
