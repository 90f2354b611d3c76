// NORVA files: one file of a layout version (002, 003, 004) with the blocks
// of its content: CTB bookkeeping (block I), FPG payroll (block K), CTBFPG
// both, OP a public body (blocks I and L). Fields follow
// rules/regras/40-norva-002.sql and the changes of 41- and 42-.
//
// Records come in the order of their codes, so totals come before the
// details they add up (balances before entries, payroll masters before
// their items, appropriations before commitments). Those sections are drawn
// from a stream of their own and replayed pass by pass: the first pass adds
// up, the next ones write.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "Cadastros.h"
#include "common/Codificacao.h"
#include "Escrita.h"
#include "Falhas.h"
#include "Gerador.h"
#include "Numeros.h"

namespace zot::gerador {

namespace {

namespace fs = std::filesystem;

// Record codes in the order block 9 reports them: only codes that have at least one line get a
// 9900 total. 9900, 9990 and 9999 still count zero when the loop below reads this list, so they
// are skipped there and appended by hand.
const char* const kCodigos[] = {
    "0000", "0001", "0050", "0100", "0990", "I001", "I005", "I050", "I100", "I150", "I200", "I250",
    "I990", "K001", "K050", "K100", "K150", "K200", "K250", "K300", "K990", "L001", "L050", "L100",
    "L150", "L180", "L200", "L250", "L300", "L350", "L400", "L450", "L500", "L550", "L600", "L650",
    "L700", "L750", "L800", "L990", "9000", "9001", "9900", "9990", "9999"};

// Zero-pads n to at least `digitos` digits after the prefix; wider numbers are not cut. For
// example, Num("CC", 3, 2) gives "CC03" and Num("T", 12, 6) gives "T000012".
std::string Num(const char* prefixo, std::uint64_t n, int digitos) {
    char texto[40];
    std::snprintf(texto, sizeof texto, "%s%0*llu", prefixo, digitos, static_cast<unsigned long long>(n));
    return texto;
}

// The file being written: counts the lines of every record code and of
// every block.
class ArquivoNorva {
public:
    // Lines are buffered one at a time. A record reaches the file, and is counted, only when the
    // next record starts or when Termina or Fecha runs.
    explicit ArquivoNorva(const fs::path& caminho) : arq_(caminho) {}

    // Starts a line of the record code; fields follow with <<.
    ArquivoNorva& operator()(const char* codigo) {
        // Flushing here lets `f << x` after a finished statement keep extending the pending line.
        // The version-dependent trailing fields rely on this.
        Termina();
        linha_ = codigo;
        codigo_ = codigo;
        return *this;
    }
    // Every field, including an empty one, is preceded by '|'. So f("0001") << "0" becomes
    // "0001|0".
    ArquivoNorva& operator<<(std::string_view campo) {
        linha_.push_back('|');
        linha_.append(campo);
        return *this;
    }
    // Integers go out as plain decimal text. Int literals such as `<< 5` also land here rather
    // than on the string_view overload.
    ArquivoNorva& operator<<(std::int64_t n) { return *this << std::string_view(std::to_string(n)); }

    // Counts by full code for the 9900 totals and by first character for the block closers. For
    // example, "I250" adds to porCodigo_["I250"] and porBloco_['I'].
    void Termina() {
        if (linha_.empty()) return;
        arq_.Linha(linha_);
        ++porCodigo_[codigo_];
        ++porBloco_[codigo_[0]];
        linha_.clear();
    }
    // Codes that were never written give 0, not an inserted entry.
    std::uint64_t Qtd(const std::string& codigo) const {
        auto it = porCodigo_.find(codigo);
        return it == porCodigo_.end() ? 0 : it->second;
    }
    // Only lines already flushed are counted, which is why the callers call Termina before asking.
    std::uint64_t Bloco(char b) const {
        auto it = porBloco_.find(b);
        return it == porBloco_.end() ? 0 : it->second;
    }
    // Counts the pending, unflushed line as well. This lets the 9999 total include the 9990 line
    // that is still in linha_.
    std::uint64_t Total() const { return arq_.QtdLinhas() + (linha_.empty() ? 0 : 1); }
    void Fecha() { Termina(); arq_.Fecha(); }

private:
    // Owns the output file; the counters below mirror what it has received.
    ArquivoSaida arq_;
    std::string linha_, codigo_;
    // Keyed by the complete record code.
    std::map<std::string, std::uint64_t> porCodigo_;
    // Keyed by the block letter, the first character of the code.
    std::map<char, std::uint64_t> porBloco_;
};

// Shorthand for the money formatter used in every value field.
std::string V(std::int64_t centavos) { return ValorComVirgula(centavos); }

// The reporting window: either one month or the whole year, with the months listed in order for
// the per-month loops.
struct Periodo {
    Data inicio, fim;
    std::vector<std::pair<int, unsigned>> meses;  // (year, month) of the period
};

// --- Block I --------------------------------------------------------------

struct Grupo { const char* codigo; const char* nome; const char* natureza; const char* pai; bool devedora; };
// Level-1 synthetic accounts. Their empty parent marks them as roots.
const Grupo kTopoI[] = {{"1", "Ativo", "01", "", true}, {"2", "Passivo", "02", "", false},
                        {"3", "Patrimônio líquido", "03", "", false}, {"4", "Resultado", "04", "", true}};
// The seven level-2 groups. Indexes 5 and 6 (4.1 and 4.2) are the result groups: those accounts
// start with a zero balance and carry a cost centre.
const Grupo kGruposI[] = {{"1.1", "Ativo circulante", "01", "1", true},     {"1.2", "Ativo não circulante", "01", "1", true},
                          {"2.1", "Passivo circulante", "02", "2", false},  {"2.2", "Passivo não circulante", "02", "2", false},
                          {"3.1", "Capital social", "03", "3", false},      {"4.1", "Receitas", "04", "4", false},
                          {"4.2", "Custos e despesas", "04", "4", true}};

// Analytic account i belongs to group i % 7 and is numbered i / 7 + 1. For example, i = 9 gives
// "2.1.0002", and i = 7 gives "1.1.0002".
std::string ContaI(std::uint64_t i) { return std::string(kGruposI[i % 7].codigo) + "." + Num("", i / 7 + 1, 4); }

// contaInexistente makes the line refer to "9.9.9999". The balance pass leaves such lines out of
// every account's totals.
struct Partida { std::uint64_t conta; std::int64_t valor; bool debito; bool contaInexistente; };
// One journal entry: a number, a date and one or two debit parts plus one or two credit parts.
struct Lancamento {
    std::uint64_t numero;
    Data data;
    std::vector<Partida> partidas;
    bool orfa;  // an extra debit under a number that has no entry
};

class GeradorLancamentos {
public:
    // The entry draws come from stream 40, and each Injetor draws from its own stream (1000 + 40).
    // Injection decisions therefore do not shift the entry draws.
    GeradorLancamentos(const Opcoes& o, const Periodo& p, std::uint64_t nContas)
        : a_(o.semente, 40), p_(p), nContas_(nContas), data_(o, Falha::ForaDoPeriodo, 40),
          soma_(o, Falha::Soma, 40), orfa_(o, Falha::Orfao, 40), cadastro_(o, Falha::Cadastro, 40) {}

    // Every injector's Agora is called exactly once per entry. This keeps their call counts, and
    // with them the forced third decision, aligned across passes.
    Lancamento Proximo(std::uint64_t n) {
        Lancamento l;
        l.numero = n;
        // The normal date falls anywhere from the period start to DiasEntre(inicio, fim) days
        // after it.
        l.data = MaisDias(p_.inicio, static_cast<int>(a_.Abaixo(DiasEntre(p_.inicio, p_.fim) + 1)));
        // An out-of-period entry is moved 1 to 20 days past the period end. That takes one extra
        // draw from a_, and every pass takes it the same way.
        if (data_.Agora()) l.data = MaisDias(p_.fim, 1 + static_cast<int>(a_.Abaixo(20)));
        const std::int64_t valor = a_.Entre(100, 5000000);
        const int deb = static_cast<int>(a_.Entre(1, 2)), cred = static_cast<int>(a_.Entre(1, 2));
        // Debit parts come first and credit parts after them. For example, valor 1001 with 2
        // debits gives 500 and 501, so the debits and credits each add up to valor.
        for (int k = 0; k < deb + cred; ++k) {
            const bool debito = k < deb;
            const int partes = debito ? deb : cred, ordem = debito ? k : k - deb;
            std::int64_t v = valor / partes;
            // The last part takes the remainder, so splitting never loses cents to integer
            // division.
            if (ordem == partes - 1) v = valor - v * (partes - 1);
            l.partidas.push_back({a_.Abaixo(nContas_), v, debito, false});
        }
        // The last part is always a credit, so the injected 100 unbalances the entry on the credit
        // side only.
        if (soma_.Agora()) l.partidas.back().valor += 100;
        // The first part is always a debit.
        if (cadastro_.Agora()) l.partidas.front().contaInexistente = true;
        l.orfa = orfa_.Agora();
        return l;
    }

private:
    Aleatorio a_;
    // A reference: the Periodo must outlive the generator, as it does inside GeraNorva.
    const Periodo& p_;
    std::uint64_t nContas_;
    // Each injector decides one kind of mistake.
    Injetor data_, soma_, orfa_, cadastro_;
};

// --- Block K --------------------------------------------------------------

struct Rubrica { const char* codigo; const char* nome; const char* natureza; const char* irrf; const char* ps; };
// Indexed by the first member of Mestre::itens: 0 SAL, 1 HEX, 2 FAL, 3 INS, 4 IRF.
const Rubrica kRubricas[] = {{"SAL", "Salário", "P", "1", "1"},       {"HEX", "Horas extras", "P", "1", "1"},
                             {"FAL", "Faltas e atrasos", "D", "1", "2"}, {"INS", "Contribuição previdenciária", "D", "3", "3"},
                             {"IRF", "Imposto de renda retido", "D", "9", "3"}};

struct Trabalhador { std::string codigo, cpf, nit, nome, cbo, cargo; Data admissao, nascimento; std::int64_t salario; };

// One worker's payroll for one month. basePs and baseIrrf are the bases written in K250, and itens
// become the K300 lines.
struct Mestre {
    std::uint64_t trabalhador;
    int ano;
    unsigned mes;
    std::vector<std::pair<int, std::int64_t>> itens;  // (rubric, value)
    std::int64_t basePs, baseIrrf;
    bool lotacaoInexistente, pagamentoAntes, baseErrada, itemOrfao;
};

// Like GeradorLancamentos: a new instance with the same inputs replays the same masters. This lets
// the K250 pass and the K300 pass agree.
class GeradorFolha {
public:
    GeradorFolha(const Opcoes& o, const std::vector<Trabalhador>& t)
        : a_(o.semente, 50), t_(t), cadastro_(o, Falha::Cadastro, 50), data_(o, Falha::ForaDoPeriodo, 50),
          soma_(o, Falha::Soma, 50), orfao_(o, Falha::Orfao, 50) {}

    // Calls must come in the same worker-by-month order in every pass, because each call consumes
    // draws that depend on the ones before.
    Mestre Proximo(std::uint64_t trabalhador, int ano, unsigned mes) {
        Mestre m{trabalhador, ano, mes, {}, 0, 0, false, false, false, false};
        const std::int64_t sal = t_[trabalhador].salario;
        // Overtime appears in about 300 of every 1000 masters, between 5000 and sal / 5 + 5000.
        // The second draw happens only when the first one succeeds.
        const std::int64_t hex = a_.PorMil(300) ? a_.Entre(5000, sal / 5 + 5000) : 0;
        const std::int64_t fal = a_.PorMil(100) ? a_.Entre(1000, sal / 10 + 1000) : 0;
        // For example, sal 200000 with hex 10000 and fal 0 gives basePs 210000.
        m.basePs = sal + hex - fal;
        // The contribution comes from basePs through Aliquota, and baseIrrf is what remains after
        // it.
        const std::int64_t ins = Aliquota(m.basePs, 1100);
        m.baseIrrf = m.basePs - ins;
        // Income tax is charged only on the part of baseIrrf above 250000; at or below that it is
        // 0 and no IRF item is added.
        const std::int64_t irf = m.baseIrrf > 250000 ? Aliquota(m.baseIrrf - 250000, 1500) : 0;
        // SAL and INS are always present; HEX, FAL and IRF only when they are non-zero.
        m.itens.push_back({0, sal});
        if (hex) m.itens.push_back({1, hex});
        if (fal) m.itens.push_back({2, fal});
        m.itens.push_back({3, ins});
        if (irf) m.itens.push_back({4, irf});
        // The four decisions are made after the value draws, one call each, so an injection never
        // changes the values themselves.
        m.lotacaoInexistente = cadastro_.Agora();
        m.pagamentoAntes = data_.Agora();
        m.baseErrada = soma_.Agora();
        m.itemOrfao = orfao_.Agora();
        return m;
    }

private:
    Aleatorio a_;
    const std::vector<Trabalhador>& t_;
    Injetor cadastro_, data_, soma_, orfao_;
};

// --- Block L --------------------------------------------------------------

struct Dotacao { const char* un; const char* fun; const char* subfun; const char* progr; const char* acao; const char* nat; const char* fonte; };
// Each row is unit, function, subfunction, program, action, expense nature and source. Each of
// these codes also appears in the L050, L100, L180, L200 and L300 records written below.
const Dotacao kDotacoes[] = {
    {"0101", "04", "122", "0001", "2001", "319011", "001"}, {"0101", "04", "122", "0001", "2001", "339030", "001"},
    {"0102", "10", "301", "0002", "2010", "339030", "102"}, {"0102", "10", "301", "0002", "2010", "339039", "102"},
    {"0103", "12", "361", "0003", "2020", "339039", "101"}, {"0103", "12", "361", "0003", "1020", "449051", "101"},
    {"0104", "15", "451", "0004", "1030", "449051", "001"}, {"0105", "08", "244", "0005", "2040", "339036", "001"}};
// Eight appropriations. Empenho::dotacao indexes this table.
constexpr std::size_t kQtdDotacoes = sizeof kDotacoes / sizeof kDotacoes[0];

// One commitment with its settlement, payment and cancellation. Later passes write each of these
// as a separate record.
struct Empenho {
    std::uint64_t numero, dotacao, credor;
    Data data, liquidacao, pagamento;
    std::int64_t valor, anulado, liquidado, pago;
    bool credorInexistente, liquidacaoOrfa;
};

class GeradorEmpenhos {
public:
    GeradorEmpenhos(const Opcoes& o, const Periodo& p, std::uint64_t nCredores)
        : a_(o.semente, 60), p_(p), nCredores_(nCredores), cadastro_(o, Falha::Cadastro, 60),
          soma_(o, Falha::Soma, 60), orfao_(o, Falha::Orfao, 60) {}

    // Every field is drawn in a fixed order, so the passes 1 to 5 that rebuild the generator get
    // identical commitments.
    Empenho Proximo(std::uint64_t n) {
        Empenho e{};
        e.numero = n;
        e.dotacao = a_.Abaixo(kQtdDotacoes);
        e.credor = a_.Abaixo(nCredores_);
        const int dias = DiasEntre(p_.inicio, p_.fim);
        // The commitment falls in the first half of the period; settlement and payment each follow
        // within a quarter of it. For dias 30, the latest dates are start+15, +22 and +29, so a
        // payment never passes the period end.
        e.data = MaisDias(p_.inicio, static_cast<int>(a_.Abaixo(dias / 2 + 1)));
        e.liquidacao = MaisDias(e.data, static_cast<int>(a_.Abaixo(dias / 4 + 1)));
        e.pagamento = MaisDias(e.liquidacao, static_cast<int>(a_.Abaixo(dias / 4 + 1)));
        e.valor = a_.Entre(10000, 20000000);
        // About 100 per 1000 commitments have a tenth of their value cancelled.
        e.anulado = a_.PorMil(100) ? e.valor / 10 : 0;
        // 80% of the net value, rounded down through the division. For example, valor 10005 and
        // anulado 0 give 1000 * 8 = 8000.
        e.liquidado = (e.valor - e.anulado) / 10 * 8;
        // About 900 per 1000 commitments are paid in full; the others get no L650 line.
        e.pago = a_.PorMil(900) ? e.liquidado : 0;
        e.credorInexistente = cadastro_.Agora();
        // The settlement then exceeds the commitment by 100. pago was already set from the correct
        // figure and keeps it.
        if (soma_.Agora()) e.liquidado = e.valor + 100;
        e.liquidacaoOrfa = orfao_.Agora();
        return e;
    }

private:
    Aleatorio a_;
    const Periodo& p_;
    std::uint64_t nCredores_;
    Injetor cadastro_, soma_, orfao_;
};

}  // namespace

// Writes a single file and returns it with its tag and its final line count. A bad version or
// content throws before anything is created.
std::vector<ArquivoGerado> GeraNorva(const Opcoes& o) {
    if (o.versao != "002" && o.versao != "003" && o.versao != "004")
        throw std::runtime_error("Versão de leiaute NORVA inválida: " + o.versao + " (002, 003 ou 004).");
    const bool temI = o.conteudo == "CTB" || o.conteudo == "CTBFPG" || o.conteudo == "OP";
    const bool temK = o.conteudo == "FPG" || o.conteudo == "CTBFPG";
    const bool temL = o.conteudo == "OP";
    if (!temI && !temK) throw std::runtime_error("Conteúdo NORVA inválido: " + o.conteudo + " (CTB, FPG, CTBFPG ou OP).");
    // 2, 3 or 4. Fields added by later layouts are appended only when v is high enough.
    const int v = std::stoi(o.versao);
    const Cadastros& cad = Cadastros::Instancia();

    Periodo p;
    // A month of 0 means the whole year, giving twelve entries in p.meses; otherwise the period is
    // that single month.
    p.inicio = o.mes ? PrimeiroDia(o.ano, o.mes) : PrimeiroDia(o.ano, 1);
    p.fim = o.mes ? UltimoDia(o.ano, o.mes) : UltimoDia(o.ano, 12);
    for (unsigned m = o.mes ? o.mes : 1; m <= (o.mes ? o.mes : 12u); ++m) p.meses.push_back({o.ano, m});
    const std::string ini = DataTexto(p.inicio), fim = DataTexto(p.fim);
    const std::string anoTexto = std::to_string(o.ano);

    // With a month, the suffix is ano * 100 + mes padded to six digits (month 3 gives YYYY03);
    // without one, it is the year.
    char nome[64];
    std::snprintf(nome, sizeof nome, "norva_%s_%s_%s.txt", o.versao.c_str(), o.conteudo.c_str(),
                  (o.mes ? Num("", static_cast<std::uint64_t>(o.ano) * 100 + o.mes, 6) : anoTexto).c_str());
    fs::create_directories(o.pasta);
    const fs::path caminho = o.pasta / nome;
    ArquivoNorva f(caminho);
    // Stream 39 feeds block 0 and the check-digit decisions of K050.
    Aleatorio a(o.semente, 39);
    Injetor dv(o, Falha::DigitoVerificador, 39);

    const int blocos = (temI ? 1 : 0) + (temK ? 1 : 0) + (temL ? 1 : 0);
    // Lines are shared between the blocks, with at least 20 each. For example, 10000 lines for
    // CTBFPG gives 5000 per block, and 30 lines for OP gives 20.
    const std::uint64_t porBloco = std::max<std::uint64_t>(o.linhas / blocos, 20);

    // Block 0.
    const std::string empresa = temL ? Utf8ParaCp1252("Prefeitura Municipal de São Bento do Norte") : cad.Empresa(a);
    // The last field is "1" only for the public-body content.
    f("0000") << empresa << o.cnpj << "" << "" << std::to_string(a.Entre(1100015, 5300108)) << a.Um(cad.ufs)
              << Num("", a.Abaixo(1000000000000ULL), 12) << Num("", a.Abaixo(100000000), 8)
              << std::to_string(a.Entre(10000000, 99999999)) << "(61) 3344-5566" << "1" << ini << fim << o.versao
              << "0" << (temL ? "1" : "0");
    f("0001") << "0";
    f("0050") << cad.Pessoa(a) << NovoCpf(a) << "SP-123456/O-8" << NovoCnpj(a) << "01310100"
              << cad.Endereco(a) << std::to_string(a.Entre(1, 2000)) << "" << a.Um(cad.bairros)
              << "(11) 3222-1000" << "" << "escritorio@contabilidade.com.br" << "3550308";
    f("0100") << cad.Pessoa(a) << NovoCpf(a) << a.Um(cad.cargos) << "(11) 3222-1001" << "responsavel@empresa.com.br";
    // Block 0 has five lines: 0000, 0001, 0050, 0100 and 0990.
    f("0990") << 5;

    // Block I.
    const Data alteracao = MaisDias(p.inicio, -60);
    if (temI) {
        // For example, porBloco 5000 gives 50 accounts and (5000 - 100) / 4 = 1225 entries.
        // Because nContas * 2 never exceeds porBloco here, the unsigned subtraction cannot wrap.
        const std::uint64_t nContas = std::clamp<std::uint64_t>(porBloco / 100, 7, 5000);
        const std::uint64_t nLanc = std::max<std::uint64_t>((porBloco - nContas * 2) / 4, 5);
        f("I001") << "0";
        f("I005") << ini << fim << "G" << "1" << Utf8ParaCp1252("Livro Diário Geral");
        // Synthetic accounts at levels 1 and 2. From version 3 on, an extra empty field is
        // appended to the pending line.
        auto sintetica = [&](const Grupo& g, int nivel) {
            f("I050") << DataTexto(alteracao) << g.natureza << "S" << nivel << g.codigo << g.pai << Utf8ParaCp1252(g.nome);
            if (v >= 3) f << "";
        };
        // Each root is followed by its children, giving 1, 1.1, 1.2, 2, 2.1 and so on: eleven
        // synthetic lines in all.
        for (const Grupo& t : kTopoI) {
            sintetica(t, 1);
            for (const Grupo& g : kGruposI)
                if (std::string(g.pai) == t.codigo) sintetica(g, 2);
        }
        // Level-3 analytic accounts under their group code. From version 3 on, a field derived
        // from the group code is added.
        for (std::uint64_t i = 0; i < nContas; ++i) {
            const Grupo& g = kGruposI[i % 7];
            f("I050") << DataTexto(alteracao) << g.natureza << "A" << 3 << ContaI(i) << g.codigo
                      << Utf8ParaCp1252(g.nome) + " " + Num("", i / 7 + 1, 4);
            if (v >= 3) f << std::string(g.codigo) + ".01";
        }
        // Cost centres CC01 to CC06, which the result-account lines in I250 refer to.
        for (int c = 1; c <= 6; ++c)
            f("I100") << DataTexto(alteracao) << Num("CC", c, 2) << Utf8ParaCp1252("Centro de custos ") + Num("", c, 2);

        // Pass 1: debits and credits of every account, for the balances.
        std::vector<std::int64_t> debitos(nContas), creditos(nContas);
        {
            // Only totals are taken here. Lines marked contaInexistente are skipped because they
            // point at no real account; injected sums are kept.
            GeradorLancamentos g(o, p, nContas);
            for (std::uint64_t n = 1; n <= nLanc; ++n)
                for (const Partida& pt : g.Proximo(n).partidas)
                    if (!pt.contaInexistente) (pt.debito ? debitos : creditos)[pt.conta] += pt.valor;
        }
        // Opening balances come from stream 41, so they do not disturb the replayed entry stream.
        Aleatorio saldos(o.semente, 41);
        for (std::uint64_t i = 0; i < nContas; ++i) {
            const bool devedora = kGruposI[i % 7].devedora;
            const std::int64_t inicial = i % 7 >= 5 ? 0 : saldos.Entre(0, 100000000);
            // Signed with debit as positive. For example, a credit account opening at 1000 with
            // 300 debited and 500 credited gives -1200, written as 1200 C.
            const std::int64_t comSinal = (devedora ? inicial : -inicial) + debitos[i] - creditos[i];
            f("I150") << ContaI(i) << ini << fim << V(inicial) << (devedora ? "D" : "C") << V(debitos[i])
                      << V(creditos[i]) << V(comSinal < 0 ? -comSinal : comSinal) << (comSinal < 0 ? "C" : "D");
        }
        // Pass 2: the entries; pass 3: their debits and credits.
        {
            // Second replay: one header per entry with its debit total. Any injected extra sits on
            // a credit part, so the header stays at the debit figure.
            GeradorLancamentos g(o, p, nContas);
            for (std::uint64_t n = 1; n <= nLanc; ++n) {
                const Lancamento l = g.Proximo(n);
                std::int64_t deb = 0;
                for (const Partida& pt : l.partidas) deb += pt.debito ? pt.valor : 0;
                f("I200") << Num("", n, 8) << DataTexto(l.data) << V(deb) << "N";
            }
        }
        {
            // Third replay. One history text per entry from stream 42 is shared by all its lines.
            GeradorLancamentos g(o, p, nContas);
            Aleatorio textos(o.semente, 42);
            for (std::uint64_t n = 1; n <= nLanc; ++n) {
                const Lancamento l = g.Proximo(n);
                const std::string hist = textos.Um(cad.historicos);
                for (const Partida& pt : l.partidas)
                    f("I250") << Num("", n, 8) << (pt.contaInexistente ? "9.9.9999" : ContaI(pt.conta))
                              << (pt.conta % 7 >= 5 ? Num("CC", 1 + pt.conta % 6, 2) : "") << V(pt.valor)
                              << (pt.debito ? "D" : "C") << Num("ARQ", n, 6) << "" << hist;
                // The orphan line's number matches no I200 header.
                if (l.orfa)
                    f("I250") << "SEMLANCAMENTO" << ContaI(0) << "" << V(100) << "D" << "" << "" << hist;
            }
        }
        // Flushing first counts the last I250 in the block total; the +1 accounts for the I990
        // line itself.
        f.Termina();
        f("I990") << static_cast<std::int64_t>(f.Bloco('I') + 1);
    } else {
        // An absent block still writes its opener, marked "1", and a closer counting those two
        // lines.
        f("I001") << "1";
        f("I990") << 2;
    }

    // Block K.
    if (temK) {
        // For example, porBloco 5000 over 12 months gives 5000 / 60 = 83 workers, with at least 2.
        const std::uint64_t nTrab = std::max<std::uint64_t>(porBloco / (p.meses.size() * 5), 2);
        std::vector<Trabalhador> trab(nTrab);
        // Workers come from stream 51, and the K200 draws follow them on the same stream.
        Aleatorio at(o.semente, 51);
        for (std::uint64_t i = 0; i < nTrab; ++i) {
            Trabalhador& t = trab[i];
            t.codigo = Num("T", i + 1, 6);
            t.cpf = NovoCpf(at);
            t.nit = NovoPis(at);
            t.nome = cad.Pessoa(at);
            const std::size_t cargo = at.Abaixo(cad.cargos.size());
            t.cargo = cad.cargos[cargo];
            // The occupation code is picked by the position index modulo its list, so it stays
            // paired with the position.
            t.cbo = cad.cbos[cargo % cad.cbos.size()];
            // Admission falls 30 to 5000 days before the period, and birth 18 to 40 years (of 365
            // days) before admission.
            t.admissao = MaisDias(p.inicio, -static_cast<int>(at.Entre(30, 5000)));
            t.nascimento = MaisDias(t.admissao, -static_cast<int>(at.Entre(18 * 365, 40 * 365)));
            t.salario = at.Entre(141200, 1500000);
        }
        f("K001") << "0";
        for (const Trabalhador& t : trab) {
            // One decision per worker. When the check-digit fault is active, the third worker and
            // about `taxa` per 1000 get a wrong CPF.
            f("K050") << o.cnpj << DataTexto(t.admissao) << t.codigo << (dv.Agora() ? ComDigitoErrado(t.cpf) : t.cpf)
                      << t.nit << "01" << t.nome << DataTexto(t.nascimento) << DataTexto(t.admissao) << "" << "1" << t.cbo;
            if (v >= 4) f << "N";
        }
        // Three payroll sites, LT01 to LT03, which lotacao() below maps workers onto.
        static const char* const kLotacoes[] = {"Administração", "Produção", "Vendas"};
        for (int l = 0; l < 3; ++l)
            f("K100") << DataTexto(alteracao) << Num("LT", l + 1, 2) << o.cnpj << Utf8ParaCp1252(kLotacoes[l]) << "";
        for (const Rubrica& r : kRubricas)
            f("K150") << o.cnpj << DataTexto(alteracao) << r.codigo << Utf8ParaCp1252(r.nome);
        f("K200") << NovoCei(at) << MesAno(o.ano - 1, 3) << Utf8ParaCp1252(cad.Endereco(at)) << "SP" << "1" << "1250,00";

        // Worker i goes to site i % 3 + 1, which always matches a K100 code.
        auto lotacao = [](std::uint64_t trabalhador) { return Num("LT", trabalhador % 3 + 1, 2); };
        {
            // First replay: one K250 master per month and worker. Injected masters name LT99, are
            // paid 3 days before the period instead of 5 days after month end, or overstate the
            // contribution base by 10000.
            GeradorFolha g(o, trab);
            for (const auto& [ano, mes] : p.meses)
                for (std::uint64_t i = 0; i < nTrab; ++i) {
                    const Mestre m = g.Proximo(i, ano, mes);
                    const Data pagamento = m.pagamentoAntes ? MaisDias(p.inicio, -3)
                                                            : MaisDias(UltimoDia(ano, mes), 5);
                    f("K250") << o.cnpj << "1" << (m.lotacaoInexistente ? "LT99" : lotacao(i)) << trab[i].codigo
                              << MesAno(ano, mes) << DataTexto(pagamento) << trab[i].cbo << "" << trab[i].cargo
                              << "0" << "0" << V(m.baseIrrf) << V(m.baseErrada ? m.basePs + 10000 : m.basePs);
                }
        }
        {
            // Second replay: the K300 items of the same masters in the same order. The orphan item
            // names a worker code that no K050 declares.
            GeradorFolha g(o, trab);
            for (const auto& [ano, mes] : p.meses)
                for (std::uint64_t i = 0; i < nTrab; ++i) {
                    const Mestre m = g.Proximo(i, ano, mes);
                    for (const auto& [r, valor] : m.itens)
                        f("K300") << o.cnpj << "1" << lotacao(i) << trab[i].codigo << MesAno(ano, mes)
                                  << kRubricas[r].codigo << V(valor) << kRubricas[r].natureza << kRubricas[r].irrf
                                  << kRubricas[r].ps;
                    if (m.itemOrfao)
                        f("K300") << o.cnpj << "1" << lotacao(i) << "T999999" << MesAno(ano, mes) << "SAL" << V(100)
                                  << "P" << "1" << "1";
                }
        }
        // The flush counts the last K300 before K990 adds one for itself.
        f.Termina();
        f("K990") << static_cast<std::int64_t>(f.Bloco('K') + 1);
    } else {
        f("K001") << "1";
        f("K990") << 2;
    }

    // Block L.
    if (temL) {
        // For example, porBloco 5000 gives 1250 commitments and 125 creditors; the creditor count
        // is clamped to 5 to 50000.
        const std::uint64_t nEmp = std::max<std::uint64_t>(porBloco / 4, 5);
        const std::uint64_t nCred = std::clamp<std::uint64_t>(nEmp / 10, 5, 50000);
        f("L001") << "0";
        static const char* const kUnidades[] = {"Gabinete do Prefeito", "Secretaria de Saúde", "Secretaria de Educação",
                                                "Secretaria de Obras", "Secretaria de Assistência Social"};
        // The unit code "01NN" matches the un field of kDotacoes.
        for (int u = 0; u < 5; ++u)
            f("L050") << DataTexto(alteracao) << Num("", u + 1, 2) << Num("01", u + 1, 2)
                      << Utf8ParaCp1252(kUnidades[u]) << "";
        static const char* const kFuncoes[][3] = {{"04", "122", "Administração geral"}, {"08", "244", "Assistência comunitária"},
                                                  {"10", "301", "Atenção básica"},      {"12", "361", "Ensino fundamental"},
                                                  {"15", "451", "Infraestrutura urbana"}};
        for (const auto& fn : kFuncoes) f("L100") << fn[0] << fn[1] << Utf8ParaCp1252(fn[2]);
        static const char* const kProgramas[][2] = {{"0001", "Gestão administrativa"}, {"0002", "Saúde da família"},
                                                    {"0003", "Educação de qualidade"},  {"0004", "Cidade mais limpa"},
                                                    {"0005", "Proteção social"}};
        for (const auto& pr : kProgramas) f("L150") << pr[0] << Utf8ParaCp1252(pr[1]);
        static const char* const kAcoes[][4] = {{"0001", "2001", "Manutenção dos serviços administrativos", "2"},
                                                {"0002", "2010", "Atendimento nas unidades básicas", "2"},
                                                {"0003", "1020", "Construção de escolas", "1"},
                                                {"0003", "2020", "Manutenção do ensino fundamental", "2"},
                                                {"0004", "1030", "Pavimentação de vias", "1"},
                                                {"0005", "2040", "Benefícios eventuais", "2"}};
        for (const auto& ac : kAcoes) f("L180") << ac[0] << ac[1] << Utf8ParaCp1252(ac[2]) << ac[3];
        static const char* const kNatDesp[][2] = {{"319011", "Vencimentos e vantagens fixas"}, {"339030", "Material de consumo"},
                                                  {"339036", "Outros serviços de terceiros - pessoa física"},
                                                  {"339039", "Outros serviços de terceiros - pessoa jurídica"},
                                                  {"449051", "Obras e instalações"}};
        for (const auto& nd : kNatDesp) f("L200") << nd[0] << 4 << Utf8ParaCp1252(nd[1]);
        static const char* const kNatRec[][2] = {{"11180111", "Imposto sobre a propriedade predial e territorial urbana"},
                                                 {"11180231", "Imposto sobre serviços"},
                                                 {"17115111", "Cota-parte do fundo de participação dos municípios"},
                                                 {"17215011", "Cota-parte do ICMS"}};
        for (const auto& nr : kNatRec) f("L250") << nr[0] << 4 << Utf8ParaCp1252(nr[1]);
        f("L300") << "001" << Utf8ParaCp1252("Recursos ordinários");
        f("L300") << "101" << Utf8ParaCp1252("Receitas vinculadas à educação");
        f("L300") << "102" << Utf8ParaCp1252("Receitas vinculadas à saúde");
        {
            // Creditors come from stream 61. About 300 per 1000 are people with a CPF in the third
            // field; the rest have a CNPJ in the second. About 20 per 1000 get "EX" instead of a
            // state.
            Aleatorio ac(o.semente, 61);
            for (std::uint64_t c = 0; c < nCred; ++c) {
                const bool pessoa = ac.PorMil(300);
                const std::string doc = pessoa ? NovoCpf(ac) : NovoCnpj(ac);
                f("L350") << Num("C", c + 1, 6) << (pessoa ? "" : doc) << (pessoa ? doc : "") << ""
                          << (pessoa ? cad.Pessoa(ac) : cad.Empresa(ac)) << (ac.PorMil(20) ? "EX" : ac.Um(cad.ufs));
            }
        }
        // A fixed forecast for each revenue nature.
        for (const auto& nr : kNatRec) f("L400") << anoTexto << "0101" << nr[0] << "001" << V(100000000);

        // Pass 1: what every appropriation commits, to give it room.
        std::vector<std::int64_t> empenhado(kQtdDotacoes);
        {
            // First replay: the net amount (value less cancellation) that each appropriation
            // receives.
            GeradorEmpenhos g(o, p, nCred);
            for (std::uint64_t n = 1; n <= nEmp; ++n) {
                const Empenho e = g.Proximo(n);
                empenhado[e.dotacao] += e.valor - e.anulado;
            }
        }
        // The appropriation is 13/10 of what it commits plus 100000. For example, 1000000
        // committed gives 1400000, so the commitments fit.
        for (std::size_t d = 0; d < kQtdDotacoes; ++d) {
            const Dotacao& dt = kDotacoes[d];
            f("L450") << anoTexto << dt.un << dt.fun << dt.subfun << dt.progr << dt.acao << dt.nat << dt.fonte
                      << V(empenhado[d] / 10 * 13 + 100000);
        }
        // A single additional-credit record against appropriation 0.
        f("L500") << "DEC-" + anoTexto + "/001" << DataTexto(MaisDias(p.inicio, 10)) << "1" << kDotacoes[0].un
                  << kDotacoes[0].acao << kDotacoes[0].nat << kDotacoes[0].fonte << V(500000) << "A";
        // Passes 2 to 5: commitments, settlements, payments, cancellations.
        {
            // Second replay: commitments with texts from stream 62. Injected ones name creditor
            // C999999, which no L350 declares; version 4 adds a process number.
            GeradorEmpenhos g(o, p, nCred);
            Aleatorio hist(o.semente, 62);
            for (std::uint64_t n = 1; n <= nEmp; ++n) {
                const Empenho e = g.Proximo(n);
                const Dotacao& dt = kDotacoes[e.dotacao];
                f("L550") << Num("", n, 7) << DataTexto(e.data) << dt.un << dt.acao << dt.nat << dt.fonte
                          << (e.credorInexistente ? "C999999" : Num("C", e.credor + 1, 6)) << "1" << V(e.valor)
                          << Utf8ParaCp1252("Despesa com ") + hist.Um(cad.produtos);
                if (v >= 4) f << "PA-" + anoTexto + "/" + Num("", n, 5);
            }
        }
        {
            // Third replay: settlements. The orphan settlement uses a number that no L550 has.
            GeradorEmpenhos g(o, p, nCred);
            for (std::uint64_t n = 1; n <= nEmp; ++n) {
                const Empenho e = g.Proximo(n);
                f("L600") << Num("", n, 7) << "1" << DataTexto(e.liquidacao) << V(e.liquidado);
                if (e.liquidacaoOrfa) f("L600") << "9999999" << "1" << DataTexto(e.liquidacao) << V(100);
            }
        }
        {
            // Fourth replay: payments, only where one was drawn.
            GeradorEmpenhos g(o, p, nCred);
            for (std::uint64_t n = 1; n <= nEmp; ++n) {
                const Empenho e = g.Proximo(n);
                if (e.pago) f("L650") << Num("", n, 7) << "1" << "1" << DataTexto(e.pagamento) << V(e.pago) << "";
            }
        }
        {
            // Fifth replay: cancellations, dated on the payment date.
            GeradorEmpenhos g(o, p, nCred);
            for (std::uint64_t n = 1; n <= nEmp; ++n) {
                const Empenho e = g.Proximo(n);
                if (e.anulado) f("L700") << Num("", n, 7) << DataTexto(e.pagamento) << V(e.anulado)
                                         << Utf8ParaCp1252("Saldo não utilizado");
            }
        }
        {
            // Revenue comes from stream 63: one receipt per month and nature, on days 1 to 27 of
            // the month.
            Aleatorio ar(o.semente, 63);
            for (const auto& [ano, mes] : p.meses)
                for (const auto& nr : kNatRec)
                    f("L750") << DataTexto(MaisDias(PrimeiroDia(ano, mes), static_cast<int>(ar.Abaixo(27)))) << "0101"
                              << nr[0] << "001" << V(ar.Entre(100000, 50000000));
            // Each month opens at the previous month's close. For example, 100000000 + 5000000 -
            // 7000000 closes at 98000000 D.
            std::int64_t saldo = 100000000;
            for (const auto& [ano, mes] : p.meses) {
                const std::int64_t deb = ar.Entre(0, 20000000), cred = ar.Entre(0, 20000000);
                const std::int64_t final = saldo + deb - cred;
                f("L800") << std::to_string(ano) << MesAno(ano, mes) << "1.1.1.1" << V(saldo < 0 ? -saldo : saldo)
                          << (saldo < 0 ? "C" : "D") << V(deb) << V(cred) << V(final < 0 ? -final : final)
                          << (final < 0 ? "C" : "D");
                saldo = final;
            }
        }
        f.Termina();
        f("L990") << static_cast<std::int64_t>(f.Bloco('L') + 1);
    } else {
        f("L001") << "1";
        f("L990") << 2;
    }

    // Block 9: the totals of every record code, then the line counts.
    f(o.versao == "002" ? "9000" : "9001") << "0";
    // Flushes the 9000 or 9001 line so that it is counted in the totals.
    f.Termina();
    std::vector<std::pair<std::string, std::uint64_t>> totais;
    for (const char* c : kCodigos)
        if (f.Qtd(c) > 0) totais.push_back({c, f.Qtd(c)});
    // For example, 20 codes with lines give 23 lines of 9900.
    const std::uint64_t linhas9900 = totais.size() + 3;  // and 9900, 9990, 9999 themselves
    totais.push_back({"9900", linhas9900});
    totais.push_back({"9990", 1});
    totais.push_back({"9999", 1});
    const bool estrutura = o.falhas.count(Falha::Estrutura) > 0;
    for (const auto& [codigo, qtd] : totais) {
        const bool errado = estrutura && codigo == (temI ? "I250" : "K300");
        f("9900") << codigo << static_cast<std::int64_t>(qtd + (errado ? 1 : 0));
    }
    // Block 9 lines: the 9000/9001 line, every 9900, 9990 and 9999.
    f("9990") << static_cast<std::int64_t>(1 + linhas9900 + 2);
    // Total already includes the pending 9990 line.
    const std::uint64_t total = f.Total() + 1;  // the lines so far and 9999 itself
    f("9999") << static_cast<std::int64_t>(total);
    f.Fecha();
    // After Fecha, the count covers every line written, 9999 included.
    return {{caminho, "NORVA$" + o.versao, f.Total()}};
}

}  // namespace zot::gerador
