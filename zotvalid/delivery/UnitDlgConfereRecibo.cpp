/*
 * Backs the receipt hash check. The officer chooses a file type and a receipt version, then adds
 * single files or a whole folder tree. "Gerar Hash" computes an MD5 for each listed file and a
 * general hash over the distinct ones. Any change to the choices or to the list hides the general
 * hash through EscondeResultado, and type or version changes also hide the hash column. The last
 * chosen folder is stored in the ini file under DEFAULT/ULTIMA_PASTA. The optional
 * AvisoProgressoHash callback can report progress and stop the hashing.
 */
#include "delivery/UnitDlgConfereRecibo.h"

#include "common/UnitUtils.h"
#include "app/Configuracao.h"
#include "common/LeituraArquivo.h"
#include "delivery/HashGeral.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace zot {

namespace fs = std::filesystem;

namespace {

// Paths longer than this are not listed; the user decides whether the rest of the batch goes on.
constexpr std::size_t kMaximoCaminho = 512;
// Indexed by the chosen file type, in the same order as TiposArquivoRecibo.
constexpr const char* kPrefixos[] = {"1", "2", "8", "0"};

bool Oculto(const fs::path& p) {
    const std::string nome = p.filename().string();
    // Only the last component is checked, so a file or folder whose name starts with "." is
    // hidden.
    return !nome.empty() && nome.front() == '.';
}

void ListaPasta(const fs::path& pasta, std::vector<fs::path>& arquivos) {
    std::error_code erro;
    std::vector<fs::directory_entry> entradas;
    // An error opening the folder or moving to the next entry ends the reading without a message;
    // entries read so far are still listed.
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) entradas.push_back(*it);
    // Sorted by path so the list does not depend on the order the directory returns entries.
    std::sort(entradas.begin(), entradas.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const auto& e : entradas) {
        if (Oculto(e.path())) continue;
        std::error_code e2;
        // is_symlink looks at the link itself while is_directory follows it, so a link to a folder
        // is skipped and a link to a regular file is still listed below.
        if (e.is_symlink(e2) && e.is_directory(e2)) continue;
        // Recursion puts a sub-folder's files at the sub-folder's place in the sorted order, depth
        // first.
        if (e.is_directory(e2)) ListaPasta(e.path(), arquivos);
        else if (e.is_regular_file(e2)) arquivos.push_back(e.path());
    }
}

}  // namespace

const std::vector<std::string>& TiposArquivoRecibo() {
    static const std::vector<std::string> tipos = {
        "NORVA - Arquivos gerados de acordo com o Norvário",
        "NTX15 - Arquivos gerados de acordo com os leiautes posicionais NTX15 e com o leiaute posicional de "
        "Prev. Complementar",
        "PREV. COMPLEMENTAR - Arquivos CSV, com informações de Contribuições, Prêmios e Resgates de Prev. "
        "Complementar",
        "OUTROS - Arquivos não submetidos à validação",
    };
    return tipos;
}

const std::vector<std::string>& VersoesRecibo() {
    static const std::vector<std::string> versoes = {"3.2.0", "Outras Versões"};
    return versoes;
}

std::string TextoDtHoraRecibo(DataHoraLocal quando) { return FormataDataHora(quando, "  "); }

std::string TextoRodapeRecibo(std::size_t linhas) { return std::to_string(linhas) + " arquivo(s)"; }

std::vector<fs::path> ArquivosDaPastaRecibo(const fs::path& pasta) {
    std::vector<fs::path> arquivos;
    ListaPasta(pasta, arquivos);
    return arquivos;
}

TFormDlgConfereRecibo::TFormDlgConfereRecibo(Interacao& ui, fs::path ini) : ui_(ui), ini_(std::move(ini)) {}

void TFormDlgConfereRecibo::EscondeResultado() {
    painel_ = false;
    hashGeral_.clear();
}

void TFormDlgConfereRecibo::DefineTipoArquivo(std::size_t indice) {
    // An out-of-range index is ignored and the current choice stays.
    if (indice >= TiposArquivoRecibo().size()) return;
    tipoArquivo_ = indice;
    EscondeResultado();
    colunaHash_ = false;
}

void TFormDlgConfereRecibo::DefineVersao(std::size_t indice) {
    if (indice >= VersoesRecibo().size()) return;
    versao_ = indice;
    EscondeResultado();
    colunaHash_ = false;
}

bool TFormDlgConfereRecibo::IncluiArquivo(const fs::path& arquivo) {
    const std::string caminho = arquivo.string();
    // The answer is returned: yes lets the caller add the next file, no stops the batch.
    if (caminho.size() > kMaximoCaminho)
        return ui_.Pergunta("O arquivo abaixo possui nome/caminho muito grande e não pode ser selecionado. "
                            "Prosseguir?\n" + caminho);
    ui_.CursorOcupado(true);
    ui_.MostraStatus("Verificando tamanho do arquivo...");
    LinhaConfereRecibo linha;
    linha.NomeArquivo = caminho;
    linha.Tamanho = TamanhoDataArquivo(arquivo, linha.DtHora);
    ui_.MostraStatus("");
    ui_.CursorOcupado(false);
    // A negative size means the file could not be read; that file is left out, but the batch
    // continues.
    if (linha.Tamanho < 0) {
        ui_.MostraMensagem("Não foi possível ler o tamanho do arquivo " + caminho);
        return true;
    }
    linhas_.push_back(std::move(linha));
    EscondeResultado();
    return true;
}

void TFormDlgConfereRecibo::btnSelArquivosClick() {
    // Nothing can be added before a file type is chosen.
    if (!SelecaoHabilitada()) return;
    for (const auto& a : ui_.EscolheArquivos("Selecionar Arquivo(s)", "Todos os Arquivos|*.*", true))
        if (!IncluiArquivo(a)) break;
}

fs::path TFormDlgConfereRecibo::PastaInicial() const {
    ArquivoConfiguracao ini(ini_);
    // A missing or unreadable ini file, or a remembered folder that no longer exists, gives an
    // empty path, so the chooser opens at its own default.
    if (!ini.Existe() || !ini.Carrega()) return {};
    const fs::path pasta = ini.Le("DEFAULT", "ULTIMA_PASTA", "");
    std::error_code erro;
    return !pasta.empty() && fs::is_directory(pasta, erro) ? pasta : fs::path();
}

void TFormDlgConfereRecibo::btnSelPastasClick() {
    if (!SelecaoHabilitada()) return;
    const std::optional<fs::path> pasta = ui_.EscolhePastaEm("Selecionar Pasta", PastaInicial());
    // A cancelled choice keeps the folder remembered.
    if (!pasta || Apara(pasta->string()).empty()) return;
    ArquivoConfiguracao ini(ini_);
    // A failed load is ignored; the key is still written and saved.
    if (ini.Existe()) (void)ini.Carrega();
    ini.Escreve("DEFAULT", "ULTIMA_PASTA", pasta->string());
    // A save failure is shown, but the folder's files are still added.
    if (auto r = ini.Grava(); !r) ui_.MostraMensagem(r.mensagem());
    for (const auto& a : ArquivosDaPastaRecibo(*pasta))
        if (!IncluiArquivo(a)) break;
}

void TFormDlgConfereRecibo::ExcluiLinha(std::size_t indice) {
    if (indice >= linhas_.size()) return;
    linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(indice));
    EscondeResultado();
    // The remaining rows keep their hashes; the column is hidden only once the list is empty.
    if (linhas_.empty()) colunaHash_ = false;
}

void TFormDlgConfereRecibo::ExcluiTodos() {
    linhas_.clear();
    EscondeResultado();
    colunaHash_ = false;
}

bool TFormDlgConfereRecibo::btnGerarHashClick(const AvisoProgressoHash& progresso) {
    if (!GerarHashHabilitado()) return false;
    EscondeResultado();
    ProgressoHash andamento;
    andamento.arquivos = linhas_.size();
    for (auto& linha : linhas_) {
        // The total is the sum of the sizes taken when the rows were added, so a file changed
        // since then can make the bytes read differ from the total.
        andamento.total += static_cast<std::uint64_t>(std::max<std::int64_t>(linha.Tamanho, 0));
        linha.Hash.clear();  // no hash of an earlier run stays beside the new ones
    }
    // With no callback the hashing never stops early.
    auto continua = [&] { return !progresso || progresso(andamento); };
    // The shared exit for a stop: it clears the status, restores the cursor and shows the hash
    // column so hashes made so far are visible, while the general-hash panel stays hidden.
    auto para = [&] {
        ui_.MostraStatus("");
        ui_.CursorOcupado(false);
        colunaHash_ = true;
        return false;
    };

    std::set<std::string> hashes;
    ui_.CursorOcupado(true);
    for (auto& linha : linhas_) {
        ui_.MostraStatus("Calculando hash do arquivo " + fs::path(linha.NomeArquivo).filename().string() + "...");
        // Asked before each file, so a cancel between files stops before the next file is read.
        if (!continua()) return para();
        // The callback counts bytes within the current file, so the running total adds the earlier
        // files: files of 100 and 50 bytes, 30 bytes into the second, give 130 of 150.
        const std::uint64_t antes = andamento.lidos;
        std::string hash;
        try {
            hash = MD5Arquivo(linha.NomeArquivo, [&](std::uint64_t lidos) {
                andamento.lidos = antes + lidos;
                return continua();
            });
        } catch (const ErroArquivo& e) {
            para();
            ui_.MostraMensagem(e.what());
            return false;
        }
        // An empty hash ends the run like a stop, with no message.
        if (hash.empty()) return para();
        linha.Hash = hash;
        // The set drops duplicates and sorts, so two identical files add one hash to the general
        // hash.
        hashes.insert(linha.Hash);
        ++andamento.arquivo;
    }
    ui_.MostraStatus("Calculando hash geral...");
    ui_.CursorOcupado(false);
    colunaHash_ = true;
    const std::vector<std::string> lista(hashes.begin(), hashes.end());
    // Only index 0 begins "3.2.0"; the default index 1, "Outras Versões", does not.
    const bool versao320 = VersoesRecibo()[versao_].substr(0, 5) == "3.2.0";
    const std::string geral =
        versao320 && tipoArquivo_ ? CalculaHashGeral320(lista, kPrefixos[*tipoArquivo_]) : CalculaHashGeral(lista);
    hashGeral_ = FormataHash(geral);
    painel_ = true;
    ui_.MostraStatus("");
    return true;
}

}  // namespace zot
