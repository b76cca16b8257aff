#pragma once

// Moves the company's cloud user to its new CPF/CNPJ after a change of the
// number (the previous one waits in dados_empresa.cpf_cnpj_antigo).
class IAtualizaSenhaCloudService {
public:
    virtual ~IAtualizaSenhaCloudService() = default;
    // Failures: "Houve um erro ao atualizar CPF/CNPJ.\nErro: " + the cause.
    virtual void atualizaSenhaQueltoCloud() = 0;
};

// Until the sync engine brings the real one: nothing to move.
class AtualizaSenhaCloudServiceVazio : public IAtualizaSenhaCloudService {
public:
    void atualizaSenhaQueltoCloud() override {}
};
