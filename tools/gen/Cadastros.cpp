/*
 * Builds the generator's fixed word lists once and draws people, companies and street addresses
 * from them. Instancia fills a single shared Cadastros on first call, storing every accented text
 * already converted from UTF-8 to Windows-1252 so records can be written byte for byte. The
 * drawing methods take the caller's Aleatorio, so the same seed and stream give the same names.
 * Simplifica folds such texts down to lower-case ASCII letters and digits.
 */
#include "Cadastros.h"

#include <cctype>

#include "common/Codificacao.h"
#include "common/SiglasUF.h"

namespace zot::gerador {

namespace {

// Converts each UTF-8 literal once here, so every stored string is in the files' single-byte
// encoding and its size equals its character count.
std::vector<std::string> Lista(std::initializer_list<const char*> utf8) {
    std::vector<std::string> r;
    for (const char* s : utf8) r.push_back(Utf8ParaCp1252(s));
    return r;
}

}  // namespace

// The function-local static is built by the lambda on the first call only, with thread-safe
// initialization guaranteed by the language; later calls return the same object, so the lists must
// not depend on any seed.
const Cadastros& Cadastros::Instancia() {
    static const Cadastros c = [] {
        Cadastros x;
        x.nomes = Lista({"José", "João", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas",
                         "Luís", "Marcos", "Luíza", "Maria", "Ana", "Francisca", "Antônia", "Adriana",
                         "Juliana", "Márcia", "Fernanda", "Patrícia", "Aline", "Sebastião", "Conceição",
                         "Raimundo", "Cecília", "Inês", "Tânia", "Vinícius", "Caio", "Letícia"});
        x.sobrenomes = Lista({"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves",
                              "Pereira", "Lima", "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho",
                              "Araújo", "Melo", "Barbosa", "Conceição", "Assunção", "Gonçalves", "Brandão",
                              "Falcão", "Magalhães", "Simões", "Guimarães", "Loureiro", "Sá", "Peixoto"});
        x.empresas = Lista({"Comércio", "Indústria", "Distribuidora", "Atacadista", "Transportes",
                            "Metalúrgica", "Laticínios", "Construtora", "Farmácia", "Papelaria",
                            "Cerâmica", "Têxtil", "Agropecuária", "Supermercado", "Importadora"});
        x.atividades = Lista({"São Jorge", "Boa Esperança", "Nossa Senhora Aparecida", "Três Irmãos",
                              "Paraná", "Piauí", "Amazônia", "Ipiranga", "Guaíba", "Tietê", "Araguaia",
                              "Itaúna", "Maranhão", "Pão de Açúcar", "Jaraguá", "Goiás"});
        x.produtos = Lista({"Parafuso sextavado", "Porca de aço", "Arruela lisa", "Cimento CP-II",
                            "Tijolo cerâmico", "Tinta acrílica", "Cabo elétrico", "Disjuntor",
                            "Açúcar cristal", "Café torrado", "Feijão carioca", "Arroz agulhinha",
                            "Óleo de soja", "Farinha de mandioca", "Leite em pó", "Sabão em barra",
                            "Papel sulfite", "Caneta esferográfica", "Serviço de manutenção",
                            "Frete de mercadorias", "Tubo de PVC", "Registro de gaveta", "Mangueira",
                            "Cadeado", "Fechadura", "Telha de fibrocimento", "Areia média", "Brita nº 1"});
        x.unidades = Lista({"UN", "KG", "CX", "LT", "M2", "M3", "PC", "SC"});
        x.ruas = Lista({"Rua das Acácias", "Avenida Brasil", "Rua São João", "Avenida Paulista",
                        "Rua Sete de Setembro", "Travessa da Conceição", "Rua Barão do Rio Branco",
                        "Avenida Getúlio Vargas", "Rua Tiradentes", "Praça da Sé"});
        x.bairros = Lista({"Centro", "Jardim América", "Vila Mariana", "São Cristóvão", "Boa Vista",
                           "Santa Efigênia", "Liberdade", "Três Figueiras", "Água Verde", "Itaim"});
        x.historicos = Lista({"Venda de mercadorias conforme nota fiscal", "Pagamento a fornecedor",
                              "Recebimento de clientes", "Folha de pagamento do mês",
                              "Depreciação do período", "Tarifas bancárias", "Aluguel do galpão",
                              "Energia elétrica", "Compra de material de escritório",
                              "Provisão de férias e 13º salário", "Juros sobre empréstimo",
                              "Transferência entre contas"});
        x.cargos = Lista({"Auxiliar administrativo", "Assistente financeiro", "Operador de máquinas",
                          "Vendedor", "Motorista", "Técnico de manutenção", "Analista contábil",
                          "Gerente comercial", "Almoxarife", "Recepcionista", "Servente de obras"});
        // Only ASCII digits, so these are stored as written without conversion.
        x.cbos = {"411005", "413110", "784205", "521110", "782305", "725205", "252210", "142305",
                  "414105", "422105", "717020"};
        // Copied as given by kSiglasUF, without conversion through Lista.
        x.ufs.assign(kSiglasUF.begin(), kSiglasUF.end());
        return x;
    }();
    return c;
}

// Three independent draws, so both surnames can come out the same, as in "Maria Silva Silva".
std::string Cadastros::Pessoa(Aleatorio& a) const {
    return a.Um(nomes) + " " + a.Um(sobrenomes) + " " + a.Um(sobrenomes);
}

// For example "Comércio São Jorge Ltda", in Windows-1252 bytes.
std::string Cadastros::Empresa(Aleatorio& a) const {
    static const std::string ltda = " Ltda";
    return a.Um(empresas) + " " + a.Um(atividades) + ltda;
}

std::string Cadastros::Endereco(Aleatorio& a) const {
    // The house number is drawn in 1..3999 inclusive, as in "Avenida Brasil, 250".
    return a.Um(ruas) + ", " + std::to_string(a.Entre(1, 3999));
}

// Works byte by byte, which holds because Windows-1252 gives every letter one byte.
std::string Simplifica(const std::string& cp1252) {
    // Windows-1252 letters with accents, by their unaccented letter.
    static const std::string de = Utf8ParaCp1252("ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇáàâãäéèêëíìîïóòôõöúùûüç");
    // Matches the source table position for position, 23 upper-case then 23 lower-case letters, so
    // both cases map to the same lower-case letter.
    static const std::string para = "aaaaaeeeeiiiiooooouuuucaaaaaeeeeiiiiooooouuuuc";
    std::string r;
    for (char c : cp1252) {
        const auto p = de.find(c);
        // Spaces, punctuation and any other byte outside both tables are dropped, so "São Jorge"
        // becomes "saojorge".
        if (p != std::string::npos) r.push_back(para[p]);
        else if (std::isalnum(static_cast<unsigned char>(c))) r.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return r;
}

}  // namespace zot::gerador
