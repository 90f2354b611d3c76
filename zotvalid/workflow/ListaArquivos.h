#pragma once
// The file list of a validation (`cdsArqSelecionados`): a tree of rows kept
// in IDENTIFICACAO order, each pointing at its parent by ID_PAI, with the
// sequence counter that numbers the files of types "0" and "1".
//
// Rows by kind: the root of types "0"/"1" (key = ID_TIPO); a period
// ("000000" tables, yyyymm, yyyy00); a state registration under a period;
// a file (CAMINHO its full path); a period without movement (CAMINHO "SM").
#include "workflow/ChaveIdentificacao.h"
#include "app/Interacao.h"
#include "workflow/Periodos.h"
#include "common/Resultado.h"
#include "workflow/TiposValidacao.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zot {

inline constexpr const char* kCaminhoSemMovimento = "SM";

// Refuses a chosen path that is there but is not a regular file (a folder,
// a device, a named pipe; a link counts as what it points at). Nothing is
// opened: opening a named pipe would wait for a writer for ever. A missing
// file passes: whoever opens it says so.
Resultado VerificaArquivoComum(const std::filesystem::path& caminho);

struct LinhaArquivo {
    std::string IDENTIFICACAO;  // 45
    std::string DESCRICAO;      // text shown in the tree
    std::string ID_REGISTRO;    // record type of a file row
    std::string CONTEUDO;       // content description of a file row
    std::string CAMINHO;        // full path; "SM" no movement; empty above the files
    std::int16_t IMAGE_INDEX = 0;
    std::string ID_PAI;         // empty for top nodes
    std::optional<std::int64_t> QTD_LINHAS;
    std::optional<std::int64_t> ID_ARQUIVO;

    bool Arquivo() const { return !CAMINHO.empty() && CAMINHO != kCaminhoSemMovimento; }
    bool SemMovimento() const { return CAMINHO == kCaminhoSemMovimento; }
};

class ListaArquivos {
public:
    const std::vector<LinhaArquivo>& Linhas() const { return linhas_; }
    std::size_t Quantidade() const { return linhas_.size(); }
    bool Vazia() const { return linhas_.empty(); }

    // Appends a row; false (nothing changes) when its key is already there.
    bool Inclui(LinhaArquivo linha);
    const LinhaArquivo* Localiza(std::string_view identificacao) const;
    // `VerificaDuplicidade`: a row with exactly this path.
    bool ContemCaminho(std::string_view caminho) const;
    std::vector<const LinhaArquivo*> Filhos(std::string_view idPai) const;

    // Removes a row and everything below it; the number of rows removed.
    std::size_t ExcluiComDescendentes(std::string_view identificacao);
    // Removes everything below `idPai`: the rows directly under it with
    // everything below them.
    std::size_t ExcluiFilhos(std::string_view idPai);
    void Limpa();

    // The sequence counter: 0 whenever the list is created or becomes empty.
    std::int64_t Contador() const { return contador_; }
    void DefineContador(std::int64_t valor) { contador_ = valor; }

    // The rows as the period list reads them (ID_PAI and path), in order.
    std::vector<LinhaPeriodo> LinhasPeriodo() const;

private:
    void Remove(std::vector<std::string> chaves);

    std::vector<LinhaArquivo> linhas_;
    std::unordered_map<std::string, int> caminhos_;  // path -> rows holding it
    std::int64_t contador_ = 0;
};

// The path as the lists show it: whole when it has at most `limite`
// characters, else only the file name.
std::string TextoCaminho(const std::string& caminho, std::size_t limite);

// `ExcluiArquivos`: removes the node `identificacao` as the "Remover" button
// does for the validation kind, after asking. True when something was removed.
bool ExcluiArquivos(ListaArquivos& lista, std::string_view identificacao, std::optional<ModoValidacao> tipoValidacao,
                    Interacao& ui);

// `NTX15_VerificaDependencia`: the completeness test of type "2". Success, or
// the message that stops the run.
Resultado VerificaDependencia(const ListaArquivos& lista, const TabelaTiposAux& tiposAux);

}  // namespace zot
