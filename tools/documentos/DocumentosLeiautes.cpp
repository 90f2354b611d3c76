/*
 * Builds one report document for each entry of DocumentosLeiaute(), pairing each entry by index
 * with the same position of Conteudos() and reading the records from the layout database. NTX15
 * and PREVC/PREVF documents load their records by id and take the validation types from those
 * records' uses. NORVA documents take every record of version 004 whose code starts with one of
 * the document's block letters, and the types by prefix. Each document gets the general articles
 * (object, format, messages), a block describing each record and a field table. NORVA documents
 * also get one block per earlier version, listing how that version differs from 004.
 */
#include "DocumentosLeiautes.h"

#include "layouts/DocumentosLeiaute.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace zot::documentos {

namespace {

// Chooses the format articles, how record names are written (NORVA shows only the four-character
// code) and whether records come by id or by block letter.
enum class Familia { Ntx15, Previdencia, Norva };

// What each of the seven documents covers, in the order of DocumentosLeiaute().
struct Conteudo {
    Familia familia;
    std::string ementa;                  // the subtitle
    std::vector<std::string> registros;  // fixed-width and delimited record types
    std::string blocosNorva;             // NORVA: the first characters of the codes covered
};

// Each earlier version gets its own comparison block against 004, in this list's order.
constexpr const char* kVersaoNorva = "004";
const std::vector<std::string> kVersoesNorvaAnteriores = {"002", "003"};

// Built once on first call. Its order must match DocumentosLeiaute(), but DocumentosDosLeiautes
// only compares the sizes.
const std::vector<Conteudo>& Conteudos() {
    static const std::vector<Conteudo> conteudos = {
        {Familia::Ntx15, "Tabelas de participantes, de produtos e serviços e de unidades de medida",
         {"NTX15$PART", "NTX15$PROD", "NTX15$UNID"}, ""},
        {Familia::Ntx15, "Documentos fiscais de entradas e saídas, seus itens e os documentos referenciados",
         {"NTX15$NFCB", "NTX15$NFIT", "NTX15$NFRF"}, ""},
        {Familia::Ntx15, "Plano de contas e cadastro de centros de custos da escrituração contábil",
         {"NTX15$PLCT", "NTX15$CCUS"}, ""},
        {Familia::Ntx15, "Saldos iniciais das contas e lançamentos contábeis do ano",
         {"NTX15$SLDI", "NTX15$LCTO"}, ""},
        {Familia::Previdencia, "Contribuições, resgates e benefícios dos planos de previdência complementar",
         {"PREVC$CTRB", "PREVC$RESG", "PREVF$CTRB", "PREVF$CTRC", "PREVF$RESG"}, ""},
        {Familia::Norva, "Abertura e identificação, escrituração contábil e encerramento do arquivo", {}, "0I9"},
        {Familia::Norva, "Folha de pagamento e execução orçamentária dos órgãos públicos", {}, "KL"},
    };
    return conteudos;
}

std::string Numero(std::int32_t n) { return std::to_string(n); }

// A line length of zero is what marks a record as delimited. Fixed-width records carry their line
// size here.
bool Delimitado(const RegistroLeiaute& r) { return r.tamanhoLinha == 0; }

// ";E;S;" lists the values a field accepts.
std::string TextoRegra(const std::string& validacao) {
    // Text not starting with ';' (a named rule, or empty) is returned as is. Otherwise the items
    // between semicolons are joined and empty items are skipped: ";E;;S;" gives "Valores: E, S".
    if (validacao.empty() || validacao.front() != ';') return validacao;
    std::string valores;
    std::size_t inicio = 1;
    for (std::size_t fim; (fim = validacao.find(';', inicio)) != std::string::npos; inicio = fim + 1) {
        if (fim == inicio) continue;
        if (!valores.empty()) valores += ", ";
        valores += validacao.substr(inicio, fim - inicio);
    }
    return "Valores: " + valores;
}

// Any letter other than C, D, I, B or N throws. The exception is not caught here, so one bad field
// stops the generation of every document.
std::string TextoTipo(const CampoLeiaute& c) {
    if (c.tipo == "C") return "Texto";
    if (c.tipo == "D") return "Data";
    if (c.tipo == "I" || c.tipo == "B") return "Inteiro";
    if (c.tipo == "N") {
        return "Número";
    }
    throw std::runtime_error("campo " + c.id + " de tipo desconhecido: " + c.tipo);
}

// Fixed-width fields show their width ("15"). Delimited fields show their maximum ("até 60"), or a
// dash when the size is zero.
std::string TextoTamanho(const CampoLeiaute& c, bool delimitado) {
    if (!delimitado) return Numero(c.comprimento);
    return c.tamanho > 0 ? "até " + Numero(c.tamanho) : "–";
}

std::string Juntar(const std::vector<std::string>& partes, const std::string& separador) {
    std::string texto;
    for (const auto& p : partes) texto += (texto.empty() ? "" : separador) + p;
    return texto;
}

// Splits on ';' and drops empty items: "A;;B;" gives {A, B}, and an empty list gives none.
std::vector<std::string> Separar(const std::string& lista) {
    std::vector<std::string> itens;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = lista.find(';', inicio);
        std::string item = lista.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!item.empty()) itens.push_back(item);
        if (fim == std::string::npos) return itens;
        inicio = fim + 1;
    }
}

// The four-character code of a NORVA record type "NORVA$004$I050".
std::string CodigoNorva(const std::string& id) { return id.substr(id.rfind('$') + 1); }

// "NORVA$004$K300" yields code "K300"; its first letter 'K' is searched in `blocos`. Matching
// records are moved into the result in the order the database returns them.
std::vector<RegistroLeiaute> RegistrosNorva(LeiautesBanco& banco, const std::string& versao,
                                            const std::string& blocos) {
    std::vector<RegistroLeiaute> registros;
    for (auto& r : banco.RegistrosComPrefixo("NORVA$" + versao + "$"))
        if (blocos.find(CodigoNorva(r.id).front()) != std::string::npos) registros.push_back(std::move(r));
    return registros;
}

std::string NomeRegistro(const RegistroLeiaute& r, Familia familia) {
    return familia == Familia::Norva ? "Registro " + CodigoNorva(r.id) : r.id;
}

// ---- The articles ----

std::vector<CampoDocumento> ArtigosFormato(Familia familia) {
    // Only the article texts differ between families; the number of articles returned fixes the
    // number of the messages article that follows.
    switch (familia) {
        case Familia::Ntx15:
            return {
                {"Art. 2º", "Cada arquivo é um texto codificado em Windows-1252 com um registro por linha, terminada "
                            "por CR LF. Todas as linhas de um arquivo têm o tamanho do seu registro, indicado abaixo, "
                            "e cada campo ocupa as posições indicadas, a primeira posição da linha sendo 1."},
                {"Art. 3º", "Textos são alinhados à esquerda e completados com espaços. Números e inteiros são "
                            "escritos só com algarismos, sem ponto nem vírgula, alinhados à direita e completados "
                            "com zeros; as casas decimais (coluna \"Dec.\") são implícitas (R$ 1.234,56 com 2 decimais em 15 "
                            "posições: 000000000123456). Números opcionais sem conteúdo são informados como zeros. "
                            "Datas são escritas DDMMAAAA."},
            };
        case Familia::Previdencia:
            return {
                {"Art. 2º", "Cada arquivo é um texto codificado em Windows-1252 com um registro por linha, terminada "
                            "por CR LF."},
                {"Art. 3º", "Nos arquivos delimitados (registros PREVC), os campos são separados por \";\", na ordem "
                            "indicada; a primeira linha é o cabeçalho, com os nomes dos campos na mesma ordem. "
                            "Números levam vírgula decimal e nenhum separador de milhares (1234,56)."},
                {"Art. 4º", "Nos arquivos posicionais (registros PREVF), todas as linhas têm o tamanho do seu "
                            "registro e cada campo ocupa as posições indicadas; textos alinhados à esquerda e "
                            "completados com espaços, números só com algarismos, alinhados à direita, completados com "
                            "zeros e com as casas decimais (coluna \"Dec.\") implícitas. Contribuições por participante e "
                            "contribuições consolidadas não são informadas no mesmo ano."},
                {"Art. 5º", "Datas são escritas DDMMAAAA; competências, MMAAAA."},
            };
        case Familia::Norva:
            return {
                {"Art. 2º", "Cada arquivo é um texto codificado em Windows-1252 com um registro por linha, terminada "
                            "por CR LF. Cada linha começa pelo código do registro, de quatro caracteres, seguido de "
                            "\"|\" e dos campos na ordem indicada, separados por \"|\", sem \"|\" depois do último "
                            "campo; um campo sem conteúdo fica vazio entre dois \"|\"."},
                {"Art. 3º", "O arquivo abre com o registro 0000 e termina com o 9999. Os blocos 0, I, K, L e 9 vêm "
                            "nesta ordem, cada um aberto pelo seu registro de abertura e fechado pelo de "
                            "encerramento; dentro do arquivo os registros seguem a ordem desta tabela, podendo "
                            "repetir-se, nunca voltar. Os registros 9900 totalizam as linhas de cada registro."},
                {"Art. 4º", "Números levam vírgula decimal e nenhum separador de milhares (1234,56); datas são "
                            "escritas DDMMAAAA e competências MMAAAA."},
            };
    }
    return {};
}

// The caller passes the next free number: NTX15 has Art. 1º plus two format articles and gets Art.
// 4º. Previdencia has four and gets Art. 6º. NORVA has three and gets Art. 5º.
CampoDocumento ArtigoMensagens(std::size_t numero) {
    return {"Art. " + std::to_string(numero) + "º", "Um campo obrigatório vazio, ou um valor incompatível com o tipo ou com a regra do campo, é erro "
                    "num campo obrigatório e aviso num campo opcional. As regras nomeadas na tabela são as do "
                    "programa de validação; \"Valores\" enumera os únicos valores aceitos."};
}

std::string ArtigoObjeto(const std::vector<std::pair<std::string, std::string>>& tipos) {
    std::vector<std::string> nomes;
    for (const auto& [id, descricao] : tipos) nomes.push_back(id + " (" + descricao + ")");
    return "Este ato define o leiaute dos registros abaixo, aceitos pelo programa ZOT nos tipos de validação " +
           Juntar(nomes, "; ") + ".";
}

// The offered types that take the record types, in their order.
std::vector<std::pair<std::string, std::string>> TiposDosRegistros(const std::vector<RegistroLeiaute>& registros) {
    // Keeps each idTipo once, in order of first appearance across records and their uses, with the
    // description of that first occurrence. The search is linear, which is enough for a handful of
    // types.
    std::vector<std::pair<std::string, std::string>> tipos;
    for (const auto& r : registros)
        for (const auto& u : r.usos)
            if (std::find_if(tipos.begin(), tipos.end(), [&](const auto& t) { return t.first == u.idTipo; }) ==
                tipos.end())
                tipos.emplace_back(u.idTipo, u.descricaoTipo);
    return tipos;
}

// ---- The record types ----

std::string DescricaoUso(const RegistroLeiaute& r) {
    // Only the first use is described. With porPeriodo false and obrigatorios "A;B", the text adds
    // the once-per-validation sentence and " Exige A, B.".
    std::string texto = r.descricao + ".";
    if (!Delimitado(r)) texto += " Linha de " + Numero(r.tamanhoLinha) + " posições.";
    if (r.usos.empty()) return texto;
    const UsoRegistro& u = r.usos.front();
    texto += u.porPeriodo ? " Um arquivo por período." : " Tabela informada uma vez por validação, para todos os períodos.";
    if (const auto exigidos = Separar(u.obrigatorios); !exigidos.empty())
        texto += " Exige " + Juntar(exigidos, ", ") + ".";
    if (const auto recusados = Separar(u.incompativeis); !recusados.empty())
        texto += " Não é aceito junto com " + Juntar(recusados, ", ") + ".";
    return texto;
}

// NORVA records show only their description, plus a note on the record whose tipoRegistro is "E".
// Other families get the size and usage text from DescricaoUso.
BlocoDocumento BlocoRegistros(const std::vector<RegistroLeiaute>& registros, Familia familia) {
    BlocoDocumento b{"Registros", {}};
    for (const auto& r : registros) {
        std::string texto = familia == Familia::Norva ? r.descricao + "." : DescricaoUso(r);
        if (familia == Familia::Norva && r.tipoRegistro == "E") texto += " Última linha do arquivo.";
        b.campos.push_back({NomeRegistro(r, familia), texto});
    }
    return b;
}

// Each record adds a header row (group text, empty cells) followed by one row per field. The NORVA
// header counts the fields after the code, singular for exactly one.
TabelaDocumento TabelaCampos(const std::vector<RegistroLeiaute>& registros, Familia familia) {
    TabelaDocumento t;
    t.titulo = "Campos dos registros";
    // Identifiers and rule names in the fixed-width font, each on one line.
    t.colunas = {{"Nº", 0.4, Alinhamento::Direita},     {"Campo", 1.55, Alinhamento::Esquerda, true},
                 {"Descrição", 2.2},                     {"Início", 0.75, Alinhamento::Direita},
                 {"Tam.", 0.95, Alinhamento::Direita},   {"Dec.", 0.65, Alinhamento::Direita},
                 {"Tipo", 0.9},                          {"Obrig.", 0.75, Alinhamento::Centro},
                 {"Regra", 2.85, Alinhamento::Esquerda, true}};
    for (const auto& r : registros) {
        const bool delimitado = Delimitado(r);
        std::string grupo = NomeRegistro(r, familia) + " – " + r.descricao;
        if (familia == Familia::Norva)
            grupo += " – " + Numero(static_cast<std::int32_t>(r.campos.size())) +
                     (r.campos.size() == 1 ? " campo" : " campos") + " depois do código";
        else if (delimitado)
            grupo += " – campos separados por \";\"";
        else
            grupo += " – linha de " + Numero(r.tamanhoLinha) + " posições";
        t.linhas.push_back({grupo, "", {}});
        // Delimited fields have no start position, so "Início" shows a dash. "Dec." is filled only
        // for numeric fixed-width fields, because delimited numbers carry their comma.
        for (const auto& c : r.campos)
            t.linhas.push_back({"", "",
                                {Numero(c.ordem), c.id, c.descricao, delimitado ? "–" : Numero(c.inicio),
                                 TextoTamanho(c, delimitado),
                                 c.tipo == "N" && !delimitado ? Numero(c.decimais) : "", TextoTipo(c),
                                 c.obrigatorio == "S" ? "Sim" : "Não", TextoRegra(c.validacao)}});
    }
    return t;
}

// ---- NORVA: what earlier versions differ in ----

std::string ListaCampos(const RegistroLeiaute& r) {
    std::vector<std::string> campos;
    for (const auto& c : r.campos) campos.push_back(c.id + " (" + c.descricao + ")");
    return Juntar(campos, "; ");
}

// Fields are matched by id only, so a field that kept its id but changed position, size or type
// produces no note. Notes for current fields come first, then those only in the earlier version,
// with its position there.
std::vector<std::string> Diferencas(const RegistroLeiaute& atual, const RegistroLeiaute& anterior) {
    std::vector<std::string> notas;
    auto procura = [](const RegistroLeiaute& r, const std::string& id) {
        return std::find_if(r.campos.begin(), r.campos.end(), [&](const CampoLeiaute& c) { return c.id == id; });
    };
    for (const auto& c : atual.campos) {
        const auto outro = procura(anterior, c.id);
        if (outro == anterior.campos.end())
            notas.push_back("sem o campo " + c.id + " (" + c.descricao + ")");
        else if (outro->validacao != c.validacao)
            notas.push_back("campo " + c.id + " com a regra \"" + TextoRegra(outro->validacao) + "\"");
    }
    for (const auto& c : anterior.campos)
        if (procura(atual, c.id) == atual.campos.end())
            notas.push_back("com o campo " + c.id + " (" + c.descricao + "), na posição " + Numero(c.ordem));
    return notas;
}

BlocoDocumento BlocoVersaoAnterior(const std::vector<RegistroLeiaute>& atuais,
                                   const std::vector<RegistroLeiaute>& anteriores, const std::string& versao) {
    // Records are keyed by their four-character code, so the version segment of the id does not
    // keep them apart. `vistos` gathers the current codes so that records existing only in the
    // earlier version can be listed after the loop.
    BlocoDocumento b{"Versão " + versao + " do leiaute: diferenças em relação à versão " + kVersaoNorva, {}};
    std::map<std::string, const RegistroLeiaute*> porCodigo;
    for (const auto& r : anteriores) porCodigo[CodigoNorva(r.id)] = &r;
    std::set<std::string> vistos;
    for (const auto& r : atuais) {
        const std::string codigo = CodigoNorva(r.id);
        vistos.insert(codigo);
        const auto achado = porCodigo.find(codigo);
        if (achado == porCodigo.end()) {
            b.campos.push_back({"Registro " + codigo, "Não existe na versão " + versao + "."});
            continue;
        }
        if (const auto notas = Diferencas(r, *achado->second); !notas.empty()) {
            std::string texto = Juntar(notas, "; ") + ".";
            // Capitalises the first note for display: "sem o campo X (...)" becomes "Sem o campo X
            // (...).". The conversion is byte-wise and unsigned, so it is only meant for the ASCII
            // first letters these notes start with.
            texto.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(texto.front())));
            b.campos.push_back({"Registro " + codigo, texto});
        }
    }
    for (const auto& r : anteriores)
        if (!vistos.count(CodigoNorva(r.id)))
            b.campos.push_back({"Registro " + CodigoNorva(r.id),
                                "Existe apenas até a versão " + versao + ": " + r.descricao + ". Campos: " +
                                    ListaCampos(r) + "."});
    // The block is never left empty: with no differences it states that the records match 004.
    if (b.campos.empty()) b.campos.push_back({"Registros", "Os mesmos da versão " + std::string(kVersaoNorva) + "."});
    return b;
}

}  // namespace

// Every document gets `versao` as its version, while NORVA content is always read from version 004
// and compared against 002 and 003.
std::vector<DocumentoRelatorio> DocumentosDosLeiautes(LeiautesBanco& banco, const std::string& versao) {
    const auto& entradas = DocumentosLeiaute();
    // Guards against the two lists drifting apart in length; a reorder of equal length would go
    // undetected.
    if (entradas.size() != Conteudos().size())
        throw std::logic_error("a lista de leiautes e o conteúdo dos documentos não têm o mesmo tamanho");
    std::vector<DocumentoRelatorio> documentos;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const Conteudo& c = Conteudos()[i];
        DocumentoRelatorio d;
        d.titulo = entradas[i].titulo;
        d.subtitulo = c.ementa;
        d.versao = versao;

        std::vector<RegistroLeiaute> registros;
        std::vector<std::pair<std::string, std::string>> tipos;
        if (c.familia == Familia::Norva) {
            registros = RegistrosNorva(banco, kVersaoNorva, c.blocosNorva);
            // For NORVA, the types are queried by prefix from the database rather than collected
            // from the records' uses as for the other families.
            tipos = banco.TiposComPrefixo(std::string("NORVA") + kVersaoNorva);
        } else {
            for (const auto& id : c.registros) registros.push_back(banco.Registro(id));
            tipos = TiposDosRegistros(registros);
        }

        BlocoDocumento artigos{"Disposições gerais", {{"Art. 1º", ArtigoObjeto(tipos)}}};
        for (auto& a : ArtigosFormato(c.familia)) artigos.campos.push_back(std::move(a));
        // The size already counts Art. 1º and the format articles, so +1 numbers the messages
        // article right after them.
        artigos.campos.push_back(ArtigoMensagens(artigos.campos.size() + 1));
        d.blocos.push_back(std::move(artigos));
        d.blocos.push_back(BlocoRegistros(registros, c.familia));
        // The comparison blocks come after the record block and before the table, one for 002 and
        // then one for 003.
        if (c.familia == Familia::Norva)
            for (const auto& anterior : kVersoesNorvaAnteriores)
                d.blocos.push_back(
                    BlocoVersaoAnterior(registros, RegistrosNorva(banco, anterior, c.blocosNorva), anterior));
        d.tabela = TabelaCampos(registros, c.familia);
        documentos.push_back(std::move(d));
    }
    return documentos;
}

}  // namespace zot::documentos
