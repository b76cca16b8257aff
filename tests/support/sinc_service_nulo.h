#pragma once

// A per-entity sync service that does nothing: test fakes derive from it and
// override only what they check.
#include "app/modules/administrativo/sincronizacao/services/i_sinc_service.h"

class SincServiceNulo : public ISincService {
public:
    explicit SincServiceNulo(QString entidade = {}) : entidade_(std::move(entidade)) {}
    QString getNomeEntidade() const override { return entidade_; }
    QString getDescricaoEntidade() const override { return entidade_; }
    QString endPoint() const override { return entidade_; }
    void limparTabela() override {}
    int getCountData() override { return 0; }
    void sincToCloud(const SincronizacaoDto &) override {}
    void sincFromCloud(const SincronizacaoContract &) override {}
    void buscarCargaInicial(LoadingDialogController &) override {}
    void enviarCargaInicial(LoadingDialogController &) override {}

protected:
    QString entidade_;
};
