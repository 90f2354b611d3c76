// The test of a NORVA file when it joins the file list, and the company
// record filled from such a file.
#include "workflow/UnitValidacao.h"

#include "engine/TestaArquivoNorva.h"

#include <exception>

namespace zot {

namespace fs = std::filesystem;

namespace {

// Content of a file by the blocks that carry data: text and icon.
void ConteudoNorva(bool blocoK, bool blocoI, bool blocoL, TNorvaInfo& info) {
    // Pairs the label shown for the file's content with its image index, so each case of the chain
    // below sets both together.
    struct Conteudo {
        const char* texto;
        std::int16_t imagem;
    };
    const Conteudo c = blocoK && blocoL ? Conteudo{"FPG, CTB PUB", 8}
                       : blocoK && blocoI ? Conteudo{"FPG, CTB", 7}
                       : blocoK ? Conteudo{"FPG", 4}
                       : blocoL ? Conteudo{"CTB PUB", 6}
                       : blocoI ? Conteudo{"CTB", 5}
                                : Conteudo{"Não Informado", 3};  // no block with data: as type "0"
    info.Conteudo = c.texto;
    info.IndiceImagem = c.imagem;
}

}  // namespace

bool TFormValidacao::NORVA_TestaArquivo(const fs::path& caminho, TNorvaInfo& info) {
    const LinhaTipo* tipo = TipoAtual();
    if (!tipo) return false;
    const std::string texto = caminho.string();
    // The expected version is the three characters from index 5 of ID_TIPO; an ID_TIPO of five
    // characters or fewer expects an empty version.
    const std::string esperada = tipo->ID_TIPO.size() > 5 ? tipo->ID_TIPO.substr(5, 3) : std::string();
    // Shows the path, a blank line and the reason, then returns false, so each refusal below is a
    // single return.
    auto recusa = [&](const std::string& motivo) {
        ui_.MostraMensagem(texto + "\n\n" + motivo);
        return false;
    };

    ui_.MostraStatus("Verificando arquivo " + texto);
    TTestaArquivoNorva teste(regras_.CarregadorQuantidadeCamposNorva());
    teste.SetInfoCtb(tipo->NORVA_INFO_CTB);
    teste.SetInfoFpg(tipo->NORVA_INFO_FPG);
    teste.SetInfoOp(tipo->NORVA_INFO_OP);
    // Failures arrive two ways, as an exception or as text in Erro(), and both clear the status
    // line before refusing.
    try {
        (void)teste.TestaArquivo(caminho);  // a refusal is read below, through Erro()
    } catch (const std::exception& e) {
        ui_.MostraStatus("");
        return recusa(e.what());
    }
    ui_.MostraStatus("");
    if (!teste.Erro().empty()) return recusa(teste.Erro());

    // The line count is stored even when the version check then refuses the file.
    info.Versao = teste.Versao();
    info.QtdLinhas = teste.QtdLinhas();
    if (info.Versao != esperada)
        return recusa("A versão do arquivo (" + info.Versao + ") é diferente da versão esperada (" + esperada + ")!");

    info.DataInicial = teste.DataInicial();
    info.DataFinal = teste.DataFinal();
    // Both dates must be present before they are dereferenced below.
    if (!info.DataInicial || !info.DataFinal) return recusa("O período do arquivo não foi identificado!");
    const auto& inicio = *info.DataInicial;
    const auto& fim = *info.DataFinal;
    // Monthly needs the same year and month, annual only the same year; any other PERIODICIDADE
    // skips the period check.
    if (tipo->PERIODICIDADE == "M" && (inicio.year() != fim.year() || inicio.month() != fim.month()))
        return recusa(
            "A periodicidade exigida para o tipo de arquivo selecionado é MENSAL.  Neste caso, o período inicial e "
            "final\ndas informações, apresentado no registro 0000, deve estar compreendido no mesmo mês/ano!");
    if (tipo->PERIODICIDADE == "A" && inicio.year() != fim.year())
        return recusa(
            "A periodicidade exigida para o tipo de arquivo selecionado é ANUAL.  Neste caso, o período inicial e "
            "final\ndas informações, apresentado no registro 0000, deve estar compreendido no mesmo ano!");

    // The company, by the root of its CNPJ.
    const std::string cnpjArquivo = teste.CnpjEstabelecimento();
    // Only the first eight characters are compared, so another establishment of the same company
    // counts as a match.
    const bool mesmaEmpresa = cnpjArquivo.substr(0, 8) == CnpjEmpresa().substr(0, 8);
    // With at most one file listed, a different company may replace the identification; with more,
    // a mismatch is refused outright.
    if (cdsArqSelecionados_.Quantidade() <= 1) {
        if (!mesmaEmpresa) {
            if (!ui_.Pergunta("Atualizar os dados de Identificação da Empresa com os dados existentes no arquivo?\n"
                              "CNPJ: " + cnpjArquivo + "\nRazão: " + teste.NomeEstabelecimento()))
                return false;
            AtualizaIdentificacaoEmpresa(cnpjArquivo, teste.NomeEstabelecimento(), teste.UfEstabelecimento());
            // The update's return value is not used; the file is accepted only if the configured
            // CNPJ now equals the file's full CNPJ.
            if (CnpjEmpresa() != cnpjArquivo) return false;
        }
    } else if (!mesmaEmpresa) {
        ui_.MostraMensagem(texto + "\nO Cnpj existente no arquivo (" + cnpjArquivo +
                           ") é diferente do CNPJ configurado no arquivo de identificação!");
        return false;
    }
    ConteudoNorva(teste.TemBlocoK(), teste.TemBlocoI(), teste.TemBlocoL(), info);
    return true;
}

bool TFormValidacao::AtualizaIdentificacaoEmpresa(const std::string& cnpj, const std::string& nome,
                                                  const std::string& uf) {
    // Another company starts a new record; another establishment of the same
    // company keeps the rest of the record.
    Empresa registro;
    // A matching root keeps the stored record's other fields; otherwise the record starts as a
    // default Empresa.
    if (empresa_ && empresa_->CNPJ.substr(0, 8) == cnpj.substr(0, 8)) registro = *empresa_;
    if (auto r = DefineCNPJ(registro, cnpj); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    registro.Nome = nome;
    registro.UF = uf;
    // Without a dialog, or if it is declined, empresa_ stays unchanged.
    if (!janelas.identificacaoEmpresa || !janelas.identificacaoEmpresa(registro, true)) return false;
    empresa_ = std::move(registro);
    // A failed save is only reported: the new record stays in memory and the method still returns
    // true.
    if (auto r = ArquivoEmpresa(caminhos_.empresa).Grava(empresa_); !r) ui_.MostraMensagem(r.mensagem());
    return true;
}

}  // namespace zot
