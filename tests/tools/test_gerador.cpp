// The file generator: reproducible bytes, files that follow the layouts of
// the rules sources, and mistakes that show where asked for.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Gerador.h"
#include "PastaTemporaria.h"
#include "engine/ValidaNumeros.h"

namespace fs = std::filesystem;
using namespace zot::gerador;
using zot::TValidaNumeros;

namespace {

// Tests the file generator by running Gera into temporary folders and reading back what it wrote.
// Small helpers read a file's raw bytes, split it into CR LF lines and fields, and build Opcoes.
// LeiautesDasFontes parses the rules sources once into a line length and a field list per record
// type, which the layout tests compare with each generated file's id_registro. Reproducibility is
// checked per kind by a parameterized suite, NORVA totals by re-counting codes, and each Falha by
// the mark it must leave, with check digits read through per-case extractors; invalid options and
// CNPJs must raise runtime_error.
std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines of a file written with CR LF; a lone LF fails the test.
std::vector<std::string> Linhas(const fs::path& p) {
    // Splits on CR LF only: a final line without CR LF is reported and dropped, and a bare LF
    // inside a line is reported but kept. For "a\r\nb" the result is {"a"} plus one failure, and
    // an empty file yields no lines.
    const std::string b = Bytes(p);
    std::vector<std::string> r;
    std::size_t ini = 0;
    while (ini < b.size()) {
        const std::size_t fim = b.find("\r\n", ini);
        EXPECT_NE(fim, std::string::npos) << p << ": última linha sem CR LF";
        if (fim == std::string::npos) break;
        r.push_back(b.substr(ini, fim - ini));
        EXPECT_EQ(r.back().find('\n'), std::string::npos) << p << ": LF sem CR";
        ini = fim + 2;
    }
    return r;
}

std::vector<std::string> Divide(const std::string& s, char sep) {
    std::vector<std::string> r;
    std::size_t ini = 0;
    // Every separator ends a piece and the rest after the last one is pushed too, so n separators
    // give n+1 pieces: "a;;b" gives {"a", "", "b"} and an empty string gives {""}.
    for (std::size_t fim; (fim = s.find(sep, ini)) != std::string::npos; ini = fim + 1) r.push_back(s.substr(ini, fim - ini));
    r.push_back(s.substr(ini));
    return r;
}

// What the rules sources say of a record type: line length and fields.
struct Leiaute {
    // Line length from the CFG_IMPORTACAO row; it stays 0 when a type has only CFG_CAMPOS rows,
    // which the fixed-width test rejects.
    int tamanho = 0;
    // Field names in the order their CFG_CAMPOS rows are met while reading the files.
    std::vector<std::string> campos;
};

const std::map<std::string, Leiaute>& LeiautesDasFontes() {
    // Built once on first call and shared by all tests; files are read in whatever order
    // directory_iterator gives, so a type whose fields span several files gets them in that order.
    static const std::map<std::string, Leiaute> leiautes = [] {
        std::map<std::string, Leiaute> r;
        // Group 1 is the record id and group 2 the number after the T/P/N flag, read as the line
        // length; the two quoted texts in between may contain doubled quotes.
        const std::regex importacao(R"(^INSERT INTO CFG_IMPORTACAO VALUES \('([^']+)', '[DE]', '(?:[^']|'')*',\s*'(?:[^']|'')*',\s*'[TPN]',\s*(\d+),)");
        const std::regex campo(R"(^INSERT INTO CFG_CAMPOS VALUES \('([^']+)', '([A-Z_0-9]+)',)");
        // ZOT_FONTES_REGRAS comes from the build; every file in its regras subfolder is scanned
        // line by line, and lines matching neither pattern are ignored.
        for (const auto& e : fs::directory_iterator(fs::path(ZOT_FONTES_REGRAS) / "regras")) {
            std::ifstream f(e.path());
            for (std::string l; std::getline(f, l);) {
                std::smatch m;
                // Only one pattern counts per line, importacao first; a repeated import row for an
                // id overwrites the length, while a repeated field row appends a second copy of
                // the name.
                if (std::regex_search(l, m, importacao)) r[m[1]].tamanho = std::stoi(m[2]);
                else if (std::regex_search(l, m, campo)) r[m[1]].campos.push_back(m[2]);
            }
        }
        return r;
    }();
    return leiautes;
}

std::vector<ArquivoGerado> GeraEm(const fs::path& pasta, Opcoes o) {
    // The options arrive by value, so the caller's copy keeps its own folder.
    o.pasta = pasta;
    return Gera(o);
}

// Month 0 is how the yearly kinds are asked for; the rejection test shows docfis refuses it. Lines
// default to 300.
Opcoes Tipo(const std::string& tipo, int ano, unsigned mes, std::uint64_t linhas = 300) {
    Opcoes o;
    o.tipo = tipo;
    o.ano = ano;
    o.mes = mes;
    o.linhas = linhas;
    return o;
}

const ArquivoGerado& Registro(const std::vector<ArquivoGerado>& g, const std::string& id) {
    // Returns the first file with that id; a missing id throws, so the calling test stops with a
    // message instead of reading an empty path.
    for (const auto& a : g)
        if (a.id_registro == id) return a;
    throw std::runtime_error("arquivo de " + id + " não gerado");
}

}  // namespace

namespace zot::gerador {
// Test names and messages show the kind of the options.
void PrintTo(const Opcoes& o, std::ostream* os) { *os << o.tipo; }
}  // namespace zot::gerador

// --- Reproducible bytes, for every kind --------------------------------------

class PorTipo : public ::testing::TestWithParam<Opcoes> {};

TEST_P(PorTipo, MesmaSementeMesmosBytesOutraSementeOutros) {
    zot::teste::PastaTemporaria pasta;
    Opcoes o = GetParam();
    const auto a = GeraEm(pasta.caminho() / "a", o);
    const auto b = GeraEm(pasta.caminho() / "b", o);
    // Only the seed changes for c, and at least one file must differ, so a generator ignoring the
    // seed fails.
    o.semente = 2;
    const auto c = GeraEm(pasta.caminho() / "c", o);
    // Files are paired by index, which relies on Gera returning them in the same order for the
    // same options.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    bool algumDiferente = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(Bytes(a[i].caminho), Bytes(b[i].caminho)) << a[i].caminho;
        EXPECT_GT(fs::file_size(a[i].caminho), 0u) << a[i].caminho;
        algumDiferente |= Bytes(a[i].caminho) != Bytes(c[i].caminho);
    }
    EXPECT_TRUE(algumDiferente);
}

// Test names come from tipo, so each kind in this list must be distinct and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Gerador, PorTipo,
                         ::testing::Values(Tipo("autenticacao", 2023, 1), Tipo("norva", 2013, 0),
                                           Tipo("docfis", 2023, 1), Tipo("contabil", 2012, 0),
                                           Tipo("prevcsv", 2023, 1), Tipo("prevfixo", 2012, 0)),
                         [](const auto& info) { return info.param.tipo; });

// --- Layouts of the rules sources ---------------------------------------------

TEST(GeradorLeiaute, LinhasPosicionaisTemOTamanhoDoLeiaute) {
    zot::teste::PastaTemporaria pasta;
    Opcoes consolidado = Tipo("prevfixo", 2012, 0);
    consolidado.consolidado = true;
    for (const Opcoes& o : {Tipo("docfis", 2023, 1), Tipo("contabil", 2012, 0), Tipo("prevfixo", 2012, 0), consolidado}) {
        // The subfolder name adds 0 or 1 for consolidado, so the two prevfixo runs land in
        // "prevfixo0" and "prevfixo1" and do not overwrite each other.
        for (const ArquivoGerado& a : GeraEm(pasta.caminho() / (o.tipo + std::to_string(o.consolidado)), o)) {
            // at() throws for an id the rules sources do not list, failing the test with an
            // exception.
            const int tamanho = LeiautesDasFontes().at(a.id_registro).tamanho;
            ASSERT_GT(tamanho, 0) << a.id_registro;
            const auto linhas = Linhas(a.caminho);
            // The line count Gera reports must match what is on disk.
            EXPECT_EQ(linhas.size(), a.linhas) << a.caminho;
            for (std::size_t n = 0; n < linhas.size(); ++n)
                ASSERT_EQ(static_cast<int>(linhas[n].size()), tamanho) << a.caminho << " linha " << n + 1;
        }
    }
}

TEST(GeradorLeiaute, CsvTemNoCabecalhoOsCamposDoLeiaute) {
    zot::teste::PastaTemporaria pasta;
    for (const ArquivoGerado& a : GeraEm(pasta.caminho(), Tipo("prevcsv", 2023, 1))) {
        const auto& campos = LeiautesDasFontes().at(a.id_registro).campos;
        const auto linhas = Linhas(a.caminho);
        ASSERT_FALSE(linhas.empty());
        // The header must equal the layout's field list in order; later lines only need the same
        // number of ';' pieces, so empty fields are allowed.
        EXPECT_EQ(Divide(linhas[0], ';'), campos) << a.caminho;
        for (std::size_t n = 1; n < linhas.size(); ++n)
            ASSERT_EQ(Divide(linhas[n], ';').size(), campos.size()) << a.caminho << " linha " << n + 1;
    }
}

// A NORVA file closes its own totals: per record code (9900), per block
// (x990) and for the file (9999), in the order of the codes, each code with
// the fields of its layout.
class NorvaPorConteudo : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(NorvaPorConteudo, FechaSeusTotaisNaOrdemDosRegistros) {
    // Every code ends with '|', so searching the code plus '|' finds whole codes, and the position
    // found is the code's rank: "I250|" sits after "I200|".
    static const std::string kOrdem =
        "0000|0001|0050|0100|0990|I001|I005|I050|I100|I150|I200|I250|I990|K001|K050|K100|K150|K200|K250|K300|"
        "K990|L001|L050|L100|L150|L180|L200|L250|L300|L350|L400|L450|L500|L550|L600|L650|L700|L750|L800|L990|"
        "9000|9001|9900|9990|9999|";
    zot::teste::PastaTemporaria pasta;
    Opcoes o = Tipo("norva", 2013, 0, 600);
    o.versao = GetParam().first;
    o.conteudo = GetParam().second;
    const auto g = GeraEm(pasta.caminho(), o);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].id_registro, "NORVA$" + o.versao);
    const auto linhas = Linhas(g[0].caminho);
    ASSERT_GT(linhas.size(), 20u);

    // Fields of the opening 0000 line: 17 pieces, version at 14, the year's first and last day as
    // DDMMYYYY at 12 and 13, "1" at 11 and a CNPJ with valid check digits at 2.
    const auto abertura = Divide(linhas[0], '|');
    ASSERT_EQ(abertura.size(), 17u);
    EXPECT_EQ(abertura[14], o.versao);
    EXPECT_EQ(abertura[12], "01012013");
    EXPECT_EQ(abertura[13], "31122013");
    EXPECT_EQ(abertura[11], "1");
    EXPECT_TRUE(TValidaNumeros::ValidaCNPJ(abertura[2]));

    std::map<std::string, std::uint64_t> porCodigo, declarado;
    std::map<char, std::uint64_t> porBloco, fechamento;
    std::map<std::string, std::size_t> campos;
    std::size_t anterior = 0;
    for (const std::string& l : linhas) {
        const std::string codigo = l.substr(0, 4);
        const std::size_t pos = kOrdem.find(codigo + "|");
        ASSERT_NE(pos, std::string::npos) << l;
        // Equal positions pass, so a code may repeat as long as no line goes back to an earlier
        // code.
        ASSERT_GE(pos, anterior) << "fora de ordem: " << l;
        anterior = pos;
        const std::size_t n = Divide(l, '|').size();
        // The first line of each code fixes its field count, and every later line of that code
        // must match it.
        if (!campos.count(codigo)) campos[codigo] = n;
        ASSERT_EQ(campos[codigo], n) << "quantidade de campos variável em " << codigo;
        ++porCodigo[codigo];
        ++porBloco[codigo[0]];
        // A 9900 line reads like "9900|I250|12": characters 5 to 8 name the code and the rest is
        // its declared count, here 12 for I250.
        if (codigo == "9900") declarado[l.substr(5, 4)] = std::stoull(l.substr(10));
        // Block closers x990 carry the block's line count after the '|', e.g. "I990|57"; porBloco
        // counts every line starting with that letter, so the opening and closing lines are
        // included.
        if (codigo.substr(1) == "990") fechamento[codigo[0]] = std::stoull(l.substr(5));
    }
    // Every code must be declared, 9900 included, with exactly its real count; an extra or missing
    // 9900 line makes the maps differ.
    EXPECT_EQ(declarado, porCodigo);
    EXPECT_EQ(fechamento, porBloco);
    // The number after the last line's code must equal the total number of lines in the file.
    EXPECT_EQ(std::stoull(linhas.back().substr(5)), linhas.size());
    // Version 002 uses 9000 where the later versions use 9001.
    EXPECT_EQ(porCodigo.count("9000"), o.versao == "002" ? 1u : 0u);
    EXPECT_EQ(porCodigo.count("9001"), o.versao == "002" ? 0u : 1u);
    // Version 002 has its fields written out in the rules sources.
    if (o.versao == "002") {
        for (const auto& [codigo, n] : campos)
            EXPECT_EQ(n, LeiautesDasFontes().at("NORVA$002$" + codigo).campos.size() + 1) << codigo;
    }
    // Blocks with data carry the content asked for, the others open with "1".
    const bool temI = o.conteudo != "FPG", temK = o.conteudo.find("FPG") != std::string::npos, temL = o.conteudo == "OP";
    EXPECT_EQ(porCodigo.count("I250") > 0, temI);
    EXPECT_EQ(porCodigo.count("K300") > 0, temK);
    EXPECT_EQ(porCodigo.count("L550") > 0, temL);
    // Without L content, block L must hold exactly two lines.
    EXPECT_EQ(porBloco['L'] == 2, !temL);
}

// Names come out as e.g. "v004_CTBFPG"; each version and each content appears, with 004 tried
// twice.
INSTANTIATE_TEST_SUITE_P(Gerador, NorvaPorConteudo,
                         ::testing::Values(std::pair{std::string("002"), std::string("CTB")},
                                           std::pair{std::string("003"), std::string("FPG")},
                                           std::pair{std::string("004"), std::string("CTBFPG")},
                                           std::pair{std::string("004"), std::string("OP")}),
                         [](const auto& info) { return "v" + info.param.first + "_" + info.param.second; });

// --- Check digits and mistakes -------------------------------------------------

namespace {

struct NumerosDoArquivo {
    Opcoes opcoes;
    std::string id_registro;
    std::string tipo_numero;                                    // "CPF", "CNPJ", "PIS"
    std::function<std::string(const std::string&)> extrai;      // the number of a line, "" when none
};

std::vector<NumerosDoArquivo> CasosDeNumeros() {
    // fixo(ini, n) reads n characters from 1-based column ini and trims trailing spaces, so
    // fixo(15, 14) reads columns 15 to 28 and an 11-digit CPF padded with spaces comes back as 11
    // characters.
    auto fixo = [](std::size_t ini, std::size_t n) {
        return [=](const std::string& l) {
            std::string s = l.substr(ini - 1, n);
            // An all-space field gives npos, and npos + 1 wraps to 0, erasing everything and
            // yielding the empty string that marks no number.
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
    };
    // campo(sep, i, prefixo) returns the 0-based piece i, or empty when the line has fewer pieces
    // or does not start with prefixo; "K050|" keeps only the K050 lines of a NORVA file.
    auto campo = [](char sep, std::size_t i, std::string prefixo = "") {
        return [=](const std::string& l) {
            if (!prefixo.empty() && l.rfind(prefixo, 0) != 0) return std::string();
            const auto c = Divide(l, sep);
            return i < c.size() ? c[i] : std::string();
        };
    };
    Opcoes folha = Tipo("norva", 2013, 0, 600);
    // FPG content puts K blocks in the NORVA file, where the CPFs of the last case are read.
    folha.conteudo = "FPG";
    return {
        {Tipo("docfis", 2023, 1), "NTX15$PART", "CNPJ_CPF", fixo(15, 14)},
        {Tipo("prevfixo", 2012, 0), "PREVF$CTRB", "CPF", fixo(35, 11)},
        {Tipo("prevfixo", 2012, 0), "PREVF$CTRB", "PIS", fixo(46, 11)},
        {Tipo("prevcsv", 2023, 1), "PREVC$CTRB", "CPF", campo(';', 2)},
        {folha, "NORVA$004", "CPF", campo('|', 4, "K050|")},
    };
}

bool Valido(const std::string& tipo, const std::string& numero) {
    // Eleven characters are checked as a CPF and any other length as a CNPJ; any type besides the
    // two named here is checked as PIS.
    if (tipo == "CNPJ_CPF") return numero.size() == 11 ? TValidaNumeros::ValidaCPF(numero) : TValidaNumeros::ValidaCNPJ(numero);
    if (tipo == "CPF") return TValidaNumeros::ValidaCPF(numero);
    return TValidaNumeros::ValidaPIS(numero);
}

}  // namespace

TEST(GeradorNumeros, LimposValidosComFalhaDvAlgunsErradosMasNuncaNaPrimeiraLinha) {
    for (const NumerosDoArquivo& c : CasosDeNumeros()) {
        for (bool comFalha : {false, true}) {
            // A fresh folder per run keeps the clean and the faulty files apart.
            zot::teste::PastaTemporaria pasta;
            Opcoes o = c.opcoes;
            if (comFalha) o.falhas = {Falha::DigitoVerificador};
            const auto linhas = Linhas(Registro(GeraEm(pasta.caminho(), o), c.id_registro).caminho);
            const std::size_t primeira = c.id_registro.rfind("PREVC", 0) == 0 ? 1 : 0;  // after the CSV header
            std::size_t invalidos = 0, vistos = 0;
            for (std::size_t n = primeira; n < linhas.size(); ++n) {
                const std::string numero = c.extrai(linhas[n]);
                // Lines without a number, such as other record kinds or blank fields, are neither
                // counted nor checked.
                if (numero.empty()) continue;
                ++vistos;
                if (!Valido(c.tipo_numero, numero)) {
                    ++invalidos;
                    EXPECT_NE(n, primeira) << c.id_registro << ": a primeira linha deve ficar limpa";
                }
            }
            // At least one number must be seen, so an extractor that finds nothing cannot pass
            // both branches.
            EXPECT_GT(vistos, 0u) << c.id_registro;
            if (comFalha) {
                EXPECT_GT(invalidos, 0u) << c.id_registro << " " << c.tipo_numero;
            } else {
                EXPECT_EQ(invalidos, 0u) << c.id_registro << " " << c.tipo_numero;
            }
        }
    }
}

TEST(GeradorFalhas, CadaFalhaDeixaSuaMarca) {
    zot::teste::PastaTemporaria pasta;
    {   // a fixed-width line one character short
        Opcoes o = Tipo("docfis", 2023, 1);
        o.falhas = {Falha::Tamanho};
        // The length fault must leave the first NFCB line at 241 characters while some other lines
        // have 240.
        const auto linhas = Linhas(Registro(GeraEm(pasta.caminho() / "tamanho", o), "NTX15$NFCB").caminho);
        std::size_t curtas = 0;
        for (const auto& l : linhas) curtas += l.size() == 240;
        EXPECT_GT(curtas, 0u);
        EXPECT_EQ(linhas[0].size(), 241u);
    }
    {   // a misspelt header
        Opcoes o = Tipo("prevcsv", 2023, 1);
        o.falhas = {Falha::Cabecalho};
        const auto linhas = Linhas(Registro(GeraEm(pasta.caminho() / "cabecalho", o), "PREVC$CTRB").caminho);
        EXPECT_NE(Divide(linhas[0], ';'), LeiautesDasFontes().at("PREVC$CTRB").campos);
    }
    {   // a 9900 total off by one
        Opcoes o = Tipo("norva", 2013, 0);
        o.falhas = {Falha::Estrutura};
        // norva gives one file, so [0] is it; its 9900 line for I250 must claim one more line than
        // the file holds.
        const auto linhas = Linhas(GeraEm(pasta.caminho() / "estrutura", o)[0].caminho);
        std::size_t i250 = 0, declarado = 0;
        for (const auto& l : linhas) {
            i250 += l.rfind("I250|", 0) == 0;
            if (l.rfind("9900|I250|", 0) == 0) declarado = std::stoull(l.substr(10));
        }
        EXPECT_EQ(declarado, i250 + 1);
    }
    {   // the documents left out: the items stay, without them
        Opcoes o = Tipo("docfis", 2023, 1);
        o.falhas = {Falha::ArquivoFaltando};
        const auto g = GeraEm(pasta.caminho() / "falta", o);
        // The documents file of 202301 must be absent while the item file is still generated with
        // lines.
        EXPECT_FALSE(fs::exists(pasta.caminho() / "falta" / "202301" / "documentos.txt"));
        EXPECT_GT(Registro(g, "NTX15$NFIT").linhas, 0u);
    }
    {   // entry dates outside the month (DT_ENTRADA: columns 53-60 of the documents)
        Opcoes o = Tipo("docfis", 2023, 1);
        o.falhas = {Falha::ForaDoPeriodo};
        std::size_t fora = 0;
        for (const auto& l : Linhas(Registro(GeraEm(pasta.caminho() / "data", o), "NTX15$NFCB").caminho))
            fora += l.substr(54, 6) != "012023";
        EXPECT_GT(fora, 0u);
    }
}

// An alphanumeric CNPJ of the declarant goes where the declarant's CNPJ goes.
TEST(GeradorOpcoes, CnpjAlfanumericoDoDeclarante) {
    zot::teste::PastaTemporaria pasta;
    // An empty id_registro picks the only file, linha is the 0-based line holding the CNPJ, and
    // cnpj pulls it out of that line.
    struct Caso {
        Opcoes opcoes;
        const char* id_registro;  // empty: the only file
        std::size_t linha;
        std::string (*cnpj)(const std::string& linha);
    };
    const Caso casos[] = {
        {Tipo("norva", 2013, 0), "", 0, [](const std::string& l) { return Divide(l, '|').at(2); }},
        {Tipo("prevcsv", 2023, 1), "PREVC$CTRB", 1, [](const std::string& l) { return Divide(l, ';').at(0); }},
        {Tipo("prevfixo", 2023, 0), "PREVF$CTRB", 0, [](const std::string& l) { return l.substr(0, 14); }},
        {Tipo("docfis", 2023, 1), "NTX15$NFCB", 0, [](const std::string& l) { return l.substr(0, 14); }},
    };
    for (const auto& c : casos) {
        Opcoes o = c.opcoes;
        o.cnpj = "12ABC34501DE35";
        const auto g = GeraEm(pasta.caminho() / o.tipo, o);
        // *c.id_registro is false only for the empty string, which chooses g[0].
        const auto linhas = Linhas(*c.id_registro ? Registro(g, c.id_registro).caminho : g[0].caminho);
        ASSERT_GT(linhas.size(), c.linha) << o.tipo;
        EXPECT_EQ(c.cnpj(linhas[c.linha]), "12ABC34501DE35") << o.tipo << ": " << linhas[c.linha];
    }
}

TEST(GeradorOpcoes, RecusaOpcoesInvalidasComMensagem) {
    zot::teste::PastaTemporaria pasta;
    Opcoes semMes = Tipo("docfis", 2023, 0);
    Opcoes versao = Tipo("norva", 2013, 0);
    versao.versao = "001";
    Opcoes conteudo = Tipo("norva", 2013, 0);
    conteudo.conteudo = "XYZ";
    // Each must throw runtime_error with some message: an unknown kind, docfis without a month,
    // version 001 and content XYZ; any other exception type escapes and fails the test.
    for (const Opcoes& o : {Tipo("planilha", 2023, 1), semMes, versao, conteudo}) {
        try {
            GeraEm(pasta.caminho(), o);
            // Reached only when Gera returned without throwing.
            ADD_FAILURE() << o.tipo << " " << o.versao << " " << o.conteudo;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()), "");
        }
    }
    // The declarant's CNPJ must be valid, alphanumeric or not.
    for (const char* cnpj : {"12ABC34501DE36", "12abc34501de35", "1234567800019", "12345678000196"}) {
        Opcoes o = Tipo("prevcsv", 2023, 1);
        o.cnpj = cnpj;
        try {
            GeraEm(pasta.caminho(), o);
            ADD_FAILURE() << cnpj;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("CNPJ do declarante inválido: ") + cnpj +
                                                 " (14 caracteres: 12 letras maiúsculas ou dígitos e 2 dígitos "
                                                 "verificadores)");
        }
    }
    Falha f;
    // Names match case-sensitively: "estrutura" is found, "Estrutura" is not.
    EXPECT_TRUE(FalhaPorNome("estrutura", f));
    EXPECT_EQ(f, Falha::Estrutura);
    EXPECT_FALSE(FalhaPorNome("Estrutura", f));
}
