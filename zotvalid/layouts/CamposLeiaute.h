#pragma once
// The field table of the layout window (`cdsCampos`): one row per field of
// the layout on show, the texts its grid shows, and the rules a typed value
// must pass before it is taken (names unique, positions and lengths above
// zero, dates of eight characters, lengths within the column's maximum,
// decimals within the length).
//
// Values are UTF-8; positions count characters of the file's line from 1.
#include "common/Resultado.h"
#include "engine/LeiauteCampos.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

struct CampoLeiaute {
    std::int16_t Ordem = 0;
    std::string IdCampo;                       // upper case, at most 30 characters
    std::string Descricao;
    char Tipo = 'C';                           // one-letter code: C, B, I, N, D, M
    char Obrigatorio = 'N';                    // 'S' mandatory
    std::string Validacao;                     // rule name
    std::optional<std::int16_t> Inicio;        // first character, from 1
    std::optional<std::int16_t> Comprimento;   // characters
    std::optional<std::int16_t> Decimais;      // only for type 'N'
    std::int16_t TamMaximo = 0;                // largest length allowed; 0 none
    bool Padrao = false;                       // a field of the default layout

    // Start + length - 1; 0 while either is missing.
    std::int32_t Fim() const;
};

using TabelaCampos = std::vector<CampoLeiaute>;

// The editable columns of the grid, in its order.
enum class ColunaCampo { Ordem, IdCampo, Tipo, Inicio, Comprimento, Decimais };

inline constexpr std::size_t kTamanhoIdCampo = 30;
inline constexpr int kMaximoDecimais = 6;

// "CARACTER" for C, "NUMÉRICO" for B, I and N, "DATA" for D, "TEXTO" for M,
// any other code as it is.
std::string TextoTipo(char tipo);
// The texts the type editor offers, in its order.
const std::vector<std::string>& TextosTipos();
// A chosen text stores its first letter ("NUMÉRICO" is N), except "TEXTO",
// which stores M, the type it shows.
char TipoDoTexto(std::string_view texto);

// The table of a loaded layout: `qtdPadrao` is the number of fields of the
// default layout (those first fields are the default ones). A NORVA record
// has no positions: its length is the column's size.
TabelaCampos CamposDoLeiaute(const TLayoutDosCampos& leiaute, std::size_t qtdPadrao, bool norva);

// The value of a column as the grid shows it.
std::string TextoColuna(const CampoLeiaute& campo, ColunaCampo coluna);

// A value typed into `coluna` of `campo`, the row at `indice` of `tabela`
// being edited (inserted when `inserindo`). Checked by the column's rule
// against the other rows; refused with the rule's message, `campo` then
// unchanged. Choosing type D sets the length to 8; any type but N empties
// the decimals.
Resultado AplicaValor(const TabelaCampos& tabela, std::size_t indice, CampoLeiaute& campo, ColunaCampo coluna,
                      std::string_view texto);

// What a row needs before it is posted: a name, a start and a length.
Resultado VerificaCampoCompleto(const CampoLeiaute& campo);

// Whether posting `campo` (at `indice`) with a start or length changed may
// push later fields: some other row starts at or after its start.
bool TemCampoPosterior(const TabelaCampos& tabela, std::size_t indice, const CampoLeiaute& campo);

// Adds `diferenca` to the start of every row whose order is above `ordem`
// (a start never goes below 1).
void DeslocaCamposPosteriores(TabelaCampos& tabela, std::int16_t ordem, std::int32_t diferenca);

// What OK hands back: the expected line length (the farthest end) and the
// start of the field ruled DATA_ANTERIOR_PERIODO_FINAL (0 when none).
struct ResultadoLeiaute {
    std::int32_t tamanhoLinha = 0;
    std::int32_t posicaoData = 0;
};
ResultadoLeiaute CalculaResultado(const TabelaCampos& tabela);

// The largest order of the table (0 when empty).
std::int16_t MaiorOrdem(const TabelaCampos& tabela);

// A new row: the next order, starting where the field that starts last ends,
// optional, type C.
CampoLeiaute NovoCampo(const TabelaCampos& tabela);

}  // namespace zot
