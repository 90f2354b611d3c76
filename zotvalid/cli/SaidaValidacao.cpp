/*
 * Prints the results of a validation run, either as aligned text tables or as one JSON document.
 * LeAchados gathers the findings: it opens each database that the period or file summary shows
 * with warnings or errors and reads its analytic messages. ImprimeTexto and ImprimeJson then
 * render the window's period, file and record summaries together with those findings. Each path is
 * shown as the user gave it, through SaidaValidacao::Caminho. Both printers group findings with
 * Agrupa, and CaminhoJson escapes paths so that bytes which are not UTF-8 survive in the JSON
 * text.
 */
#include "cli/SaidaValidacao.h"

#include "common/Codificacao.h"
#include "common/UnitUtils.h"
#include "delivery/HashGeral.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>
#include <tuple>

namespace zot {

namespace {

// Text columns are padded with CompletaDireita and numeric columns with CompletaEsquerda, the same
// helpers the headers use, so values line up under their headers.
std::string Texto(std::string_view t, std::size_t largura) { return CompletaDireita(t, largura); }
std::string Numero(std::int64_t n, std::size_t largura) { return CompletaEsquerda(std::to_string(n), largura); }

// Gives the readable phrase shown in the text table's status column and in the JSON "status_texto"
// field.
std::string TextoStatus(StatusPeriodo s) {
    switch (s) {
        case StatusPeriodo::Cancelado: return "cancelado";
        case StatusPeriodo::ConfirmarTotais: return "confirmar totais";
        case StatusPeriodo::ProntoParaSalvar: return "pronto para salvar";
        case StatusPeriodo::SemMovimento: return "sem movimento";
        case StatusPeriodo::GravadoEntrega: return "gravado para entrega";
        case StatusPeriodo::GravadoTransmissao: return "gravado para transmissão";
        case StatusPeriodo::GravadoAmbos: return "gravado para entrega e transmissão";
        case StatusPeriodo::Falhou: return "falhou";
    }
    // A value not listed in the switch falls back to its code, so it still prints something.
    return Codigo(s);
}

// The period key and the state registration of a summary row, without the
// marker of a period without movement.
std::pair<std::string, std::string> PeriodoEInscricao(const LinhaResumoPeriodo& p) {
    // Example: a key "P$IE" followed by "$" and kCaminhoSemMovimento is trimmed to "P$IE" and
    // split at the first "$" into {"P", "IE"}. A key without "$" gives {key, ""}. Any later "$"
    // stays in the registration part.
    std::string chave = p.PERIODO;
    const std::string marca = std::string("$") + kCaminhoSemMovimento;
    // The marker is removed only as a suffix; the size check keeps compare within range for keys
    // shorter than the marker.
    if (chave.size() >= marca.size() && chave.compare(chave.size() - marca.size(), marca.size(), marca) == 0)
        chave.resize(chave.size() - marca.size());
    const auto cifrao = chave.find('$');
    if (cifrao == std::string::npos) return {chave, ""};
    return {chave.substr(0, cifrao), chave.substr(cifrao + 1)};
}

// Findings grouped by file, kind, number and text: how many lines, and the
// first of them.
struct Grupo {
    std::string arquivo;
    std::string tipo;
    std::int32_t numero = 0;
    std::string mensagem;
    // Counts every finding of the group, even beyond the lines kept, so Linhas can tell when to
    // add "...".
    std::int64_t quantidade = 0;
    // At most kPrimeirasLinhas line numbers, kept in the order the findings arrived.
    std::vector<std::int64_t> primeirasLinhas;
};
constexpr std::size_t kPrimeirasLinhas = 5;

// Groups come out in the order each key first appears, not in the map's sorted order. The map only
// holds each key's position in the vector.
std::vector<Grupo> Agrupa(const std::vector<Achado>& achados) {
    std::vector<Grupo> grupos;
    std::map<std::tuple<std::string, std::string, std::int32_t, std::string>, std::size_t> indice;
    for (const auto& a : achados) {
        const auto chave = std::make_tuple(a.arquivo, a.tipo, a.numero, a.mensagem);
        auto it = indice.find(chave);
        if (it == indice.end()) {
            it = indice.emplace(chave, grupos.size()).first;
            grupos.push_back({a.arquivo, a.tipo, a.numero, a.mensagem, 0, {}});
        }
        Grupo& g = grupos[it->second];
        ++g.quantidade;
        if (g.primeirasLinhas.size() < kPrimeirasLinhas) g.primeirasLinhas.push_back(a.linha);
    }
    return grupos;
}

std::string Linhas(const std::vector<std::int64_t>& linhas, std::int64_t quantidade) {
    std::string t;
    for (auto l : linhas) t += (t.empty() ? "" : ", ") + std::to_string(l);
    // The ellipsis appears only when the count exceeds the lines listed.
    if (quantidade > static_cast<std::int64_t>(linhas.size())) t += ", ...";
    return t;
}

}  // namespace

// A path missing from the map is returned unchanged, including the empty name of a finding without
// a matching file.
std::string SaidaValidacao::Caminho(const std::string& caminho) const {
    const auto it = caminhosDados.find(caminho);
    return it == caminhosDados.end() ? caminho : it->second;
}

std::string CaminhoJson(const std::string& caminho) {
    static const char* const hex = "0123456789ABCDEF";
    std::string r;
    std::size_t i = 0;
    auto escapa = [&](unsigned char c) {
        r += '%';
        r += hex[c >> 4];
        r += hex[c & 15];
    };
    while (i < caminho.size()) {
        const auto c = static_cast<unsigned char>(caminho[i]);
        // "%" is escaped itself so decoding cannot be ambiguous: "a%b" becomes "a%25b".
        if (c == '%') {
            escapa(c);
            ++i;
            continue;
        }
        // The longest valid UTF-8 sequence starting here, else one byte escaped.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The bound check stops a sequence truncated at the end from being read past the string.
        // Example: a lone 0xE9 asks for 3 bytes; if the next bytes are not continuation bytes it
        // becomes "%E9", and they are handled one at a time.
        if (n > 0 && i + n <= caminho.size() && Utf8Valido(std::string_view(caminho).substr(i, n))) {
            r.append(caminho, i, n);
            i += n;
        } else {
            // This also covers n == 0, which holds for stray continuation bytes and for lead bytes
            // 0xF8 to 0xFF.
            escapa(c);
            ++i;
        }
    }
    return r;
}

std::vector<Achado> LeAchados(TFormValidacao& janela, TDMAlvo& alvo,
                              const std::function<void(const std::string&)>& erro) {
    std::vector<Achado> achados;
    std::vector<std::string> bases;
    // In the period view, only periods with movement that have warnings or errors are read. In the
    // file view, only files that name a database and have warnings or errors are read.
    if (janela.Visao() == VisaoResumo::Periodos) {
        for (const auto& p : janela.cdsResumoNTX15().Linhas())
            if (p.STATUS != StatusPeriodo::SemMovimento && (p.QTD_AVISOS > 0 || p.QTD_ERROS > 0)) bases.push_back(p.BASE_DADOS);
    } else {
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
            if (!a.BASE_DADOS.empty() && (a.QTD_AVISOS > 0 || a.QTD_ERROS > 0)) bases.push_back(a.BASE_DADOS);
    }
    // Tables (GRUPO "Tabelas") match by id in any database, so their messages would repeat in each
    // one. Only the first database that yields a table's findings contributes them.
    std::set<std::int64_t> tabelasLidas;
    for (const auto& base : bases) {
        // Tables seen in this database are added to tabelasLidas only after it is fully read.
        // Every finding of a table within the same database is therefore kept, while later
        // databases skip it.
        std::set<std::int64_t> tabelasDaBase;
        // With an id, this finds that file in the current database, or a table in any database.
        // Without an id, it takes the first file of the database. The search is linear for each
        // message.
        auto nomeArquivo = [&](std::optional<std::int32_t> id) -> const LinhaResumoArquivo* {
            for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) {
                if (id && a.ID_ARQUIVO == *id && (a.BASE_DADOS == base || a.GRUPO == "Tabelas")) return &a;
                if (!id && a.BASE_DADOS == base) return &a;
            }
            return nullptr;
        };
        // A database that cannot be connected is reported, and the remaining ones are still read.
        if (auto r = alvo.ConectaBancoDeDadosAlvo(base); !r) {
            erro(r.mensagem());
            continue;
        }
        auto r = alvo.LeMsgAnalitico([&](const LinhaMsgAnalitico& m) {
            const LinhaResumoArquivo* a = nomeArquivo(m.ID_ARQUIVO);
            if (a && a->GRUPO == "Tabelas") {
                if (tabelasLidas.count(a->ID_ARQUIVO)) return;
                tabelasDaBase.insert(a->ID_ARQUIVO);
            }
            // A message with no matching file gets an empty file name; its type is written as the
            // code of TP_MSG.
            achados.push_back({a ? a->NOME_ORIGINAL : std::string(), m.REGISTRO, m.LINHA, Codigo(m.TP_MSG), m.ID_MSG,
                               m.MENSAGEM, m.OBSERVACAO});
        });
        // A read failure is reported, but the findings gathered before it are kept.
        if (!r) erro(r.erro().texto);
        tabelasLidas.insert(tabelasDaBase.begin(), tabelasDaBase.end());
    }
    (void)alvo.Desconecta();
    return achados;
}

void ImprimeTexto(TFormValidacao& janela, const std::vector<Achado>& achados, const SaidaValidacao& s) {
    const bool porPeriodo = janela.Visao() == VisaoResumo::Periodos;
    // The period table is printed only in the period view. There, the first column of the file
    // table shows the group instead of the content.
    if (porPeriodo) {
        std::printf("%s %s %s %s %s\n", Texto("Período", 24).c_str(), Texto("Situação", 20).c_str(),
                    CompletaEsquerda("Arquivos", 8).c_str(), CompletaEsquerda("Avisos", 8).c_str(),
                    CompletaEsquerda("Erros", 8).c_str());
        for (const auto& p : janela.cdsResumoNTX15().Linhas()) {
            std::string periodo = DescPeriodo(p);
            const std::string ie = PeriodoEInscricao(p).second;
            if (!ie.empty()) periodo += " IE " + ie;
            std::printf("%s %s %s %s %s\n", Texto(periodo, 24).c_str(), Texto(TextoStatus(p.STATUS), 20).c_str(),
                        Numero(p.QTD_ARQUIVOS, 8).c_str(), Numero(p.QTD_AVISOS, 8).c_str(),
                        Numero(p.QTD_ERROS, 8).c_str());
        }
        std::printf("\n");
    }
    std::printf("%s %s %s %s %s  %s  %s\n", Texto(porPeriodo ? "Grupo" : "Conteúdo", 16).c_str(),
                Texto("Arquivo", 30).c_str(), CompletaEsquerda("Linhas", 10).c_str(),
                CompletaEsquerda("Avisos", 7).c_str(), CompletaEsquerda("Erros", 7).c_str(), Texto("Hash", 32).c_str(),
                "Observação");
    for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
        std::printf("%s %s %s %s %s  %s  %s\n", Texto(porPeriodo ? a.GRUPO : a.CONTEUDO, 16).c_str(),
                    Texto(s.Caminho(a.NOME_ORIGINAL), 30).c_str(), Numero(a.QTD_LINHAS, 10).c_str(),
                    Numero(a.QTD_AVISOS, 7).c_str(), Numero(a.QTD_ERROS, 7).c_str(), Texto(a.HASH, 32).c_str(),
                    !a.FALHA.empty() ? "falhou" : a.CANCELOU ? "cancelado" : "");
    if (!janela.cdsResumo_Registros().Linhas().empty()) {
        std::printf("\n%s %s %s %s %s\n", Texto("Reg.", 6).c_str(), Texto("Descrição", 50).c_str(),
                    CompletaEsquerda("Linhas", 10).c_str(), CompletaEsquerda("Avisos", 7).c_str(),
                    CompletaEsquerda("Erros", 7).c_str());
        // Each file's path is printed as a heading, even when it has no records in that table.
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) {
            std::printf("%s\n", s.Caminho(a.NOME_ORIGINAL).c_str());
            for (const auto* r : janela.cdsResumo_Registros().PorOrdem(a.IDENTIFICACAO))
                std::printf("%s %s %s %s %s\n", Texto(r->REGISTRO, 6).c_str(), Texto(r->DESCRICAO, 50).c_str(),
                            Numero(r->QTD_LINHAS, 10).c_str(), Numero(r->QTD_AVISOS, 7).c_str(),
                            Numero(r->QTD_ERROS, 7).c_str());
        }
    }
    if (!s.hashGeral.empty()) std::printf("\nHash geral: %s\n", FormataHash(s.hashGeral).c_str());
    // Grouping takes precedence: when both agrupar and mensagens are set, only the grouped list is
    // printed.
    if (s.agrupar) {
        std::printf("\nArquivo | Tipo | Número | Mensagem | Linhas | Primeiras linhas\n");
        for (const auto& g : Agrupa(achados))
            std::printf("%s | %s | %d | %s | %lld | %s\n", s.Caminho(g.arquivo).c_str(), g.tipo.c_str(), g.numero,
                        g.mensagem.c_str(), static_cast<long long>(g.quantidade),
                        Linhas(g.primeirasLinhas, g.quantidade).c_str());
    } else if (s.mensagens) {
        std::printf("\nArquivo | Registro | Linha | Tipo | Número | Mensagem | Observação\n");
        for (const auto& m : achados)
            std::printf("%s | %s | %lld | %s | %d | %s | %s\n", s.Caminho(m.arquivo).c_str(), m.registro.c_str(),
                        static_cast<long long>(m.linha), m.tipo.c_str(), m.numero, m.mensagem.c_str(),
                        m.observacao.c_str());
    }
}

void ImprimeJson(TFormValidacao& janela, const std::vector<Achado>& achados, const SaidaValidacao& s) {
    using nlohmann::json;
    // Yields null unless the databases are kept and the name is not empty, so consumers never get
    // a name for a removed database.
    auto base = [&](const std::string& b) -> json {
        if (!s.basesMantidas || b.empty()) return nullptr;
        return CaminhoJson(b);
    };
    json saida;
    saida["situacao"] = s.situacao;
    if (!s.falhas.empty()) saida["falhas"] = s.falhas;
    // Empty strings stand for no current type or validation mode.
    saida["tipo"] = janela.TipoAtual() ? janela.TipoAtual()->ID_TIPO : "";
    const auto modo = janela.TipoValidacaoAtual();
    saida["tipo_validacao"] = modo ? Codigo(*modo) : "";
    json periodos = json::array();
    for (const auto& p : janela.cdsResumoNTX15().Linhas()) {
        const auto [periodo, ie] = PeriodoEInscricao(p);
        periodos.push_back({{"periodo", periodo}, {"descricao", DescPeriodo(p)}, {"inscricao_estadual", ie},
                            {"sem_movimento", p.STATUS == StatusPeriodo::SemMovimento}, {"status", Codigo(p.STATUS)},
                            {"status_texto", TextoStatus(p.STATUS)}, {"falha", p.FALHA}, {"qtd_arquivos", p.QTD_ARQUIVOS},
                            {"qtd_avisos", p.QTD_AVISOS}, {"qtd_erros", p.QTD_ERROS}, {"base_dados", base(p.BASE_DADOS)}});
    }
    saida["periodos"] = periodos;
    json arquivos = json::array();
    for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
        arquivos.push_back({{"identificacao", a.IDENTIFICACAO}, {"arquivo", CaminhoJson(s.Caminho(a.NOME_ORIGINAL))},
                            {"id_registro", a.ID_REGISTRO}, {"conteudo", a.CONTEUDO}, {"grupo", a.GRUPO},
                            {"qtd_linhas", a.QTD_LINHAS}, {"qtd_avisos", a.QTD_AVISOS}, {"qtd_erros", a.QTD_ERROS},
                            {"cancelou", a.CANCELOU}, {"falha", a.FALHA}, {"hash", a.HASH}, {"tamanho", a.TAMANHO},
                            {"base_dados", base(a.BASE_DADOS)}});
    saida["arquivos"] = arquivos;
    json registros = json::array();
    for (const auto& r : janela.cdsResumo_Registros().Linhas())
        registros.push_back({{"identificacao", r.IDENTIFICACAO}, {"registro", r.REGISTRO}, {"ordem", r.ORDEM},
                             {"descricao", r.DESCRICAO}, {"qtd_linhas", r.QTD_LINHAS}, {"qtd_avisos", r.QTD_AVISOS},
                             {"qtd_erros", r.QTD_ERROS}});
    saida["registros"] = registros;
    if (!s.hashGeral.empty()) saida["hash_geral"] = FormataHash(s.hashGeral);
    json mensagens = json::array();
    // Every finding is always listed; with agrupar, the groups are added alongside the list rather
    // than replacing it.
    for (const auto& m : achados)
        mensagens.push_back({{"arquivo", CaminhoJson(s.Caminho(m.arquivo))}, {"registro", m.registro},
                             {"linha", m.linha}, {"tipo", m.tipo}, {"numero", m.numero}, {"mensagem", m.mensagem},
                             {"observacao", m.observacao}});
    saida["mensagens"] = mensagens;
    if (s.agrupar) {
        json grupos = json::array();
        for (const auto& g : Agrupa(achados))
            grupos.push_back({{"arquivo", CaminhoJson(s.Caminho(g.arquivo))}, {"tipo", g.tipo}, {"numero", g.numero},
                              {"mensagem", g.mensagem}, {"qtd_linhas", g.quantidade},
                              {"primeiras_linhas", g.primeirasLinhas}});
        saida["mensagens_agrupadas"] = grupos;
    }
    // Indent of 2, non-ASCII kept as is, and invalid UTF-8 in other strings replaced instead of
    // throwing. Paths are already escaped by CaminhoJson, so they keep every byte.
    std::printf("%s\n", saida.dump(2, ' ', false, json::error_handler_t::replace).c_str());
}

void ImprimeRecusaJson(const std::string& mensagem) {
    const nlohmann::json saida = {{"situacao", "recusado"}, {"mensagem", mensagem}};
    // Dumped with the same settings as ImprimeJson, so both documents have the same form.
    std::printf("%s\n", saida.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

}  // namespace zot
