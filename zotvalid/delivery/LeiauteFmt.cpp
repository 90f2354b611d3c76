/*
 * Produces and writes the .fmt layout file. GravaLeiauteFmt loads a record type's fields with
 * CarregaLeiauteRegistro, and MontaLinhasFmt turns each field into a column-aligned line, putting
 * the RECORD_LENGTH line in front. SalvaArquivoFmt then writes the lines in Windows-1252 with CR
 * LF endings. In the transmission form every line starts with "1500" plus the record code padded
 * to four characters.
 */
#include "delivery/LeiauteFmt.h"

#include "common/Codificacao.h"
#include "common/ErroSistema.h"
#include "common/UnitUtils.h"
#include "delivery/NomesEntrega.h"
#include "engine/LayoutImportacao.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace zot {

namespace {

constexpr int kLarguraInscricao = 15;

// Maps the layout's type letter to the word written in the type column; any other letter is
// written as itself.
std::string PalavraTipo(char tipo) {
    switch (tipo) {
        case 'B': case 'I': case 'N': return "NUMERIC";
        case 'C': case 'M': return "ASCII";
        case 'D': return "DATE";
        default: return std::string(1, tipo);
    }
}

std::string Numero(long valor, std::size_t largura) { return CompletaEsquerda(std::to_string(valor), largura); }

}  // namespace

std::vector<std::string> MontaLinhasFmt(const TLayoutDosCampos& campos, std::string_view idRegistro,
                                        std::string_view identificacaoArquivo, FormaFmt forma) {
    const bool transmissao = forma == FormaFmt::Transmissao;
    const std::string prefixo = transmissao ? "1500" + CompletaDireita(CodigoRegistro(idRegistro), 4) : "";
    // The state-registration field appears only in the transmission form, and only when the
    // identification holds exactly two "$".
    const bool inscricao = transmissao && ContaCaractere(identificacaoArquivo, '$') == 2;
    const long deslocamento = inscricao ? kLarguraInscricao : 0;

    std::vector<std::string> linhas;
    long fim = 0;
    if (inscricao) {
        linhas.push_back(prefixo + CompletaDireita("INSCRICAO_ESTADUAL", 30) + CompletaDireita("ASCII", 9) +
                         Numero(1, 4) + Numero(kLarguraInscricao, 4) + std::string(20, ' '));
        // Starting fim past that field (1 + 15 = 16) means a layout with no fields still gets
        // RECORD_LENGTH 17.
        fim = 1 + kLarguraInscricao;
    }
    for (const TConfigCampos& c : campos) {
        const long inicio = c.Inicio + deslocamento;
        // fim keeps the largest start plus length over all fields, not the last field's. Example:
        // fields at 1 with length 10 and at 5 with length 3 give fim 11 and RECORD_LENGTH 12.
        fim = std::max(fim, inicio + c.Comprimento);
        // Zero decimals leave two blanks, so the columns after them stay aligned.
        const std::string decimais = c.Decimais == 0 ? "  " : Numero(c.Decimais, 2);
        const std::string figura = c.TipoCampo == 'D' ? "PICTURE 'DDMMYYYY'" : std::string(18, ' ');
        linhas.push_back(prefixo + CompletaDireita(c.IdCampo, 30) + CompletaDireita(PalavraTipo(c.TipoCampo), 9) +
                         Numero(inicio, 4) + Numero(c.Comprimento, 4) + decimais + " " + figura);
    }
    // Added at the front after the loop, because the record length is known only once every field
    // has been seen.
    linhas.insert(linhas.begin(), prefixo + "RECORD_LENGTH " + std::to_string(fim + 1) + " SKIP 0");
    return linhas;
}

Resultado GravaLeiauteFmt(Transacao& regras, Transacao& leiautes, const std::string& idRegistro,
                          std::string_view identificacaoArquivo, std::string_view nomeLeiaute, FormaFmt forma,
                          std::vector<std::string>& linhas) {
    TLayoutDosCampos campos;
    // When loading fails its result is returned and `linhas` is not touched.
    if (auto r = CarregaLeiauteRegistro(regras, leiautes, idRegistro, nomeLeiaute, campos); !r) return r;
    linhas = MontaLinhasFmt(campos, idRegistro, identificacaoArquivo, forma);
    return Resultado::Sucesso();
}

Resultado SalvaArquivoFmt(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    if (!saida) return Resultado::Falha("Não foi possível criar o arquivo " + arquivo.string() + ": " +
                                        TextoErroSistema(errno));
    for (const auto& l : linhas) saida << Utf8ParaCp1252(l) << "\r\n";
    // close flushes the stream, so the stream is checked again afterwards to catch a write that
    // failed while flushing.
    saida.close();
    if (!saida) return Resultado::Falha("Não foi possível gravar o arquivo " + arquivo.string() + ".");
    return Resultado::Sucesso();
}

}  // namespace zot
