// A second process for the tests of shared databases: connects to the
// database it is given, counts the rows of T, adds `quantas` rows from `id`
// on in one transaction and prints the count it saw first.
//
//   ajudante_banco BANCO ID QUANTAS
#include "db/Comando.h"
#include "db/Conexao.h"
#include "db/Transacao.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zot;

namespace {

int Falha(const ErroBanco& erro) {
    std::fprintf(stderr, "%s\n", erro.texto.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: %s BANCO ID QUANTAS\n", argv[0]);
        return 2;
    }
    const int primeiro = std::atoi(argv[2]);
    const int quantas = std::atoi(argv[3]);

    auto conexao = Conexao::Conecta({argv[1], "SYSDBA", "", "UTF8", ""});
    if (!conexao) return Falha(conexao.erro());
    Transacao transacao(conexao.valor(), kTransacaoLeituraConfirmada);
    if (auto r = transacao.Inicia(); !r) return Falha(r.erro());

    Comando conta(transacao);
    if (auto r = conta.Prepara("SELECT COUNT(*) FROM T"); !r) return Falha(r.erro());
    if (auto r = conta.Executa(); !r) return Falha(r.erro());
    auto linha = conta.Proxima();
    if (!linha) return Falha(linha.erro());
    const auto vistas = conta.Coluna(0).Inteiro64();

    Comando insere(transacao);
    if (auto r = insere.Prepara("INSERT INTO T (ID, ORIGEM) VALUES (:ID, :ORIGEM)"); !r) return Falha(r.erro());
    insere.Parametro("ORIGEM").DefineTexto("ajudante " + std::to_string(primeiro));
    for (int i = 0; i < quantas; ++i) {
        insere.Parametro("ID").DefineInteiro32(primeiro + i);
        if (auto r = insere.Executa(); !r) return Falha(r.erro());
    }
    if (auto r = transacao.Confirma(); !r) return Falha(r.erro());
    std::printf("%lld\n", static_cast<long long>(vistas));
    return 0;
}
