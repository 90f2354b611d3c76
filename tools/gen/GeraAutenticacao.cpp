// Files for the authentication-only type (kind "0"): any content serves,
// since such files are fingerprinted and never read. Half are bytes of no
// format at all, half are text.
#include <algorithm>
#include <cstdio>

#include "Cadastros.h"
#include "Escrita.h"
#include "Gerador.h"

namespace zot::gerador {

std::vector<ArquivoGerado> GeraAutenticacao(const Opcoes& o) {
    std::filesystem::create_directories(o.pasta);
    const Cadastros& cad = Cadastros::Instancia();
    std::vector<ArquivoGerado> gerados;
    for (std::uint64_t n = 1; n <= o.arquivos; ++n) {
        Aleatorio a(o.semente, 70 + n);
        char nome[32];
        const bool binario = n % 2 == 1;
        std::snprintf(nome, sizeof nome, binario ? "arquivo_%03llu.bin" : "documento_%03llu.txt",
                      static_cast<unsigned long long>(n));
        ArquivoSaida arq(o.pasta / nome);
        if (binario) {
            // 64 bytes per "line", written a block at a time.
            std::string bloco;
            for (std::uint64_t falta = o.linhas * 64; falta > 0;) {
                bloco.resize(std::min<std::uint64_t>(falta, 1 << 16));
                for (char& c : bloco) c = static_cast<char>(a.Abaixo(256));
                arq.Bytes(bloco);
                falta -= bloco.size();
            }
        } else {
            for (std::uint64_t i = 0; i < o.linhas; ++i) arq.Linha(cad.Pessoa(a) + ";" + a.Um(cad.historicos));
        }
        arq.Fecha();
        gerados.push_back({o.pasta / nome, "", binario ? 0 : arq.QtdLinhas()});
    }
    return gerados;
}

}  // namespace zot::gerador
