/*
 * Keeps a semicolon-separated record of receptions. ConfereRegistro scans every line with the same
 * CNPJ, type and period before a reception, and Registra appends one line afterwards, in the field
 * order of the enum.
 */
#include "RegistroEnvios.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace korvo21 {

namespace {

// std::getline drops a trailing empty field, so a line ending in ';' yields one field fewer.
std::vector<std::string> Campos(const std::string& linha) {
    std::vector<std::string> campos;
    std::stringstream fluxo(linha);
    for (std::string campo; std::getline(fluxo, campo, ';');) campos.push_back(campo);
    return campos;
}

// Field positions of a record line; kQuantidade is their count, eight.
enum { kCnpj, kTipo, kPeriodo, kKind, kControle, kData, kConteudo, kNome, kQuantidade };

}  // namespace

std::string ConfereRegistro(const std::filesystem::path& registro, const Declaracao& d) {
    // A missing record reads as no lines, so an original is accepted and a rectifying file is
    // refused.
    std::ifstream entrada(registro);
    bool reciboConfere = false;
    for (std::string linha; std::getline(entrada, linha);) {
        const auto c = Campos(linha);
        if (c.size() < kQuantidade || c[kCnpj] != d.cnpj || c[kTipo] != d.codigoTipo || c[kPeriodo] != d.periodo)
            continue;
        // Only a recorded original refuses another original; rows of rectifying files do not.
        if (!d.retificadora && c[kKind] == "O")
            return "A declaração ORIGINAL deste estabelecimento/período já foi recebida (arquivo " + c[kNome] +
                   "). Para substituí-la, envie uma declaração RETIFICADORA.";
        // The receipt's digits split into control 0-9, date 10-15 and content 16-17. Any matching
        // row, original or rectifying, satisfies it.
        if (d.retificadora && d.reciboOriginal.substr(0, 10) == c[kControle] &&
            d.reciboOriginal.substr(10, 6) == c[kData] && d.reciboOriginal.substr(16, 2) == c[kConteudo])
            reciboConfere = true;
    }
    if (d.retificadora && !reciboConfere)
        return "O número do recibo da declaração retificada não corresponde a nenhuma declaração recebida deste "
               "estabelecimento/período.";
    return {};
}

bool Registra(const std::filesystem::path& registro, const Declaracao& d, const Recepcao& r) {
    std::ofstream saida(registro, std::ios::app);
    saida << d.cnpj << ';' << d.codigoTipo << ';' << d.periodo << ';' << (d.retificadora ? "R" : "O") << ';'
          << d.controle << ';' << r.data << ';' << d.codigoConteudo << ';' << r.nome << '\n';
    saida.flush();
    // Reflects a failure to open, write or flush, since the stream's fail state persists.
    return static_cast<bool>(saida);
}

}  // namespace korvo21
