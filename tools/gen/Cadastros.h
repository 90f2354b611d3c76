#pragma once
// Names, places and words the generated records are made of, already in
// Windows-1252 (the files' encoding).
#include <string>
#include <vector>

#include "Aleatorio.h"

namespace zot::gerador {

struct Cadastros {
    std::vector<std::string> nomes, sobrenomes, empresas, atividades, produtos, unidades,
        ruas, bairros, historicos, cargos, cbos, ufs;

    static const Cadastros& Instancia();

    std::string Pessoa(Aleatorio& a) const;
    std::string Empresa(Aleatorio& a) const;
    std::string Endereco(Aleatorio& a) const;
};

// Folds a Windows-1252 text for an e-mail address or a code: letters
// without accents, lower case, nothing but letters and digits.
std::string Simplifica(const std::string& cp1252);

}  // namespace zot::gerador
