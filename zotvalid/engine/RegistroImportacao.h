#pragma once
// Inside the importer: one record type as it was loaded, with the statement
// that writes its rows. The importer keeps those it has loaded and switches
// between them.
#include "common/Codificacao.h"
#include "common/UnitUtils.h"
#include "db/Comando.h"
#include "db/ErroBanco.h"
#include "db/LoteExterno.h"
#include "engine/ConversaoCampos.h"
#include "engine/LayoutImportacao.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace zot {

struct TLayoutImportacao::TRegistro {
    explicit TRegistro(std::string id) : IdRegistro(std::move(id)) {
        // A NORVA record type ("NORVA$vvv$cccc") is named by its record code.
        norva = IdRegistro.rfind("NORVA", 0) == 0;
        // The code is four characters, which an accent makes more bytes.
        tabela = norva ? std::string(PrimeirosCaracteres(
                             std::string_view(IdRegistro).substr(std::min<std::size_t>(10, IdRegistro.size())), 4))
                       : IdRegistro;
        // A record code read with a byte Windows-1252 leaves undefined shows
        // "?" there: the column cannot hold it.
        registroMensagem = std::string(PrimeirosCaracteres(SubstituiControlesC1(tabela), kLarguraRegistroMensagem));
    }

    // TAB_VALIDACAO.REGISTRO
    static constexpr std::size_t kLarguraRegistroMensagem = 20;

    std::string IdRegistro;
    bool norva = false;
    std::string tabela;            // the target table, and the procedure's name after "SP_"
    std::string registroMensagem;  // REGISTRO of its findings

    // CFG_IMPORTACAO; all empty when the record type has no settings row.
    std::string TpRegistro;
    std::string DescricaoRegistro;
    std::int32_t TamPadraoLinha = 0;
    char SalvarRegistros = '\0';
    char EnviaParametroPeriodo = '\0';
    // CFG_CAMPOS in ORDEM order.
    TLayoutDosCampos LeiautePadrao;

    // The write statement: its text, and either the prepared statement or the
    // engine's refusal of it.
    std::string textoGravacao;
    std::unique_ptr<Comando> comandoGravacao;
    std::optional<ErroBanco> erroPreparacao;
    std::optional<std::size_t> colunaErros;   // QTD_ERROS of the procedure's rows
    std::optional<std::size_t> colunaAvisos;  // QTD_AVISOS
    bool montado = false;                     // built for the current target database
    bool comIdArquivo = false;                // built with the file number among its parameters
    // Data rows gathered for the engine to run in one statement; none when
    // the record type is not batched or its batch could not be set up
    // (semLote: its rows go one by one). While the engine runs a full batch
    // (loteEmCurso, on a thread of its own), the next one fills the other.
    std::unique_ptr<LoteExterno> lote;
    std::unique_ptr<LoteExterno> loteEmCurso;
    bool semLote = false;
    bool semLoteEmCurso = false;  // no second batch: batches run on the caller's thread

    bool Grava() const { return SalvarRegistros == 'T' || SalvarRegistros == 'P'; }

    void DescartaGravacao() {
        lote.reset();
        loteEmCurso.reset();
        semLote = false;
        semLoteEmCurso = false;
        textoGravacao.clear();
        comandoGravacao.reset();
        erroPreparacao.reset();
        colunaErros.reset();
        colunaAvisos.reset();
        montado = false;
    }
};

}  // namespace zot
