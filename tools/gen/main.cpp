// zotgera: writes files for the validation types, clean or with mistakes.
//
//   zotgera TIPO --saida PASTA [--semente N] [--linhas N] [--periodo AAAA|AAAAMM]
//           [--versao 002|003|004] [--conteudo CTB|FPG|CTBFPG|OP] [--cnpj CNPJ]
//           [--falhas dv,data,soma,orfao,cadastro,estrutura,falta,cabecalho,tamanho]
//           [--taxa POR_MIL] [--consolidado] [--arquivos N]
//
// TIPO: autenticacao, norva, docfis, contabil, prevcsv, prevfixo.
// Prints one line per file written: path, record type, lines.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "Gerador.h"

namespace {

// Printed to stderr after every error and when no arguments are given, and to stdout for --help.
constexpr const char* kUso =
    "uso: zotgera TIPO --saida PASTA [--semente N] [--linhas N] [--periodo AAAA|AAAAMM]\n"
    "             [--versao 002|003|004] [--conteudo CTB|FPG|CTBFPG|OP] [--cnpj CNPJ]\n"
    "             [--falhas LISTA] [--taxa POR_MIL] [--consolidado] [--arquivos N]\n"
    "TIPO: autenticacao, norva, docfis, contabil, prevcsv, prevfixo\n"
    "falhas: dv, data, soma, orfao, cadastro, estrutura, falta, cabecalho, tamanho\n"
    "--cnpj: CNPJ do declarante (padrão 12345678000195), numérico ou alfanumérico (12ABC34501DE35)\n";

// Parses base 10 with strtoull and rejects an empty value or any character left after the number,
// so 12x fails.
std::uint64_t Numero(const std::string& opcao, const std::string& valor) {
    char* fim = nullptr;
    const unsigned long long n = std::strtoull(valor.c_str(), &fim, 10);
    if (valor.empty() || *fim != '\0') throw std::runtime_error("Valor inválido para " + opcao + ": " + valor);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zot::gerador;
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fputs(kUso, argc < 2 ? stderr : stdout);
        // Exit status is 2 without arguments and 0 for --help.
        return argc < 2 ? 2 : 0;
    }
    try {
        Opcoes o;
        o.tipo = argv[1];
        // Options are read in order, so a repeated option keeps its last value.
        for (int i = 2; i < argc; ++i) {
            const std::string op = argv[i];
            // This is the only flag without a value; every other option consumes the next
            // argument, whatever its text.
            if (op == "--consolidado") { o.consolidado = true; continue; }
            if (i + 1 >= argc) throw std::runtime_error("Falta o valor de " + op);
            const std::string valor = argv[++i];
            if (op == "--saida") o.pasta = valor;
            else if (op == "--semente") o.semente = Numero(op, valor);
            else if (op == "--linhas") o.linhas = Numero(op, valor);
            else if (op == "--versao") o.versao = valor;
            else if (op == "--conteudo") o.conteudo = valor;
            else if (op == "--cnpj") o.cnpj = valor;
            else if (op == "--taxa") o.taxa = static_cast<unsigned>(Numero(op, valor));
            else if (op == "--arquivos") o.arquivos = Numero(op, valor);
            else if (op == "--periodo") {
                // The length of the text chooses the form: 2024 sets ano 2024 and mes 0, while
                // 202403 sets ano 2024 and mes 3.
                const std::uint64_t p = Numero(op, valor);
                if (valor.size() == 4) { o.ano = static_cast<int>(p); o.mes = 0; }
                else if (valor.size() == 6) { o.ano = static_cast<int>(p / 100); o.mes = static_cast<unsigned>(p % 100); }
                else throw std::runtime_error("Período inválido (AAAA ou AAAAMM): " + valor);
            } else if (op == "--falhas") {
                std::size_t inicio = 0;
                // Splits at each comma, and <= lets a trailing empty piece through: "dv,soma"
                // yields dv and soma, while "dv," also yields an empty name, which is looked up
                // like any other.
                while (inicio <= valor.size()) {
                    const std::size_t fim = valor.find(',', inicio);
                    const std::string nome = valor.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
                    Falha f;
                    if (!FalhaPorNome(nome, f)) throw std::runtime_error("Falha desconhecida: " + nome);
                    o.falhas.insert(f);
                    if (fim == std::string::npos) break;
                    inicio = fim + 1;
                }
            } else throw std::runtime_error("Opção desconhecida: " + op);
        }
        // Gera does all the writing; each file it reports becomes one tab-separated line of path,
        // record id and line count.
        for (const ArquivoGerado& a : Gera(o))
            std::printf("%s\t%s\t%llu\n", a.caminho.c_str(), a.id_registro.c_str(),
                        static_cast<unsigned long long>(a.linhas));
        return 0;
    } catch (const std::exception& e) {
        // Every failure, whether in parsing or in generation, prints its message and the usage and
        // exits with status 1.
        std::fprintf(stderr, "zotgera: %s\n%s", e.what(), kUso);
        return 1;
    }
}
