/*
 * Screens fixed-width and CSV text files. Each check reads the first line through LePrimeiraLinha,
 * judges it, and reads on to the end only when asked. A full scan feeds each accepted line to
 * SuspeitaUtf8, which adds its warning only if the scan accepts the file. The fixed-width scan
 * stops at the first line whose length differs from the first line's; the CSV scan reads every
 * line for the encoding alone.
 */
#include "engine/VerificaArquivoTexto.h"

#include "common/Codificacao.h"
#include "common/LeitorLinhas.h"
#include "common/Resultado.h"
#include "common/UnitUtils.h"

#include <algorithm>

namespace zot {

namespace {

constexpr const char* kArquivoVazio = "O arquivo está vazio!";
constexpr const char* kPrimeiraLinhaInvalida = "A primeira linha do arquivo é inválida!";

// Shows the scan's progress text while it lives and clears it at the end,
// also when reading fails half-way.
class StatusDeLeitura {
public:
    // Holds a reference to the caller's function, so it must not outlive the check that made it.
    // An empty function shows nothing.
    StatusDeLeitura(const ExibeStatusVerificacao& exibe, const std::filesystem::path& arquivo) : exibe_(exibe) {
        if (exibe_) exibe_("Verificando arquivo " + arquivo.string() + "...");
    }
    ~StatusDeLeitura() {
        if (exibe_) exibe_("");
    }
    // Not copyable, so the text is cleared once, by the one object that set it.
    StatusDeLeitura(const StatusDeLeitura&) = delete;
    StatusDeLeitura& operator=(const StatusDeLeitura&) = delete;

private:
    const ExibeStatusVerificacao& exibe_;
};

// Follows the lines of a file to tell whether it is plainly UTF-8: every
// byte of 0x80 and above in a well-formed UTF-8 sequence, at least one such
// sequence. A line break is a byte of its own, so no sequence spans lines.
class SuspeitaUtf8 {
public:
    void Examina(std::string_view linha, std::int64_t numeroLinha) {
        // Once a byte outside UTF-8 is found, nothing can change the verdict, so later lines are
        // skipped; pure ASCII lines add no evidence either way.
        if (foraDeUtf8_ || SomenteAscii(linha)) return;
        const IndicioUtf8 indicio = ProcuraUtf8(linha);
        if (indicio.foraDeUtf8) {
            foraDeUtf8_ = true;
            return;
        }
        // Only the first sequence is kept; line numbers start at 1, so 0 is free to mean none. The
        // position is 1-based: a sequence at byte index 4 is reported as position 5.
        if (linha_ == 0 && indicio.primeiraSequencia != std::string_view::npos) {
            linha_ = numeroLinha;
            posicao_ = indicio.primeiraSequencia + 1;
        }
    }

    // After the last line: the warning, when the file is plainly UTF-8.
    void Avisa(const std::filesystem::path& arquivo, VerificacaoArquivo& resultado) const {
        if (foraDeUtf8_ || linha_ == 0) return;
        resultado.avisos.push_back("O arquivo " + arquivo.filename().string() + " parece estar em UTF-8 (linha " +
                                   std::to_string(linha_) + ", posição " + std::to_string(posicao_) +
                                   "); o esperado é Windows-1252: os acentos sairão errados.");
    }

private:
    bool foraDeUtf8_ = false;
    std::int64_t linha_ = 0;  // where the first sequence is; 0: none yet
    std::size_t posicao_ = 0;
};

// Reads the first line. False, with the message when messages are on, when
// the file is empty or its first line is.
bool LePrimeiraLinha(LeitorLinhas& leitor, std::string_view& linha, bool exibeMensagens,
                     VerificacaoArquivo& resultado) {
    if (!leitor.ProximaLinha(linha)) {
        if (exibeMensagens) resultado.mensagens.emplace_back(kArquivoVazio);
        return false;
    }
    // An empty first line is refused like an empty file, with codigo left at -1.
    if (linha.empty()) {
        if (exibeMensagens) resultado.mensagens.emplace_back(kPrimeiraLinhaInvalida);
        return false;
    }
    return true;
}

}  // namespace

VerificacaoArquivo VerificaArquivo(const std::filesystem::path& arquivo, std::int32_t tamanhoLinhaEsperado,
                                   const VerificaDataPrimeiraLinha& verificaData, bool exibeMensagens,
                                   bool leArquivoTodo, const ExibeStatusVerificacao& exibeStatus) {
    VerificacaoArquivo resultado;
    LeitorLinhas leitor(arquivo);
    std::string_view linha;
    if (!LePrimeiraLinha(leitor, linha, exibeMensagens, resultado)) return resultado;

    // A missing date check counts as 1, and any answer is clamped to -1..1, so the code stays
    // within 0 to 5. With the right length and a date outside the period: 3 + 1 + 0 = 4; with the
    // wrong length and no valid date: 0 + 1 - 1 = 0.
    const int data = std::clamp(verificaData ? verificaData(linha) : 1, -1, 1);
    // A negative expected length is taken as 0, which a first line that passed the empty check
    // never matches.
    const bool tamanhoCerto = linha.size() == static_cast<std::size_t>(std::max(tamanhoLinhaEsperado, 0));
    resultado.codigo = static_cast<std::int16_t>((tamanhoCerto ? 3 : 0) + 1 + data);
    // Without a full scan the code rests on the first line alone, and quantidadeLinhas stays 0.
    if (!leArquivoTodo) return resultado;

    StatusDeLeitura status(exibeStatus, arquivo);
    SuspeitaUtf8 utf8;
    utf8.Examina(linha, 1);
    const std::size_t tamanhoPrimeira = linha.size();
    while (leitor.ProximaLinha(linha)) {
        // Lines with the first line's length are only examined for encoding.
        if (linha.size() == tamanhoPrimeira) {
            utf8.Examina(linha, leitor.NumeroLinha());
            continue;
        }
        const std::string numero = std::to_string(leitor.NumeroLinha());
        // A control character is reported even with messages off, and takes the place of the
        // length message.
        if (const std::size_t posicao = PosicaoCaractereControle(linha); posicao != 0) {
            resultado.mensagens.push_back("Caracter inválido na posição " + std::to_string(posicao) + " da linha " +
                                          numero);
        } else if (exibeMensagens) {
            resultado.mensagens.push_back(std::string("Todas as linhas do arquivo devem possuir o mesmo tamanho!") +
                                          kQuebraLinha + "Primeira linha: " + std::to_string(tamanhoPrimeira) +
                                          kQuebraLinha + "Linha " + numero + "  :" + std::to_string(linha.size()));
        }
        resultado.codigo = -1;
        break;
    }
    // On a refusal, this is the number of the line that stopped the scan.
    resultado.quantidadeLinhas = leitor.NumeroLinha();
    if (resultado.codigo != -1) utf8.Avisa(arquivo, resultado);
    return resultado;
}

VerificacaoArquivo VerificaArquivoCSV(const std::filesystem::path& arquivo,
                                      const std::vector<std::string>& camposEsperados, std::string& separador,
                                      bool exibeMensagens, bool leArquivoTodo,
                                      const ExibeStatusVerificacao& exibeStatus) {
    VerificacaoArquivo resultado;
    LeitorLinhas leitor(arquivo);
    std::string_view linha;
    if (!LePrimeiraLinha(leitor, linha, exibeMensagens, resultado)) return resultado;

    // The header is converted before it is split, so the names are compared in UTF-8.
    const std::string cabecalho = Cp1252ParaUtf8(linha);
    // The separator is written back to the caller as soon as it is found, even if the header is
    // then refused.
    if (separador.empty()) {
        separador = IdentificaSeparadorCSV(cabecalho);
        if (separador.empty()) {
            if (exibeMensagens)
                resultado.mensagens.emplace_back(
                    "Não foi identificada a existência de caracter separador válido na primeira linha do arquivo!");
            return resultado;
        }
    }

    const std::vector<std::string> campos = SeparaTexto(cabecalho, separador);
    if (campos.size() != camposEsperados.size()) {
        if (exibeMensagens)
            resultado.mensagens.push_back("A quantidade de campos do arquivo (" + std::to_string(campos.size()) +
                                          ") é diferente da quantidade esperada (" +
                                          std::to_string(camposEsperados.size()) + ")" + kQuebraLinha +
                                          "Obs: caracter separador identificado: " + separador);
        return resultado;
    }
    // Names must match in number and then in order, exactly; only the first pair that differs is
    // reported.
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (campos[i] == camposEsperados[i]) continue;
        if (exibeMensagens)
            resultado.mensagens.push_back(std::string("Divergência na definição de campos: ") + kQuebraLinha +
                                          "Leiaute: " + camposEsperados[i] + kQuebraLinha + "Arquivo: " + campos[i]);
        return resultado;
    }

    if (!leArquivoTodo) {
        resultado.codigo = 0;
        return resultado;
    }
    StatusDeLeitura status(exibeStatus, arquivo);
    SuspeitaUtf8 utf8;
    utf8.Examina(linha, 1);
    while (leitor.ProximaLinha(linha)) utf8.Examina(linha, leitor.NumeroLinha());
    resultado.quantidadeLinhas = leitor.NumeroLinha();
    resultado.codigo = 5;
    utf8.Avisa(arquivo, resultado);
    return resultado;
}

// Candidates are tried in order of preference, not by where they appear in the line: for "a|b;c"
// the answer is ";".
std::string IdentificaSeparadorCSV(std::string_view linha) {
    for (const char* candidato : {";", "|", "\t"})
        if (linha.find(*candidato) != std::string_view::npos) return candidato;
    return "";
}

}  // namespace zot
