/*
 * Declares the editing model of the catalogue settings: a store of observable fields and the
 * opening intervals it holds by shared pointer. Callers fill Dados, build the store, change it
 * through the setters or the public properties, and take the result with toDto(). Neither type can
 * be copied; clone() is the way to get a second one, with its own intervals. Because the intervals
 * are shared objects with properties of their own, a change to a time is signalled by the
 * interval, not by the weekday list that holds it.
 */
#pragma once

#include "app/modules/administrativo/catalogo_online/dtos/configuracao_catalogo_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QList>
#include <QProperty>

#include <memory>

// One opening interval while the settings are edited.
class ConfiguracaoCatalogoHoraAtendimentoStore {
public:
    ConfiguracaoCatalogoHoraAtendimentoStore(BaseStoreFields base, EnumDiaAtendimento diaDaSemana,
                                             std::optional<TimeOfDayWithTimeZone> inicio = std::nullopt,
                                             std::optional<TimeOfDayWithTimeZone> fim = std::nullopt,
                                             std::optional<QString> idConfiguracaoCatalogo = std::nullopt);
    ConfiguracaoCatalogoHoraAtendimentoStore(const ConfiguracaoCatalogoHoraAtendimentoStore &) = delete;
    ConfiguracaoCatalogoHoraAtendimentoStore &operator=(const ConfiguracaoCatalogoHoraAtendimentoStore &) = delete;

    CatalogoHorarioAtendimentoDto toDto() const;
    std::shared_ptr<ConfiguracaoCatalogoHoraAtendimentoStore> clone() const;
    std::shared_ptr<ConfiguracaoCatalogoHoraAtendimentoStore> copyWith(BaseStoreFields base, EnumDiaAtendimento dia) const;
    // Deletion is a timestamp, so a deleted interval stays in memory and readers of the lists have
    // to test this.
    bool deletado() const { return base.dataHoraDeletado.has_value(); }
    QString toString() const;

    BaseStoreFields base;
    std::optional<QString> idConfiguracaoCatalogo;
    // Not checked against the weekday list the interval is put in; the summary text takes the
    // day's name from here.
    EnumDiaAtendimento diaDaSemana;
    QProperty<std::optional<TimeOfDayWithTimeZone>> inicio;
    QProperty<std::optional<TimeOfDayWithTimeZone>> fim;
};

using HoraAtendimentoPtr = std::shared_ptr<ConfiguracaoCatalogoHoraAtendimentoStore>;

// The catalogue and digital-menu settings while a screen edits them. The
// opening intervals are kept in one list per weekday. The two switches are set
// when the store is built; a screen that turns them changes the record it
// saves.
class ConfiguracaoCatalogoStore {
public:
    // Every field by name; a missing base gets a fresh id.
    struct Dados {
        std::optional<BaseStoreFields> base;
        std::optional<QByteArray> logo;
        quint32 corPrimaria = 0xFFFF5252;
        quint32 corSecundaria = 0xFF000000;
        std::optional<QString> areasAtendidas;
        bool catalogoOnlineHabilitado = false;
        bool menuDigitalHabilitado = false;
        // The pointers are taken as they are, not cloned, so the store shares these intervals with
        // whoever filled the lists.
        QList<HoraAtendimentoPtr> domingo, segunda, terca, quarta, quinta, sexta, sabado;
        std::optional<QString> subdominio;
        bool mostrarTaxasDelivery = false;
        bool enviarPedidoPeloWhatsapp = true;
        bool bloquearPedidosForaDoHorario = false;
        qint64 ultimoIdPedidoImportado = 0;
        QString idDispositivoPolling = kIdDispositivoPollingNenhum;
        bool avisoSonoro = false;
        bool avisoSonoroContinuo = false;
        bool pedidosMenuDigitalHabilitado = false;
        EnumOpcaoEntrega opcaoEntrega = EnumOpcaoEntrega::ambas;
        QList<EnumCatalogoFormaPagamento> formasPagamentoEntregaRetirada;
    };

    // Copies a given base into a new shared object, so base is not null after construction.
    explicit ConfiguracaoCatalogoStore(Dados dados);
    ConfiguracaoCatalogoStore(const ConfiguracaoCatalogoStore &) = delete;
    ConfiguracaoCatalogoStore &operator=(const ConfiguracaoCatalogoStore &) = delete;

    // Computed.
    bool catalogoHabilitado() const { return catalogoOnlineHabilitado_.value(); }
    bool menuDigitalHabilitado() const { return menuDigitalHabilitado_.value(); }
    // Reads all seven list properties, so a Qt binding that calls it, directly or through the
    // display text, depends on each of them.
    QList<QList<HoraAtendimentoPtr>> dias() const;
    QList<HoraAtendimentoPtr> horarios() const;
    int qtdHorarios() const { return static_cast<int>(horarios().size()); }
    std::optional<QString> horarioAtendimentoDisplay() const;

    // Actions; each answers what it stored.
    std::optional<QString> setSubdominio(std::optional<QString> v);
    // Assignment binds tighter than the comma: v is stored, then v itself is returned instead of
    // the property that the assignment yields. The one-line setters below use the same form.
    quint32 setCorPrimaria(quint32 v) { return corPrimaria = v, v; }
    quint32 setCorSecundaria(quint32 v) { return corSecundaria = v, v; }
    std::optional<QByteArray> setLogo(std::optional<QByteArray> v) { return logo = v, v; }
    std::optional<QString> setAreasAtendidas(std::optional<QString> v) { return areasAtendidas = v, v; }
    QString setIdDispositivoPolling(QString v) { return idDispositivoPolling = v, v; }
    bool setMostrarTaxasDelivery(std::optional<bool> v) { return mostrarTaxasDelivery = v.value_or(false), v.value_or(false); }
    // An empty optional stores false here, although Dados starts this field at true.
    bool setEnviarPedidoPeloWhatsapp(std::optional<bool> v) {
        return enviarPedidoPeloWhatsapp = v.value_or(false), v.value_or(false);
    }
    bool setBloquearPedidosForaDoHorario(std::optional<bool> v) {
        return bloquearPedidosForaDoHorario = v.value_or(false), v.value_or(false);
    }
    bool setAvisoSonoro(std::optional<bool> v) { return avisoSonoro = v.value_or(false), v.value_or(false); }
    bool setAvisoSonoroContinuo(std::optional<bool> v) { return avisoSonoroContinuo = v.value_or(false), v.value_or(false); }
    bool setPedidosMenuDigitalHabilitado(std::optional<bool> v) {
        return pedidosMenuDigitalHabilitado = v.value_or(false), v.value_or(false);
    }
    // An empty optional falls back to ambas, the same value Dados starts with.
    EnumOpcaoEntrega setOpcaoEntrega(std::optional<EnumOpcaoEntrega> v) {
        return opcaoEntrega = v.value_or(EnumOpcaoEntrega::ambas), v.value_or(EnumOpcaoEntrega::ambas);
    }
    // Marks every interval deleted (now); they stay in their lists.
    void deletarHorarios();

    ConfiguracaoCatalogoDto toDto() const;
    std::shared_ptr<ConfiguracaoCatalogoStore> clone() const;
    QString toString() const;

    std::shared_ptr<BaseStoreFields> base;  // shared by a clone
    QProperty<std::optional<QByteArray>> logo;
    QProperty<quint32> corPrimaria;
    QProperty<quint32> corSecundaria;
    QProperty<std::optional<QString>> areasAtendidas;
    // To add or remove an interval, assign a whole new list; bindings see that, but not an edit
    // made through one of the pointers.
    QProperty<QList<HoraAtendimentoPtr>> domingo, segunda, terca, quarta, quinta, sexta, sabado;
    QProperty<std::optional<QString>> subdominio;
    QProperty<bool> mostrarTaxasDelivery;
    QProperty<bool> enviarPedidoPeloWhatsapp;
    QProperty<bool> bloquearPedidosForaDoHorario;
    QProperty<qint64> ultimoIdPedidoImportado;
    QProperty<QString> idDispositivoPolling;
    QProperty<bool> avisoSonoro;
    QProperty<bool> avisoSonoroContinuo;
    QProperty<bool> pedidosMenuDigitalHabilitado;
    QProperty<EnumOpcaoEntrega> opcaoEntrega;
    QProperty<QList<EnumCatalogoFormaPagamento>> formasPagamentoEntregaRetirada;

private:
    // No setter writes these two; clone() passes them on through Dados.
    QProperty<bool> catalogoOnlineHabilitado_;
    QProperty<bool> menuDigitalHabilitado_;
};

using ConfiguracaoCatalogoStorePtr = std::shared_ptr<ConfiguracaoCatalogoStore>;
