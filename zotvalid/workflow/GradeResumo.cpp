/*
 * Turns summary rows into what the main window's grid shows: the column lists (band, header,
 * visibility and alignment) for the period and file views, the text of each cell by field name,
 * and the colour of each row. A view asks for its columns once, then calls the matching text
 * function with each column's `campo` for each row. A field missing from a text function's chain
 * of comparisons yields an empty cell, so a column added to a list also needs a branch there.
 * Counts go through FormataMilhar, hashes through HashAgrupado and timestamps through the local
 * DataHoraTexto.
 */
#include "workflow/GradeResumo.h"

#include "common/UnitUtils.h"
#include "workflow/Periodos.h"
#include "workflow/TiposValidacao.h"

#include <cstdio>

namespace zot {

namespace {

// Band names shared by both views; the file view's "Período" band is written as its own literal.
constexpr const char* kIdentificacao = "Identificação";
constexpr const char* kResultado = "Resultado";
constexpr const char* kOutras = "Outras Informações";

// Splits the local timestamp into its day and the time since midnight, giving the day's text from
// FormataData followed by " HH:MM:SS" with two-digit fields; no timestamp gives an empty text.
std::string DataHoraTexto(const std::optional<DataHoraLocal>& d) {
    if (!d) return {};
    const auto dia = std::chrono::floor<std::chrono::days>(*d);
    const std::chrono::hh_mm_ss hora(*d - dia);
    char texto[16];
    std::snprintf(texto, sizeof texto, " %02d:%02d:%02d", static_cast<int>(hora.hours().count()),
                  static_cast<int>(hora.minutes().count()), static_cast<int>(hora.seconds().count()));
    return FormataData(std::chrono::year_month_day(dia)) + texto;
}

}  // namespace

// Each entry is field, header, band, visible, numeric, and the order of the entries is the grid's
// column order.
std::vector<ColunaResumo> ColunasResumoPeriodos() {
    return {
        {"Estabelecimento", "Estabelecimento", kIdentificacao, true, false},
        {"DESC_PERIODO", "Período", kIdentificacao, true, false},
        {"Insc_Estadual", "Insc. Estadual", kIdentificacao, true, false},
        {"QTD_AVISOS", "Avisos", kResultado, true, true},
        {"QTD_ERROS", "Erros", kResultado, true, true},
        {"STATUS", "Status", kResultado, false, false},
        {"PERIODO", "Período", kOutras, false, false},
        {"BASE_DADOS", "Base de Dados", kOutras, false, false},
        {"QTD_ARQUIVOS", "Qtd Arq", kOutras, false, true},
    };
}

std::vector<ColunaResumo> ColunasResumoArquivos(std::optional<ModoValidacao> tipoValidacao) {
    // Only the authentication-only mode hides content, lines, period, warnings and errors; with no
    // mode at all (nullopt) they are shown as in the other modes.
    const bool autenticacao = tipoValidacao == ModoValidacao::SomenteAutenticacao;
    return {
        {"NOME_RESUMIDO", "Nome do Arquivo", kIdentificacao, true, false},
        {"CONTEUDO", "Conteúdo", kIdentificacao, !autenticacao, false},
        {"TAMANHO", "Tamanho", kIdentificacao, true, true},
        {"QTD_LINHAS", "Qtd Linhas", kIdentificacao, !autenticacao, true},
        {"Recibo_Periodo", "Período", "Período", !autenticacao, false},
        {"QTD_AVISOS", "Qtd Avisos", kResultado, !autenticacao, true},
        {"QTD_ERROS", "Qtd Erros", kResultado, !autenticacao, true},
        {"IDENTIFICACAO", "Identificação", kOutras, false, false},
        {"NOME_ORIGINAL", "Arquivo de Origem", kOutras, false, false},
        {"ID_REGISTRO", "ID Registro", kOutras, false, false},
        {"DATA_HORA", "Data e Hora", kOutras, false, false},
        {"HASH", "Hash", kOutras, false, false},
        {"CANCELOU", "Canc?", kOutras, false, false},
        {"GRUPO", "Grupo", kOutras, false, false},
        {"BASE_DADOS", "Base de Dados", kOutras, false, false},
        {"ID_ARQUIVO", "Id Arquivo", kOutras, false, true},
        {"NOME_DESTINO", "Arquivo Destino", kOutras, false, false},
    };
}

std::string TextoResumoPeriodo(const LinhaResumoPeriodo& l, std::string_view campo) {
    if (campo == "Estabelecimento") return EstabelecimentoExibido(l);
    if (campo == "DESC_PERIODO") return DescPeriodo(l);
    if (campo == "Insc_Estadual") return InscEstadualExibida(l);
    if (campo == "QTD_AVISOS") return FormataMilhar(l.QTD_AVISOS);
    if (campo == "QTD_ERROS") return FormataMilhar(l.QTD_ERROS);
    if (campo == "STATUS") return Codigo(l.STATUS);
    if (campo == "PERIODO") return l.PERIODO;
    if (campo == "BASE_DADOS") return l.BASE_DADOS;
    if (campo == "QTD_ARQUIVOS") return FormataMilhar(l.QTD_ARQUIVOS);
    return {};
}

std::string TextoResumoArquivo(const LinhaResumoArquivo& l, std::string_view campo, std::optional<ModoValidacao> tipoValidacao) {
    if (campo == "NOME_RESUMIDO") return NomeResumido(l);
    if (campo == "CONTEUDO") return l.CONTEUDO;
    if (campo == "TAMANHO") return FormataMilhar(l.TAMANHO);
    if (campo == "QTD_LINHAS") return FormataMilhar(l.QTD_LINHAS);
    // The period text depends on the mode, so without one the cell stays empty.
    if (campo == "Recibo_Periodo") return tipoValidacao ? ReciboPeriodo(l, *tipoValidacao) : std::string();
    if (campo == "QTD_AVISOS") return FormataMilhar(l.QTD_AVISOS);
    if (campo == "QTD_ERROS") return FormataMilhar(l.QTD_ERROS);
    if (campo == "IDENTIFICACAO") return l.IDENTIFICACAO;
    if (campo == "NOME_ORIGINAL") return l.NOME_ORIGINAL;
    if (campo == "ID_REGISTRO") return l.ID_REGISTRO;
    if (campo == "DATA_HORA") return DataHoraTexto(l.DATA_HORA);
    if (campo == "HASH") return HashAgrupado(l.HASH);
    if (campo == "CANCELOU") return l.CANCELOU ? "Sim" : "Não";
    if (campo == "GRUPO") return l.GRUPO;
    if (campo == "BASE_DADOS") return l.BASE_DADOS;
    if (campo == "ID_ARQUIVO") return std::to_string(l.ID_ARQUIVO);
    if (campo == "NOME_DESTINO") return l.NOME_DESTINO;
    return {};
}

CorLinhaResumo CorResumoPeriodo(const LinhaResumoPeriodo& l) {
    // Cancelled and failed periods share red and ready-to-save is navy; every other status keeps
    // the normal colour.
    if (l.STATUS == StatusPeriodo::Cancelado || l.STATUS == StatusPeriodo::Falhou) return CorLinhaResumo::Vermelho;
    if (l.STATUS == StatusPeriodo::ProntoParaSalvar) return CorLinhaResumo::AzulMarinho;
    return CorLinhaResumo::Normal;
}

CorLinhaResumo CorResumoArquivo(const LinhaResumoArquivo& l) {
    // A non-empty FALHA text marks the row as failed even when CANCELOU is false.
    return l.CANCELOU || !l.FALHA.empty() ? CorLinhaResumo::Vermelho : CorLinhaResumo::Normal;
}

std::string FormataMilhar(std::int64_t valor) {
    const bool negativo = valor < 0;
    std::string digitos = std::to_string(valor);
    // The sign is stripped before grouping and put back at the end, so -1234 gives "-1.234".
    if (negativo) digitos.erase(0, 1);
    std::string texto;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        // A dot goes before each digit that has a multiple of three digits to its right: for
        // 1234567 (seven digits) the dots land before index 1 and index 4, giving "1.234.567".
        if (i > 0 && (digitos.size() - i) % 3 == 0) texto += '.';
        texto += digitos[i];
    }
    return negativo ? "-" + texto : texto;
}

std::string HashAgrupado(std::string_view hash) {
    // Only a text of exactly 32 characters is regrouped as 8-8-8-8; shorter, longer or empty text
    // comes back unchanged.
    if (hash.size() != 32) return std::string(hash);
    return std::string(hash.substr(0, 8)) + "-" + std::string(hash.substr(8, 8)) + "-" +
           std::string(hash.substr(16, 8)) + "-" + std::string(hash.substr(24, 8));
}

}  // namespace zot
