/*
 * Turns the target database's findings into report rows. LeMsgAnalitico and LeMsgSintetico connect
 * TDMAlvo to the row's database and read each finding. For each one, ArquivoDaMensagem finds its
 * summary row and CalculaCampos adds the file name, group text and record code. The record code
 * and the file name differ between a NORVA file report and a period report.
 */
#include "delivery/MensagensRelatorio.h"

#include "delivery/HashGeral.h"
#include "workflow/TiposValidacao.h"

#include <cstdio>

namespace zot {

std::string RegistroDoRelatorio(const AlvoRelatorio& alvo, const std::string& registro) {
    // A NORVA report keeps the record type whole.
    if (alvo.PorArquivo()) return registro;
    // Example: "X$ABC" gives "ABC" and "ABCDEFG" gives "DEFG"; a type of four characters or fewer
    // is kept whole.
    if (registro.size() >= 4 && registro[registro.size() - 4] == '$') return registro.substr(registro.size() - 3);
    return registro.size() > 4 ? registro.substr(registro.size() - 4) : registro;
}

namespace {

std::string Nove(std::int32_t id) {
    char texto[16];
    // Zero-pads to nine digits, so 42 becomes "000000042", the form the id takes after the "$" in
    // a summary identification.
    std::snprintf(texto, sizeof texto, "%09d", id);
    return texto;
}

struct CamposArquivo {
    std::string nome;
    std::string grupo;
};

CamposArquivo CamposDoArquivo(const AlvoRelatorio& alvo, const LinhaResumoArquivo* arquivo) {
    // With no summary row, both the name and the group show the identification error text.
    if (!arquivo) return {kErroIdentificacaoArquivo, kErroIdentificacaoArquivo};
    std::string nome = arquivo->NOME_ORIGINAL;
    // Period reports prefer the name the file was saved under, when it has one.
    if (!alvo.PorArquivo() && !arquivo->NOME_DESTINO.empty()) nome = arquivo->NOME_DESTINO;
    return {nome, "Arquivo: " + nome + "  (" + FormataHash(arquivo->HASH) + ")"};
}

}  // namespace

const LinhaResumoArquivo* ArquivoDaMensagem(const AlvoRelatorio& alvo, const std::vector<LinhaResumoArquivo>& resumo,
                                            std::optional<std::int32_t> idArquivo) {
    // A NORVA report covers a single file, so every finding goes to the focused file whatever its
    // id.
    if (alvo.PorArquivo()) return &alvo.arquivo;
    auto procura = [&](const std::string& identificacao) -> const LinhaResumoArquivo* {
        for (const auto& l : resumo)
            if (l.IDENTIFICACAO == identificacao) return &l;
        return nullptr;
    };
    // A finding without an id is looked up as "000000000".
    const std::string nove = Nove(idArquivo.value_or(0));
    if (const auto* l = procura(alvo.chavePeriodo + "$" + nove)) return l;
    // Falls back to the tables' key when the period has no row for the id; returns null when
    // neither exists.
    return procura("000000$" + nove);
}

LinhaMsgAnaliticoRelatorio CalculaCampos(const AlvoRelatorio& alvo, const LinhaResumoArquivo* arquivo,
                                         LinhaMsgAnalitico msg) {
    const CamposArquivo c = CamposDoArquivo(alvo, arquivo);
    std::string registro = RegistroDoRelatorio(alvo, msg.REGISTRO);
    return {std::move(msg), c.nome, c.grupo, std::move(registro), arquivo ? arquivo->IDENTIFICACAO : std::string()};
}

LinhaMsgSinteticoRelatorio CalculaCampos(const AlvoRelatorio& alvo, const LinhaResumoArquivo* arquivo,
                                         LinhaMsgSintetico msg) {
    const CamposArquivo c = CamposDoArquivo(alvo, arquivo);
    std::string registro = RegistroDoRelatorio(alvo, msg.REGISTRO);
    return {std::move(msg), c.grupo, std::move(registro)};
}

Resultado LeMsgAnalitico(TDMAlvo& dm, const AlvoRelatorio& alvo, const std::vector<LinhaResumoArquivo>& resumo,
                         std::vector<LinhaMsgAnaliticoRelatorio>& linhas) {
    linhas.clear();
    if (auto r = dm.ConectaBancoDeDadosAlvo(alvo.baseDados); !r) return r;
    // Each finding is mapped while it is read, so `resumo` must already hold the period's summary
    // rows for the lookups to find them.
    auto r = dm.LeMsgAnalitico([&](const LinhaMsgAnalitico& m) {
        linhas.push_back(CalculaCampos(alvo, ArquivoDaMensagem(alvo, resumo, m.ID_ARQUIVO), m));
    });
    // The read's error is passed on as a plain failure; rows added before the failure stay in
    // `linhas`.
    if (!r) return Resultado::Falha(r.erro().texto);
    return Resultado::Sucesso();
}

Resultado LeMsgSintetico(TDMAlvo& dm, const AlvoRelatorio& alvo, const std::vector<LinhaResumoArquivo>& resumo,
                         std::vector<LinhaMsgSinteticoRelatorio>& linhas) {
    linhas.clear();
    if (auto r = dm.ConectaBancoDeDadosAlvo(alvo.baseDados); !r) return r;
    auto r = dm.LeMsgSintetico([&](const LinhaMsgSintetico& m) {
        linhas.push_back(CalculaCampos(alvo, ArquivoDaMensagem(alvo, resumo, m.ID_ARQUIVO), m));
    });
    if (!r) return Resultado::Falha(r.erro().texto);
    return Resultado::Sucesso();
}

// Any type other than Erro prints as "Aviso".
std::string TextoTipoMensagem(TipoMensagem tipo) { return tipo == TipoMensagem::Erro ? "Erro" : "Aviso"; }

}  // namespace zot
