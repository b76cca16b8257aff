// With cloud sync on, one save through each register's own service, as the
// program's root binds it, reaches the fake cloud base and is stored locally
// as the cloud answered; none meets the "not yet with sync on" refusal.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_service.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/fornecedor/fornecedor_module.h"
#include "app/modules/fornecedor/services/fornecedor_service.h"
#include "app/modules/integracoes/delivery/submodules/taxa/services/taxa_delivery_service.h"
#include "app/modules/integracoes/delivery/submodules/taxa/taxa_delivery_module.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/utils/encrypt.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/root_app.h"

namespace {

using Json = nlohmann::ordered_json;
// The test stores this id in base_centralizada as the terminal's device and also passes it to the
// contracts used for comparison. The two must agree, or the expected JSON would carry a different
// device from the one sent.
const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");

// The local record, written as this terminal writes it, is the cloud's copy.
template <class C, class T>
void comoNaNuvem(NuvemFalsa &nuvem, const std::string &recurso, const std::optional<T> &local) {
    // Rebuilds the JSON from the locally stored record and compares its text with the fake cloud's
    // copy, so field values, key order and number format must all match. The ASSERT lines leave
    // only this helper when they fail; the test goes on to the next register, and the trace tells
    // which resource was wrong.
    SCOPED_TRACE(recurso);
    ASSERT_TRUE(local && local->base().id);
    const auto guardado = nuvem.registro(recurso, local->base().id->toStdString());
    ASSERT_TRUE(guardado);
    EXPECT_EQ(C(*local, kEu).toJson().dump(), guardado->dump());
}

}  // namespace

// Starts the program's root, switches cloud sync on, then saves one record through each service
// obtained from the injector. After each save the cloud's copy is looked up by the id in the
// returned record, and for most registers it is compared with what was stored locally. The order
// matters: the supplier needs the saved city, and the product needs the saved unit and group.
TEST(CadastrosComNuvem, OneSaveThroughEachRegisterReachesTheCloudAndIsStoredAsAnswered) {
    // Declared before the root, so it is destroyed after it and is still there while the root
    // shuts down.
    NuvemFalsa nuvem;
    // Needed by the time the operator is saved, as the password is encrypted for the cloud.
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    root_app::Root root;
    root_app::settle();
    auto app = modular::Modular::get<AppController>();
    // Sync is switched on directly in the local table, with the initial download marked as done.
    // An UPDATE creates no row, so this relies on the started program already having one.
    SQFLiteHelper::getDb()->execute(
        QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {kEu});
    // The running controller is handed the row again after the change, so that it works with the
    // new state and not with what it had at start.
    app->setBaseCentralizada(*BaseCentralizadaRepositoryLocal().getFirst());
    // Stops here if sync is still off, since the cloud would then receive none of the saves below.
    ASSERT_TRUE(BaseDtoFields::cloudSyncActive());
    // The supplier and fee registers live in their modules, started as their screens start them.
    const auto moduloFornecedor = std::make_shared<FornecedorModule>();
    // The module objects are kept because the same instances are passed to stop() at the end.
    const auto moduloTaxas = std::make_shared<TaxaDeliveryModule>();
    modular::Modular::injector().start(moduloFornecedor);
    modular::Modular::injector().start(moduloTaxas);

    CidadeDto cidade;
    cidade.codigoCidade = 9999901;
    cidade.descricao = QStringLiteral("Vila Teste");
    cidade.siglaEstado = QStringLiteral("PR");
    auto cidades = modular::Modular::get<ICidadeService>();
    // The record had no id before the save. Keeping the returned one supplies the id for the
    // lookup and, later, for the supplier's address.
    cidade = cidades->saveOrUpdate(cidade);
    // Reads the city again from the service, so the comparison covers what was stored and not just
    // what the save returned.
    comoNaNuvem<CidadeContract>(nuvem, "cidades", cidades->getById(cidade.fields.id));

    ClienteDto cliente;
    cliente.nome = QStringLiteral("Maria Souza");
    cliente.cpf = QStringLiteral("52998224725");
    auto clientes = modular::Modular::get<IClienteService>();
    cliente = clientes->saveOrUpdate(cliente);
    comoNaNuvem<ClienteContract>(nuvem, "clientes", clientes->getById(cliente.fields.id));

    EnderecoDto endereco;
    endereco.logradouro = QStringLiteral("Av. Brasil");
    endereco.numero = QStringLiteral("7");
    // Copies the city after its save, so the address refers to an id that exists both locally and
    // in the cloud.
    endereco.cidade = std::make_shared<CidadeDto>(cidade);
    FornecedorDto fornecedor(BaseDtoFields{}, QStringLiteral("Distribuidora Sul Ltda"), QStringLiteral("Sul Bebidas"),
                             QStringLiteral("11222333000181"), std::nullopt, std::nullopt, endereco);
    auto fornecedores = modular::Modular::get<IFornecedorService>();
    fornecedor = fornecedores->saveOrUpdate(fornecedor);
    comoNaNuvem<FornecedorContract>(nuvem, "fornecedores", fornecedores->getById(fornecedor.fields.id));

    // Saved before the product, which takes this returned record as its unit.
    ProdUnidadeDto unidade;
    unidade.descricao = QStringLiteral("CX");
    unidade.numeroCasasDecimais = 0;
    unidade.pesadaNoCaixa = false;
    auto unidades = modular::Modular::get<ProdUnidadeService>();
    unidade = unidades->saveOrUpdate(unidade);
    comoNaNuvem<UnidadeContract>(nuvem, "unidades", unidades->getById(unidade.fields.id));

    ProdGrupoDto grupo;
    grupo.descricao = QStringLiteral("Bebidas");
    ProdSubgrupoDto subgrupo;
    subgrupo.descricao = QStringLiteral("Sucos");
    // The subgroup has no service call of its own: it is saved inside the group, and the cloud's
    // group must list exactly one.
    grupo.prodSubgrupos.push_back(subgrupo);
    auto grupos = modular::Modular::get<ProdGrupoService>();
    grupo = grupos->saveOrUpdate(grupo);
    ASSERT_TRUE(nuvem.registro("grupos", grupo.fields.id->toStdString()));
    EXPECT_EQ((*nuvem.registro("grupos", grupo.fields.id->toStdString()))["subgrupos"].size(), 1u);

    ProdutoDto produto = ProdutoDto::novo();
    produto.descricao = QStringLiteral("Suco de laranja");
    produto.prodUnidade = unidade;
    // The group is read again so that its subgroup comes with the stored data. If the subgroup had
    // not been saved, at(0) would throw instead of giving the product an invalid reference.
    produto.prodGrupo = *grupos->getById(grupo.fields.id);
    produto.prodSubgrupo = produto.prodGrupo.prodSubgrupos.at(0);
    produto.precoVenda = 9.5;
    // Origin and tax situations are looked up by code and not built by hand, so the product
    // carries the program's own entries.
    produto.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
    produto.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
    produto.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99"));
    produto.ncm = QStringLiteral("20091200");
    ProdCodBarrasDto barras;
    barras.codigoBarra = QStringLiteral("7891000100103");
    produto.codigosBarras.push_back(barras);
    auto produtos = modular::Modular::get<IProdutoService>();
    produto = produtos->saveOrUpdateProduto(produto);
    const auto produtoNuvem = nuvem.registro("produtos", produto.fields.id->toStdString());
    ASSERT_TRUE(produtoNuvem);
    // The barcode has to travel inside the product's JSON, and the local search by that code must
    // then find exactly one product.
    EXPECT_EQ((*produtoNuvem)["codigosBarras"][0]["codigoBarra"], "7891000100103");
    EXPECT_EQ(produtos->getByCodigoBarras(QStringLiteral("7891000100103")).size(), 1u);

    auto empresas = modular::Modular::get<IDadosEmpresaService>();
    // Starts from the company already stored, if there is one, so that the save updates it;
    // otherwise a new record is used.
    DadosEmpresaDto empresa = empresas->getFirst().value_or(DadosEmpresaDto{});
    empresa.razaoSocial = QStringLiteral("Bar do Zé Ltda");
    empresa.nome = QStringLiteral("Bar do Zé");
    empresa.cpfCnpj = QStringLiteral("12345678000195");
    empresa = empresas->saveOrUpdate(empresa);
    comoNaNuvem<DadosEmpresaContract>(nuvem, "dadosempresas", empresas->getById(empresa.fields.id));

    auto operadores = modular::Modular::get<IOperadorService>();
    // The text comparison works for the password because the same key and a zero counter give the
    // same ciphertext each time. A random starting value would make two writes of the same
    // operator differ.
    OperadorDto operador = operadores->saveOrUpdate(OperadorDto(BaseDtoFields{}, QStringLiteral("Ana"), QStringLiteral("ana"),
                                                                QStringLiteral("s3gr3do!"), EnumFuncaoOperador::admin, 2.5));
    comoNaNuvem<OperadorContract>(nuvem, "operadores", operadores->getById(operador.fields.id));

    auto permissoes = modular::Modular::get<IPermissoesService>();
    PermissoesDto restricoes;
    restricoes.validarDesconto = true;
    restricoes.valorMaximoDesconto = 10;
    restricoes = permissoes->saveOrUpdate(restricoes);
    ASSERT_TRUE(nuvem.registro("PermissoesOperadores", restricoes.fields.id->toStdString()));
    // This compares numbers by value, so 10 and 10.0 would both pass; the delivery fee at the end
    // checks the written form.
    EXPECT_EQ((*nuvem.registro("PermissoesOperadores", restricoes.fields.id->toStdString()))["valorMaximoDesconto"], 10.0);

    auto pix = modular::Modular::get<IPixConfigService>();
    PixConfigDto chave;
    chave.chavePix = QStringLiteral("12345678000195");
    chave.caixaHabilitado = true;
    chave.cidade = QStringLiteral("Curitiba");
    chave.titularConta = QStringLiteral("Bar do Zé");
    chave = pix->saveOrUpdate(chave);
    // Only the arrival of the record under its returned id is checked here, as with the print
    // point below.
    ASSERT_TRUE(nuvem.registro("PixConfig", chave.fields.id->toStdString()));

    auto pontos = modular::Modular::get<IPontoImpressaoConfigService>();
    PontoImpressaoConfigDto ponto;
    ponto.descricao = QStringLiteral("Bar");
    ponto.servidor = QStringLiteral("10.0.0.9");
    ponto.porta = QStringLiteral("9100");
    ponto.numeroColunas = 48;
    ponto = pontos->saveOrUpdate(ponto);
    ASSERT_TRUE(nuvem.registro("PontoImpressaoConfig", ponto.fields.id->toStdString()));

    auto catalogos = modular::Modular::get<IConfiguracaoCatalogoService>();
    ConfiguracaoCatalogoDto catalogo;
    catalogo.corPrimaria = QStringLiteral("ff1e88e5");
    catalogo.corSecundaria = QStringLiteral("ffff5252");
    catalogo = catalogos->saveOrUpdate(catalogo);
    // The catalogue settings are read back with getFirst() and not by id, so the record just saved
    // has to be the first one stored.
    comoNaNuvem<ConfigCatalogoContract>(nuvem, "ConfiguracoesCatalogo", catalogos->getFirst());

    auto ifood = modular::Modular::get<IConfiguracaoIFoodService>();
    ConfiguracaoIFoodDto link;
    link.accessToken = QStringLiteral("tok-acesso");
    link.refreshToken = QStringLiteral("tok-renovar");
    link = ifood->saveOrUpdate(link);
    // Both tokens are part of the compared JSON, so each must be stored locally with the value the
    // cloud holds.
    comoNaNuvem<ConfiguracaoIFoodContract>(nuvem, "ConfiguracoesIFood", ifood->getFirst());

    auto taxas = modular::Modular::get<ITaxaDeliveryService>();
    TaxaDeliveryDto taxa;
    taxa.nome = QStringLiteral("Centro");
    taxa.valor = 7;
    taxa = taxas->saveOrUpdate(taxa);
    // The id is checked before it is dereferenced on the next line.
    ASSERT_TRUE(taxa.fields.id);
    const auto taxaNuvem = nuvem.registro("taxasdelivery", taxa.fields.id->toStdString());
    ASSERT_TRUE(taxaNuvem);
    // Comparing the dumped text shows that the fee set as 7 is written with a fraction. Comparing
    // values would also accept a bare 7.
    EXPECT_EQ((*taxaNuvem)["valor"].dump(), "7.0");

    // The modules are stopped in reverse order of starting, while the root and its injector still
    // exist.
    modular::Modular::injector().stop(moduloTaxas);
    modular::Modular::injector().stop(moduloFornecedor);
}
