// The program's root places every sync service at its position of the engine's list, and binds it as the cloud side its
// register asks for.
#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/shared/controller/sinc_services_list.h"
#include "platform/modular/modular.h"
#include "tests/support/root_app.h"

TEST(ListaRaiz, EachRegisterServiceStandsAtItsPlace) {
    root_app::Root root;
    auto lista = modular::Modular::get<SincServicesList>();
    EXPECT_EQ(lista->entidadesSemServico(), QStringList{});
    const auto servicos = lista->emOrdem();
    for (const auto &s : servicos) {
        const int pos = SincServicesList::posicaoDe(s->getNomeEntidade());
        EXPECT_GT(pos, 0) << s->getNomeEntidade().toStdString();
    }
    EXPECT_EQ(lista->getSincServiceFromNomeEntidade("prod_complemento")->endPoint(), QStringLiteral("Complementos"));
    EXPECT_EQ(lista->getSincServiceFromNomeEntidade("permissoes_operadores")->endPoint(), QStringLiteral("PermissoesOperadores"));
    // The register asks for the very service the list holds.
    EXPECT_EQ(std::dynamic_pointer_cast<ISincService>(modular::Modular::get<ICadastroSincService<ClienteDto>>()),
              lista->getSincServiceFromNomeEntidade("cliente"));
}
