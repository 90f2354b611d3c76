/*
 * Turns a CEnvelope into the sealed XML text of a trelix element and back. MontaEnvelope checks
 * the values against kRegras and the names of the additional keys, renders the text with
 * MontaTexto, and seals it with an id attribute holding the digest of the unsealed text. It then
 * rejects a result above kTamanhoMaximoEnvelope. CarregaEnvelope parses with tinyxml2, recomputes
 * the digest over the text with the id attribute removed, reads the elements back into Valores and
 * ValoresAdicionais, and runs the same validation.
 */
#include "Envelope.h"

#include "Selo.h"
#include "TreloEnv.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace zot::treloenv {

namespace {

// The value of a key; a key that is not there reads (and writes) empty.
std::string_view ValorOuVazio(const TabelaValores& valores, std::string_view chave) {
    // Procura gives a pointer into the table, or null for an absent key.
    const std::string* valor = valores.Procura(chave);
    return valor ? std::string_view(*valor) : std::string_view();
}

// ---- Checking the values ----------------------------------------------------

bool SoDigitos(std::string_view texto) {
    // An empty text fails, so a key that is present but empty breaks a Digitos rule.
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits and upper-case letters A-Z: a CNPJ issued since July 2026 may carry
// letters.
bool SoDigitosELetrasMaiusculas(std::string_view texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    });
}

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    return TabelaValores::Normaliza(a) == TabelaValores::Normaliza(b);
}

// One row of the check table: what the key must hold and the number of the
// failure.
struct Regra {
    enum class Tipo { Contem0ou1, Digitos, NaoVazio, Existe, Ni, TipoNi };
    const char* chave;
    bool obrigatoria;
    Tipo tipo;
    std::size_t maximo;  // for Digitos; 0 for no limit
    int erro;
};

// Rules are checked in this order and the first failure wins: with controle_ofz missing and
// retificadora bad, the result is -120. An optional key is checked only when present, and a key
// with no row here, such as uf, is never checked.
constexpr Regra kRegras[] = {
    {"desenvolvimento", false, Regra::Tipo::Contem0ou1, 0, -101},
    {"certificavel", false, Regra::Tipo::Contem0ou1, 0, -102},
    {"controle_ofz", true, Regra::Tipo::Digitos, 10, -120},
    {"retificadora", true, Regra::Tipo::Digitos, 2, -103},
    {"sistema", true, Regra::Tipo::NaoVazio, 0, -104},
    {"formulario", true, Regra::Tipo::Digitos, 5, -105},
    {"exercicio_gvx", false, Regra::Tipo::Digitos, 4, -106},
    {"exercicio_arquivo", true, Regra::Tipo::Digitos, 4, -107},
    {"competencia_periodo", true, Regra::Tipo::Digitos, 2, -108},
    {"competencia_ano", true, Regra::Tipo::Digitos, 4, -109},
    {"nome", true, Regra::Tipo::Existe, 0, -110},
    {"ni", true, Regra::Tipo::Ni, 0, -112},
    {"ni_tipo", true, Regra::Tipo::TipoNi, 0, -113},
    {"area_reservada", true, Regra::Tipo::Existe, 0, -114},
    {"versao_gvx", true, Regra::Tipo::Digitos, 3, -115},
    {"hash_arquivo", true, Regra::Tipo::Existe, 0, -117},
    {"assinatura_bytes", false, Regra::Tipo::Digitos, 0, -119},
};

// Whether the value of the rule's key passes; ni is judged by its ni_tipo.
bool Satisfaz(const Regra& regra, const std::string& valor, const TabelaValores& valores) {
    switch (regra.tipo) {
        // Passes when any character is 0 or 1: 10 and x1 pass, and an empty value fails.
        case Regra::Tipo::Contem0ou1: return valor.find_first_of("01") != std::string::npos;
        // maximo caps the length: a formulario of 123 passes and 123456 fails, while
        // assinatura_bytes has no cap.
        case Regra::Tipo::Digitos: return SoDigitos(valor) && (regra.maximo == 0 || valor.size() <= regra.maximo);
        case Regra::Tipo::NaoVazio: return !valor.empty();
        // Any value passes, the empty one included; only absence fails an obligatory key.
        case Regra::Tipo::Existe: return true;
        case Regra::Tipo::Ni:
            // Letters are allowed in ni only when ni_tipo is cnpj; with any other ni_tipo, ni must
            // be digits alone.
            return IguaisSemCaixa(ValorOuVazio(valores, "ni_tipo"), "cnpj") ? SoDigitosELetrasMaiusculas(valor)
                                                                              : SoDigitos(valor);
        case Regra::Tipo::TipoNi:
            return IguaisSemCaixa(valor, "cpf") || IguaisSemCaixa(valor, "cnpj") || IguaisSemCaixa(valor, "nirf");
    }
    // Reached only for a Tipo outside the listed values.
    return false;
}

// ---- Writing the text ---------------------------------------------------------

bool EspacoXml(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Takes the byte as unsigned, so a TAB becomes &#9; and bytes above 127 stay positive.
std::string ReferenciaNumerica(char c) { return "&#" + std::to_string(static_cast<unsigned char>(c)) + ";"; }

// A value inside an attribute in double quotes. Only what would break the
// markup or not come back as it was is escaped, so ordinary values are written
// byte for byte.
std::string EscapaAtributo(std::string_view valor) {
    std::string saida;
    saida.reserve(valor.size());
    for (const char c : valor) {
        // '>' and the apostrophe can stand inside a double-quoted value, so they are kept as they
        // are.
        switch (c) {
            case '&': saida += "&amp;"; break;
            case '<': saida += "&lt;"; break;
            case '"': saida += "&quot;"; break;
            case '\t':
            case '\n':
            case '\r': saida += ReferenciaNumerica(c); break;  // parsers normalise these in attributes
            default: saida += c;
        }
    }
    return saida;
}

// A value as the text of an element.
std::string EscapaTexto(std::string_view valor) {
    std::string saida;
    saida.reserve(valor.size());
    // A text of blanks alone would be dropped by the parser as layout: its
    // first blank goes as a reference so that the text is kept.
    const bool soEspacos = std::all_of(valor.begin(), valor.end(), EspacoXml);
    for (std::size_t i = 0; i < valor.size(); ++i) {
        const char c = valor[i];
        if (soEspacos && i == 0) {
            saida += ReferenciaNumerica(c);
            continue;
        }
        switch (c) {
            case '&': saida += "&amp;"; break;
            case '<': saida += "&lt;"; break;
            case '>': saida += "&gt;"; break;
            case '\r': saida += ReferenciaNumerica(c); break;  // line ends are normalised on reading
            default: saida += c;
        }
    }
    return saida;
}

// An absent key still gets its element, with valor="", which LeValores then reads back as absent.
void Elemento(std::string& texto, const TabelaValores& valores, const char* chave) {
    texto += "\t<";
    texto += chave;
    texto += " valor=\"";
    texto += EscapaAtributo(ValorOuVazio(valores, chave));
    texto += "\"/>\n";
}

int TipoNi(std::string_view tipo) {
    // Anything but cpf or cnpj, an absent ni_tipo included, is written as 3, which LeValores reads
    // back as nirf.
    if (IguaisSemCaixa(tipo, "cpf")) return 1;
    if (IguaisSemCaixa(tipo, "cnpj")) return 2;
    return 3;
}

std::string MontaTexto(const CEnvelope& envelope) {
    const TabelaValores& v = envelope.Valores;
    std::string texto = "<trelix versao=\"" + std::to_string(envelope.Versao) + "\">\n";
    // Only the presence of these two keys is written, as empty elements; reading them back sets
    // the value 1.
    if (v.Contem("desenvolvimento")) texto += "\t<desenvolvimento/>\n";
    if (v.Contem("certificavel")) texto += "\t<certificavel/>\n";
    for (const char* chave : {"controle_ofz", "retificadora", "sistema", "formulario", "exercicio_gvx",
                              "exercicio_arquivo", "versao_gvx"})
        Elemento(texto, v, chave);
    if (v.Contem("pend_upload")) Elemento(texto, v, "pend_upload");
    Elemento(texto, v, "uf");
    // Two keys share one element here, as its attributes periodo and ano.
    texto += "\t<competencia periodo=\"" + EscapaAtributo(ValorOuVazio(v, "competencia_periodo")) + "\" ano=\"" +
             EscapaAtributo(ValorOuVazio(v, "competencia_ano")) + "\"/>\n";
    texto += "\t<nome valor=\"" + EscapaAtributo(ValorOuVazio(v, "nome")) + "\"";
    if (v.Contem("nome_label")) texto += " label=\"" + EscapaAtributo(ValorOuVazio(v, "nome_label")) + "\"";
    texto += "/>\n";
    texto += "\t<ni tipo=\"" + std::to_string(TipoNi(ValorOuVazio(v, "ni_tipo"))) + "\" valor=\"" +
             EscapaAtributo(ValorOuVazio(v, "ni")) + "\"/>\n";
    texto += "\t<area_reservada>" + EscapaTexto(ValorOuVazio(v, "area_reservada")) + "</area_reservada>\n";
    texto += "\t<id valor=\"" + EscapaAtributo(ValorOuVazio(v, "hash_arquivo")) + "\"/>\n";
    if (v.Contem("assinatura_bytes")) {
        texto += "\t<assinaturas num_bytes_assinados=\"" + EscapaAtributo(ValorOuVazio(v, "assinatura_bytes")) +
                 "\">\n";
        // Signatures are numbered from 1, and the first missing number ends the list: with _1, _2
        // and _4, only two are written.
        for (int i = 1;; ++i) {
            const std::string* assinatura = v.Procura("assinatura_pkcs7_" + std::to_string(i));
            if (assinatura == nullptr) break;
            texto += "\t\t<pkcs7>" + EscapaTexto(*assinatura) + "</pkcs7>\n";
        }
        texto += "\t</assinaturas>\n";
    }
    if (!envelope.ValoresAdicionais.Vazia()) {
        texto += "\t<dados_adicionais>\n";
        envelope.ValoresAdicionais.Percorre([&](const std::string& chave, const std::string& valor) {
            // The key is written raw as an element name; MontaEnvelope lets this run only after
            // ChaveAdicionalValida has accepted every key.
            texto += "\t\t<" + chave + " valor=\"" + EscapaAtributo(valor) + "\"/>\n";
        });
        texto += "\t</dados_adicionais>\n";
    }
    // The text ends right at the closing tag, with no line end.
    texto += "</trelix>";
    return texto;
}

// ---- Reading the text ---------------------------------------------------------

std::string Substitui(std::string_view texto, std::string_view de, std::string_view para) {
    std::string saida;
    saida.reserve(texto.size());
    std::size_t inicio = 0;
    // Replaces every non-overlapping match from left to right, so Substitui("aXbX", "X", "-")
    // gives "a-b-". de must not be empty, or the search never moves past inicio.
    for (std::size_t achado; (achado = texto.find(de, inicio)) != std::string_view::npos; inicio = achado + de.size()) {
        saida.append(texto, inicio, achado - inicio);
        saida.append(para);
    }
    saida.append(texto, inicio);
    return saida;
}

// A whole decimal integer, or nothing.
std::optional<int> Inteiro(const char* texto) {
    if (texto == nullptr) return std::nullopt;
    const std::string_view t(texto);
    int valor = 0;
    // from_chars takes no leading blanks or plus sign and reports out-of-range values as an error:
    // 12 gives 12, while 12a, +1 and an empty text give nothing.
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (erro != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return valor;
}

// Stores a value read from the text; an empty one stands for no value.
void Guarda(TabelaValores& valores, std::string_view chave, const char* valor) {
    // A missing or empty attribute leaves the key undefined rather than set to empty.
    if (valor != nullptr && *valor != '\0') valores.Define(chave, valor);
}

void LeValores(const tinyxml2::XMLElement& raiz, TabelaValores& v) {
    // Presence alone counts; any content of these elements is ignored.
    if (raiz.FirstChildElement("desenvolvimento")) v.Define("desenvolvimento", "1");
    if (raiz.FirstChildElement("certificavel")) v.Define("certificavel", "1");
    for (const char* chave : {"controle_ofz", "retificadora", "sistema", "formulario", "exercicio_gvx",
                              "exercicio_arquivo", "versao_gvx", "uf"})
        if (const auto* e = raiz.FirstChildElement(chave)) Guarda(v, chave, e->Attribute("valor"));
    if (const auto* e = raiz.FirstChildElement("competencia")) {
        Guarda(v, "competencia_periodo", e->Attribute("periodo"));
        Guarda(v, "competencia_ano", e->Attribute("ano"));
    }
    if (const auto* e = raiz.FirstChildElement("nome")) {
        Guarda(v, "nome", e->Attribute("valor"));
        Guarda(v, "nome_label", e->Attribute("label"));
    }
    if (const auto* e = raiz.FirstChildElement("ni")) {
        Guarda(v, "ni", e->Attribute("valor"));
        // A missing or unknown tipo leaves ni_tipo undefined, which ValidaValores then reports as
        // -113.
        switch (Inteiro(e->Attribute("tipo")).value_or(0)) {
            case 1: v.Define("ni_tipo", "cpf"); break;
            case 2: v.Define("ni_tipo", "cnpj"); break;
            case 3: v.Define("ni_tipo", "nirf"); break;
            default: break;
        }
    }
    // GetText yields null for an element without text, so such an area is left undefined.
    if (const auto* e = raiz.FirstChildElement("area_reservada")) Guarda(v, "area_reservada", e->GetText());
    if (const auto* e = raiz.FirstChildElement("id")) Guarda(v, "hash_arquivo", e->Attribute("valor"));
    if (const auto* e = raiz.FirstChildElement("assinaturas")) {
        Guarda(v, "assinatura_bytes", e->Attribute("num_bytes_assinados"));
        int i = 1;
        // Signatures are renumbered from 1 in document order, matching the keys MontaTexto looks
        // for.
        for (const auto* p = e->FirstChildElement("pkcs7"); p; p = p->NextSiblingElement("pkcs7"), ++i)
            Guarda(v, "assinatura_pkcs7_" + std::to_string(i), p->GetText());
    }
}

void LeValoresAdicionais(const tinyxml2::XMLElement& raiz, TabelaValores& adicionais) {
    // This table is emptied first, while LeValores only adds to Valores, so keys already in
    // Valores and absent from the text are kept.
    adicionais.Limpa();
    const auto* dados = raiz.FirstChildElement("dados_adicionais");
    if (dados == nullptr) return;
    for (const auto* e = dados->FirstChildElement(); e; e = e->NextSiblingElement())
        if (const char* valor = e->Attribute("valor")) adicionais.Define(e->Name(), valor);
}

}  // namespace

int ValidaValores(const CEnvelope& envelope) {
    // Any version but 1 fails first, including the 0 that CarregaEnvelope sets for an unreadable
    // number.
    if (envelope.Versao != 1) return -100;
    for (const Regra& regra : kRegras) {
        const std::string* valor = envelope.Valores.Procura(regra.chave);
        if (valor == nullptr) {
            if (regra.obrigatoria) return regra.erro;
        } else if (!Satisfaz(regra, *valor, envelope.Valores)) {
            return regra.erro;
        }
    }
    return 0;
}

bool ChaveAdicionalValida(std::string_view chave) {
    // Follows roughly the XML name rules, with any byte of 128 or more allowed: campo_1 and a.b-c
    // pass, while 1campo and a b do not.
    const auto inicioDeNome = [](unsigned char c) {
        return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    };
    const auto parteDeNome = [&](unsigned char c) {
        return inicioDeNome(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
    };
    if (chave.empty() || !inicioDeNome(static_cast<unsigned char>(chave.front()))) return false;
    if (!std::all_of(chave.begin(), chave.end(), [&](char c) { return parteDeNome(static_cast<unsigned char>(c)); }))
        return false;
    // "<trelix " is how the envelope is found at the end of a file.
    return TabelaValores::Normaliza(chave) != "trelix";
}

int SelaEnvelope(std::string& texto) {
    std::string digesto;
    // The digest covers the text before the id attribute exists.
    if (const int erro = DigestoBase64(texto, digesto); erro != 0) return erro;
    // Only the root tag can match: values are escaped so that '<' never appears in them, and
    // ChaveAdicionalValida rejects an additional key named trelix.
    texto = Substitui(texto, "<trelix versao=", "<trelix id=\"" + digesto + "\" versao=");
    return 0;
}

int MontaEnvelope(const CEnvelope& envelope, std::string& texto) {
    if (const int erro = ValidaValores(envelope); erro != 0) return erro;
    bool chavesValidas = true;
    envelope.ValoresAdicionais.Percorre(
        [&](const std::string& chave, const std::string&) { chavesValidas = chavesValidas && ChaveAdicionalValida(chave); });
    if (!chavesValidas) return TRELOENV_CHAVE_ADICIONAL_INVALIDA;

    std::string montado = MontaTexto(envelope);
    if (const int erro = SelaEnvelope(montado); erro != 0) return erro;
    // The size is measured after sealing, since the id attribute adds to the length.
    if (montado.size() > kTamanhoMaximoEnvelope) return TRELOENV_ENVELOPE_GRANDE;
    texto = std::move(montado);
    return 0;
}

int CarregaEnvelope(CEnvelope& envelope, std::string_view texto) {
    tinyxml2::XMLDocument documento;
    // Parses exactly texto.size() bytes, so texto need not end in a null character.
    if (documento.Parse(texto.data(), texto.size()) != tinyxml2::XML_SUCCESS) return TRELOENV_XML_INVALIDO;
    const tinyxml2::XMLElement* raiz = documento.RootElement();
    if (raiz == nullptr) return TRELOENV_XML_INVALIDO;

    const char* versao = raiz->Attribute("versao");
    if (versao == nullptr) return TRELOENV_SEM_VERSAO;
    // An unreadable version becomes 0, which ValidaValores turns into -100 after the seal check.
    envelope.Versao = Inteiro(versao).value_or(0);

    const char* id = raiz->Attribute("id");
    if (id == nullptr) return TRELOENV_SELO_INVALIDO;
    std::string digesto;
    // Removing id="D" and its following space gives back the sealed text: <trelix id="D"
    // versao="1"> becomes <trelix versao="1">, the text SelaEnvelope digested. Any other change to
    // the text makes the digests differ.
    if (DigestoBase64(Substitui(texto, std::string("id=\"") + id + "\" ", ""), digesto) != 0 || digesto != id)
        return TRELOENV_SELO_INVALIDO;

    // Values are read only once the seal matches, but Versao has already been set by then.
    LeValores(*raiz, envelope.Valores);
    LeValoresAdicionais(*raiz, envelope.ValoresAdicionais);
    return ValidaValores(envelope);
}

}  // namespace zot::treloenv
