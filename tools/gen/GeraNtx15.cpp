// NTX15 fixed-width files: fiscal documents (NTX15$DOCFIS) and bookkeeping
// (NTX15$CONTAB). Field widths follow rules/regras/20-ntx15-documentos-fiscais.sql
// and 21-ntx15-escrituracao-contabil.sql.
#include <algorithm>
#include <array>
#include <cstdio>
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

// Writes the prefix, then n zero-padded to at least `digitos` digits. For example, Codigo("P", 7,
// 6) gives "P000007" and Codigo("", 202303, 6) gives "202303". The registers and the documents
// build their codes through this one routine, so the codes on both sides match.
std::string Codigo(const char* prefixo, std::uint64_t n, int digitos) {
    char texto[40];
    std::snprintf(texto, sizeof texto, "%s%0*llu", prefixo, digitos, static_cast<unsigned long long>(n));
    return texto;
}

// Creates the folder and any missing parents before files are opened in it, and returns the path
// as text.
std::string Pasta(const fs::path& p) {
    fs::create_directories(p);
    return p.string();
}

// A line one character short: its last character, a blank of the last
// field, is left out.
void Encurta(std::string& linha) {
    // pop_back on an empty string is undefined, hence the check.
    if (!linha.empty()) linha.pop_back();
}

// Pairs a CFOP with the PIS/Cofins situation its items carry; both the PIS field and the Cofins
// field of an item take cst_pis.
struct Cfop {
    int codigo;
    const char* cst_pis;
};

// CFOPs of TAB_CFOP by operation, with a PIS/Cofins situation that fits.
const std::array<Cfop, 5> kCfopEntrada = {{{1102, "50"}, {2102, "50"}, {1101, "50"}, {1556, "98"}, {1403, "70"}}};
// 5405 here and 1403 among the entries are the only codes the item loop treats as st, giving CST
// "060" and no ICMS base.
const std::array<Cfop, 5> kCfopSaida = {{{5102, "01"}, {6102, "01"}, {5101, "01"}, {5405, "06"}, {6108, "01"}}};

// Units of measure of the table: code, description, factor to the standard
// unit in millionths. Every unit the products name is among them.
struct Unidade {
    const char* codigo;
    const char* descricao;
    // For example, CX at 12000000 is 12 standard units and SC at 50000000 is 50.
    std::int64_t fator_milionesimos;
};
const std::array<Unidade, 8> kUnidades = {{{"UN", "Unidade", 1000000},
                                           {"KG", "Quilograma", 1000000},
                                           {"CX", "Caixa com 12 unidades", 12000000},
                                           {"LT", "Litro", 1000000},
                                           {"M2", "Metro quadrado", 1000000},
                                           {"M3", "Metro cúbico", 1000000},
                                           {"PC", "Peça", 1000000},
                                           {"SC", "Saco de 50 kg", 50000000}}};

// Holds one item line's values while the document's totals are summed, so the items can be written
// after the document line. qtd_milesimos is the quantity times 1000. Rates are in hundredths of a
// percent, as the fixed orphan item shows: 1800 on a base of 100 gives 18.
struct Item {
    std::uint64_t produto;
    int cfop;
    const char* cst_pis;
    const char* cst_icms;
    std::int64_t qtd_milesimos, valor, bc_icms, aliq_icms, icms, bc_ipi, aliq_ipi, ipi;
};

}  // namespace

// Needs a month from 1 to 12, since mes 0 is rejected here. The product block must run before the
// document loop because it fills aliqIpi, which the items read.
std::vector<ArquivoGerado> GeraDocumentosFiscais(const Opcoes& o) {
    if (o.mes < 1 || o.mes > 12) throw std::runtime_error("Informe o mês do período (--periodo AAAAMM).");
    const Cadastros& cad = Cadastros::Instancia();
    const Data inicio = PrimeiroDia(o.ano, o.mes), fim = UltimoDia(o.ano, o.mes);
    const int dias = DiasEntre(inicio, fim);
    // Register sizes scale with the requested lines and are clamped. 1000 lines give 25
    // participants and 16 products, 100 lines give the floor of 10 for each, and no register
    // passes 20000.
    const std::uint64_t nPart = std::clamp<std::uint64_t>(o.linhas / 40, 10, 20000);
    const std::uint64_t nProd = std::clamp<std::uint64_t>(o.linhas / 60, 10, 20000);
    const fs::path tabelas = Pasta(o.pasta / "tabelas");
    // The folder name is the year times 100 plus the month: 2023 and 3 give 202303.
    const fs::path mes = Pasta(o.pasta / Codigo("", static_cast<std::uint64_t>(o.ano) * 100 + o.mes, 6));
    std::vector<ArquivoGerado> gerados;

    // Participants (the same register serves every month).
    {
        Aleatorio a(o.semente, 1);
        Injetor dv(o, Falha::DigitoVerificador, 1);
        ArquivoSaida arq(tabelas / "participantes.txt");
        std::string l;
        for (std::uint64_t i = 0; i < nPart; ++i) {
            // Persons, chosen with PorMil(200), get a CPF, "ISENTO" in the third field and an
            // empty e-mail. Companies get a CNPJ, a 12-digit number and an e-mail built from the
            // simplified name cut to 30 characters.
            const bool pessoa = a.PorMil(200);
            const std::string nome = pessoa ? cad.Pessoa(a) : cad.Empresa(a);
            std::string doc = pessoa ? NovoCpf(a) : NovoCnpj(a);
            // Only the CPF/CNPJ takes the check-digit mistake. The code "P" plus the index stays
            // intact, so documents still find the participant.
            if (dv.Agora()) doc = ComDigitoErrado(doc);
            l.clear();
            Texto(l, Codigo("P", i, 6), 14);
            Texto(l, doc, 14);
            Texto(l, pessoa ? "ISENTO" : Codigo("", a.Abaixo(1000000000000ULL), 12), 14);
            Texto(l, nome, 60);
            Texto(l, a.Um(cad.ufs), 2);
            Inteiro(l, a.Entre(1000000, 99999999), 8);
            Inteiro(l, a.Entre(1100015, 5300108), 7);
            char fone[24];
            std::snprintf(fone, sizeof fone, "(%02d) %04d-%04d", static_cast<int>(a.Entre(11, 99)),
                          static_cast<int>(a.Entre(2000, 3999)), static_cast<int>(a.Abaixo(10000)));
            Texto(l, fone, 20);
            Texto(l, pessoa ? "" : "contato@" + Simplifica(nome).substr(0, 30) + ".com.br", 50);
            // Registration falls 30 to 900 days before the month starts, which puts it ahead of
            // every document of the month.
            DataFixa(l, MaisDias(inicio, -static_cast<int>(a.Entre(30, 900))));
            arq.Linha(l);
        }
        arq.Fecha();
        gerados.push_back({tabelas / "participantes.txt", "NTX15$PART", arq.QtdLinhas()});
    }

    // Products; their IPI rates are kept for the items.
    std::vector<std::int64_t> aliqIpi(nProd);
    {
        Aleatorio a(o.semente, 2);
        ArquivoSaida arq(tabelas / "produtos.txt");
        std::string l;
        // Two of the five rates are zero, so a product is free of IPI on two draws in five; 1000
        // is 10%. The situation field below follows the rate: "04" when taxed, "00" when not.
        static constexpr std::int64_t kAliquotas[] = {0, 0, 500, 1000, 1500};
        for (std::uint64_t i = 0; i < nProd; ++i) {
            // aliqIpi is indexed by the product number, the same number an item draws with
            // Abaixo(nProd), so an item's IPI follows its product's register line.
            aliqIpi[i] = kAliquotas[a.Abaixo(5)];
            l.clear();
            Texto(l, Codigo("PRD", i, 6), 20);
            Texto(l, a.Um(cad.produtos) + " " + Codigo("", i, 4), 60);
            Inteiro(l, a.Entre(10000000, 99999999), 8);
            Texto(l, a.Um(cad.unidades), 6);
            Texto(l, aliqIpi[i] > 0 ? "04" : "00", 2);
            Centavos(l, aliqIpi[i], 6);
            DataFixa(l, MaisDias(inicio, -static_cast<int>(a.Entre(30, 900))));
            arq.Linha(l);
        }
        arq.Fecha();
        gerados.push_back({tabelas / "produtos.txt", "NTX15$PROD", arq.QtdLinhas()});
    }

    // Units of measure: a fixed table, dated like the other registers.
    {
        ArquivoSaida arq(tabelas / "unidades.txt");
        std::string l;
        // Written from the fixed table, not drawn, so this file is the same for any seed.
        // Descriptions are converted to CP1252 because they hold accented letters.
        for (const Unidade& u : kUnidades) {
            l.clear();
            Texto(l, u.codigo, 6);
            Texto(l, Utf8ParaCp1252(u.descricao), 40);
            Inteiro(l, u.fator_milionesimos, 15);
            // Dated 365 days before the month starts.
            DataFixa(l, MaisDias(inicio, -365));
            arq.Linha(l);
        }
        arq.Fecha();
        gerados.push_back({tabelas / "unidades.txt", "NTX15$UNID", arq.QtdLinhas()});
    }

    // Documents, their items and their references, in one pass.
    Aleatorio a(o.semente, 3);
    // Cadastro has three injectors, one for each code it can spoil: the participant, the product
    // and the unit.
    Injetor foraPeriodo(o, Falha::ForaDoPeriodo, 3), soma(o, Falha::Soma, 3), orfao(o, Falha::Orfao, 3),
        cadPart(o, Falha::Cadastro, 3), cadProd(o, Falha::Cadastro, 4), cadUnid(o, Falha::Cadastro, 5),
        curta(o, Falha::Tamanho, 3);
    // With "falta", documents and references are still built but never written, and their files
    // are removed after the loop. The items still go out, so none of them finds its document.
    const bool semDocumentos = o.falhas.count(Falha::ArquivoFaltando) > 0;
    ArquivoSaida docs(mes / "documentos.txt"), itens(mes / "itens.txt"), refs(mes / "referenciados.txt");

    // Holds a participant's last document of this month. num 0 means none yet, because document
    // numbers start at 1001.
    struct Anterior { std::string mod, serie; std::uint64_t num = 0; Data emissao; };
    std::vector<Anterior> ultimo(nPart);
    std::vector<Item> doc_itens;
    std::string l;
    // It is pre-incremented below, so the first document is 1001 and each document gets a new
    // number.
    std::uint64_t numero = 1000;
    // The count is checked only between documents, so the files can pass o.linhas by one
    // document's lines. With "falta" the document count stays zero, so the items alone must reach
    // the target.
    while (docs.QtdLinhas() + itens.QtdLinhas() < o.linhas) {
        const bool entrada = a.PorMil(450);
        const std::uint64_t part = a.Abaixo(nPart);
        const std::string codPart = cadPart.Agora() ? Codigo("X", part, 6) : Codigo("P", part, 6);
        const std::string mod = a.PorMil(800) ? "55" : "01";
        const std::string serie = mod == "55" ? "1" : "";
        const std::uint64_t num = ++numero;
        // The entry date is any day of the month. Issue is up to three days earlier but never
        // before the first: an entry on the 2nd with a draw of 3 gives an issue on the 1st.
        Data dataEntrada = MaisDias(inicio, static_cast<int>(a.Abaixo(dias + 1)));
        const Data emissao = std::max(inicio, MaisDias(dataEntrada, -static_cast<int>(a.Abaixo(4))));
        // This runs after emissao is fixed, so only the entry date leaves the period, landing 1 to
        // 20 days after its end.
        if (foraPeriodo.Agora()) dataEntrada = MaisDias(fim, 1 + static_cast<int>(a.Abaixo(20)));
        const bool cancelado = a.PorMil(10);

        // Items first: the document carries their totals.
        doc_itens.clear();
        std::int64_t merc = 0, ipi = 0, bcIcms = 0, icms = 0, bcIpi = 0;
        // Cancelled documents get no items and no freight, so their totals are zero, and they
        // carry situation "02" below.
        const int nItens = cancelado ? 0 : static_cast<int>(a.Entre(1, 5));
        for (int k = 0; k < nItens; ++k) {
            const Cfop& c = entrada ? kCfopEntrada[a.Abaixo(kCfopEntrada.size())] : kCfopSaida[a.Abaixo(kCfopSaida.size())];
            Item it{};
            it.produto = a.Abaixo(nProd);
            it.cfop = c.codigo;
            it.cst_pis = c.cst_pis;
            it.qtd_milesimos = a.Entre(1, 200) * 1000;
            // The value is whole units times a unit price: 3000 thousandths at a price of 1250
            // give 3750.
            it.valor = it.qtd_milesimos / 1000 * a.Entre(50, 90000);
            const bool st = c.codigo == 1403 || c.codigo == 5405;
            it.cst_icms = st ? "060" : "000";
            // CFOPs whose first digit is 2 or 6 take 1200, and other non-st ones take 1800. For
            // example, 6102 / 1000 is 6, so it takes 1200.
            it.aliq_icms = st ? 0 : (c.codigo / 1000 == 6 || c.codigo / 1000 == 2 ? 1200 : 1800);
            it.bc_icms = st ? 0 : it.valor;
            it.icms = Aliquota(it.bc_icms, it.aliq_icms);
            it.aliq_ipi = aliqIpi[it.produto];
            // The IPI base is set only for products with a rate, so bcIpi sums only taxed items.
            it.bc_ipi = it.aliq_ipi > 0 ? it.valor : 0;
            it.ipi = Aliquota(it.bc_ipi, it.aliq_ipi);
            merc += it.valor; ipi += it.ipi; bcIcms += it.bc_icms; icms += it.icms; bcIpi += it.bc_ipi;
            doc_itens.push_back(it);
        }
        const std::int64_t frete = !cancelado && a.PorMil(200) ? a.Entre(1000, 50000) : 0;
        // ICMS is not part of the total. The "soma" mistake adds 10000, so the header no longer
        // equals its parts.
        std::int64_t total = merc + frete + ipi;
        if (soma.Agora()) total += 10000;

        l.clear();
        Texto(l, o.cnpj, 14);
        Texto(l, entrada ? "E" : "S", 1);
        Texto(l, entrada ? "1" : "0", 1);
        Texto(l, codPart, 14);
        Texto(l, mod, 2);
        Texto(l, serie, 3);
        Inteiro(l, static_cast<std::int64_t>(num), 9);
        DataFixa(l, emissao);
        DataFixa(l, dataEntrada);
        Texto(l, cancelado ? "02" : "00", 2);
        // The second and fifth money fields are always zero. The others are, in order, total,
        // goods, freight, ICMS base, ICMS, IPI base and IPI.
        for (std::int64_t v : {total, std::int64_t{0}, merc, frete, std::int64_t{0}, bcIcms, icms, bcIpi, ipi})
            Centavos(l, v, 15);
        // Model 55 gets a random 44-digit key. Model 01 gets a blank key field, and only there is
        // the short-line mistake applied, so the dropped character is a blank of that field.
        if (mod == "55") {
            std::string chave;
            for (int k = 0; k < 44; ++k) chave += a.Digito();
            Texto(l, chave, 44);
        } else {
            Texto(l, "", 44);
            if (curta.Agora()) Encurta(l);
        }
        if (!semDocumentos) docs.Linha(l);

        for (int k = 0; k < nItens; ++k) {
            const Item& it = doc_itens[k];
            l.clear();
            Texto(l, entrada ? "E" : "S", 1);
            Texto(l, codPart, 14);
            Texto(l, mod, 2);
            Texto(l, serie, 3);
            Inteiro(l, static_cast<std::int64_t>(num), 9);
            // Item numbers count from 1 within each document.
            Inteiro(l, k + 1, 3);
            Texto(l, cadProd.Agora() ? "SEMCADASTRO" : Codigo("PRD", it.produto, 6), 20);
            Inteiro(l, it.cfop, 4);
            Texto(l, it.cst_icms, 3);
            // IPI situation by rate and direction: taxed items get "00" on entry and "50" on exit;
            // untaxed ones get "49" and "99".
            Texto(l, it.aliq_ipi > 0 ? (entrada ? "00" : "50") : (entrada ? "49" : "99"), 2);
            // PIS and Cofins share the situation taken from the CFOP table.
            Texto(l, it.cst_pis, 2);
            Texto(l, it.cst_pis, 2);
            Inteiro(l, it.qtd_milesimos, 15);
            // "CXA" is not in kUnidades, so the Cadastro mistake gives a unit missing from the
            // table.
            Texto(l, cadUnid.Agora() ? "CXA" : "UN", 6);
            Centavos(l, it.valor, 15);
            Centavos(l, 0, 15);
            Centavos(l, it.bc_icms, 15);
            Centavos(l, it.aliq_icms, 6);
            Centavos(l, it.icms, 15);
            Centavos(l, it.bc_ipi, 15);
            Centavos(l, it.aliq_ipi, 6);
            Centavos(l, it.ipi, 15);
            itens.Linha(l);
        }
        if (orfao.Agora()) {
            // An item of a document the month does not have.
            l.clear();
            Texto(l, "S", 1); Texto(l, Codigo("P", 0, 6), 14); Texto(l, "55", 2); Texto(l, "1", 3);
            // Number 999999999 is far above the numbers the loop hands out from 1001. Every other
            // value follows the normal rules: 1 unit, value 100 and ICMS 18 at 1800. Only the
            // missing document is wrong.
            Inteiro(l, 999999999, 9); Inteiro(l, 1, 3); Texto(l, Codigo("PRD", 0, 6), 20); Inteiro(l, 5102, 4);
            Texto(l, "000", 3); Texto(l, "99", 2); Texto(l, "01", 2); Texto(l, "01", 2); Inteiro(l, 1000, 15);
            Texto(l, "UN", 6); Centavos(l, 100, 15); Centavos(l, 0, 15); Centavos(l, 100, 15); Centavos(l, 1800, 6);
            Centavos(l, 18, 15); Centavos(l, 0, 15); Centavos(l, 0, 6); Centavos(l, 0, 15);
            itens.Linha(l);
        }

        // Some exits refer to the participant's previous document of the month.
        Anterior& ant = ultimo[part];
        // A reference is written only for an exit that is not cancelled and whose participant
        // already had a document this month. ant is overwritten after every pass, so that earlier
        // document may be an entry or a cancelled one.
        if (!entrada && ant.num != 0 && !cancelado && a.PorMil(50)) {
            l.clear();
            Texto(l, "S", 1); Texto(l, codPart, 14); Texto(l, mod, 2); Texto(l, serie, 3);
            Inteiro(l, static_cast<std::int64_t>(num), 9);
            Texto(l, ant.mod, 2); Texto(l, ant.serie, 3);
            Inteiro(l, static_cast<std::int64_t>(ant.num), 9);
            DataFixa(l, ant.emissao);
            if (!semDocumentos) refs.Linha(l);
        }
        // This update comes after the reference check, so a document never refers to itself.
        ant = {mod, serie, num, emissao};
    }
    docs.Fecha();
    itens.Fecha();
    refs.Fecha();
    // Removed files are left out of the returned list, so callers only see files that exist.
    if (semDocumentos) {
        fs::remove(mes / "documentos.txt");
        fs::remove(mes / "referenciados.txt");
    } else {
        gerados.push_back({mes / "documentos.txt", "NTX15$NFCB", docs.QtdLinhas()});
        // References are optional: no file when the month has none.
        if (refs.QtdLinhas() > 0) gerados.push_back({mes / "referenciados.txt", "NTX15$NFRF", refs.QtdLinhas()});
        else fs::remove(mes / "referenciados.txt");
    }
    // The items file is always listed, even with no lines.
    gerados.push_back({mes / "itens.txt", "NTX15$NFIT", itens.QtdLinhas()});
    return gerados;
}

// Covers the whole year o.ano and ignores the month. The registers come first, then opening
// balances, then entries until lancamentos.txt reaches o.linhas.
std::vector<ArquivoGerado> GeraContabil(const Opcoes& o) {
    const Cadastros& cad = Cadastros::Instancia();
    const Data inicio = PrimeiroDia(o.ano, 1), fim = UltimoDia(o.ano, 12);
    const int dias = DiasEntre(inicio, fim);
    const fs::path tabelas = Pasta(o.pasta / "tabelas");
    const fs::path ano = Pasta(o.pasta / std::to_string(o.ano));
    std::vector<ArquivoGerado> gerados;

    // The chart: four top accounts, seven groups, and the analytic accounts
    // spread over the groups.
    struct Grupo { const char* codigo; const char* nome; const char* natureza; const char* pai; };
    static const Grupo kGrupos[] = {
        {"1.1", "Ativo circulante", "01", "1"},          {"1.2", "Ativo não circulante", "01", "1"},
        {"2.1", "Passivo circulante", "02", "2"},        {"2.2", "Passivo não circulante", "02", "2"},
        {"3.1", "Patrimônio líquido", "03", "3"},        {"4.1", "Receitas", "04", "4"},
        {"4.2", "Custos e despesas", "04", "4"}};
    static const Grupo kTopo[] = {{"1", "Ativo", "01", ""}, {"2", "Passivo", "02", ""},
                                  {"3", "Patrimônio líquido", "03", ""}, {"4", "Resultado", "04", ""}};
    // At least 7 accounts, so each group has one. 1000 lines give 5, raised to 7; 10000 lines give
    // 50.
    const std::uint64_t nContas = std::clamp<std::uint64_t>(o.linhas / 200, 7, 2000);
    // Account i belongs to group i % 7 with serial i / 7 + 1, so i = 9 gives "2.1.0002". Balances
    // and entries call this too, so their codes match the chart.
    auto conta = [&](std::uint64_t i) {
        return std::string(kGrupos[i % 7].codigo) + "." + Codigo("", i / 7 + 1, 4);
    };
    const Data atualizacao = MaisDias(inicio, -45);
    {
        ArquivoSaida arq(tabelas / "plano_contas.txt");
        std::string l;
        auto sintetica = [&](const Grupo& g, int nivel) {
            l.clear();
            Texto(l, g.codigo, 20); Texto(l, g.pai, 20); Inteiro(l, nivel, 3); Texto(l, "S", 1);
            Texto(l, g.natureza, 2); Texto(l, Utf8ParaCp1252(g.nome), 60); DataFixa(l, atualizacao);
            arq.Linha(l);
        };
        // Each top account (level 1) is followed by its groups (level 2), matched on pai. All of
        // these are synthetic "S" lines, and the analytic level-3 accounts come after them.
        for (const Grupo& t : kTopo) {
            sintetica(t, 1);
            for (const Grupo& g : kGrupos)
                if (std::string(g.pai) == t.codigo) sintetica(g, 2);
        }
        for (std::uint64_t i = 0; i < nContas; ++i) {
            const Grupo& g = kGrupos[i % 7];
            l.clear();
            Texto(l, conta(i), 20); Texto(l, g.codigo, 20); Inteiro(l, 3, 3); Texto(l, "A", 1);
            Texto(l, g.natureza, 2); Texto(l, Utf8ParaCp1252(g.nome) + " " + Codigo("", i / 7 + 1, 4), 60);
            DataFixa(l, atualizacao);
            arq.Linha(l);
        }
        arq.Fecha();
        gerados.push_back({tabelas / "plano_contas.txt", "NTX15$PLCT", arq.QtdLinhas()});
    }
    {
        ArquivoSaida arq(tabelas / "centros_custos.txt");
        static const char* kCentros[] = {"Administração", "Comercial", "Produção", "Logística", "Financeiro", "Diretoria"};
        std::string l;
        for (int i = 0; i < 6; ++i) {
            l.clear();
            // Codes run CC01 to CC06, the range the entries draw their cost centres from.
            Texto(l, Codigo("CC", i + 1, 2), 20); Texto(l, Utf8ParaCp1252(kCentros[i]), 60); DataFixa(l, atualizacao);
            arq.Linha(l);
        }
        arq.Fecha();
        gerados.push_back({tabelas / "centros_custos.txt", "NTX15$CCUS", arq.QtdLinhas()});
    }
    {
        Aleatorio a(o.semente, 5);
        ArquivoSaida arq(ano / "saldos_iniciais.txt");
        std::string l;
        for (std::uint64_t i = 0; i < nContas; ++i) {
            // Indexes 5 and 6 of kGrupos are 4.1 and 4.2, so those accounts get no opening line.
            if (i % 7 >= 5) continue;  // results start every year from zero
            l.clear();
            Texto(l, conta(i), 20); DataFixa(l, inicio); Centavos(l, a.Entre(0, 50000000), 17);
            // Accounts of groups 1.1 and 1.2 open on the debit side; those of 2.1, 2.2 and 3.1
            // open on the credit side.
            Texto(l, i % 7 < 2 ? "D" : "C", 1);
            arq.Linha(l);
        }
        arq.Fecha();
        gerados.push_back({ano / "saldos_iniciais.txt", "NTX15$SLDI", arq.QtdLinhas()});
    }

    // Entries: two to four lines each, debits equal to credits.
    Aleatorio a(o.semente, 6);
    Injetor foraPeriodo(o, Falha::ForaDoPeriodo, 6), soma(o, Falha::Soma, 6), cadastro(o, Falha::Cadastro, 6),
        curta(o, Falha::Tamanho, 6);
    ArquivoSaida arq(ano / "lancamentos.txt");
    std::string l;
    // n numbers the entries. The line count is checked only between entries, and an entry has up
    // to four lines, so the file can pass o.linhas by three.
    for (std::uint64_t n = 1; arq.QtdLinhas() < o.linhas; ++n) {
        Data data = MaisDias(inicio, static_cast<int>(a.Abaixo(dias + 1)));
        // The mistake moves the date 1 to 30 days before 1 January.
        if (foraPeriodo.Agora()) data = MaisDias(inicio, -static_cast<int>(1 + a.Abaixo(30)));
        const std::string historico = a.Um(cad.historicos);
        const std::int64_t valor = a.Entre(100, 10000000);
        const int debitos = static_cast<int>(a.Entre(1, 2)), creditos = static_cast<int>(a.Entre(1, 2));
        // Writes one line and draws its own account. A cost centre is added only for result
        // accounts (c % 7 of 5 or 6), and it depends on c even when the Cadastro mistake writes
        // "9.9.9999" instead.
        auto partida = [&](std::int64_t v, const char* dc) {
            const std::uint64_t c = a.Abaixo(nContas);
            l.clear();
            Texto(l, Codigo("L", n, 8), 20);
            DataFixa(l, data);
            Texto(l, cadastro.Agora() ? "9.9.9999" : conta(c), 20);
            Texto(l, c % 7 >= 5 ? Codigo("CC", 1 + a.Abaixo(6), 2) : "", 20);
            // Adds 100 to a single line, so that entry's debits and credits differ by 100.
            Centavos(l, soma.Agora() ? v + 100 : v, 17);
            Texto(l, dc, 1);
            Texto(l, "", 10);
            Texto(l, historico, 150);
            Texto(l, "", 14);
            if (curta.Agora()) Encurta(l);
            arq.Linha(l);
        };
        // The last part takes the remainder, so the parts sum to valor: 1001 over two debits gives
        // 500 and 501.
        for (int k = 0, resto = debitos; k < debitos; ++k, --resto)
            partida(resto == 1 ? valor - (valor / debitos) * (debitos - 1) : valor / debitos, "D");
        for (int k = 0, resto = creditos; k < creditos; ++k, --resto)
            partida(resto == 1 ? valor - (valor / creditos) * (creditos - 1) : valor / creditos, "C");
    }
    arq.Fecha();
    gerados.push_back({ano / "lancamentos.txt", "NTX15$LCTO", arq.QtdLinhas()});
    return gerados;
}

}  // namespace zot::gerador
