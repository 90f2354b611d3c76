/*
 * Builds the printable transmission receipt. GeraListaArquivosTabelaTemp reads the transmission
 * file's "1100" lines and folds them into numbered rows by description, padded to 31 with filler
 * rows. Rel_ConfiguraParametrosTrelo turns the identification line, the receipt and the envelope
 * control into named, masked text parameters. DocumentoReciboTrelo then reads those parameters
 * back by key and lays them out in blocks, with the list as a four-column table. The keys defined
 * in the second function must match the ones read in the third.
 */
#include "transmission/RelatorioTransmissao.h"

#include "common/Codificacao.h"
#include "delivery/NumeroRecibo.h"
#include "transmission/UnitEnvioTrelix.h"
#include "workflow/UnitAdicionaArquivos.h"

#include <algorithm>
#include <fstream>

namespace zot {

namespace {

// Number of rows the list is padded to; a file with more descriptions than this is not truncated.
constexpr int kLinhasLista = 31;

// Any non-digit makes the whole field 0, e.g. "000000000001234" gives 1234 but " 12" gives 0; an
// empty field also gives 0. Fifteen digits always fit in int64.
std::int64_t Numero(std::string_view digitos) {
    std::int64_t n = 0;
    for (char c : digitos) {
        if (!EhDigito(c)) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Only exactly "1" gives "Sim"; empty or any other value gives "Não".
std::string SimNao(std::string_view indicador) { return indicador == "1" ? "Sim" : "Não"; }

// The identification line's period (mmaaaa) as aaaamm.
std::string PeriodoAnoMes(std::string_view mesAno) {
    // For example, "032011" becomes "201103"; any length other than 6 gives an empty string.
    return mesAno.size() == 6 ? std::string(mesAno.substr(2, 4)) + std::string(mesAno.substr(0, 2)) : std::string();
}

}  // namespace

std::vector<LinhaListaReciboTrelo> GeraListaArquivosTabelaTemp(const std::filesystem::path& arquivo) {
    std::vector<LinhaListaReciboTrelo> lista;
    std::ifstream entrada(arquivo, std::ios::binary);
    for (std::string linha; std::getline(entrada, linha);) {
        // Strips the CR of CRLF files so the 396-length test below sees the bare line.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const std::string tipo = linha.substr(0, 4);
        // Compares the first four characters as text, so the lines are taken as ordered by type:
        // earlier types and short lines are skipped, and the first later type ends the read.
        if (tipo < "1100") continue;
        if (tipo > "1100") break;
        // The description is up to 120 characters from offset 8, trimmed and converted from CP1252
        // to UTF-8; a line of 8 characters or fewer gives an empty description.
        const std::string descricao = Cp1252ParaUtf8(Apara(linha.size() > 8 ? linha.substr(8, 120) : std::string()));
        // The 15-digit line count starts at offset 341 for a line of exactly 396 characters and at
        // 340 otherwise. A shorter line, e.g. 350 characters long, counts 0 lines.
        const std::size_t inicio = linha.size() == 396 ? 341 : 340;
        const std::int64_t linhas = linha.size() >= inicio + 15 ? Numero(linha.substr(inicio, 15)) : 0;
        // Linear search, so repeated descriptions merge into their first row.
        auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& l) { return l.Descricao == descricao; });
        if (it != lista.end()) {
            *it->Qtde += 1;
            *it->Total_Linhas += linhas;
        } else {
            // Seq is 1-based, in order of first appearance.
            lista.push_back({static_cast<int>(lista.size()) + 1, descricao, 1, linhas});
        }
    }
    while (lista.size() < kLinhasLista) {
        const auto n = static_cast<int>(lista.size());
        // Filler row n+1 gets 6*n spaces before "---"; e.g. after 3 real rows, Seq 4 has 18
        // spaces. Empty quantities make its table cells blank.
        lista.push_back({n + 1, std::string(static_cast<std::size_t>(6 * n), ' ') + "---", std::nullopt, std::nullopt});
    }
    return lista;
}

ParametrosRelatorio Rel_ConfiguraParametrosTrelo(const OrigemReciboTrelo& o) {
    const TInfoIdentificacao& i = o.identificacao;
    const TDadosArquivoRec& r = o.recibo;
    ParametrosRelatorio p;
    p.Define("VERSAOZOT", AplicaMascara(i.Versao, "0.0.0;0; "));
    // A non-empty original receipt number marks the file as rectifying.
    std::string cabecalho = i.ReciboOriginal.empty() ? "ORIGINAL" : "RETIFICADORA";
    // The movement suffix applies only to type "01".
    if (i.CodigoTipo == "01") cabecalho += i.IndicadorMovimento == "1" ? " - COM MOVIMENTO" : " - SEM MOVIMENTO";
    p.Define("TRELO_CABECALHO", cabecalho);
    p.Define("TRELO_PERIODO", AplicaMascara(i.Periodo, "99/9999;0; "));
    p.Define("TRELO_CNPJ", AplicaMascara(r.Cnpj, "00.000.000/0000-00;0; "));
    p.Define("TRELO_RAZAO", i.Nome);
    p.Define("TRELO_UF", i.Uf);
    p.Define("TRELO_CPF_RESP", AplicaMascara(i.CpfResponsavel, "000.000.000-00;0; "));
    p.Define("TRELO_NOME_RESP", i.NomeResponsavel);
    p.Define("TRELO_VARIAS_IE", SimNao(i.VariasIE));
    p.Define("TRELO_ESTAB_IND", SimNao(i.EstabIndustrial));
    p.Define("TRELO_TPEVENTO", DescricaoEvento(i.IndSituacao));
    p.Define("TRELO_ARQUIVO_NOME", o.arquivo.filename().string());
    p.Define("TRELO_ARQUIVO_DTHORA", TextoDataHoraTrelix(i.DataHoraGeracao));
    p.Define("TRELO_ARQUIVO_TAM", TextoMilhares(o.tamanho));
    // "00" means no special event: date and successor stay empty, which DocumentoReciboTrelo uses
    // to leave those rows out.
    const bool evento = i.IndSituacao != "00";
    p.Define("TRELO_DTEVENTO", evento ? AplicaMascara(i.DataEvento, "00/00/0000;0; ") : std::string());
    p.Define("TRELO_SUCESSOR", evento ? AplicaMascara(i.CnpjSucessora, "00.000.000/0000-00;0; ") : std::string());
    std::string leiaute, tipoArquivo;
    if (i.CodigoTipo == "01") {
        // The string comparison is lexicographic: "302" is below "303" and takes the older act.
        leiaute = i.Versao < "303" ? kAtoLeiauteAntigo : kAtoLeiauteNovo;
        tipoArquivo = "Documentos Fiscais";
    } else if (i.CodigoTipo == "21") {
        // Codes other than "01" and "21" leave both layout and file type empty.
        leiaute = kAtoLeiautePrevidencia;
        tipoArquivo = "Previdência Complementar";
    }
    p.Define("TRELO_LAYOUT", leiaute);
    p.Define("TRELO_TPARQUIVO", tipoArquivo);
    p.Define("TRANSMISSAO_ASSINATURA", AplicaMascara(r.Autenticacao, "00.00.00.00.00;0; "));
    // The receipt number combines the envelope control, the receipt's CNPJ, the period as aaaamm,
    // characters 1-4 and 7-8 of the receipt date, and the content code.
    const std::string numero = TNumeroRecibo().MontaNumeroRecibo(
        {o.controle, r.Cnpj, PeriodoAnoMes(i.Periodo), r.Data.substr(0, 4) + r.Data.substr(6, 2), i.CodigoConteudo});
    // This mask fills missing positions with '_' instead of a space.
    p.Define("TRANSMISSAO_RECIBO", AplicaMascara(numero, "00.00.00.00.00.000000.00.000000.00;0;_"));
    p.Define("TRANSMISSAO_DATAHORA", "em " + AplicaMascara(r.Data, "00/00/0000;0; ") + " às " +
                                         AplicaMascara(r.Hora, "00:00:00;0; "));
    return p;
}

DocumentoRelatorio DocumentoReciboTrelo(const ParametrosRelatorio& p, const std::vector<LinhaListaReciboTrelo>& lista) {
    DocumentoRelatorio d;
    d.titulo = "Recibo de Transmissão de Arquivo Digital";
    d.subtitulo = p.Valor("TRELO_TPARQUIVO") + " - " + p.Valor("TRELO_CABECALHO");
    d.versao = "Versão " + p.Valor("VERSAOZOT");
    d.blocos.push_back({"Identificação do declarante",
                        {{"CNPJ", p.Valor("TRELO_CNPJ")},
                         {"Razão social", p.Valor("TRELO_RAZAO")},
                         {"UF", p.Valor("TRELO_UF")},
                         {"Período", p.Valor("TRELO_PERIODO")},
                         {"Estabelecimento industrial", p.Valor("TRELO_ESTAB_IND")},
                         {"Várias inscrições estaduais", p.Valor("TRELO_VARIAS_IE")},
                         {"CPF do responsável", p.Valor("TRELO_CPF_RESP")},
                         {"Nome do responsável", p.Valor("TRELO_NOME_RESP")}}});
    BlocoDocumento evento{"Situação especial", {{"Evento", p.Valor("TRELO_TPEVENTO")}}};
    // The event rows appear only when Rel_ConfiguraParametrosTrelo set a date, i.e. when
    // IndSituacao was not "00".
    if (!p.Valor("TRELO_DTEVENTO").empty()) {
        evento.campos.push_back({"Data do evento", p.Valor("TRELO_DTEVENTO")});
        evento.campos.push_back({"CNPJ da sucessora", p.Valor("TRELO_SUCESSOR")});
    }
    d.blocos.push_back(std::move(evento));
    d.blocos.push_back({"Arquivo transmitido",
                        {{"Nome do arquivo", p.Valor("TRELO_ARQUIVO_NOME")},
                         {"Gerado em", p.Valor("TRELO_ARQUIVO_DTHORA")},
                         {"Tamanho (bytes)", p.Valor("TRELO_ARQUIVO_TAM")},
                         {"Leiaute", p.Valor("TRELO_LAYOUT")}}});
    d.blocos.push_back({"Recepção pela OFZ",
                        {{"Recebido", p.Valor("TRANSMISSAO_DATAHORA")},
                         {"Número do recibo", p.Valor("TRANSMISSAO_RECIBO"), true},
                         {"Autenticação", p.Valor("TRANSMISSAO_ASSINATURA"), true}}});
    TabelaDocumento& t = d.tabela;
    t.titulo = "Arquivos da declaração";
    t.colunas = {{"Seq.", 0.6, Alinhamento::Direita},
                 {"Descrição", 5},
                 {"Arquivos", 1, Alinhamento::Direita},
                 {"Total de linhas", 1.4, Alinhamento::Direita}};
    // Each list row, filler rows included, becomes one table row with its first two fields empty.
    for (const auto& l : lista)
        t.linhas.push_back({"", "",
                            {std::to_string(l.Seq), l.Descricao, l.Qtde ? std::to_string(*l.Qtde) : std::string(),
                             l.Total_Linhas ? TextoMilhares(*l.Total_Linhas) : std::string()}});
    return d;
}

}  // namespace zot
