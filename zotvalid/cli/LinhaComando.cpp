#include "cli/LinhaComando.h"

namespace zot {

bool Inicia(TDM1& dm, Interacao&) {
    // The regional settings are not checked here: the program reads and
    // writes numbers and dates itself, so no locale changes what it does.
    return dm.DataModuleCreate();
}

int Encerra(TDM1& dm, Interacao& ui, int situacao) {
    if (auto r = dm.Fecha(); !r) {
        ui.MostraMensagem(r.mensagem());
        if (situacao == kSemErros) return kRecusado;
    }
    return situacao;
}

const std::string* ArgumentosComando::Valor(const std::string& nome) const {
    const auto it = opcoes.find(nome);
    return it == opcoes.end() ? nullptr : &it->second;
}

CLI::Option* OpcaoComValor(CLI::App& comando, ArgumentosComando& argumentos, const std::string& nome,
                           const std::string& tipo, const std::string& descricao) {
    auto* opcao = comando.add_option_function<std::string>(
        "--" + nome, [&argumentos, nome](const std::string& valor) { argumentos.opcoes[nome] = valor; }, descricao);
    opcao->type_name(tipo);
    return opcao;
}

}  // namespace zot
