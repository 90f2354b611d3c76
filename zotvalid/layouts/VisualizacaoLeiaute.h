#pragma once
// The preview of the layout window: lines of a file cut into the columns of
// a layout, fixed positions, delimited or NORVA, with the text no field
// covers in a column of its own ("CONTEÚDO NÃO DEFINIDO"); and the character
// ruler drawn above the raw lines.
//
// Lines are read as raw Windows-1252 bytes and cut by byte position; the
// values become UTF-8 once cut.
#include "common/Resultado.h"
#include "layouts/CamposLeiaute.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

enum class DivisaoVisualizacao {
    Fixa,        // by the fields' positions
    Delimitada,  // at the validation type's separator
    Norva,       // at "|", after the record code
};

inline constexpr const char* kColunaNaoDefinida = "CONTEÚDO NÃO DEFINIDO";
// Lines shown without a list of lines.
inline constexpr std::int64_t kLinhasVisualizadas = 15;

struct LinhaVisualizacao {
    std::int64_t numero = 0;
    std::vector<std::string> valores;  // one per field, in table order
    std::string naoDefinido;           // text no field covers; empty when none
    std::string bruta;                 // the whole line, one character per byte
};

struct Visualizacao {
    std::vector<LinhaVisualizacao> linhas;
    bool temNaoDefinido = false;  // some line has text no field covers
    std::string erro;             // why the file could not be read; empty when it was
};

// One line cut into the fields of `campos`. Fixed: field j is the text from
// its start, of its length (shorter or empty where the line ends); the rest
// of a line longer than the farthest field end is not defined. Delimited
// and NORVA: field j takes piece j (empty when there are fewer), the pieces
// beyond the fields are not defined, each preceded by its separator. A NORVA
// line loses its record code (the first piece), and a final "|" ends its
// last field (it opens no empty one).
LinhaVisualizacao DivideLinha(std::string_view linha, const TabelaCampos& campos, DivisaoVisualizacao divisao,
                              std::string_view separador);

// The lines of `arquivo` cut by `campos`: those numbered in `linhas`, or
// lines 1 to 15 when the list is empty. A file that cannot be read gives its
// message in `erro` and no lines.
Visualizacao LeVisualizacao(const std::filesystem::path& arquivo, const TabelaCampos& campos,
                            DivisaoVisualizacao divisao, std::string_view separador,
                            const std::set<std::int64_t>& linhas);

// The caption of a field's column: its name, cut to its length for fixed
// positions.
std::string TituloColuna(const CampoLeiaute& campo, DivisaoVisualizacao divisao);

// The ruler over `largura` characters, three lines of that width: the
// positions 1, 10, 20, … written from their column; a "|" at each of them
// and "." elsewhere; and the field from `inicio` to `fim` marked "[" … "]"
// ("^" for a single character; nothing when `inicio` is 0).
struct Regua {
    std::string numeros;
    std::string marcas;
    std::string campo;
};
Regua MontaRegua(std::size_t largura, std::int32_t inicio, std::int32_t fim);

}  // namespace zot
