/*
 * Turns a Firebird status vector into an ErroBanco. ColheFatos walks the vector's arguments for
 * the error codes, the user-exception details and the key-violation flag. Then the client's
 * interpreter turns the same vector into text, one line per call. Errors the layer finds itself
 * come from ErroDaCamada and carry text only.
 */
#include "db/ErroBanco.h"

#include "db/ClienteFirebird.h"

#include <algorithm>

namespace zot {

bool ErroBanco::TemCodigo(std::int64_t codigo) const {
    return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

ErroBanco ErroDaCamada(std::string texto) {
    ErroBanco erro;
    erro.texto = std::move(texto);
    return erro;
}

namespace {

// The facts carried by the arguments of a status vector: its codes and, for
// a user exception, the number, name and text that follow isc_except.
void ColheFatos(const ISC_STATUS* vetor, ErroBanco& erro) {
    bool lendoExcecao = false;  // still among the arguments of isc_except
    int textosDaExcecao = 0;
    std::int64_t ultimoCodigo = 0;

    const ISC_STATUS* p = vetor;
    while (*p != isc_arg_end) {
        const ISC_STATUS tipo = *p++;
        switch (tipo) {
            case isc_arg_gds: {
                ultimoCodigo = *p++;
                erro.codigos.push_back(ultimoCodigo);
                // isc_except opens a fresh exception; a following isc_random keeps it open so its
                // strings are read, and any other code closes it. Trace: gds isc_except, number 5,
                // gds isc_random, string "E1", string "msg" gives codes {isc_except, isc_random},
                // numero 5, nome "E1" and mensagem "msg".
                if (ultimoCodigo == isc_except) {
                    erro.excecao.emplace();
                    lendoExcecao = true;
                    textosDaExcecao = 0;
                } else if (ultimoCodigo != isc_random) {
                    lendoExcecao = false;
                }
                break;
            }
            case isc_arg_number: {
                const ISC_STATUS numero = *p++;
                // A number counts only while the last code is isc_except, before any isc_random.
                if (lendoExcecao && ultimoCodigo == isc_except) erro.excecao->numero = static_cast<int>(numero);
                break;
            }
            case isc_arg_string:
            case isc_arg_interpreted:
            case isc_arg_sql_state: {
                const char* texto = reinterpret_cast<const char*>(*p++);
                if (tipo == isc_arg_string && lendoExcecao && ultimoCodigo == isc_random && texto) {
                    // Only the first two strings are kept; later ones are counted and dropped.
                    if (textosDaExcecao == 0) erro.excecao->nome = texto;
                    else if (textosDaExcecao == 1) erro.excecao->mensagem = texto;
                    ++textosDaExcecao;
                }
                break;
            }
            case isc_arg_cstring:
                // A counted string is two values, its length and its pointer.
                p += 2;  // length and text
                break;
            case isc_arg_warning:
                erro.codigos.push_back(*p++);
                lendoExcecao = false;
                break;
            default:
                ++p;  // operating-system codes and the like: one value
                break;
        }
    }
    // Either code, anywhere in the vector, sets the flag.
    erro.violacaoChave = erro.TemCodigo(isc_unique_key_violation) || erro.TemCodigo(isc_no_dup);
}

}  // namespace

ErroBanco ErroDoStatus(const ClienteFirebird& cliente, const ISC_STATUS* vetor) {
    ErroBanco erro;
    // A null or empty vector gets the generic text and no codes.
    if (!vetor || vetor[0] == isc_arg_end) {
        erro.texto = "Erro desconhecido do banco de dados.";
        return erro;
    }
    ColheFatos(vetor, erro);

    // fb_interpret gives one line per call and moves along the vector.
    char linha[4096];
    const ISC_STATUS* p = vetor;
    while (cliente.interpreta(linha, sizeof linha, &p) > 0) {
        if (!erro.texto.empty()) erro.texto += '\n';
        erro.texto += linha;
    }
    if (erro.texto.empty()) erro.texto = "Erro desconhecido do banco de dados.";
    return erro;
}

}  // namespace zot
