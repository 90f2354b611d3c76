// "numero-recibo": builds the receipt number of a transmission from its
// parts, or checks (--verificar) a typed number against the establishment
// and period.
#include "app/Empresa.h"
#include "cli/LinhaComando.h"
#include "delivery/NumeroRecibo.h"

#include <cstdio>
#include <memory>

namespace zot {

namespace {

// The digits of a number typed with the mask's dots.
std::string SemPontos(const std::string& texto) {
    // Only dots are removed; any other character stays for ValidaNumeroRecibo to refuse.
    std::string r;
    for (char c : texto)
        if (c != '.') r += c;
    return r;
}

int ExecutaNumeroRecibo(const ArgumentosComando& a) {
    const std::string* cnpj = a.Valor("cnpj");
    const std::string* periodo = a.Valor("periodo");
    const std::string* verificar = a.Valor("verificar");
    std::string erro;
    // The CNPJ and period are needed in both modes. The three parts are needed only when building
    // a number.
    if (!cnpj || !periodo) erro = "informe --cnpj e --periodo";
    else if (!verificar && (!a.Tem("base") || !a.Tem("data") || !a.Tem("conteudo")))
        erro = "para montar o número informe --base, --data e --conteudo (ou use --verificar N)";
    if (!erro.empty()) {
        std::fprintf(stderr, "zotvalid numero-recibo: %s\n", erro.c_str());
        return kRecusado;
    }
    // Typed as the company command takes it: with or without the mask, letters in either case.
    const std::string cnpjDigitado = CnpjDigitado(*cnpj);
    // From here on the pointer refers to the normalized local copy, which lives until the function
    // returns.
    cnpj = &cnpjDigitado;
    TNumeroRecibo recibo;
    if (verificar) {
        const std::string* conteudo = a.Valor("conteudo");
        // In verify mode the content is optional and an empty string is passed when it is absent.
        if (recibo.ValidaNumeroRecibo(SemPontos(*verificar), *cnpj, *periodo, conteudo ? *conteudo : "")) {
            std::printf("Número de recibo válido para este estabelecimento/competência.\n");
            return kSemErros;
        }
        std::printf("Número de recibo inválido ou o recibo não se refere a este estabelecimento/competência\n");
        // A number that does not match exits with kComErros (1), unlike bad input, which exits
        // with kRecusado.
        return kComErros;
    }
    const std::string numero =
        recibo.MontaNumeroRecibo({*a.Valor("base"), *cnpj, *periodo, *a.Valor("data"), *a.Valor("conteudo")});
    // An empty number means a part was refused; the message lists the shape each part must have.
    if (numero.empty()) {
        std::fprintf(stderr, "zotvalid numero-recibo: partes inválidas: --base 10 dígitos, --cnpj 14 caracteres "
                             "(12 dígitos ou letras maiúsculas e 2 dígitos), --periodo aaaamm, --data ddmmaa, "
                             "--conteudo 2 dígitos\n");
        return kRecusado;
    }
    // The number is printed with the mask's dots.
    std::printf("%s\n", FormataNumeroRecibo(numero).c_str());
    return kSemErros;
}

}  // namespace

ComandoRegistrado RegistraNumeroRecibo(CLI::App& programa) {
    auto argumentos = std::make_shared<ArgumentosComando>();
    auto* app = programa.add_subcommand("numero-recibo",
                                        "monta o número do recibo de uma transmissão, ou verifica um número digitado");
    OpcaoComValor(*app, *argumentos, "cnpj", "CNPJ", "CNPJ do estabelecimento, com ou sem pontuação");
    OpcaoComValor(*app, *argumentos, "periodo", "AAAAMM", "período (ano e mês)");
    OpcaoComValor(*app, *argumentos, "base", "N", "valor de controle do arquivo transmitido (10 dígitos)");
    OpcaoComValor(*app, *argumentos, "data", "DDMMAA", "data da recepção");
    OpcaoComValor(*app, *argumentos, "conteudo", "CC",
                  "conteúdo do arquivo (01, 02, 21, 51, 52); com --verificar, o conteúdo esperado");
    OpcaoComValor(*app, *argumentos, "verificar", "N",
                  "verifica o número (com ou sem os pontos): saída 0 quando válido, 1 quando não");
    return {app, [argumentos](const Opcoes&) { return ExecutaNumeroRecibo(*argumentos); }};
}

}  // namespace zot
