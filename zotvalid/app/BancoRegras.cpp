#include "app/BancoRegras.h"

#include "db/TextoSql.h"

namespace zot {

std::string ConfiguraTiposDisponiveis(std::string texto) {
    const auto pos = texto.find("(0=0)");
    if (pos != std::string::npos)
        texto.replace(pos, 5, "DISPONIBILIDADE = " + TextoSql("1") + " ORDER BY ORDEM");
    return texto;
}

std::optional<ModoValidacao> ModoValidacaoDoCodigo(std::string_view codigo) {
    if (codigo == "0") return ModoValidacao::SomenteAutenticacao;
    if (codigo == "1") return ModoValidacao::ArquivosNorva;
    if (codigo == "2") return ModoValidacao::LarguraFixaComTabelas;
    if (codigo == "8") return ModoValidacao::Delimitados;
    if (codigo == "9") return ModoValidacao::LarguraFixa;
    return std::nullopt;
}

std::string Codigo(ModoValidacao modo) {
    switch (modo) {
        case ModoValidacao::SomenteAutenticacao: return "0";
        case ModoValidacao::ArquivosNorva: return "1";
        case ModoValidacao::LarguraFixaComTabelas: return "2";
        case ModoValidacao::Delimitados: return "8";
        case ModoValidacao::LarguraFixa: return "9";
    }
    return {};
}

ResultadoBanco<std::vector<TipoValidacao>> BancoRegras::TiposDisponiveis() {
    Comando consulta(transacao_);
    if (auto r = consulta.Prepara(ConfiguraTiposDisponiveis(kConsultaTipos)); !r) return r.erro();
    std::vector<TipoValidacao> tipos;
    std::optional<ErroBanco> desconhecido;
    auto lidas = ParaCadaLinha(consulta, [&] {
        auto texto = [&](const char* coluna) { return consulta.Coluna(coluna).Texto(); };
        TipoValidacao t;
        t.ID_TIPO = texto("ID_TIPO");
        t.GRUPO = texto("GRUPO");
        t.DESCRICAO = texto("DESCRICAO");
        const std::string modo = texto("TIPO_VALIDACAO");
        t.TIPO_VALIDACAO = ModoValidacaoDoCodigo(modo);
        if (!t.TIPO_VALIDACAO && !desconhecido)
            desconhecido = ErroDaCamada("O tipo de validação " + t.ID_TIPO + " da base de regras tem TIPO_VALIDACAO \"" +
                                        modo + "\", que o programa não conhece.");
        t.CONFIGURA_LAYOUT = texto("CONFIGURA_LAYOUT");
        t.EXIGE_PERIODO = texto("EXIGE_PERIODO");
        t.BASE_MODELO = texto("BASE_MODELO");
        t.PROCEDIMENTO_FINAL = texto("PROCEDIMENTO_FINAL");
        t.TIPO_RESUMO = texto("TIPO_RESUMO");
        t.PERIODICIDADE = texto("PERIODICIDADE");
        t.COD_TRELIX = texto("COD_TRELIX");
        t.COD_FORMULARIO = texto("COD_FORMULARIO");
        t.PERMITE_SM = texto("PERMITE_SM");
        t.IDENTIFICACAO = texto("IDENTIFICACAO");
        t.CONFIRMAR_TOTAIS_CFOP = texto("CONFIRMAR_TOTAIS_CFOP");
        t.NORVA_INFO_FPG = texto("NORVA_INFO_FPG");
        t.NORVA_INFO_CTB = texto("NORVA_INFO_CTB");
        t.NORVA_INFO_OP = texto("NORVA_INFO_OP");
        t.PERIODO_INICIAL = consulta.Coluna("PERIODO_INICIAL").Inteiro32();
        t.PERIODO_FINAL = consulta.Coluna("PERIODO_FINAL").Inteiro32();
        t.LISTA_RESTRITA = texto("LISTA_RESTRITA");
        t.DISPONIBILIDADE = texto("DISPONIBILIDADE");
        t.ORDEM = consulta.Coluna("ORDEM").Inteiro32();
        tipos.push_back(std::move(t));
    });
    if (!lidas) return lidas.erro();
    if (desconhecido) return *desconhecido;
    return tipos;
}

ResultadoBanco<std::vector<TipoAuxiliar>> BancoRegras::TiposAuxiliares(std::string_view idTipo) {
    Comando consulta(transacao_);
    auto r = consulta.Prepara(
        "SELECT A.ID_TIPO, A.ID_REGISTRO, A.ARQUIVOS_OBRIGATORIOS, A.ARQUIVOS_INCOMPATIVEIS, A.EXIGE_PERIODO,\n"
        "       A.IMAGE_INDEX, A.ABA, I.DESCRICAO, I.DESC_RESUMIDA, I.SALVAR_REGISTROS, I.ORDEM, I.TAM_PADRAO_LINHA\n"
        "FROM CFG_TIPOS_AUX A\n"
        "LEFT JOIN CFG_IMPORTACAO I ON (I.ID_REGISTRO = A.ID_REGISTRO)\n"
        "WHERE A.ID_TIPO = :ID_TIPO");
    if (!r) return r.erro();
    consulta.Parametro("ID_TIPO").DefineTexto(idTipo);
    std::vector<TipoAuxiliar> tipos;
    auto lidas = ParaCadaLinha(consulta, [&] {
        auto texto = [&](const char* coluna) { return consulta.Coluna(coluna).Texto(); };
        TipoAuxiliar t;
        t.ID_TIPO = texto("ID_TIPO");
        t.ID_REGISTRO = texto("ID_REGISTRO");
        t.ARQUIVOS_OBRIGATORIOS = texto("ARQUIVOS_OBRIGATORIOS");
        t.ARQUIVOS_INCOMPATIVEIS = texto("ARQUIVOS_INCOMPATIVEIS");
        t.EXIGE_PERIODO = texto("EXIGE_PERIODO");
        t.IMAGE_INDEX = consulta.Coluna("IMAGE_INDEX").Inteiro16();
        t.ABA = texto("ABA");
        t.DESCRICAO = texto("DESCRICAO");
        t.DESC_RESUMIDA = texto("DESC_RESUMIDA");
        t.SALVAR_REGISTROS = texto("SALVAR_REGISTROS");
        t.ORDEM = consulta.Coluna("ORDEM").Inteiro32();
        t.TAM_PADRAO_LINHA = consulta.Coluna("TAM_PADRAO_LINHA").Inteiro32();
        tipos.push_back(std::move(t));
    });
    if (!lidas) return lidas.erro();
    return tipos;
}

ResultadoBanco<std::string> BancoRegras::ConteudoBaseModelo(std::string_view codigo) {
    Comando consulta(transacao_);
    if (auto r = consulta.Prepara("SELECT CODIGO, CONTEUDO FROM TAB_BASES WHERE CODIGO = :CODIGO"); !r) return r.erro();
    consulta.Parametro("CODIGO").DefineTexto(codigo);
    if (auto r = consulta.Executa(); !r) return r.erro();
    auto linha = consulta.Proxima();
    if (!linha) return linha.erro();
    if (!linha.valor()) return std::string();
    return consulta.Coluna("CONTEUDO").LeBlob();
}

ResultadoBanco<std::string> BancoRegras::BuscaDescricaoRegistro(std::string_view idRegistro, bool resumida) {
    Comando consulta(transacao_);
    const std::string sql = std::string("SELECT ") + (resumida ? "DESC_RESUMIDA" : "DESCRICAO") +
                            " FROM CFG_IMPORTACAO WHERE ID_REGISTRO = " + TextoSql(idRegistro);
    if (auto r = consulta.Prepara(sql); !r) return r.erro();
    if (auto r = consulta.Executa(); !r) return r.erro();
    auto linha = consulta.Proxima();
    if (!linha) return linha.erro();
    return linha.valor() ? consulta.Coluna(std::size_t{0}).Texto() : std::string();
}

ResultadoBanco<bool> BancoRegras::BuscaRaizCNPJListaRestrita(std::string_view lista, std::string_view cnpj) {
    Comando consulta(transacao_);
    const std::string sql = "SELECT RAIZ_CNPJ FROM TAB_RESTRICAO WHERE ID_LISTA = " + TextoSql(lista) +
                            " AND RAIZ_CNPJ = " + TextoSql(cnpj.substr(0, 8));
    if (auto r = consulta.Prepara(sql); !r) return r.erro();
    if (auto r = consulta.Executa(); !r) return r.erro();
    auto linha = consulta.Proxima();
    if (!linha) return linha.erro();
    return linha.valor() && !consulta.Coluna("RAIZ_CNPJ").Texto().empty();
}

namespace {
// The first column of the first row of a query; 0 when there is no row.
ResultadoBanco<std::int32_t> PrimeiroInteiro(Transacao& transacao, const std::string& sql) {
    Comando consulta(transacao);
    if (auto r = consulta.Prepara(sql); !r) return r.erro();
    if (auto r = consulta.Executa(); !r) return r.erro();
    auto linha = consulta.Proxima();
    if (!linha) return linha.erro();
    return linha.valor() ? consulta.Coluna(std::size_t{0}).Inteiro32() : 0;
}
}  // namespace

ResultadoBanco<std::int32_t> BancoRegras::TamanhoPadraoLinha(std::string_view idRegistro) {
    return PrimeiroInteiro(transacao_,
                           "SELECT TAM_PADRAO_LINHA FROM CFG_IMPORTACAO WHERE ID_REGISTRO = " + TextoSql(idRegistro));
}

ResultadoBanco<std::int32_t> BancoRegras::InicioCampo(std::string_view idRegistro, std::string_view idCampo) {
    return PrimeiroInteiro(transacao_, "SELECT INICIO FROM CFG_CAMPOS WHERE ID_REGISTRO = " + TextoSql(idRegistro) +
                                           " AND ID_CAMPO = " + TextoSql(idCampo) + " ORDER BY INICIO DESC");
}

ResultadoBanco<std::vector<std::string>> BancoRegras::BuscaCamposRegistro(std::string_view idRegistro) {
    Comando consulta(transacao_);
    const std::string sql = "SELECT ID_CAMPO FROM CFG_CAMPOS WHERE ID_REGISTRO = " + TextoSql(idRegistro) +
                            " ORDER BY ORDEM";
    if (auto r = consulta.Prepara(sql); !r) return r.erro();
    if (auto r = consulta.Executa(); !r) return r.erro();
    std::vector<std::string> campos;
    for (;;) {
        auto linha = consulta.Proxima();
        if (!linha) return linha.erro();
        if (!linha.valor()) break;
        campos.push_back(consulta.Coluna(std::size_t{0}).Texto());
    }
    return campos;
}

ResultadoBanco<std::vector<QuantidadeCamposRegistro>> BancoRegras::QuantidadeCamposNorva(const std::string& versao) {
    Comando consulta(transacao_);
    if (auto r = consulta.Prepara(SqlQuantidadeCamposNorva(versao)); !r) return r.erro();
    std::vector<QuantidadeCamposRegistro> linhas;
    auto lidas = ParaCadaLinha(consulta, [&] {
        linhas.push_back({consulta.Coluna("ID_REGISTRO").Texto(), consulta.Coluna("QTDE").Inteiro64()});
    });
    if (!lidas) return lidas.erro();
    return linhas;
}

CarregaQuantidadeCampos BancoRegras::CarregadorQuantidadeCamposNorva() {
    return [this](const std::string& versao) {
        auto r = QuantidadeCamposNorva(versao);
        if (!r) throw ErroRegras(r.erro().texto);
        return std::move(r.valor());
    };
}

}  // namespace zot
