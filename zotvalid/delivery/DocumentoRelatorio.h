#pragma once
// What a printed report shows, independent of how it is drawn: the title
// block, blocks of labelled values, one table and the closing blocks. Each
// report's data becomes one document here; the renderer (reports/) draws it.
#include "delivery/MensagensRelatorio.h"
#include "delivery/ReciboEntrega.h"
#include "delivery/RelatorioNorva.h"

#include <string>
#include <vector>

namespace zot {

enum class Alinhamento { Esquerda, Centro, Direita };

struct CampoDocumento {
    std::string rotulo;
    std::string valor;
    bool monoespacado = false;  // hashes
};

struct BlocoDocumento {
    std::string titulo;
    std::vector<CampoDocumento> campos;
};

struct ColunaTabela {
    std::string titulo;
    double largura = 1;  // share of the table's width
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool monoespacada = false;
};

// A row of the table: a group heading across the table (`grupo`), or cells,
// optionally under a line across the table (`titulo`, e.g. the file's path).
struct LinhaTabela {
    std::string grupo;
    std::string titulo;
    std::vector<std::string> celulas;
};

struct TabelaDocumento {
    std::string titulo;
    std::string tituloLinha;  // heading of the line across each row; empty when rows have none
    std::vector<ColunaTabela> colunas;
    std::vector<LinhaTabela> linhas;
    std::vector<std::string> totais;  // last row; empty when none
};

struct DocumentoRelatorio {
    std::string titulo;
    std::string subtitulo;  // the content of the validation type
    std::string versao;     // "Versão 3.2.2 (2015.01.23)"
    std::vector<BlocoDocumento> blocos;  // above the table
    TabelaDocumento tabela;
    BlocoDocumento hashGeral;            // receipts: the general hash, drawn large
    std::vector<BlocoDocumento> blocosFinais;
    std::string declaracao;              // receipts: the text above the signatures
    std::vector<std::string> assinaturas;  // a line to sign over each
};

// "1.234.567".
std::string TextoMilhares(std::int64_t numero);

DocumentoRelatorio DocumentoRecibo(const DadosRecibo& dados);
DocumentoRelatorio DocumentoNorva(const DadosRelatorioNorva& dados);
DocumentoRelatorio DocumentoMsgAnalitico(const DadosMsgAnalitico& dados);
DocumentoRelatorio DocumentoMsgSintetico(const DadosMsgSintetico& dados);

}  // namespace zot
