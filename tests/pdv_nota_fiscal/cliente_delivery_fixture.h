/*
 * SetUp silences the error beeper, fixes the encryption setting and opens the database inside a
 * temporary directory; TearDown closes the database before that directory goes. A test registers
 * its customers with registrar(), builds a panel from params() and acts on it. The panel's answer
 * comes back through the concluido callback into respondeu and resposta, which the test then
 * reads.
 */
#pragma once

// A real database with the customer and city services, and the delivery
// customer panel's parameters over them, for the panel's tests.
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

class ClienteDelivery : public ::testing::Test {
public:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        dir_ = std::make_unique<ScopedBaseDir>();
        // With foreign keys off, SQLite accepts a row whose referenced row is absent, so a test
        // stores only the records it needs.
        SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        clientes = std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>());
        cidades = std::make_shared<CidadeService>(std::make_shared<CidadeRepositoryLocal>());
    }
    void TearDown() override {
        SQFLiteHelper::closeDb();
        dir_.reset();
        ErrorDialog::setBeeper({});
    }
    // Every customer gets the same CPF and street address, so tests tell them apart by name, phone
    // or address name. Returns the record as saved.
    ClienteDto registrar(const QString &nome, const QString &fone, const QString &nomeEndereco = QStringLiteral("Casa")) {
        ClienteDto c;
        c.nome = nome;
        c.fone = fone;
        c.cpf = QStringLiteral("123.456.789-09");
        ClienteEnderecoDto e;
        e.logradouro = QStringLiteral("Rua A");
        e.numero = QStringLiteral("1");
        e.bairro = QStringLiteral("Centro");
        e.cep = QStringLiteral("80000-000");
        e.cidade = std::make_shared<CidadeDto>(cidade());
        e.nome = nomeEndereco;
        e.principal = true;
        c.clienteEnderecos = {e};
        return clientes->saveOrUpdate(c);
    }
    // A city of the register (the customer's addresses point to it).
    CidadeDto cidade() {
        // Looks the city up by code first, so registering Ana and then Bia adds the city once.
        for (const auto &c : cidades->getAll())
            if (c.codigoCidade == 4106902) return c;
        CidadeDto c;
        c.codigoCidade = 4106902;
        c.descricao = QStringLiteral("Curitiba");
        c.siglaEstado = QStringLiteral("PR");
        return cidades->saveOrUpdate(c);
    }
    PdvClienteDeliveryWidget::Params params() {
        PdvClienteDeliveryWidget::Params p;
        p.cidadeService = cidades;
        p.clienteService = clientes;
        // The callback holds the fixture's pointer, so a panel must not outlive its test.
        // respondeu true with a null resposta means the panel closed without a customer.
        p.concluido = [this](std::shared_ptr<VendaClienteStore> c) {
            respondeu = true;
            resposta = std::move(c);
        };
        // Runs the work at once and discards its progress texts, so a test can read the result
        // straight after save().
        p.emProgresso = [](QWidget *, const QString &, std::function<void(std::function<void(const QString &)>)> w) {
            w([](const QString &) {});
        };
        return p;
    }
    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<ClienteService> clientes;
    std::shared_ptr<CidadeService> cidades;
    // Stays set between panels of one test; a test that opens several clears it itself.
    bool respondeu = false;
    std::shared_ptr<VendaClienteStore> resposta;
};
