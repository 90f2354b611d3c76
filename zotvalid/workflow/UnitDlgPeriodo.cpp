#include "workflow/UnitDlgPeriodo.h"

#include <algorithm>
#include <string>

namespace zot {

namespace {

const char* const kNomesMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                     "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The first four digits of a period written yyyy or yyyymm.
int AnoDoPeriodo(std::int32_t periodo) {
    // For 202403 the digits "202403" give 2024. A value shorter than four digits is taken whole.
    const std::string digitos = std::to_string(periodo);
    return std::stoi(digitos.substr(0, std::min<std::size_t>(4, digitos.size())));
}

}  // namespace

TFormDlgPeriodo::TFormDlgPeriodo(std::int32_t periodoInicial, std::int32_t periodoFinal, int anoAtual) {
    const int primeiro = periodoInicial >= 1 ? AnoDoPeriodo(periodoInicial) : 2001;
    const int ultimo = periodoFinal >= 1 ? AnoDoPeriodo(periodoFinal) : anoAtual;
    for (int ano = primeiro; ano <= ultimo; ++ano) anos_.push_back(ano);
    // Only a yyyymm first period limits the months: 200107 gives primeiroMes_ 7. A month outside
    // 1..12 is clamped into that range.
    if (periodoInicial >= 100000) primeiroMes_ = std::clamp(periodoInicial % 100, 1, 12);
    meses_.assign(std::begin(kNomesMeses), std::end(kNomesMeses));
    meses_.push_back("Todos");
}

void TFormDlgPeriodo::ConfiguraPeriodicidade(char periodicidade) {
    if (periodicidade == 'M') {
        meses_.pop_back();
        if (mes_ && *mes_ >= static_cast<int>(meses_.size())) mes_.reset();
    } else if (periodicidade == 'A') {
        mes_ = static_cast<int>(meses_.size()) - 1;
        mesHabilitado_ = false;
    }
}

void TFormDlgPeriodo::SelecionaPeriodo(std::int32_t periodo) {
    periodo_ = periodo;
    ano_.reset();
    if (mesHabilitado_) mes_.reset();
    const std::string digitos = std::to_string(periodo);
    if (digitos.size() != 4 && digitos.size() != 6) return;
    SelecionaAno(std::stoi(digitos.substr(0, 4)));
    if (!mesHabilitado_) return;
    if (digitos.size() == 4) {
        if (meses_.back() == "Todos") mes_ = static_cast<int>(meses_.size()) - 1;
    } else {
        SelecionaMes(std::stoi(digitos.substr(4, 2)) - 1);
    }
}

void TFormDlgPeriodo::SelecionaAno(std::optional<int> ano) {
    if (ano && std::find(anos_.begin(), anos_.end(), *ano) == anos_.end()) ano.reset();
    ano_ = ano;
}

void TFormDlgPeriodo::SelecionaMes(std::optional<int> indice) {
    if (!mesHabilitado_) return;
    if (indice && (*indice < 0 || *indice >= static_cast<int>(meses_.size()))) indice.reset();
    mes_ = indice;
}

Resultado TFormDlgPeriodo::Confirma() {
    if (!OkHabilitado()) return Resultado::Falha("Selecione o ano e o mês do período.");
    if (TodosSelecionado()) {
        periodo_ = *ano_;
        return Resultado::Sucesso();
    }
    const int mes = *mes_ + 1;
    if (*ano_ == anos_.front() && mes < primeiroMes_)
        return Resultado::Falha("O período mais antigo aceito por este tipo de validação é " +
                                std::string(kNomesMeses[primeiroMes_ - 1]) + " de " + std::to_string(*ano_) +
                                ": escolha um mês a partir dele.");
    // The index counts from 0: index 2 in 2024 gives 2024 * 100 + 3 = 202403.
    periodo_ = *ano_ * 100 + mes;
    return Resultado::Sucesso();
}

}  // namespace zot
