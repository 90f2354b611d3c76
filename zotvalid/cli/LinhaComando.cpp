#include "cli/LinhaComando.h"

#include "app/ConfiguracoesRegionais.h"

namespace zot {

bool Inicia(TDM1& dm, Interacao& ui) {
    if (!dm.DataModuleCreate()) return false;
    if (auto r = VerificaConfiguracoesRegionais(LeConfiguracoesRegionais()); !r) {
        ui.MostraMensagem(r.mensagem());
        return false;
    }
    return true;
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

std::optional<ArgumentosComando> LeArgumentos(const std::vector<std::string>& argumentos,
                                              const std::set<std::string>& opcoesComValor, std::string& erro) {
    ArgumentosComando r;
    for (std::size_t i = 1; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a.rfind("--", 0) != 0 || a == "--") {
            r.posicionais.push_back(a);
            continue;
        }
        std::string nome = a.substr(2);
        std::optional<std::string> valor;
        if (const auto igual = nome.find('='); igual != std::string::npos) {
            valor = nome.substr(igual + 1);
            nome.resize(igual);
        }
        if (!opcoesComValor.count(nome)) {
            erro = "opção desconhecida: --" + nome;
            return std::nullopt;
        }
        if (!valor) {
            if (i + 1 >= argumentos.size()) {
                erro = "--" + nome + " precisa de um valor";
                return std::nullopt;
            }
            valor = argumentos[++i];
        }
        r.opcoes[nome] = *valor;
    }
    return r;
}

}  // namespace zot
