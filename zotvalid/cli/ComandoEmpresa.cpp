// "empresa": shows the company record, or sets it from options with the
// checks of each field and of the identification as a whole.
#include "identification/IdentificacaoEmpresa.h"
#include "common/Codificacao.h"
#include "common/Maiusculas.h"
#include "common/SiglasUF.h"
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "app/PastaPrograma.h"
#include "workflow/Periodos.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace zot {

namespace {

// A CPF as typed with its mask: the mask's literals go.
std::string SemMascara(std::string_view valor) {
    // Only the mask's literals are removed, so "123.456.789-09" becomes "12345678909". Any other
    // stray character is kept and left for the CPF setters to refuse.
    std::string r;
    for (char c : valor)
        if (c != '.' && c != '/' && c != '-' && c != ' ') r += c;
    return r;
}

std::optional<bool> SimNao(std::string_view v) {
    // Only these spellings count; "SIM" or "yes" give nullopt, which Aplica reports as an invalid
    // value.
    if (v == "sim" || v == "s" || v == "S" || v == "Sim") return true;
    if (v == "nao" || v == "não" || v == "n" || v == "N" || v == "Não") return false;
    return std::nullopt;
}

// dd/mm/aaaa
std::optional<std::chrono::year_month_day> Data(std::string_view t) {
    // Shape first, so the stoi calls below only ever see digits.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    const int d = std::stoi(std::string(t.substr(0, 2))), m = std::stoi(std::string(t.substr(3, 2))),
              a = std::stoi(std::string(t.substr(6, 4)));
    const std::chrono::year_month_day data{std::chrono::year{a}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    // year_month_day::ok() rejects dates such as 31/04/2024 and 29/02/2023 while accepting
    // 29/02/2024. The year check rejects 0000.
    if (a < 1 || !data.ok()) return std::nullopt;
    return data;
}

void Mostra(const Empresa& e) {
    auto linha = [](const char* rotulo, const std::string& valor) {
        // Labels are padded to 33 columns so that the values line up.
        std::printf("%s %s\n", CompletaDireita(rotulo, 33).c_str(), valor.c_str());
    };
    auto simNao = [](bool v) { return std::string(v ? "Sim" : "Não"); };
    linha("CNPJ/CPF:", TextoCNPJ(e.CNPJ));
    linha("Razão Social/Nome:", e.Nome);
    linha("UF:", e.UF);
    linha("Nome do Responsável ou Preposto:", e.Contato_Nome);
    linha("CPF do Responsável:", TextoCNPJ(e.Contato_Cpf));
    linha("Telefone(s) do Responsável:", e.Contato_Telefones);
    linha("Nome do Responsável  Técnico:", e.Tecnico_Nome);
    linha("CPF do Técnico:", TextoCNPJ(e.Tecnico_Cpf));
    linha("Telefone(s) do Técnico:", e.Tecnico_Telefones);
    linha("Mais de uma Inscrição Estadual:", simNao(e.Varias_IE));
    linha("Industrial ou Equiparado:", simNao(e.QUALTO_EstabIndustrial));
    linha("Sucedido por outra empresa/FAPI:", simNao(e.QUALTO_Sucedida));
    linha("CNPJ da Sucessora/Adm. FAPI:", TextoCNPJ(e.QUALTO_CnpjSucessora));
    linha("Data do Evento:", e.QUALTO_DataEvento ? FormataData(*e.QUALTO_DataEvento) : std::string());
    linha("Tipo de Evento:", TextoSituacao(e.QUALTO_Ind_Situacao));
}

// Applies the options to the record in the window's order; the message of
// the first refusal, empty when every value was taken.
std::string Aplica(const ArgumentosComando& a, Empresa& e) {
    // The CNPJ goes first because it decides whether the record is a person. Changing to a CPF
    // clears the fields a person does not have before the other options are looked at.
    if (const auto* v = a.Valor("cnpj")) {
        if (auto r = DefineCNPJ(e, CnpjDigitado(*v)); !r) return r.mensagem();
        if (e.PessoaFisica()) LimpaCamposDesnecessariosParaPessoaFisica(e);
    }
    // A person has no responsible person, technician or QUALTO data of its own.
    for (const char* opcao : {"contato-nome", "contato-cpf", "contato-telefones", "tecnico-nome", "tecnico-cpf",
                              "tecnico-telefones", "varias-ie", "industrial", "sucedida", "cnpj-sucessora",
                              "data-evento", "tipo-evento"})
        if (e.PessoaFisica() && a.Tem(opcao))
            return std::string("A opção --") + opcao + " não se aplica a pessoa física.";

    // Each row ties an option to a member pointer, its width and whether it is upper-cased, so
    // that one loop applies all the free-text fields.
    struct Texto {
        const char* opcao;
        const char* campo;
        std::string Empresa::*membro;
        std::size_t largura;
        bool maiusculas;
    };
    const Texto textos[] = {
        {"nome", "Razão Social/Nome", &Empresa::Nome, 60, true},
        {"contato-nome", "Nome do Responsável ou Preposto", &Empresa::Contato_Nome, 50, true},
        {"contato-telefones", "Telefone(s)", &Empresa::Contato_Telefones, 30, false},
        {"tecnico-nome", "Nome do Responsável  Técnico", &Empresa::Tecnico_Nome, 50, true},
        {"tecnico-telefones", "Telefone(s)", &Empresa::Tecnico_Telefones, 30, false},
    };
    for (const auto& t : textos) {
        const auto* v = a.Valor(t.opcao);
        if (!v) continue;
        const std::string valor = t.maiusculas ? MaiusculasComAcentos(Apara(*v)) : std::string(Apara(*v));
        // The width is counted in UTF-8 characters, not bytes, so "JOSÉ" counts 4.
        if (ContaCaracteresUtf8(valor) > t.largura)
            return std::string("O campo \"") + t.campo + "\" aceita no máximo " + std::to_string(t.largura) +
                   " caracteres.";
        // Fields are written one by one, so a later refusal leaves earlier ones changed in this
        // copy. ExecutaEmpresa discards the copy on any refusal.
        e.*t.membro = valor;
    }
    if (const auto* v = a.Valor("uf")) {
        const std::string uf = MaiusculasAscii(Apara(*v));
        // The message repeats the value as typed, before trimming and upper-casing.
        if (!EhSiglaUF(uf)) return "UF inválida: " + *v;
        e.UF = uf;
    }
    if (const auto* v = a.Valor("contato-cpf"))
        if (auto r = DefineContato_Cpf(e, SemMascara(*v)); !r) return r.mensagem();
    if (const auto* v = a.Valor("tecnico-cpf"))
        if (auto r = DefineTecnico_Cpf(e, SemMascara(*v)); !r) return r.mensagem();

    const std::pair<const char*, bool Empresa::*> opcoes[] = {{"varias-ie", &Empresa::Varias_IE},
                                                              {"industrial", &Empresa::QUALTO_EstabIndustrial},
                                                              {"sucedida", &Empresa::QUALTO_Sucedida}};
    for (const auto& [opcao, membro] : opcoes) {
        const auto* v = a.Valor(opcao);
        if (!v) continue;
        const auto sim = SimNao(*v);
        // Any spelling SimNao does not know refuses the whole change, naming the option and the
        // value.
        if (!sim) return std::string("Valor inválido para --") + opcao + ": " + *v + " (use sim ou nao)";
        e.*membro = *sim;
    }
    if (const auto* v = a.Valor("cnpj-sucessora"))
        if (auto r = DefineQUALTO_CnpjSucessora(e, CnpjDigitado(*v)); !r) return r.mensagem();
    if (const auto* v = a.Valor("data-evento")) {
        // An empty or blank value clears the date instead of being refused.
        if (Apara(*v).empty()) {
            e.QUALTO_DataEvento.reset();
        } else {
            const auto data = Data(Apara(*v));
            if (!data) return "Data do Evento inválida: " + *v + " (use dd/mm/aaaa)";
            e.QUALTO_DataEvento = data;
        }
    }
    if (const auto* v = a.Valor("tipo-evento")) {
        const std::string codigo = CodigoSituacao(Apara(*v));
        // Blank clears the event type. Otherwise the code is valid only when TextoSituacao has a
        // text for it.
        if (!Apara(*v).empty() && TextoSituacao(codigo).empty()) return "Tipo de Evento inválido: " + *v;
        e.QUALTO_Ind_Situacao = Apara(*v).empty() ? std::string() : codigo;
    }
    return {};
}

}  // namespace

namespace {

struct OpcaoEmpresa {
    const char* nome;
    const char* tipo;
    const char* descricao;
};

// Registration follows this table, so its order is the order the options take in the help.
const OpcaoEmpresa kOpcoesEmpresa[] = {
    {"cnpj", "CNPJ", "CNPJ (14 caracteres: 12 letras ou dígitos e 2 dígitos) ou CPF (11 dígitos), com ou sem pontuação"},
    {"nome", "NOME", "razão social ou nome"},
    {"uf", "UF", "sigla do estado"},
    {"contato-nome", "NOME", "nome do responsável ou preposto"},
    {"contato-cpf", "CPF", "CPF do responsável"},
    {"contato-telefones", "TELEFONES", "telefone(s) do responsável"},
    {"tecnico-nome", "NOME", "nome do responsável técnico"},
    {"tecnico-cpf", "CPF", "CPF do técnico"},
    {"tecnico-telefones", "TELEFONES", "telefone(s) do técnico"},
    {"varias-ie", "sim|nao", "o estabelecimento tem mais de uma inscrição estadual"},
    {"industrial", "sim|nao", "industrial ou equiparado"},
    {"sucedida", "sim|nao", "sucedido por outra empresa/FAPI"},
    {"cnpj-sucessora", "CNPJ", "CNPJ da sucessora ou do administrador FAPI"},
    {"data-evento", "dd/mm/aaaa", "data do evento"},
    {"tipo-evento", "01..05", "tipo de evento: 01 extinção, 02 fusão, 03 incorporação, 04 cisão total, "
                              "05 Administrador FAPI"},
};

int ExecutaEmpresa(const Opcoes& o, const ArgumentosComando& argumentos) {
    InteracaoTerminal ui(o.resposta);
    TDM1 dm(ui, LocalizaCaminhos(o.pasta));
    if (!Inicia(dm, ui)) return kRecusado;
    // Without options the command only shows the record, or says there is none.
    if (argumentos.opcoes.empty()) {
        if (!dm.empresa()) {
            std::printf("Empresa não identificada.\n");
            return kSemErros;
        }
        Mostra(*dm.empresa());
        return kSemErros;
    }

    const bool existente = dm.empresa().has_value();
    // Only a warning: the change still goes ahead when files were not transmitted.
    if (existente && BuscaQtdeArquivosTreloNaoTransmitidos(dm.caminhos().gravadas) > 0)
        ui.MostraMensagem(kAvisoArquivosNaoTransmitidos);
    // Options change the stored record, or a blank one on first use.
    Empresa registro = dm.empresa().value_or(Empresa{});
    if (const std::string recusa = Aplica(argumentos, registro); !recusa.empty()) {
        ui.MostraMensagem(recusa);
        return kRecusado;
    }
    // The identification as a whole is checked after every field is set, so rules across fields
    // are caught before anything is written.
    if (auto r = SalvaIdentificacao(registro); !r) {
        ui.MostraMensagem(r.mensagem());
        return kRecusado;
    }
    const std::optional<Empresa> anterior = dm.empresa();
    dm.empresa() = registro;
    if (auto r = dm.GravaEmpresa(); !r) {
        // On a failed write the in-memory record goes back to what it was, so the data module
        // never holds a record that is not on disk.
        dm.empresa() = anterior;
        ui.MostraMensagem(r.mensagem());
        return kRecusado;
    }
    Mostra(registro);
    return Encerra(dm, ui, kSemErros);
}

}  // namespace

ComandoRegistrado RegistraEmpresa(CLI::App& programa) {
    auto argumentos = std::make_shared<ArgumentosComando>();
    auto* app = programa.add_subcommand("empresa",
                                        "mostra a identificação da empresa; com opções, altera-a (cada campo com "
                                        "as verificações da janela de identificação)");
    // Every option takes a value that is stored in the shared arguments object.
    for (const auto& opcao : kOpcoesEmpresa) OpcaoComValor(*app, *argumentos, opcao.nome, opcao.tipo, opcao.descricao);
    // The arguments object is shared between the option bindings and this lambda, so values parsed
    // into it are the ones the run reads.
    return {app, [argumentos](const Opcoes& o) { return ExecutaEmpresa(o, *argumentos); }};
}

}  // namespace zot
