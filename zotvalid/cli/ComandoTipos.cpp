// "tipos": the offered validation types, by group; "tipos ID_TIPO": the
// record types of one type, with their identifiers for --arquivo, --tabela
// and --leiaute.
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "app/PastaPrograma.h"
#include "common/UnitUtils.h"
#include "workflow/TiposValidacao.h"

#include <cstdio>
#include <memory>

namespace zot {

namespace {

// The options live behind a shared pointer because CLI11 fills `tipo` while parsing, and the
// callback that reads it runs later, holding its own copy of the pointer.
struct ArgumentosTipos {
    std::string tipo;
};

// A group header is printed whenever GRUPO differs from the previous row's. Rows of one group that
// are not adjacent therefore print their header again. A first row with an empty GRUPO prints no
// header, since `grupo` starts empty.
void ListaTipos(const std::vector<TipoValidacao>& tipos) {
    std::string grupo;
    for (const auto& t : tipos) {
        if (t.GRUPO != grupo) {
            grupo = t.GRUPO;
            std::printf("%s\n", grupo.c_str());
        }
        // The identifier is padded to 15 columns. The type code is left empty when TIPO_VALIDACAO
        // holds no value.
        std::printf("  %s  %s  (tipo %s)\n", CompletaDireita(t.ID_TIPO, 15).c_str(), t.DESCRICAO.c_str(),
                    t.TIPO_VALIDACAO ? Codigo(*t.TIPO_VALIDACAO).c_str() : "");
    }
}

// The record types of a type: identifier, description, table or period
// file, who requires it, and its standard line length (or "delimitado").
int ListaRegistros(TDM1& dm, const TipoValidacao& tipo) {
    std::printf("%s  %s  (tipo %s)\n", tipo.ID_TIPO.c_str(), tipo.DESCRICAO.c_str(),
                tipo.TIPO_VALIDACAO ? Codigo(*tipo.TIPO_VALIDACAO).c_str() : "");
    // The two kinds that take files directly stop here, before the rules database is asked for
    // record types.
    if (tipo.TIPO_VALIDACAO == ModoValidacao::SomenteAutenticacao || tipo.TIPO_VALIDACAO == ModoValidacao::ArquivosNorva) {
        std::printf("Este tipo não tem tipos de registro: os arquivos são informados diretamente.\n");
        return kSemErros;
    }
    // The result carries either the rows or an error. An error goes to standard error and the
    // command is refused.
    auto registros = dm.Regras().TiposAuxiliares(tipo.ID_TIPO);
    if (!registros) {
        std::fprintf(stderr, "%s\n", registros.erro().texto.c_str());
        return kRecusado;
    }
    // For a delimited type, every row shows "delimitado" instead of its TAM_PADRAO_LINHA.
    const bool delimitado = tipo.TIPO_VALIDACAO == ModoValidacao::Delimitados;
    std::printf("%s  %s  %s  %s  %s\n", CompletaDireita("Registro", 15).c_str(), CompletaDireita("Descrição", 60).c_str(),
                CompletaDireita("Arquivo", 8).c_str(), CompletaDireita("Linha", 10).c_str(), "Exigência");
    for (const auto& r : registros.valor()) {
        std::string exigidoPor;
        // The scan is quadratic. For record r, every record whose ";"-separated
        // ARQUIVOS_OBRIGATORIOS names r is collected. Example: if A lists "B;C", then B and C show
        // "exigido por A", and A shows "opcional; requer B, C".
        for (const auto& outro : registros.valor())
            for (const auto& id : SeparaTexto(outro.ARQUIVOS_OBRIGATORIOS, ";"))
                if (id == r.ID_REGISTRO) exigidoPor += (exigidoPor.empty() ? "" : ", ") + outro.ID_REGISTRO;
        std::string exigencia = exigidoPor.empty() ? "opcional" : "exigido por " + exigidoPor;
        std::string requer;
        // Empty pieces, such as those left by a trailing ";", are skipped so they do not add stray
        // commas.
        for (const auto& id : SeparaTexto(r.ARQUIVOS_OBRIGATORIOS, ";"))
            if (!id.empty()) requer += (requer.empty() ? "" : ", ") + id;
        if (!requer.empty()) exigencia += "; requer " + requer;
        const std::string linha =
            delimitado ? "delimitado" : std::to_string(r.TAM_PADRAO_LINHA) + " carac.";
        std::printf("%s  %s  %s  %s  %s\n", CompletaDireita(r.ID_REGISTRO, 15).c_str(),
                    CompletaDireita(r.DESCRICAO, 60).c_str(),
                    CompletaDireita(r.EXIGE_PERIODO == "S" ? "período" : "tabela", 8).c_str(),
                    CompletaDireita(linha, 10).c_str(), exigencia.c_str());
    }
    return kSemErros;
}

}  // namespace

ComandoRegistrado RegistraTipos(CLI::App& programa) {
    auto argumentos = std::make_shared<ArgumentosTipos>();
    auto* app = programa.add_subcommand(
        "tipos", "lista os tipos de validação; com ID_TIPO, os tipos de registro do tipo (para --arquivo, --tabela "
                 "e --leiaute de \"validar\")");
    app->add_option("ID_TIPO", argumentos->tipo, "um tipo de validação")->type_name("");
    return {app, [argumentos](const Opcoes& o) {
                InteracaoTerminal ui(o.resposta);
                TDM1 dm(ui, LocalizaCaminhos(o.pasta));
                // A failed start returns at once, without Encerra.
                if (!Inicia(dm, ui)) return kRecusado;
                // With no ID_TIPO given, the whole list is printed.
                if (argumentos->tipo.empty()) {
                    ListaTipos(dm.Tipos());
                    return Encerra(dm, ui, kSemErros);
                }
                // The identifier must match exactly, and the first matching type is the one
                // listed.
                for (const auto& t : dm.Tipos())
                    if (t.ID_TIPO == argumentos->tipo) return Encerra(dm, ui, ListaRegistros(dm, t));
                std::fprintf(stderr, "zotvalid tipos: tipo de validação desconhecido: %s (veja \"zotvalid tipos\")\n",
                             argumentos->tipo.c_str());
                return Encerra(dm, ui, kRecusado);
            }};
}

}  // namespace zot
