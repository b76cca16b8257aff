/*
 * Keeps one set of fake services and builds a PdvController over them when a test asks. The
 * references are aliases of the pointers inside s_, so a test can prepare a fake before building
 * and go on changing or reading it afterwards.
 */
#pragma once

// A counter controller built over the in-memory services of pdv_fakes.h.

#include "tests/pdv/pdv_fakes.h"
#include "tests/support/erro_de.h"

#include <gtest/gtest.h>

class PdvFixture : public ::testing::Test {
protected:
    // ajustar_ runs last on the dependencies and can therefore replace what the fakes supplied.
    // Another call replaces controller_, so use the newest reference.
    PdvController &criar() {
        PdvController::Dependencias d = dependencias();
        if (ajustar_) ajustar_(d);
        controller_ = std::make_shared<PdvController>(std::move(d));
        return *controller_;
    }
    // lerBalanca_ enters the services here; assign it before building.
    PdvController::Dependencias dependencias() {
        s_.lerBalanca = lerBalanca_;
        return s_.dependencias();
    }
    PdvController &carregado(EnumTipoVenda tipo = EnumTipoVenda::negociacao) {
        PdvController &c = criar();
        c.load(tipo);
        c.filtrarProdutos();
        return c;
    }
    QStringList descricoesFiltradas() const {
        QStringList r;
        for (const ProdutoDto *p : controller_->produtosFiltrados.value()) r << p->descricao;
        return r;
    }

    // Declared before the references below, which bind to its members.
    PdvServicosFalsos s_;
    std::shared_ptr<ProdutosFalsos> &produtos_ = s_.produtos;
    std::shared_ptr<CaixaFalso> &caixa_ = s_.caixa;
    std::shared_ptr<EmpresaFalsa> &empresa_ = s_.empresa;
    std::shared_ptr<AppConfigFalso> &appConfig_ = s_.appConfig;
    std::shared_ptr<PermissoesFalsas> &permissoes_ = s_.permissoes;
    std::shared_ptr<EtiquetadoraFalsa> &etiquetadora_ = s_.etiquetadora;
    std::shared_ptr<BalancaCheckoutFalsa> &balanca_ = s_.balanca;
    std::shared_ptr<ComplementosFalsos> &complementosRepo_ = s_.complementosRepo;
    std::shared_ptr<SaboresFalsos> &saboresRepo_ = s_.saboresRepo;
    std::shared_ptr<DialogosFalsos> &dialogos_ = s_.dialogos;
    std::function<double(const BalancaCheckoutConfigDto &)> lerBalanca_;
    std::shared_ptr<AppController> &app_ = s_.app;
    // Further services of a test, set before the controller is built.
    std::function<void(PdvController::Dependencias &)> ajustar_;
    std::shared_ptr<PdvController> controller_;
};
