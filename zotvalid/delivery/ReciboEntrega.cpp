/*
 * Builds a delivery receipt's file list and data. MontaListaRecibo picks summary rows by
 * validation kind and, for saved files, adds a row for each layout file. It also collects the
 * distinct hashes. MontaDadosRecibo computes the general hash from those hashes and fills the
 * parameters. It adds the server's data only for authentication-only receipts in OFZ mode.
 * MontaDadosRecibo works on the list that MontaListaRecibo produced.
 */
#include "delivery/ReciboEntrega.h"

#include "app/Servidor.h"
#include "common/LeituraArquivo.h"
#include "common/UnitUtils.h"
#include "delivery/HashGeral.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace zot {

namespace fs = std::filesystem;

std::string TextoQuantidade(const LinhaListaRecibo& linha, std::int64_t quantidade) {
    // "N/V" is shown only for a zero count of a file whose content is "não informado".
    if (linha.Conteudo == "não informado" && quantidade == 0) return "N/V";
    return std::to_string(quantidade);
}

std::string NomeArquivoDados(const std::string& nomeDestino) { return nomeDestino + ".txt"; }
std::string NomeArquivoLeiaute(const std::string& nomeDestino) { return nomeDestino + ".fmt"; }

namespace {

enum class Listagem { Sempre, SalvoOuCancelado, SomenteSalvo, Nunca };

// Authentication-only lists every row, NORVA lists rows not cancelled, and the fixed-width and
// delimited kinds list saved rows. Any other kind, or none, lists nothing, so MontaListaRecibo
// fails.
Listagem ListagemDoTipo(std::optional<ModoValidacao> tipo) {
    if (tipo == ModoValidacao::SomenteAutenticacao) return Listagem::Sempre;
    if (tipo == ModoValidacao::ArquivosNorva) return Listagem::SalvoOuCancelado;
    // Kind "9" is saved like "2" (the record code in the names), so it is
    // listed like it: the files saved for delivery, with their layout files.
    if (tipo == ModoValidacao::LarguraFixaComTabelas || tipo == ModoValidacao::Delimitados ||
        tipo == ModoValidacao::LarguraFixa)
        return Listagem::SomenteSalvo;
    return Listagem::Nunca;
}

LinhaListaRecibo LinhaDoArquivo(const LinhaResumoArquivo& r, std::optional<ModoValidacao> tipo) {
    return {r.IDENTIFICACAO, ReciboNomeArquivo(r), r.HASH,       tipo ? ReciboPeriodo(r, *tipo) : std::string(),
            r.CONTEUDO,      r.TAMANHO,            r.QTD_AVISOS, r.QTD_ERROS};
}

}  // namespace

Resultado MontaListaRecibo(const std::vector<LinhaResumoArquivo>& resumo, std::optional<ModoValidacao> tipo,
                           ListaRecibo& lista) {
    // The list is reset first, and every failure resets it again, so a failure always leaves it
    // empty.
    lista = {};
    std::set<std::string> hashes;
    const Listagem listagem = ListagemDoTipo(tipo);
    for (const auto& r : resumo) {
        bool listada = false;
        switch (listagem) {
            case Listagem::Sempre: listada = true; break;
            case Listagem::SalvoOuCancelado:
                listada = !r.CANCELOU;
                // The warning is set when any row is skipped and keeps one text however many are
                // skipped.
                if (r.CANCELOU) lista.aviso = kAvisoCancelados;
                break;
            case Listagem::SomenteSalvo:
                listada = !r.NOME_DESTINO.empty();
                if (!listada) lista.aviso = kAvisoSomenteSalvos;
                break;
            case Listagem::Nunca: break;
        }
        if (!listada) continue;
        // A set keeps each hash once, however many rows share it.
        hashes.insert(r.HASH);
        LinhaListaRecibo dados = LinhaDoArquivo(r, tipo);
        if (listagem != Listagem::SomenteSalvo) {
            lista.linhas.push_back(std::move(dados));
            continue;
        }
        // A file saved for delivery goes with its layout file.
        dados.Nome_Arquivo = NomeArquivoDados(r.NOME_DESTINO);
        LinhaListaRecibo leiaute = dados;
        // The layout row's identification begins with its file's identification, so the sort below
        // places it after that file's row.
        leiaute.Identificacao += "$X";
        leiaute.Nome_Arquivo = NomeArquivoLeiaute(r.NOME_DESTINO);
        leiaute.Conteudo = kConteudoLeiaute;
        leiaute.Qtd_Avisos = leiaute.Qtd_Erros = 0;
        try {
            // The layout file's hash and size are read from disk; a read error empties the list
            // and fails the whole call.
            leiaute.Hash = MD5Arquivo(leiaute.Nome_Arquivo);
            DataHoraLocal data{};
            leiaute.Tamanho = TamanhoDataArquivo(leiaute.Nome_Arquivo, data);
        } catch (const ErroArquivo& e) {
            lista = {};
            return Resultado::Falha(e.what());
        }
        hashes.insert(leiaute.Hash);
        lista.linhas.push_back(std::move(dados));
        lista.linhas.push_back(std::move(leiaute));
    }
    // With no row listed, for example when no file of the period was saved, the receipt cannot be
    // made.
    if (hashes.empty()) {
        lista = {};
        return Resultado::Falha(kNenhumArquivoRecibo);
    }
    // Rows end up ordered by identification, not in summary order.
    std::sort(lista.linhas.begin(), lista.linhas.end(),
              [](const auto& a, const auto& b) { return a.Identificacao < b.Identificacao; });
    lista.hashes.assign(hashes.begin(), hashes.end());
    return Resultado::Sucesso();
}

const std::vector<std::string>& InformacoesRelatorio::MeiosFisicos() {
    static const std::vector<std::string> meios = {"CD/DVD", "Disquete", "Conexão em Rede Local",
                                                   "Outro meio físico aceito pela autoridade requisitante"};
    return meios;
}

std::string InformacoesRelatorio::InformacoesEmUmaLinha() const {
    std::string texto;
    for (std::size_t i = 0; i < informacoes.size(); ++i) {
        // CR LF and a lone LF each become one space; a lone CR is kept.
        if (informacoes[i] == '\r' && i + 1 < informacoes.size() && informacoes[i + 1] == '\n') {
            texto += ' ';
            ++i;
        } else if (informacoes[i] == '\n') {
            texto += ' ';
        } else {
            texto += informacoes[i];
        }
    }
    return texto;
}

bool ReciboAutenticacaoOFZ(const ArquivoConfiguracao& ini) {
    return ini.Le("GERAL", "REC_AUTENTICACAO", "") == kRecAutenticacaoOFZ;
}

Resultado ConfereServidorRecibo(const ServidorRecibo& servidor) {
    // Only a real registration number lets the server be named on the receipt.
    if (MatriculaReal(servidor.matricula)) return Resultado::Sucesso();
    return Resultado::Falha("A matrícula do servidor responsável (\"" + servidor.matricula +
                            "\") não é uma matrícula real: preencha os dados do servidor (matrícula, nome e "
                            "órgão/unidade em Servidor.cds) antes de emitir o recibo de entrega de arquivos ao "
                            "contribuinte.");
}

DadosRecibo MontaDadosRecibo(const ListaRecibo& lista, const OrigemParametros& origem,
                             const InformacoesRelatorio& informacoes, bool modoOFZ,
                             const std::optional<ServidorRecibo>& servidor, std::string numeroRecibo) {
    DadosRecibo d;
    d.parametros = REL_ConfiguraParametros(origem, true, "", CalculaHashGeral(lista.hashes));
    d.parametros.Define("MEIOFISICO", informacoes.meioFisico);
    d.parametros.Define("INFORMACOES", informacoes.InformacoesEmUmaLinha());
    // All four conditions must hold; a server whose registration number is not real gives a
    // receipt without the server fields instead of a failure.
    d.ofz = origem.tipo.TIPO_VALIDACAO == ModoValidacao::SomenteAutenticacao && modoOFZ && servidor.has_value() &&
            ConfereServidorRecibo(*servidor);
    if (d.ofz) {
        d.parametros.Define("SERVIDOR_NOME", servidor->nome);
        d.parametros.Define("SERVIDOR_MATRICULA", servidor->matricula);
        d.parametros.Define("SERVIDOR_ORGAO", servidor->orgao);
    }
    d.arquivos = lista.linhas;
    d.numeroRecibo = std::move(numeroRecibo);
    return d;
}

}  // namespace zot
