#pragma once
// "Conferência de Hash do Recibo de Entrega" without its window
// (`TFormDlgConfereRecibo`): the officer lists the files received on a
// medium, and the hash of each and the general hash of the set are computed
// to be compared with those printed on the delivery receipt.
#include "app/Interacao.h"
#include "common/UnitUtils.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// "Tipo de Arquivo", in list order; the "3.2.0" general hash is prefixed by
// "1", "2", "8" or "0" in the same order.
const std::vector<std::string>& TiposArquivoRecibo();
// "Versão do Recibo": "3.2.0" and "Outras Versões".
const std::vector<std::string>& VersoesRecibo();

struct LinhaConfereRecibo {
    std::string NomeArquivo;   // full path
    std::int64_t Tamanho = 0;  // bytes
    DataHoraLocal DtHora{};    // last write
    std::string Hash;          // empty until "Gerar Hash"
};

// The columns of the list: "Dt/Hora Mod." as "dd/mm/yyyy  hh:nn:ss", and the
// footer "###0 arquivo(s)".
std::string TextoDtHoraRecibo(DataHoraLocal quando);
std::string TextoRodapeRecibo(std::size_t linhas);

// How far "Gerar Hash" got: the file being read (from 0) of how many, and the
// bytes read so far of the sizes listed.
struct ProgressoHash {
    std::size_t arquivo = 0;
    std::size_t arquivos = 0;
    std::uint64_t lidos = 0;
    std::uint64_t total = 0;
};
// Told before each file and after each block read; answering false stops
// the hashing there (the user cancelled).
using AvisoProgressoHash = std::function<bool(const ProgressoHash&)>;

// Every visible regular file under a folder, read-only ones too: files in
// name order, each sub-folder's files where the sub-folder is met. Hidden
// files and folders (a name beginning with ".") are left out; links to
// folders are not followed. A folder that cannot be read is skipped.
std::vector<std::filesystem::path> ArquivosDaPastaRecibo(const std::filesystem::path& pasta);

class TFormDlgConfereRecibo {
public:
    // `ini`: ZOT.INI, where DEFAULT/ULTIMA_PASTA keeps the last folder.
    TFormDlgConfereRecibo(Interacao& ui, std::filesystem::path ini);

    // ---- The two choices (indices in the lists above)
    void DefineTipoArquivo(std::size_t indice);
    void DefineVersao(std::size_t indice);
    std::optional<std::size_t> TipoArquivo() const { return tipoArquivo_; }
    std::size_t Versao() const { return versao_; }
    // "Sel. Arquivos" and "Sel. Pastas".
    bool SelecaoHabilitada() const { return tipoArquivo_.has_value(); }

    // ---- The list
    const std::vector<LinhaConfereRecibo>& Linhas() const { return linhas_; }
    void btnSelArquivosClick();
    // Where the folder chooser starts: ULTIMA_PASTA when that folder still
    // exists.
    std::filesystem::path PastaInicial() const;
    void btnSelPastasClick();
    void ExcluiLinha(std::size_t indice);  // "Excluir Linha"
    void ExcluiTodos();                    // "Excluir Todos"
    bool ExclusaoHabilitada() const { return !linhas_.empty(); }

    // ---- The hashes
    bool GerarHashHabilitado() const { return !linhas_.empty(); }
    // True when every file was hashed; a file that cannot be read is told
    // to the user, the rows before it keep their hashes and no general hash
    // is shown. So it is when `progresso` stops the hashing, without a word.
    bool btnGerarHashClick(const AvisoProgressoHash& progresso = {});
    bool ColunaHashVisivel() const { return colunaHash_; }
    bool PainelHashGeralVisivel() const { return painel_; }
    // In display form, four groups of eight.
    const std::string& HashGeral() const { return hashGeral_; }

private:
    // False when the user chose to stop adding.
    bool IncluiArquivo(const std::filesystem::path& arquivo);
    void EscondeResultado();

    Interacao& ui_;
    std::filesystem::path ini_;
    std::optional<std::size_t> tipoArquivo_;
    std::size_t versao_ = 1;
    std::vector<LinhaConfereRecibo> linhas_;
    bool colunaHash_ = false;
    bool painel_ = false;
    std::string hashGeral_;
};

}  // namespace zot
