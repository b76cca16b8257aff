#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"

#include "app/shared/controller/sinc_services_list.h"

void bindSincServicesRegistros(modular::Binds &b) {
    b.lazySingleton<CidadeSincService, ICidadeSincService, ICadastroSincService<CidadeDto>>();
    b.lazySingleton<ClienteSincService, IClienteSincService, ICadastroSincService<ClienteDto>>();
    b.lazySingleton<FornecedorSincService, IFornecedorSincService, ICadastroSincService<FornecedorDto>>();
    b.lazySingleton<UnidadeSincService, IUnidadeSincService, ICadastroSincService<ProdUnidadeDto>>();
    b.lazySingleton<GrupoSincService, IGrupoSincService, ICadastroSincService<ProdGrupoDto>>();
    b.lazySingleton<ComplementoSincService, IComplementoSincService>();
    b.lazySingleton<ComplementoItemSincService, IComplementoItemSincService, ICadastroSincService<ProdComplementoItemDto>>();
    b.lazySingleton<PontoImpressaoConfigSincService, IPontoImpressaoConfigSincService>();
    b.lazySingleton<ProdutoSincService, IProdutoSincService>([](modular::Injector &i) {
        return std::make_shared<ProdutoSincService>(
            std::make_shared<ProdutoRepositoryLocal>(),
            ProdutoSincService::Referencias{i.get<UnidadeSincService>(), i.get<GrupoSincService>(),
                                            i.get<PontoImpressaoConfigSincService>()});
    });
    b.lazySingleton<ProdFotoSincService, IProdFotoSincService, ICadastroSincService<ProdFotoDto>>();
    b.lazySingleton<ProdComposicaoItemSincService, IProdComposicaoItemSincService, ICadastroSincService<ProdComposicaoItemDto>>();
    b.lazySingleton<ProdAjusteEstoqueSincService, IProdAjusteEstoqueSincService>();
}

void registrarSincServicesRegistros(SincServicesList &lista, modular::Injector &i) {
    lista.registrar(1, i.get<CidadeSincService>());
    lista.registrar(5, i.get<ClienteSincService>());
    lista.registrar(8, i.get<FornecedorSincService>());
    lista.registrar(9, i.get<UnidadeSincService>());
    lista.registrar(10, i.get<GrupoSincService>());
    lista.registrar(11, i.get<ComplementoSincService>());
    lista.registrar(12, i.get<ComplementoItemSincService>());
    lista.registrar(14, i.get<PontoImpressaoConfigSincService>());
    lista.registrar(15, i.get<ProdutoSincService>());
    lista.registrar(27, i.get<ProdFotoSincService>());
    lista.registrar(31, i.get<ProdComposicaoItemSincService>());
    lista.registrar(43, i.get<ProdAjusteEstoqueSincService>());
}
