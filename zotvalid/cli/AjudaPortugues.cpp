/*
 * Puts CLI11's help output and parse errors into Portuguese. A Formatter subclass renames the help
 * labels and prints each command's description alone. ConfiguraAjudaPortugues installs it together
 * with the option group and help flag, and AgrupaComando places a command in the "Comandos" group.
 * MensagemErroUso chooses a message from the error's dynamic type, reading the option name or the
 * extra argument out of CLI11's English text.
 */
#include "cli/AjudaPortugues.h"

namespace zot {

namespace {

class FormatadorPortugues : public CLI::Formatter {
public:
    FormatadorPortugues() {
        label("Usage", "Uso");
        label("OPTIONS", "OPÇÕES");
        label("SUBCOMMAND", "COMANDO");
        label("SUBCOMMANDS", "COMANDOS");
        label("Positionals", "Argumentos");
        label("REQUIRED", "(obrigatória)");
        label("Env", "Variável");
        label("Needs", "Requer");
        label("Excludes", "Exclui");
        label("TEXT", "TEXTO");
        label("INT", "NÚMERO");
        column_width(34);
    }
    // Our commands have no required options or option counts: the
    // description alone, without CLI11's notes about them.
    std::string make_description(const CLI::App* app) const override {
        const std::string d = app->get_description();
        // An empty description prints nothing, not a blank line.
        return d.empty() ? std::string() : d + "\n";
    }
};

}  // namespace

void ConfiguraAjudaPortugues(CLI::App& programa) {
    programa.formatter(std::make_shared<FormatadorPortugues>());
    programa.option_defaults()->group("Opções");
    programa.set_help_flag("-h,--help", "mostra esta ajuda");
}

void AgrupaComando(CLI::App& comando) { comando.group("Comandos"); }

std::string MensagemArgumentoInesperado(const std::string& argumento) {
    // Only a word starting with "-" and longer than that is an option, so "-" alone is an
    // argument. "--x=1" gives "opção desconhecida: --x", cut at the "=".
    if (argumento.rfind("-", 0) == 0 && argumento.size() > 1) {
        const auto igual = argumento.find('=');
        return "opção desconhecida: " + argumento.substr(0, igual);
    }
    return "argumento inesperado: " + argumento;
}

std::string MensagemErroUso(const CLI::ParseError& erro) {
    const std::string texto = erro.what();
    // CLI11 starts these texts with the option's name and a colon.
    const std::string nome = texto.substr(0, texto.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&erro)) {
        // CLI11's "At Most" wording marks an option given more than once.
        if (texto.find("At Most") != std::string::npos) return nome + " só pode ser informada uma vez";
        if (nome.rfind("-", 0) == 0) return nome + " precisa de um valor";
        return "quantidade de valores inválida";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&erro) || dynamic_cast<const CLI::ValidationError*>(&erro))
        return "valor inválido para " + nome;
    if (dynamic_cast<const CLI::ExtrasError*>(&erro)) {
        const std::string marca = "expected: ";
        const auto p = texto.find(marca);
        // When the marker is missing, resto is empty and the message ends with an empty argument.
        std::string resto = p == std::string::npos ? std::string() : texto.substr(p + marca.size());
        return MensagemArgumentoInesperado(resto.substr(0, resto.find(' ')));
    }
    if (dynamic_cast<const CLI::RequiredError*>(&erro)) return "falta uma opção obrigatória";
    return "argumentos inválidos";
}

}  // namespace zot
