#pragma once

#include <QString>

#include <functional>

class LoadingDialogController;
class SincronizacaoContract;
struct SincronizacaoDto;

// A per-entity cloud-sync service: what the sync engine asks of every element
// of its list. Every operation but the names blocks on the network: call it
// off the UI thread.
class ISincService {
public:
    virtual ~ISincService() = default;
    // The key by which queue entries and server changes find the service: the
    // local table it works on (the link of sales to fiscal notes answers
    // "vincular_venda_nota_fiscal" although it works on "venda").
    virtual QString getNomeEntidade() const = 0;
    // Progress text shown while the entity is synchronised ("clientes").
    virtual QString getDescricaoEntidade() const = 0;
    // The entity's resource path in the cloud base ("clientes").
    virtual QString endPoint() const = 0;

    // Removes the entity's whole copy in the cloud base (DELETE P/remover/todos);
    // the local table is not touched.
    virtual void limparTabela() = 0;
    virtual int getCountData() = 0;
    // Sends one queued change of this entity.
    virtual void sincToCloud(const SincronizacaoDto &entry) = 0;
    // Applies one change of the cloud's change log to the local table.
    virtual void sincFromCloud(const SincronizacaoContract &change) = 0;
    // At the start of a pass, before anything is sent: what the entity must
    // learn from the cloud's copy first (nothing, for most). `parado` answers
    // whether the sync was stopped or is going (then it ends at its next
    // request, to be asked again by a later pass).
    virtual void antesDoEnvio(const std::function<bool()> & /*parado*/) {}
    // A row a repair put back in part under a key of its own, which the
    // cloud's copy does not hold: the cloud's record of the same thing, where
    // the entity can tell it, stored in its place (the placeholder and its
    // queued changes gone). Answers whether it did.
    virtual bool trazerNoLugarDaRefeita(const QString & /*id*/) { return false; }
    // Initial download (the local table is replaced) and upload of the entity.
    virtual void buscarCargaInicial(LoadingDialogController &controller) = 0;
    virtual void enviarCargaInicial(LoadingDialogController &controller) = 0;
};
