#pragma once
// Generator of files for every kind of validation type: clean files, or
// files with the typical mistakes of the taxpayers, of any size, seeded and
// reproducible (the same options and seed give the same bytes).
//
// Each kind writes a set of files into a folder, named and laid out as the
// record types of the rules database expect them (rules/regras/):
//   autenticacao  arquivo_NNN.bin and documento_NNN.txt, any content (kind "0")
//   norva         norva_<versão>_<conteúdo>_<período>.txt (kind "1")
//   docfis        tabelas/participantes.txt, produtos.txt, unidades.txt and
//                 <AAAAMM>/documentos.txt, itens.txt, referenciados.txt
//                 (NTX15$DOCFIS, kind "2")
//   contabil      tabelas/plano_contas.txt, tabelas/centros_custos.txt and
//                 <AAAA>/saldos_iniciais.txt, lancamentos.txt (NTX15$CONTAB)
//   prevcsv       <AAAAMM>/contribuicoes.csv, resgates.csv (kind "8")
//   prevfixo      <AAAA>/contribuicoes.txt (or contribuicoes_consolidadas.txt)
//                 and resgates.txt (kind "9")
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zot::gerador {

// Mistakes the generator can make on purpose. Each one chosen is made on
// about `taxa` per thousand of the lines it can touch, and always at least
// once (on the third such line, so the first line of a file stays clean).
enum class Falha {
    DigitoVerificador,  // "dv": CPF, CNPJ, PIS/NIT or CEI with a wrong check digit
    ForaDoPeriodo,      // "data": dates outside the period
    Soma,               // "soma": totals that do not add up
    Orfao,              // "orfao": items without their document, entries without their header
    Cadastro,           // "cadastro": codes missing from the registers or tables
    Estrutura,          // "estrutura": NORVA only, a 9900 total that does not match
    ArquivoFaltando,    // "falta": a required file left out (docfis: the documents)
    Cabecalho,          // "cabecalho": delimited files, a misspelt field name in the header
    Tamanho,            // "tamanho": fixed width, a line one character short
};

struct Opcoes {
    std::string tipo;                     // autenticacao, norva, docfis, contabil, prevcsv, prevfixo
    std::filesystem::path pasta;          // where the files go (created when missing)
    std::uint64_t semente = 1;
    std::uint64_t linhas = 1000;          // about how many lines the main file gets
    int ano = 2023;
    unsigned mes = 1;                     // 0: the whole year
    std::string versao = "004";           // NORVA layout version
    std::string conteudo = "CTB";         // NORVA content: CTB, FPG, OP or CTBFPG
    std::string cnpj = "12345678000195";  // the declaring establishment; may be alphanumeric
    bool consolidado = false;             // prevfixo: contributions consolidated per plan
    std::uint64_t arquivos = 3;           // autenticacao: how many files
    std::set<Falha> falhas;
    unsigned taxa = 10;                   // per thousand
};

struct ArquivoGerado {
    std::filesystem::path caminho;
    std::string id_registro;  // record type of the file (empty for authentication files)
    std::uint64_t linhas = 0;
};

// Writes the files of the options; throws std::runtime_error (message in
// Portuguese) on bad options or a file that cannot be written.
std::vector<ArquivoGerado> Gera(const Opcoes& opcoes);

// "dv" -> Falha::DigitoVerificador, ...; false for an unknown name.
bool FalhaPorNome(const std::string& nome, Falha& falha);

// The parts, one per kind.
std::vector<ArquivoGerado> GeraAutenticacao(const Opcoes& o);
std::vector<ArquivoGerado> GeraNorva(const Opcoes& o);
std::vector<ArquivoGerado> GeraDocumentosFiscais(const Opcoes& o);
std::vector<ArquivoGerado> GeraContabil(const Opcoes& o);
std::vector<ArquivoGerado> GeraPrevidenciaCsv(const Opcoes& o);
std::vector<ArquivoGerado> GeraPrevidenciaFixo(const Opcoes& o);

}  // namespace zot::gerador
