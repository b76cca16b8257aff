/*
 * Reads orders of the online catalogue from JSON and writes them back. lerEnvelope feeds a whole
 * reply to LeitorNovosPedidos, while lerElemento handles one element, whose "Pedido" is a text
 * holding JSON again and so is parsed before fromJson reads it. The nested fromJson methods share
 * a few typed readers, which give none for an absent or null key and throw on a wrong type.
 * lerElemento turns such a failure into a result with the text, the reason and whatever id still
 * reads.
 */
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"

#include "app/modules/integracoes/delivery/components/importar_pedido/leitor_novos_pedidos.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/limites_pedido.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/json/json_depth.h"

#include <cmath>
#include <limits>

using Json = ImportarPedidoCatalogoDto::Json;
using P = ImportarPedidoCatalogoDto;

namespace {

// Being noreturn, it lets the readers below use the value right after their type check, without an
// else branch.
[[noreturn]] void tipoInvalido(const char *key) {
    throw AppException(QStringLiteral("Tipo de valor inválido no campo \"%1\" do pedido.").arg(QLatin1String(key)));
}

// The value of a key, none when absent or null.
const Json *campo(const Json &j, const char *key) {
    // find on a value that is no object just gives end(), so without this test a list or a number
    // would read as a record with all its keys absent. The pointer returned points into j and is
    // valid only while j lives and is unchanged.
    if (!j.is_object()) throw AppException(QStringLiteral("Registro inválido no pedido."));
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<QString> texto(const Json &j, const char *key) {
    const Json *v = campo(j, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) tipoInvalido(key);
    const std::string &t = v->get_ref<const std::string &>();
    // Cut before it is copied: a note of megabytes is no note.
    if (t.size() > static_cast<size_t>(P::kMaxTexto) * 4) {
        // UTF-8 needs at most three bytes for each QChar, so more than 16000 bytes are surely more
        // than 4000 characters and the cut is due. The byte limit may split the last character,
        // but that lies far beyond the 3999 kept.
        QString cortado = QString::fromUtf8(t.data(), static_cast<qsizetype>(P::kMaxTexto) * 4);
        return cortado.left(P::kMaxTexto - 1) + QStringLiteral("…");
    }
    QString q = QString::fromStdString(t);
    // 3999 characters and the ellipsis make exactly 4000, so a text that was cut, written and read
    // again is not cut a second time.
    if (q.size() > P::kMaxTexto) return q.left(P::kMaxTexto - 1) + QStringLiteral("…");
    return q;
}

std::optional<int> inteiro(const Json &j, const char *key) {
    const Json *v = campo(j, key);
    if (!v) return std::nullopt;
    // Goes by how the number was written: 3 passes, 3.0 is a real and is refused.
    if (!v->is_number_integer()) tipoInvalido(key);
    // An unsigned value above the signed maximum would wrap when converted: 18446744073709551615
    // would become -1 and pass the range test below. Clamped to 9223372036854775807 it is refused
    // there.
    const auto n = v->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                 v->get<unsigned long long>(), std::numeric_limits<long long>::max()))
                                           : v->get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) tipoInvalido(key);
    return static_cast<int>(n);
}

// Only true and false pass; 0, 1 or the text "true" fail the read.
std::optional<bool> flag(const Json &j, const char *key) {
    const Json *v = campo(j, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) tipoInvalido(key);
    return v->get<bool>();
}

std::optional<double> valorOpcional(const Json &j, const char *key) {
    const Json *v = campo(j, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) tipoInvalido(key);
    const double d = v->get<double>();
    // A Json built in memory can hold NaN or infinity, which count as numbers for is_number.
    if (!std::isfinite(d)) throw AppException(QStringLiteral("Valor inválido."));
    return d;
}

// A required amount.
double montante(const Json &j, const char *key) {
    // An absent or null amount fails the read instead of counting as 0.
    auto v = valorOpcional(j, key);
    if (!v) throw AppException(QStringLiteral("Valor inválido."));
    return *v;
}
// This and qtdLida pass the bare number through limites_pedido, with the key for its messages, so
// a new amount or quantity should be read through them and not through montante.
double dinheiro(const Json &j, const char *key) { return limites_pedido::valor(montante(j, key), key); }
double qtdLida(const Json &j, const char *key, bool zeroPermitido = false) {
    return limites_pedido::quantidade(montante(j, key), key, zeroPermitido);
}

// The value's text form, whatever its JSON type, as a decimal integer.
std::optional<qint64> inteiroDoTexto(const Json &j, const char *key) {
    // An absent or null value becomes the text "null", which is no number and gives none. 42, "42"
    // and " 42 " all give 42, while 42.0 keeps its decimal point as text and gives none, as does a
    // number beyond 64 bits.
    const Json *v = campo(j, key);
    const QString t = !v ? QStringLiteral("null")
                         : v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump());
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

// An absent record is none, but one that is there must read completely: a failure inside it goes
// up and fails the whole order.
template <class R>
std::optional<R> registro(const Json &j, const char *key) {
    const Json *v = campo(j, key);
    if (!v) return std::nullopt;
    if (!v->is_object()) tipoInvalido(key);
    return R::fromJson(*v);
}

// Keeps an absent list (none) apart from an empty one. The toJson methods leave the key out for
// none and write [] for an empty list, so both read back as they were.
template <class R>
std::optional<std::vector<R>> lista(const Json &j, const char *key) {
    const Json *v = campo(j, key);
    if (!v) return std::nullopt;
    if (!v->is_array()) tipoInvalido(key);
    std::vector<R> out;
    out.reserve(v->size());
    for (const Json &e : *v) {
        // Refuses a null element too; there is no skipping inside a list.
        if (!e.is_object()) tipoInvalido(key);
        out.push_back(R::fromJson(e));
    }
    return out;
}

// None is written as null, which campo reads as none again.
Json js(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
template <class T>
Json jn(const std::optional<T> &v) {
    return v ? Json(*v) : Json(nullptr);
}
// Amounts are written as reals, also when whole.
Json real(double v) { return Json(static_cast<double>(v)); }

template <class R>
Json jsonLista(const std::vector<R> &l) {
    Json a = Json::array();
    for (const R &r : l) a.push_back(r.toJson());
    return a;
}

// A product kind by its stored value; anything else is a normal product.
EnumTipoProdutoComposicao tipoComposicao(const Json &j, const char *key) {
    const auto n = inteiroDoTexto(j, key).value_or(0);
    // Tested before the cast, which would narrow the value: 4294967297 would become 1 and pass for
    // the kind stored as 1.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return EnumTipoProdutoComposicao::normal;
    return enumGetByValue<EnumTipoProdutoComposicao>(static_cast<int>(n)).value_or(EnumTipoProdutoComposicao::normal);
}

}  // namespace

// The values fill the members in their order of declaration, so moving a member in the header
// means moving it here too. The other readers that return a brace list depend on this as well.
P::MesaComanda P::MesaComanda::fromJson(const Json &j) {
    return {texto(j, "Id"), inteiro(j, "Numero"), flag(j, "IsMesa")};
}
// A brace list whose entries are all pairs starting with a text becomes a JSON object, and
// ordered_json keeps the keys in this order.
Json P::MesaComanda::toJson() const { return {{"Id", js(id)}, {"Numero", jn(numero)}, {"IsMesa", jn(isMesa)}}; }

// The fee as a whole may be absent, but once it is there it needs a "Valor".
P::TaxaDelivery P::TaxaDelivery::fromJson(const Json &j) { return {texto(j, "Nome"), dinheiro(j, "Valor")}; }
Json P::TaxaDelivery::toJson() const { return {{"Nome", js(nome)}, {"Valor", real(valor)}}; }

// Each field may be absent, yet the types are strict: "Numero" must be a text, so a bare 12 fails
// the order, while "CodigoCidade" must be an integer.
P::Cliente P::Cliente::fromJson(const Json &j) {
    Cliente c;
    c.nome = texto(j, "Nome");
    c.telefone = texto(j, "Telefone");
    c.cpfCnpj = texto(j, "CpfCnpj");
    c.logradouro = texto(j, "Logradouro");
    c.numero = texto(j, "Numero");
    c.complemento = texto(j, "Complemento");
    c.bairro = texto(j, "Bairro");
    c.cidade = texto(j, "Cidade");
    c.cep = texto(j, "Cep");
    c.pontoReferencia = texto(j, "PontoReferencia");
    c.codigoCidade = inteiro(j, "CodigoCidade");
    c.uf = texto(j, "Uf");
    return c;
}
Json P::Cliente::toJson() const {
    return {{"Nome", js(nome)},         {"Telefone", js(telefone)},       {"CpfCnpj", js(cpfCnpj)},
            {"Logradouro", js(logradouro)}, {"Numero", js(numero)},       {"Complemento", js(complemento)},
            {"Bairro", js(bairro)},     {"Cidade", js(cidade)},           {"Cep", js(cep)},
            {"PontoReferencia", js(pontoReferencia)}, {"CodigoCidade", jn(codigoCidade)}, {"Uf", js(uf)}};
}

P::FormaEntrega P::FormaEntrega::fromJson(const Json &j) { return {inteiro(j, "Codigo"), texto(j, "Nome")}; }
Json P::FormaEntrega::toJson() const { return {{"Codigo", jn(codigo)}, {"Nome", js(nome)}}; }

P::Transacao P::Transacao::fromJson(const Json &j) {
    Transacao t;
    t.pixEndToEndId = texto(j, "PixEndToEndId");
    // Called for its type check alone: a number here fails the order even though the text is
    // dropped.
    texto(j, "CartaoTid");
    t.cartaoNsu = texto(j, "CartaoNsu");
    t.cartaoCodigoAutorizacao = texto(j, "CartaoCodigoAutorizacao");
    texto(j, "CartaoBandeira");
    t.cartaoTBand = texto(j, "CartaoTBand");
    t.nomeInstituicaoFinanceira = texto(j, "NomeInstituicaoFinanceira");
    t.cnpjInstituicaoFinanceira = texto(j, "CnpjInstituicaoFinanceira");
    return t;
}
Json P::Transacao::toJson() const {
    return {{"PixEndToEndId", js(pixEndToEndId)},
            {"CartaoNsu", js(cartaoNsu)},
            {"CartaoCodigoAutorizacao", js(cartaoCodigoAutorizacao)},
            {"CartaoTBand", js(cartaoTBand)},
            {"NomeInstituicaoFinanceira", js(nomeInstituicaoFinanceira)},
            {"CnpjInstituicaoFinanceira", js(cnpjInstituicaoFinanceira)}};
}

P::FormaPagamento P::FormaPagamento::fromJson(const Json &j) {
    FormaPagamento f;
    f.codigo = inteiro(j, "Codigo");
    f.nome = texto(j, "Nome");
    // Read without registro, so a null is not taken for an absent key here: it fails as a wrong
    // type.
    if (j.contains("Transacao")) {
        const Json &t = j.at("Transacao");
        if (!t.is_object()) tipoInvalido("Transacao");
        f.transacao = Transacao::fromJson(t);
    }
    return f;
}
Json P::FormaPagamento::toJson() const {
    Json j = {{"Codigo", jn(codigo)}, {"Nome", js(nome)}};
    // The key is left out when there is no transaction, since the reader above would refuse a
    // null.
    if (transacao) j["Transacao"] = transacao->toJson();
    return j;
}

P::Unidade P::Unidade::fromJson(const Json &j) { return {texto(j, "Nome"), inteiro(j, "NumeroCasasDecimais")}; }
Json P::Unidade::toJson() const { return {{"Nome", js(nome)}, {"NumeroCasasDecimais", jn(numeroCasasDecimais)}}; }

P::Produto P::Produto::fromJson(const Json &j) {
    Produto p;
    p.id = texto(j, "Id");
    p.codigo = texto(j, "Codigo");
    p.nome = texto(j, "Nome");
    p.descricaoCompleta = texto(j, "DescricaoCompleta");
    p.idCategoria = texto(j, "IdCategoria");
    p.unidade = registro<Unidade>(j, "Unidade");
    p.preco = dinheiro(j, "Preco");
    // The one lenient field of the product: 2 and "2" read alike, and an unknown kind does not
    // fail the order as a bad price does.
    p.tipoProdutoComposicao = tipoComposicao(j, "TipoProdutoComposicao");
    return p;
}
Json P::Produto::toJson() const {
    Json j = {{"Id", js(id)}, {"Codigo", js(codigo)}, {"Nome", js(nome)}, {"DescricaoCompleta", js(descricaoCompleta)},
              {"IdCategoria", js(idCategoria)}};
    if (unidade) j["Unidade"] = unidade->toJson();
    j["Preco"] = real(preco);
    j["TipoProdutoComposicao"] = enumValor(tipoProdutoComposicao);
    return j;
}

// Price and quantity are both required, and the quantity is checked with zero not permitted.
P::Composicao P::Composicao::fromJson(const Json &j) {
    return {texto(j, "IdProduto"), texto(j, "Nome"), dinheiro(j, "Preco"), qtdLida(j, "Quantidade")};
}
Json P::Composicao::toJson() const {
    return {{"IdProduto", js(idProduto)}, {"Nome", js(nome)}, {"Preco", real(preco)}, {"Quantidade", real(quantidade)}};
}

P::ComplementoItens P::ComplementoItens::fromJson(const Json &j) { return {texto(j, "Id"), texto(j, "Nome"), dinheiro(j, "Valor")}; }
Json P::ComplementoItens::toJson() const { return {{"Id", js(id)}, {"Nome", js(nome)}, {"Valor", real(valor)}}; }

P::Complemento P::Complemento::fromJson(const Json &j) {
    Complemento c;
    c.id = texto(j, "Id");
    c.nome = texto(j, "Nome");
    c.itens = lista<ComplementoItens>(j, "Itens");
    // Zero is permitted for the two bounds, unlike for the quantity of an item, but they must
    // still be present.
    c.quantidadeMinima = qtdLida(j, "QuantidadeMinima", true);
    c.quantidadeMaxima = qtdLida(j, "QuantidadeMaxima", true);
    return c;
}
Json P::Complemento::toJson() const {
    Json j = {{"Id", js(id)}, {"Nome", js(nome)}};
    if (itens) j["Itens"] = jsonLista(*itens);
    j["QuantidadeMinima"] = real(quantidadeMinima);
    j["QuantidadeMaxima"] = real(quantidadeMaxima);
    return j;
}

// The "Itens" here and the "Itens" inside "Complemento" are separate lists, and both are kept.
P::SubItens P::SubItens::fromJson(const Json &j) {
    return {registro<Complemento>(j, "Complemento"), lista<ComplementoItens>(j, "Itens")};
}
Json P::SubItens::toJson() const {
    // Starts as an object so that an entry with neither part is written as {}; a default Json
    // would be null, which lista refuses on reading back.
    Json j = Json::object();
    if (complemento) j["Complemento"] = complemento->toJson();
    if (itens) j["Itens"] = jsonLista(*itens);
    return j;
}

// Quantity and total are required in each item; the product, the lists and the texts may be
// absent.
P::Itens P::Itens::fromJson(const Json &j) {
    Itens i;
    i.idCarrinhoItem = texto(j, "IdCarrinhoItem");
    i.produto = registro<Produto>(j, "Produto");
    i.quantidade = qtdLida(j, "Quantidade");
    i.observacao = texto(j, "Observacao");
    i.total = dinheiro(j, "Total");
    i.subItens = lista<SubItens>(j, "SubItens");
    i.composicoes = lista<Composicao>(j, "Composicoes");
    return i;
}
Json P::Itens::toJson() const {
    Json j = {{"IdCarrinhoItem", js(idCarrinhoItem)}};
    if (produto) j["Produto"] = produto->toJson();
    j["Quantidade"] = real(quantidade);
    j["Observacao"] = js(observacao);
    j["Total"] = real(total);
    if (subItens) j["SubItens"] = jsonLista(*subItens);
    if (composicoes) j["Composicoes"] = jsonLista(*composicoes);
    return j;
}

// Builds the order key by key, so the first value that does not fit ends the read and is the one
// reported.
ImportarPedidoCatalogoDto ImportarPedidoCatalogoDto::fromJson(const Json &j, const QDateTime &agora) {
    ImportarPedidoCatalogoDto p;
    p.codigo = texto(j, "Codigo");
    p.mesaComanda = registro<MesaComanda>(j, "MesaComanda");
    const auto criado = texto(j, "DataHoraCriadoTz");
    // An absent or blank time takes the moment of reading, but a text that is there and is no date
    // fails the order.
    if (criado && !criado->trimmed().isEmpty()) {
        const auto quando = dateTimeFromIso(criado);
        if (!quando || !quando->isValid())
            throw AppException(QStringLiteral("Data do pedido inválida: %1.").arg(*criado));
        // Stored as local time: 15:00 UTC becomes 12:00 on a machine at UTC-3.
        p.dataHoraCriadoTz = dateTimeToIso(quando->toLocalTime());
    } else {
        p.dataHoraCriadoTz = dateTimeToIso(agora);
    }
    p.status = texto(j, "Status");
    p.itens = lista<Itens>(j, "Itens");
    p.cliente = registro<Cliente>(j, "Cliente");
    p.formaEntrega = registro<FormaEntrega>(j, "FormaEntrega");
    p.formaPagamento = registro<FormaPagamento>(j, "FormaPagamento");
    p.cobrancaAntecipada = flag(j, "CobrancaAntecipada");
    p.total = dinheiro(j, "Total");
    // Change may be absent and is then 0, unlike the total; either way it passes the same limit.
    p.troco = limites_pedido::valor(valorOpcional(j, "Troco").value_or(0), "Troco");
    // Read through its text form, so 123 and "123" are the same id. It is required, since the
    // order's id has no empty state.
    const auto id = inteiroDoTexto(j, "Id");
    if (!id) throw AppException(QStringLiteral("Id do pedido inválido."));
    p.id = *id;
    p.taxaDelivery = registro<TaxaDelivery>(j, "TaxaDelivery");
    p.observacao = texto(j, "Observacao");
    return p;
}

// Absent records and lists lose their key while absent simple values are written as null; fromJson
// reads either as none.
Json ImportarPedidoCatalogoDto::toJson() const {
    Json j = {{"Codigo", js(codigo)}};
    if (mesaComanda) j["MesaComanda"] = mesaComanda->toJson();
    j["DataHoraCriadoTz"] = dataHoraCriadoTz.toStdString();
    j["Status"] = js(status);
    if (itens) j["Itens"] = jsonLista(*itens);
    if (cliente) j["Cliente"] = cliente->toJson();
    if (formaEntrega) j["FormaEntrega"] = formaEntrega->toJson();
    if (formaPagamento) j["FormaPagamento"] = formaPagamento->toJson();
    j["CobrancaAntecipada"] = jn(cobrancaAntecipada);
    j["Total"] = real(total);
    j["Troco"] = real(troco);
    j["Id"] = static_cast<long long>(id);
    if (taxaDelivery) j["TaxaDelivery"] = taxaDelivery->toJson();
    j["Observacao"] = js(observacao);
    return j;
}

// Turns the decoded reply back into text so that it goes through the same reader as one that
// arrives in pieces.
std::vector<PedidoCatalogoRecebido> ImportarPedidoCatalogoDto::lerEnvelope(const Json &reply) {
    LeitorNovosPedidos leitor;
    // The default error handler throws on bytes that are not valid UTF-8; replace writes a
    // substitute character instead, so one bad text does not lose the reply.
    const std::string texto = reply.dump(-1, ' ', false, Json::error_handler_t::replace);
    leitor.consumir(texto.data(), texto.size());
    return leitor.concluir();
}

std::optional<PedidoCatalogoRecebido> ImportarPedidoCatalogoDto::lerElemento(const Json &e, const QDateTime &agora) {
    PedidoCatalogoRecebido r;
    // Set only once the text has parsed into an object, so in the handler a non-null pointer means
    // that keys can be looked up.
    const Json *pedidoJson = nullptr;
    // Declared outside the try because the handler still reads it through pedidoJson.
    Json pedido;
    try {
        if (!e.is_object()) {
            // Kept before the throw, so that the failed result carries the text and the digest
            // below has it to work on.
            r.texto = e.dump(-1, ' ', false, Json::error_handler_t::replace);
            throw AppException(QStringLiteral("Pedido do Catálogo Online ilegível."));
        }
        auto it = e.find("Pedido");
        if (it == e.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) {
            r.texto = it->dump(-1, ' ', false, Json::error_handler_t::replace);
            tipoInvalido("Pedido");
        }
        // From here on the text is exactly what was received, whatever fails later.
        r.texto = it->get<std::string>();
        pedido = parseOutsideJson(r.texto);
        if (!pedido.is_object()) throw AppException(QStringLiteral("Pedido do Catálogo Online ilegível."));
        pedidoJson = &pedido;
        // Assigned only when the whole order reads. The id, idTexto and menuDigital of the result
        // are filled in the handler alone; for a good order they are found in pedido.
        r.pedido = fromJson(pedido, agora);
    } catch (const std::exception &ex) {
        r.erro = exceptionText(ex);
        // What still reads of it: its id moves the cursor past it, its table makes it a digital-menu order.
        if (pedidoJson) {
            // An exception leaving the handler would also leave this method and lose the result;
            // here it merely means no numeric id.
            try {
                r.id = inteiroDoTexto(*pedidoJson, "Id");
            } catch (const std::exception &) {
            }
            if (!r.id) {
                // An id such as "A-17" is kept as text; an absent or null one leaves idTexto
                // empty.
                if (const Json *id = campo(*pedidoJson, "Id"))
                    r.idTexto = id->is_string() ? QString::fromStdString(id->get<std::string>())
                                                : QString::fromStdString(id->dump(-1, ' ', false, Json::error_handler_t::replace));
            }
            const auto mc = pedidoJson->find("MesaComanda");
            // Any value other than null counts, even one of the wrong type, which may be the very
            // reason the order failed.
            r.menuDigital = mc != pedidoJson->end() && !mc->is_null();
        }
    }
    // Done after the try so that good and failed orders both get a digest. It covers the uncut
    // text, so a difference at the very end counts too.
    r.resumo = PedidoCatalogoRecebido::resumoDe(
        QCryptographicHash::hash(QByteArray::fromStdString(r.texto), QCryptographicHash::Sha1));
    return r;
}

// The first 8 of the 40 hex digits: the text abc, whose SHA-1 starts with a9993e364706, gives
// a9993e36.
QString PedidoCatalogoRecebido::resumoDe(const QByteArray &sha1) { return QString::fromLatin1(sha1.toHex().left(8)); }

// A numeric id is used as it is. Otherwise an idTexto of " A-17" with a line break after it and
// the digest a9993e36 gives "A-17 #a9993e36".
QString PedidoCatalogoRecebido::idPedido() const {
    if (id) return QString::number(*id);
    QString base;
    if (idTexto) {
        // Shown in the list of failed orders: no control characters, a short text.
        for (const QChar c : *idTexto)
            if (!c.isNonCharacter() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) base += c;
        // Trimmed before the cut, so leading blanks do not use up the 40 characters.
        base = base.trimmed().left(40);
    }
    // Also reached when idTexto held nothing but blanks or control characters.
    if (base.isEmpty()) base = QStringLiteral("Não especificado");
    return base + QStringLiteral(" #") + resumo;
}

// A table or tab goes before the customer's name. With "IsMesa" false or absent and number 12 it
// gives "Comanda 12"; without a number only the word is left.
QString ImportarPedidoCatalogoDto::descricao() const {
    if (mesaComanda)
        return (mesaComanda->isMesa.value_or(false) ? QStringLiteral("Mesa ") : QStringLiteral("Comanda ")) +
               (mesaComanda->numero ? QString::number(*mesaComanda->numero) : QString());
    // Trimmed only for the blank test; the name is returned as it came.
    if (cliente && cliente->nome && !cliente->nome->trimmed().isEmpty()) return *cliente->nome;
    return QStringLiteral("Cliente não informado");
}
