#pragma once
// The transmission program's record of the declarations it received, one
// line each in "registro_envios.txt" of its own folder:
//   CNPJ;TIPO;AAAAMM;O|R;CONTROLE;DDMMAA;CONTEUDO;NOME
// It refuses a second original of an establishment, type and period, and a
// rectifying file whose receipt number names no declaration received.
#include "Declaracao.h"

#include <filesystem>
#include <string>

namespace korvo21 {

struct Recepcao {
    std::string data;  // ddmmaa
    std::string nome;  // file name
};

// Empty when the record accepts the declaration, else why not (UTF-8).
std::string ConfereRegistro(const std::filesystem::path& registro, const Declaracao& d);

// Appends the reception; false when the record could not be written.
bool Registra(const std::filesystem::path& registro, const Declaracao& d, const Recepcao& r);

}  // namespace korvo21
