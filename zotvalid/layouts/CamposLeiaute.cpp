/*
 * Builds and edits the layout window's field table. Loaded layout entries become rows, and each
 * cell is turned into its grid text. A typed value is checked by its column's rule and written
 * into the row only when it passes. Numbers are read as 32-bit and narrowed through `Curto`, so
 * text outside the 16-bit range is refused rather than wrapped. Rows are then checked whole by
 * `VerificaCampoCompleto`, later starts shift through `TemCampoPosterior` and
 * `DeslocaCamposPosteriores`, and `CalculaResultado` derives the line length and date position
 * from the finished table.
 */
#include "layouts/CamposLeiaute.h"

#include "common/Codificacao.h"
#include "common/Maiusculas.h"
#include "common/UnitUtils.h"
#include "engine/LeituraValores.h"

#include <algorithm>
#include <limits>

namespace zot {

namespace {

// Compared exactly against `Validacao` by `CalculaResultado`.
constexpr const char* kRegraDataPeriodo = "DATA_ANTERIOR_PERIODO_FINAL";

Resultado Invalido(std::string_view texto) {
    return Resultado::Falha("O valor \"" + std::string(texto) + "\" não é um número inteiro válido!");
}

// Returns nothing outside -32768..32767. For example, 40000 gives nullopt, and the start or length
// it was typed for is refused as invalid.
std::optional<std::int16_t> Curto(std::int32_t valor) {
    if (valor < std::numeric_limits<std::int16_t>::min() || valor > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(valor);
}

// The name is trimmed and upper-cased, accents included, before its checks, so "cnpj " collides
// with an existing "CNPJ". Length counts UTF-8 characters, not bytes. The row at `indice` is
// skipped so that retyping its own name passes, and an empty name never counts as a duplicate.
Resultado AplicaNome(const TabelaCampos& tabela, std::size_t indice, CampoLeiaute& campo, std::string_view texto) {
    std::string nome = MaiusculasComAcentos(Apara(texto));
    if (ContaCaracteresUtf8(nome) > kTamanhoIdCampo)
        return Resultado::Falha("O nome do campo deve possuir no máximo 30 caracteres!");
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (i != indice && !nome.empty() && tabela[i].IdCampo == nome)
            return Resultado::Falha("Já existe campo com esse mesmo nome!");
    campo.IdCampo = std::move(nome);
    return Resultado::Sucesso();
}

// The rules apply in this order: a date must be exactly 8, then a mandatory C field may not exceed
// `TamMaximo` when one is set, then the length must be above zero, then it must not be below the
// decimals. For example, C, mandatory, maximum 20, length 25 is refused; the same field marked
// optional accepts 25.
Resultado AplicaComprimento(CampoLeiaute& campo, std::int32_t comprimento) {
    if (campo.Tipo == 'D' && comprimento != 8)
        return Resultado::Falha("Campo do tipo DATA deve ter oito caracteres de comprimento!");
    if (campo.Tipo == 'C' && campo.Obrigatorio == 'S' && campo.TamMaximo > 0 && comprimento > campo.TamMaximo)
        return Resultado::Falha("O comprimento do campo supera o tamanho máximo permitido (" +
                                std::to_string(campo.TamMaximo) + ")");
    if (comprimento <= 0) return Resultado::Falha("Não é possível definir um campo com tamanho ZERO!");
    if (campo.Decimais && *campo.Decimais > comprimento)
        return Resultado::Falha("O número de casas decimais não pode ser superior ao comprimento do campo!");
    // The caller has already checked through `Curto` that the value fits 16 bits.
    campo.Comprimento = static_cast<std::int16_t>(comprimento);
    return Resultado::Sucesso();
}

}  // namespace

std::int32_t CampoLeiaute::Fim() const {
    // Start 10 with length 5 ends at 14. A row missing either value yields 0, so it never extends
    // the line length in `CalculaResultado`.
    if (!Inicio || !Comprimento) return 0;
    return std::int32_t{*Inicio} + *Comprimento - 1;
}

std::string TextoTipo(char tipo) {
    switch (tipo) {
        case 'C': return "CARACTER";
        case 'B':
        case 'I':
        case 'N': return "NUMÉRICO";
        case 'D': return "DATA";
        case 'M': return "TEXTO";
        // No type gives an empty cell.
        case '\0': return {};
        default: return std::string(1, tipo);
    }
}

const std::vector<std::string>& TextosTipos() {
    static const std::vector<std::string> textos{"CARACTER", "NUMÉRICO", "DATA", "TEXTO"};
    return textos;
}

char TipoDoTexto(std::string_view texto) {
    texto = Apara(texto);
    // "TEXTO" is how type M is shown: it stores M, which the importer knows.
    if (texto == "TEXTO") return 'M';
    // Any other text stores its first letter, upper-cased: "data" gives 'D'. Blank gives '\0',
    // which `AplicaValor` refuses.
    return texto.empty() ? '\0' : MaiusculaAscii(texto.front());
}

TabelaCampos CamposDoLeiaute(const TLayoutDosCampos& leiaute, std::size_t qtdPadrao, bool norva) {
    TabelaCampos tabela;
    tabela.reserve(leiaute.size());
    for (std::size_t i = 0; i < leiaute.size(); ++i) {
        const TConfigCampos& c = leiaute[i];
        CampoLeiaute campo;
        campo.Ordem = c.Ordem;
        campo.IdCampo = c.IdCampo;
        campo.Descricao = c.Descricao;
        campo.Tipo = c.TipoCampo;
        campo.Obrigatorio = c.Obrigatorio;
        campo.Validacao = c.Validacao;
        campo.Inicio = c.Inicio;
        // A NORVA record has no positions, so the column's size serves as the length.
        campo.Comprimento = norva ? c.Tamanho : c.Comprimento;
        // Decimals are copied only for type N; other types keep them empty.
        if (c.TipoCampo == 'N') campo.Decimais = c.Decimais;
        campo.TamMaximo = c.Tamanho;
        // The first `qtdPadrao` entries are the default layout's fields.
        campo.Padrao = i < qtdPadrao;
        tabela.push_back(std::move(campo));
    }
    return tabela;
}

std::string TextoColuna(const CampoLeiaute& campo, ColunaCampo coluna) {
    // A missing number shows as an empty cell.
    const auto numero = [](const std::optional<std::int16_t>& v) { return v ? std::to_string(*v) : std::string(); };
    switch (coluna) {
        case ColunaCampo::Ordem: return std::to_string(campo.Ordem);
        case ColunaCampo::IdCampo: return campo.IdCampo;
        case ColunaCampo::Tipo: return TextoTipo(campo.Tipo);
        case ColunaCampo::Inicio: return numero(campo.Inicio);
        case ColunaCampo::Comprimento: return numero(campo.Comprimento);
        case ColunaCampo::Decimais: return numero(campo.Decimais);
    }
    // Reached only with a value outside the enumeration.
    return {};
}

Resultado AplicaValor(const TabelaCampos& tabela, std::size_t indice, CampoLeiaute& campo, ColunaCampo coluna,
                      std::string_view texto) {
    switch (coluna) {
        case ColunaCampo::Ordem: return Resultado::Falha("A ordem do campo não pode ser alterada!");
        case ColunaCampo::IdCampo: return AplicaNome(tabela, indice, campo, texto);
        case ColunaCampo::Tipo: {
            const char tipo = TipoDoTexto(texto);
            if (tipo == '\0') return Resultado::Falha("Informe o tipo do campo!");
            campo.Tipo = tipo;
            // Choosing D forces length 8, which `AplicaComprimento`'s date rule demands. Any type
            // other than N drops the decimals.
            if (tipo == 'D') campo.Comprimento = 8;
            if (tipo != 'N') campo.Decimais.reset();
            return Resultado::Sucesso();
        }
        case ColunaCampo::Inicio: {
            const auto valor = LeInteiro(Apara(texto));
            // Text that is not a number, or falls outside 16 bits, is refused as invalid before
            // the "above zero" rule is checked.
            if (!valor || !Curto(*valor)) return Invalido(texto);
            if (*valor < 1) return Resultado::Falha("A posição inicial do campo deve ser maior que ZERO!");
            campo.Inicio = static_cast<std::int16_t>(*valor);
            return Resultado::Sucesso();
        }
        case ColunaCampo::Comprimento: {
            const auto valor = LeInteiro(Apara(texto));
            if (!valor || !Curto(*valor)) return Invalido(texto);
            return AplicaComprimento(campo, *valor);
        }
        case ColunaCampo::Decimais: {
            // Blank text empties the decimals instead of being read as a number.
            if (Apara(texto).empty()) {
                campo.Decimais.reset();
                return Resultado::Sucesso();
            }
            const auto valor = LeInteiro(Apara(texto));
            if (!valor || *valor < 0 || *valor > kMaximoDecimais)
                return Resultado::Falha("O número de casas decimais deve estar entre 0 e 6!");
            // Checked only when a length exists: length 4 refuses 5 decimals.
            if (campo.Comprimento && *valor > *campo.Comprimento)
                return Resultado::Falha(
                    "O número de casas decimais não pode ser superior ao comprimento do campo!");
            campo.Decimais = static_cast<std::int16_t>(*valor);
            return Resultado::Sucesso();
        }
    }
    return Resultado::Sucesso();
}

Resultado VerificaCampoCompleto(const CampoLeiaute& campo) {
    if (campo.IdCampo.empty()) return Resultado::Falha("Informe o nome do campo!");
    if (!campo.Inicio || *campo.Inicio < 1)
        return Resultado::Falha("A posição inicial do campo deve ser maior que ZERO!");
    if (!campo.Comprimento || *campo.Comprimento <= 0)
        return Resultado::Falha("Não é possível definir um campo com tamanho ZERO!");
    return Resultado::Sucesso();
}

// Rows without a start are ignored. With this row at 10, another row also starting at 10 already
// counts as later.
bool TemCampoPosterior(const TabelaCampos& tabela, std::size_t indice, const CampoLeiaute& campo) {
    if (!campo.Inicio) return false;
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (i != indice && tabela[i].Inicio && *tabela[i].Inicio >= *campo.Inicio) return true;
    return false;
}

// Rows are picked by `Ordem`, not by their place in the vector. The new start is clamped to
// 1..32767, so start 3 shifted by -5 becomes 1.
void DeslocaCamposPosteriores(TabelaCampos& tabela, std::int16_t ordem, std::int32_t diferenca) {
    for (CampoLeiaute& campo : tabela) {
        if (campo.Ordem <= ordem || !campo.Inicio) continue;
        const std::int32_t inicio = std::clamp<std::int32_t>(std::int32_t{*campo.Inicio} + diferenca, 1,
                                                             std::numeric_limits<std::int16_t>::max());
        campo.Inicio = static_cast<std::int16_t>(inicio);
    }
}

// The line length is the largest end over all rows. The date position comes from the first row in
// table order that has the rule and a start.
ResultadoLeiaute CalculaResultado(const TabelaCampos& tabela) {
    ResultadoLeiaute r;
    for (const CampoLeiaute& campo : tabela) {
        r.tamanhoLinha = std::max(r.tamanhoLinha, campo.Fim());
        if (r.posicaoData == 0 && campo.Validacao == kRegraDataPeriodo && campo.Inicio) r.posicaoData = *campo.Inicio;
    }
    return r;
}

// An empty table gives 0, so the first new row gets order 1.
std::int16_t MaiorOrdem(const TabelaCampos& tabela) {
    std::int16_t maior = 0;
    for (const CampoLeiaute& campo : tabela) maior = std::max(maior, campo.Ordem);
    return maior;
}

// The row starting last wins, and ties keep the first found. The new start is its start plus its
// length, taken as 0 when missing: start 10 with length 5 gives 15. An empty table gives 1, and a
// sum beyond 16 bits becomes 32767.
CampoLeiaute NovoCampo(const TabelaCampos& tabela) {
    CampoLeiaute novo;
    novo.Ordem = static_cast<std::int16_t>(MaiorOrdem(tabela) + 1);
    const CampoLeiaute* ultimo = nullptr;
    for (const CampoLeiaute& campo : tabela)
        if (campo.Inicio && (!ultimo || *campo.Inicio > *ultimo->Inicio)) ultimo = &campo;
    const std::int32_t inicio = ultimo ? std::int32_t{*ultimo->Inicio} + ultimo->Comprimento.value_or(0) : 1;
    novo.Inicio = Curto(inicio).value_or(std::numeric_limits<std::int16_t>::max());
    novo.Obrigatorio = 'N';
    novo.Tipo = 'C';
    return novo;
}

}  // namespace zot
