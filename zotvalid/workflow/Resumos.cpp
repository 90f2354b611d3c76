/*
 * Keeps three summaries as sorted vectors filled by binary-search insertion: files by
 * IDENTIFICACAO, record codes by IDENTIFICACAO then REGISTRO, and periods by BASE_DADOS. It also
 * derives the texts shown in grids and on receipts. File rows get hash, size and time from
 * CalculaHashTamanhoData, which can take a hash that AntecipaHash started on another thread;
 * Inclui looks that hash up by the source path and uses it once. Period texts reuse SeparaPeriodo
 * and the "_"-separated database file names.
 */
#include "workflow/Resumos.h"

#include "common/LeituraArquivo.h"
#include "workflow/ListaArquivos.h"
#include "workflow/Periodos.h"
#include "workflow/TiposValidacao.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace zot {

namespace fs = std::filesystem;

// ---- Files ------------------------------------------------------------------

std::string NomeResumido(const LinhaResumoArquivo& l) {
    // With no source name the text is empty, even when a destination is set.
    if (l.NOME_ORIGINAL.empty()) return {};
    return TextoCaminho(l.NOME_DESTINO.empty() ? l.NOME_ORIGINAL : l.NOME_DESTINO, 100);
}

std::string ReciboNomeArquivo(const LinhaResumoArquivo& l) {
    if (l.NOME_ORIGINAL.empty()) return {};
    return l.NOME_DESTINO.empty() ? l.NOME_ORIGINAL : l.NOME_DESTINO;
}

std::string ReciboPeriodo(const LinhaResumoArquivo& l, ModoValidacao tipoValidacao) {
    if (tipoValidacao == ModoValidacao::SomenteAutenticacao) return "(não informado)";
    const auto cifrao = l.IDENTIFICACAO.find('$');
    // An identification with no "$" prints no period. If SeparaPeriodo rejects the key, the empty
    // description is printed.
    if (cifrao == std::string::npos) return {};
    const std::string chave = l.IDENTIFICACAO.substr(0, cifrao);
    if (chave.rfind("000", 0) == 0) return "(tabelas)";
    TPeriodo periodo;
    SeparaPeriodo(chave, periodo);
    return periodo.Descricao;
}

// The size starts at -1, so a negative result from TamanhoDataArquivo is reported as a failure.
// The row is changed only on success, and the status text is cleared on every path. future::get
// rethrows whatever the hashing thread threw.
Resultado CalculaHashTamanhoData(LinhaResumoArquivo& linha, Interacao& ui, std::future<std::string>* antecipado) {
    const fs::path arquivo(linha.NOME_ORIGINAL);
    std::string hash;
    std::int64_t tamanho = -1;
    DataHoraLocal data{};
    try {
        ui.MostraStatus("Calculando hash do arquivo " + arquivo.filename().string() + "...");
        hash = antecipado ? antecipado->get() : MD5Arquivo(arquivo);
        ui.MostraStatus("Verificando tamanho do arquivo...");
        tamanho = TamanhoDataArquivo(arquivo, data);
    } catch (const ErroArquivo& e) {
        ui.MostraStatus("");
        return Resultado::Falha(e.what());
    }
    ui.MostraStatus("");
    if (tamanho < 0) return Resultado::Falha("Não foi possível ler o tamanho do arquivo " + arquivo.string());
    linha.HASH = std::move(hash);
    linha.TAMANHO = tamanho;
    // The date stamp keeps even seconds.
    linha.DATA_HORA = data - std::chrono::seconds(data.time_since_epoch().count() % 2);
    return Resultado::Sucesso();
}

void ResumoArquivos::AntecipaHash(const std::string& arquivo) {
    // The lambda holds its own copy of the path. Anticipating the same path again replaces the
    // stored future, and destroying an std::async future waits for its task to end.
    hashesAntecipados_[arquivo] = std::async(std::launch::async, [arquivo] { return MD5Arquivo(fs::path(arquivo)); });
}

Resultado ResumoArquivos::Inclui(LinhaResumoArquivo linha, Interacao& ui) {
    // Extracting removes the entry, so each anticipated hash is used once. A path that was never
    // anticipated gives an empty node and the file is read here.
    auto antecipado = hashesAntecipados_.extract(linha.NOME_ORIGINAL);
    Resultado r = CalculaHashTamanhoData(linha, ui, antecipado ? &antecipado.mapped() : nullptr);
    // A file that cannot be fingerprinted keeps its row: it was part of the
    // validation, and leaving it out would hide it from the receipt's check.
    if (!r) linha.FALHA = r.mensagem();
    // upper_bound puts a row after rows with the same identification, so duplicates stay in
    // insertion order and Indice finds the first of them.
    const auto pos = std::upper_bound(linhas_.begin(), linhas_.end(), linha.IDENTIFICACAO,
                                      [](const std::string& id, const LinhaResumoArquivo& l) { return id < l.IDENTIFICACAO; });
    linhas_.insert(pos, std::move(linha));
    return r;
}

void ResumoArquivos::MarcaFalha(std::string_view identificacao, const std::string& falha) {
    if (const auto i = Indice(identificacao)) linhas_[*i].FALHA = falha;
}

bool ResumoArquivos::TemFalha() const {
    return std::any_of(linhas_.begin(), linhas_.end(), [](const LinhaResumoArquivo& l) { return !l.FALHA.empty(); });
}

// The unchanged identification keeps the vector sorted. Unlike Inclui, a failure keeps the old
// row, and no anticipated hash is used.
Resultado ResumoArquivos::Altera(std::size_t indice, LinhaResumoArquivo linha, Interacao& ui) {
    if (indice >= linhas_.size()) return Resultado::Falha("Linha do resumo inexistente");
    if (linha.IDENTIFICACAO != linhas_[indice].IDENTIFICACAO)
        return Resultado::Falha("A identificação de uma linha do resumo não pode ser alterada");
    if (auto r = CalculaHashTamanhoData(linha, ui); !r) return r;
    linhas_[indice] = std::move(linha);
    return Resultado::Sucesso();
}

// Needs linhas_ sorted by IDENTIFICACAO, which holds because rows enter only through Inclui and
// Altera.
std::optional<std::size_t> ResumoArquivos::Indice(std::string_view identificacao) const {
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), identificacao,
                                      [](const LinhaResumoArquivo& l, std::string_view id) { return l.IDENTIFICACAO < id; });
    if (pos == linhas_.end() || pos->IDENTIFICACAO != identificacao) return std::nullopt;
    return static_cast<std::size_t>(pos - linhas_.begin());
}

const LinhaResumoArquivo* ResumoArquivos::Localiza(std::string_view identificacao) const {
    const auto i = Indice(identificacao);
    return i ? &linhas_[*i] : nullptr;
}

// ---- Record codes -----------------------------------------------------------

namespace {
// Compares by identification, then by record code, and is the order both Inclui and Localiza
// search with.
bool AntesRegistro(const LinhaResumoRegistro& a, const LinhaResumoRegistro& b) {
    return std::tie(a.IDENTIFICACAO, a.REGISTRO) < std::tie(b.IDENTIFICACAO, b.REGISTRO);
}
}  // namespace

void ResumoRegistros::Inclui(LinhaResumoRegistro linha) {
    linhas_.insert(std::upper_bound(linhas_.begin(), linhas_.end(), linha, AntesRegistro), std::move(linha));
}

// The pointer is valid only until the next Inclui, since inserting into the vector can move its
// rows.
LinhaResumoRegistro* ResumoRegistros::Localiza(std::string_view identificacao, std::string_view registro) {
    LinhaResumoRegistro chave;
    chave.IDENTIFICACAO = identificacao;
    chave.REGISTRO = registro;
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), chave, AntesRegistro);
    if (pos == linhas_.end() || pos->IDENTIFICACAO != identificacao || pos->REGISTRO != registro) return nullptr;
    return &*pos;
}

// A linear scan. stable_sort keeps the record-code order among rows with the same ORDEM.
std::vector<const LinhaResumoRegistro*> ResumoRegistros::PorOrdem(std::string_view identificacao) const {
    std::vector<const LinhaResumoRegistro*> r;
    for (const auto& l : linhas_)
        if (l.IDENTIFICACAO == identificacao) r.push_back(&l);
    std::stable_sort(r.begin(), r.end(),
                     [](const LinhaResumoRegistro* a, const LinhaResumoRegistro* b) { return a->ORDEM < b->ORDEM; });
    return r;
}

// ---- Periods ----------------------------------------------------------------

std::optional<StatusPeriodo> StatusPeriodoDoCodigo(std::string_view codigo) {
    // The inverse of Codigo; any other text, "8" included, gives nothing.
    if (codigo == "0") return StatusPeriodo::Cancelado;
    if (codigo == "1") return StatusPeriodo::ConfirmarTotais;
    if (codigo == "2") return StatusPeriodo::ProntoParaSalvar;
    if (codigo == "3") return StatusPeriodo::SemMovimento;
    if (codigo == "4") return StatusPeriodo::GravadoEntrega;
    if (codigo == "5") return StatusPeriodo::GravadoTransmissao;
    if (codigo == "6") return StatusPeriodo::GravadoAmbos;
    if (codigo == "7") return StatusPeriodo::Falhou;
    return std::nullopt;
}

std::string Codigo(StatusPeriodo status) {
    switch (status) {
        case StatusPeriodo::Cancelado: return "0";
        case StatusPeriodo::ConfirmarTotais: return "1";
        case StatusPeriodo::ProntoParaSalvar: return "2";
        case StatusPeriodo::SemMovimento: return "3";
        case StatusPeriodo::GravadoEntrega: return "4";
        case StatusPeriodo::GravadoTransmissao: return "5";
        case StatusPeriodo::GravadoAmbos: return "6";
        case StatusPeriodo::Falhou: return "7";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// For example "/x/BASE_12345678000190_202303.tmp" gives "12345678000190". With no second "_", the
// ".tmp" is dropped, so "B_123.tmp" gives "123". A name with no "_" gives empty.
std::string Estabelecimento(const LinhaResumoPeriodo& l) {
    // Only the file name is split: the program folder may hold "_" too.
    const std::string nome = fs::path(l.BASE_DADOS).filename().string();
    const auto primeiro = nome.find('_');
    if (primeiro == std::string::npos) return {};
    const auto segundo = nome.find('_', primeiro + 1);
    std::string parte = nome.substr(primeiro + 1, segundo == std::string::npos ? std::string::npos : segundo - primeiro - 1);
    if (segundo == std::string::npos && parte.size() > 4 && parte.ends_with(".tmp")) parte.resize(parte.size() - 4);
    return parte;
}

std::string DescPeriodo(const LinhaResumoPeriodo& l) {
    TPeriodo periodo;
    // A key without "$" is taken whole. A key SeparaPeriodo rejects leaves the description empty.
    // Only year periods have a four-character description, so "2023" gives "Ano de 2023".
    SeparaPeriodo(l.PERIODO.substr(0, l.PERIODO.find('$')), periodo);
    if (periodo.Descricao.size() == 4) return "Ano de " + periodo.Descricao;
    return periodo.Descricao;
}

std::string InscEstadual(const LinhaResumoPeriodo& l) {
    const auto cifrao = l.PERIODO.find('$');
    return cifrao == std::string::npos ? std::string() : l.PERIODO.substr(cifrao + 1);
}

std::string EstabelecimentoExibido(const LinhaResumoPeriodo& l) {
    const std::string cnpj = Estabelecimento(l);
    // Only 14 characters are masked: "12345678000190" gives "12.345.678/0001-90". Other lengths
    // are shown unchanged.
    if (cnpj.size() != 14) return cnpj;
    return cnpj.substr(0, 2) + "." + cnpj.substr(2, 3) + "." + cnpj.substr(5, 3) + "/" + cnpj.substr(8, 4) + "-" +
           cnpj.substr(12, 2);
}

std::string InscEstadualExibida(const LinhaResumoPeriodo& l) {
    const std::string ie = InscEstadual(l);
    return ie == kCaminhoSemMovimento ? "Sem Movto" : ie;
}

// Rows with the same database keep their insertion order. Each Inclui can shift the positions that
// DefineStatus takes as indices.
void ResumoPeriodos::Inclui(LinhaResumoPeriodo linha) {
    const auto pos = std::upper_bound(linhas_.begin(), linhas_.end(), linha.BASE_DADOS,
                                      [](const std::string& b, const LinhaResumoPeriodo& l) { return b < l.BASE_DADOS; });
    linhas_.insert(pos, std::move(linha));
}

}  // namespace zot
