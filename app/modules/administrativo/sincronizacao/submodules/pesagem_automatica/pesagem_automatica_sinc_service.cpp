#include "app/modules/administrativo/sincronizacao/submodules/pesagem_automatica/pesagem_automatica_sinc_service.h"

using namespace contrato;

namespace {
const FormaBase kUltimaAposDeletado{UltimaAlteracao::aposDeletado, true};
const FormaBase kUltimaAposDeletadoDispositivoAoFim{UltimaAlteracao::aposDeletado, false};
}  // namespace

PesagemAutomaticaProdutoContract::Json PesagemAutomaticaProdutoContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposDeletado);
    const PesagemAutomaticaProdutoDto *r = registro();
    j["idProdutoVendido"] = r ? texto(r->idProdutoVendido) : Json(nullptr);
    j["produtoPrincipal"] = se([](const PesagemAutomaticaProdutoDto &x) { return x.produtoPrincipal; });
    j["idPesagemAutomaticaConfig"] = r ? texto(r->idPesagemAutomaticaConfig) : Json(nullptr);
    return j;
}

void PesagemAutomaticaProdutoContract::fromJson(const Json &json) {
    Leitor l(json);
    PesagemAutomaticaProdutoDto r;
    r.fields = l.base();
    r.idProdutoVendido = l.textoObrigatorio("idProdutoVendido");
    r.produtoPrincipal = l.booleanoObrigatorio("produtoPrincipal");
    r.idPesagemAutomaticaConfig = l.textoObrigatorio("idPesagemAutomaticaConfig");
    r.descricaoProduto = QString();
    dto = r;
    idDispositivo = l.idDispositivo();
}

PesagemAutomaticaConfigContract::Json PesagemAutomaticaConfigContract::toJson() const {
    if (!dto) throw ConversaoException("Configurações do aplicativo ausentes.");
    Json j = base(campos(), idDispositivo, kUltimaAposDeletado);
    j["senha"] = texto(encrypter_.encrypt(dto->senha));
    j["produtoBuffetLivreHabilitado"] = dto->produtoBuffetLivreHabilitado;
    j["produtos"] = lista<PesagemAutomaticaProdutoContract>(dto->produtos, idDispositivo);
    return j;
}

void PesagemAutomaticaConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    PesagemAutomaticaConfigDto r;
    r.fields = l.base();
    r.senha = encrypter_.decrypt(l.textoObrigatorio("senha"));
    r.produtoBuffetLivreHabilitado = l.booleanoObrigatorio("produtoBuffetLivreHabilitado");
    r.produtos = l.lista<PesagemAutomaticaProdutoContract>("produtos");
    dto = r;
    idDispositivo = l.idDispositivo();
}

PesagemAutomaticaVinculacaoContract::Json PesagemAutomaticaVinculacaoContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposDeletadoDispositivoAoFim);
    const PesagemAutomaticaVinculacaoDto *r = registro();
    j["IdVinculacao"] = r ? texto(r->pesagemAutomaticaIdVinculacao) : Json(nullptr);
    j["nomeDispositivo"] = r ? texto(r->nomeDispositivo) : Json(nullptr);
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    return j;
}

void PesagemAutomaticaVinculacaoContract::fromJson(const Json &json) {
    Leitor l(json);
    PesagemAutomaticaVinculacaoDto r(l.base());
    r.pesagemAutomaticaIdVinculacao = l.textoObrigatorio("idVinculacao");
    r.nomeDispositivo = l.textoObrigatorio("nomeDispositivo");
    dto = r;
    idDispositivo = l.idDispositivo();
}
