/*
 * Turns each report's data into a DocumentoRelatorio without drawing anything. Cabecalho fills the
 * title lines from the report parameters, read by name through ParametrosRelatorio::Valor.
 * Labelled blocks go above the table, and the table gets one row per file, register or message.
 * Each report ends with either a totals row or a closing block of totals. The two message reports
 * also add a group heading row whenever the group changes.
 */
#include "delivery/DocumentoRelatorio.h"

#include "delivery/HashGeral.h"

namespace zot {

// Works on the digits of the absolute value, inserting "." three digits from the right each time.
// For 1234567, p=7 inserts at 4 ("1234.567"), p=4 inserts at 1 ("1.234.567"), and p=1 stops. Each
// insertion lies left of the earlier ones, so their positions stay valid. 999 is unchanged, and a
// negative number gets "-" in front.
std::string TextoMilhares(std::int64_t numero) {
    std::string digitos = std::to_string(numero < 0 ? -numero : numero);
    for (std::size_t p = digitos.size(); p > 3; p -= 3) digitos.insert(p - 3, ".");
    return numero < 0 ? "-" + digitos : digitos;
}

namespace {

constexpr Alinhamento kDireita = Alinhamento::Direita;
constexpr Alinhamento kCentro = Alinhamento::Centro;

// Only the title lines are filled; blocks and table start empty.
DocumentoRelatorio Cabecalho(const std::string& titulo, const ParametrosRelatorio& p) {
    DocumentoRelatorio d;
    d.titulo = titulo;
    d.subtitulo = p.Valor("CONTEUDO");
    d.versao = p.Valor("VERSAOZOT");
    return d;
}

// The taxpayer and, when given, the period.
BlocoDocumento BlocoContribuinte(const ParametrosRelatorio& p) {
    BlocoDocumento b{"Identificação do contribuinte", {{"Contribuinte", p.Valor("CONTRIBUINTE")}}};
    // The contributor field is always present, even when empty; the period only when PERIODO_INFO
    // is not empty.
    if (!p.Valor("PERIODO_INFO").empty()) b.campos.push_back({"Período", p.Valor("PERIODO_INFO")});
    return b;
}

// Totals of the warnings and errors of a message report.
BlocoDocumento BlocoTotaisMensagens(std::int64_t avisos, std::int64_t erros) {
    // Errors are listed before warnings, the reverse of the argument order.
    return {"Totais", {{"Total de erros", TextoMilhares(erros)}, {"Total de avisos", TextoMilhares(avisos)}}};
}

}  // namespace

DocumentoRelatorio DocumentoRecibo(const DadosRecibo& dados) {
    const ParametrosRelatorio& p = dados.parametros;
    // ofz chooses the title, the extra server block, the declaration and the signature lines.
    DocumentoRelatorio d = Cabecalho(dados.ofz ? "Recibo de Entrega de Arquivos ao Contribuinte"
                                               : "Recibo de Entrega de Arquivos Digitais",
                                     p);
    BlocoDocumento contribuinte = BlocoContribuinte(p);
    contribuinte.campos.push_back({"Responsável (contato)", p.Valor("CONTATO_NOME")});
    contribuinte.campos.push_back({"CPF do responsável", p.Valor("CONTATO_CPF")});
    contribuinte.campos.push_back({"Telefones do responsável", p.Valor("CONTATO_TELEFONE")});
    contribuinte.campos.push_back({"Técnico responsável", p.Valor("TECNICO_NOME")});
    contribuinte.campos.push_back({"CPF do técnico", p.Valor("TECNICO_CPF")});
    contribuinte.campos.push_back({"Telefones do técnico", p.Valor("TECNICO_TELEFONE")});
    d.blocos.push_back(std::move(contribuinte));
    if (dados.ofz)
        d.blocos.push_back({"Servidor responsável pela autenticação dos arquivos",
                            {{"Nome do servidor", p.Valor("SERVIDOR_NOME")},
                             {"Matrícula", p.Valor("SERVIDOR_MATRICULA")},
                             {"Órgão/Unidade", p.Valor("SERVIDOR_ORGAO")}}});
    BlocoDocumento entrega{"Entrega",
                           {{"Meio físico de entrega", p.Valor("MEIOFISICO")},
                            {"Informações complementares", p.Valor("INFORMACOES")},
                            {"Data e hora de emissão", p.Valor("DATAHORA")}}};
    // The receipt number, when given, becomes the first field of the Entrega block.
    if (!dados.numeroRecibo.empty()) entrega.campos.insert(entrega.campos.begin(), {"Número do recibo", dados.numeroRecibo});
    d.blocos.push_back(std::move(entrega));

    TabelaDocumento& t = d.tabela;
    t.titulo = "Arquivos entregues";
    t.tituloLinha = "Arquivo";
    // Each row has six cells in this order, and the totals below must match the count. The hash
    // column is monospaced and takes the largest share of the width.
    t.colunas = {{"Período", 1.5},           {"Conteúdo", 1.6},         {"Tamanho (bytes)", 1.2, kDireita},
                 {"Avisos", 0.7, kDireita},  {"Erros", 0.7, kDireita},  {"Hash (MD5)", 3.3, kCentro, true}};
    std::int64_t bytes = 0;
    for (const auto& a : dados.arquivos) {
        // The file name goes on the line across each row, under tituloLinha "Arquivo". The warning
        // and error cells are built from the whole file record.
        t.linhas.push_back({"",
                            a.Nome_Arquivo,
                            {a.Periodo, a.Conteudo, TextoMilhares(a.Tamanho), TextoQuantidade(a, a.Qtd_Avisos),
                             TextoQuantidade(a, a.Qtd_Erros), FormataHash(a.Hash)}});
        bytes += a.Tamanho;
    }
    // The first cell takes singular or plural: 1 gives "1 arquivo", 0 or 2 give "arquivos". The
    // byte total sits under the size column, and the other cells stay empty.
    t.totais = {std::to_string(dados.arquivos.size()) + (dados.arquivos.size() == 1 ? " arquivo" : " arquivos"), "",
                TextoMilhares(bytes), "", "", ""};

    // Receipts show the general hash from HASHGERAL in a block of its own, monospaced.
    d.hashGeral = {"Hash geral dos arquivos", {{"Hash geral (MD5)", p.Valor("HASHGERAL"), true}}};
    if (dados.ofz) {
        d.declaracao = "Os arquivos relacionados acima, identificados pelos respectivos códigos hash (MD5) e pelo "
                       "hash geral, foram entregues ao contribuinte e autenticados pelo servidor identificado neste "
                       "recibo.";
        d.assinaturas = {p.Valor("SERVIDOR_NOME") + " - Matrícula " + p.Valor("SERVIDOR_MATRICULA"),
                         "Recebido por (contribuinte)"};
    } else {
        d.declaracao = "Os arquivos relacionados acima, identificados pelos respectivos códigos hash (MD5) e pelo "
                       "hash geral, foram entregues pelo contribuinte à autoridade requisitante no meio físico "
                       "indicado.";
        d.assinaturas = {"Responsável pela entrega (contribuinte)", "Recebido por (autoridade requisitante)"};
    }
    return d;
}

DocumentoRelatorio DocumentoNorva(const DadosRelatorioNorva& dados) {
    const ParametrosRelatorio& p = dados.parametros;
    DocumentoRelatorio d = Cabecalho("Resumo da Validação de Arquivo NORVA", p);
    d.blocos.push_back(BlocoContribuinte(p));
    d.blocos.push_back({"Arquivo validado",
                        {{"Arquivo", p.Valor("NORVA_NOMEARQUIVO")},
                         {"Conteúdo", p.Valor("NORVA_CONTEUDO")},
                         {"Hash (MD5)", p.Valor("NORVA_HASH"), true}}});
    TabelaDocumento& t = d.tabela;
    t.titulo = "Registros do arquivo";
    // Five columns; the rows have no group or line across, and the totals add up each count.
    t.colunas = {{"Registro", 1, kCentro},
                 {"Descrição", 5},
                 {"Linhas", 1.2, kDireita},
                 {"Avisos", 1, kDireita},
                 {"Erros", 1, kDireita}};
    std::int64_t linhas = 0, avisos = 0, erros = 0;
    for (const auto& r : dados.registros) {
        t.linhas.push_back({"", "",
                            {r.REGISTRO, r.DESCRICAO, TextoMilhares(r.QTD_LINHAS), TextoMilhares(r.QTD_AVISOS),
                             TextoMilhares(r.QTD_ERROS)}});
        linhas += r.QTD_LINHAS;
        avisos += r.QTD_AVISOS;
        erros += r.QTD_ERROS;
    }
    t.totais = {"Total", "", TextoMilhares(linhas), TextoMilhares(avisos), TextoMilhares(erros)};
    return d;
}

DocumentoRelatorio DocumentoMsgAnalitico(const DadosMsgAnalitico& dados) {
    const ParametrosRelatorio& p = dados.parametros;
    DocumentoRelatorio d = Cabecalho("Relatório de Mensagens da Validação (Analítico)", p);
    d.blocos.push_back(BlocoContribuinte(p));
    TabelaDocumento& t = d.tabela;
    t.titulo = "Mensagens por arquivo e linha";
    t.colunas = {{"Registro", 1.1, kCentro}, {"Linha", 0.9, kDireita}, {"Tipo", 0.8, kCentro},
                 {"Nº", 0.7, kDireita},      {"Mensagem", 4.5},        {"Observação", 3.2}};
    std::string grupo;
    std::int64_t avisos = 0, erros = 0;
    for (const auto& l : dados.linhas) {
        // A heading row is pushed when OBS_Grupo differs from the previous one, or before the
        // first row, even if the group is empty. Groups A, A, B give heading A, two rows, heading
        // B, one row. The assignment inside the braces updates grupo.
        if (l.OBS_Grupo != grupo || t.linhas.empty()) t.linhas.push_back({grupo = l.OBS_Grupo, "", {}});
        // Each message counts once: type Erro adds to the errors and any other type to the
        // warnings.
        t.linhas.push_back({"", "",
                            {l.Rel_Registro, TextoMilhares(l.msg.LINHA), TextoTipoMensagem(l.msg.TP_MSG),
                             std::to_string(l.msg.ID_MSG), l.msg.MENSAGEM, l.msg.OBSERVACAO}});
        (l.msg.TP_MSG == TipoMensagem::Erro ? erros : avisos) += 1;
    }
    // The totals go in a closing block rather than a table row.
    d.blocosFinais.push_back(BlocoTotaisMensagens(avisos, erros));
    return d;
}

DocumentoRelatorio DocumentoMsgSintetico(const DadosMsgSintetico& dados) {
    const ParametrosRelatorio& p = dados.parametros;
    DocumentoRelatorio d = Cabecalho("Relatório de Mensagens da Validação (Sintético)", p);
    d.blocos.push_back(BlocoContribuinte(p));
    TabelaDocumento& t = d.tabela;
    t.titulo = "Mensagens por registro, arquivo e mensagem";
    t.colunas = {{"Registro", 1.1, kCentro}, {"Tipo", 0.8, kCentro}, {"Nº", 0.7, kDireita},
                 {"Mensagem", 6},            {"Quantidade", 1.2, kDireita}};
    std::string grupo;
    std::int64_t avisos = 0, erros = 0;
    for (const auto& l : dados.linhas) {
        // Groups rows the same way as the analytic report, using the Obs_Grupo field.
        if (l.Obs_Grupo != grupo || t.linhas.empty()) t.linhas.push_back({grupo = l.Obs_Grupo, "", {}});
        // Each line already totals several messages, so QTDE is shown and added to the errors or
        // warnings instead of 1.
        t.linhas.push_back({"", "",
                            {l.Rel_Registro, TextoTipoMensagem(l.msg.TP_MSG), std::to_string(l.msg.ID_MSG),
                             l.msg.MENSAGEM, TextoMilhares(l.msg.QTDE)}});
        (l.msg.TP_MSG == TipoMensagem::Erro ? erros : avisos) += l.msg.QTDE;
    }
    d.blocosFinais.push_back(BlocoTotaisMensagens(avisos, erros));
    return d;
}

}  // namespace zot
