// The exported functions of the library and its list of open envelopes.
//
// Nothing thrown inside ever leaves an exported function: each runs inside
// Protegido, which turns an exception (only running out of memory can raise
// one) into the function's failure number.
#include "TreloEnv.h"

#include "ArquivoEnvelope.h"
#include "Envelope.h"
#include "Selo.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace zot::treloenv {

namespace {

// Every open envelope under its handle. Handles are counted from 1 and never
// reused, so a closed handle can never be taken for a newer envelope.
//
// The envelopes are shared: a function at work on a handle holds its own
// reference, so closing the handle meanwhile (LimparTodos from another
// thread) takes it out of the list but frees it only when that function is
// done with it.
class EnvelopesAbertos {
public:
    intptr_t Adiciona(std::shared_ptr<CEnvelope> envelope) {
        const std::lock_guard trava(trava_);
        const intptr_t handle = proximo_++;
        abertos_.emplace(handle, std::move(envelope));
        return handle;
    }

    // The envelope of an open handle, or null.
    std::shared_ptr<CEnvelope> Procura(intptr_t handle) {
        const std::lock_guard trava(trava_);
        const auto achado = abertos_.find(handle);
        return achado == abertos_.end() ? nullptr : achado->second;
    }

    // Takes the envelope out of the list: its handle is closed from now on.
    std::shared_ptr<CEnvelope> Retira(intptr_t handle) {
        const std::lock_guard trava(trava_);
        auto no = abertos_.extract(handle);
        return no.empty() ? nullptr : std::move(no.mapped());
    }

    // Envelopes still in use are freed by their last user, outside the lock.
    void FechaTodos() {
        std::unordered_map<intptr_t, std::shared_ptr<CEnvelope>> fechados;
        {
            const std::lock_guard trava(trava_);
            fechados.swap(abertos_);
        }
    }

private:
    std::mutex trava_;
    std::unordered_map<intptr_t, std::shared_ptr<CEnvelope>> abertos_;
    intptr_t proximo_ = 1;
};

// Built when the library is loaded; its destruction when the library is
// unloaded frees every envelope still open.
EnvelopesAbertos gAbertos;

template <typename F>
auto Protegido(decltype(std::declval<F>()()) falha, F&& funcao) noexcept {
    try {
        return funcao();
    } catch (...) {
        return falha;
    }
}

// Zeroes `tamanho` bytes and copies at most `maximo` bytes of the text.
void CopiaZerando(char* destino, std::size_t tamanho, const std::string& texto, std::size_t maximo) {
    std::memset(destino, 0, tamanho);
    std::memcpy(destino, texto.data(), std::min(texto.size(), maximo));
}

int32_t DefineValor(TabelaValores& valores, const char* chave, const char* valor) {
    if (chave == nullptr || valor == nullptr) return TRELOENV_ARGUMENTO_NULO;
    if (*valor == '\0')
        valores.Remove(chave);
    else
        valores.Define(chave, valor);
    return TRELOENV_SUCESSO;
}

int32_t LeValor(const TabelaValores& valores, const char* chave, char* buffer, int32_t tamanho) {
    if (chave == nullptr || buffer == nullptr) return TRELOENV_ARGUMENTO_NULO;
    if (tamanho < 1) return TRELOENV_BUFFER_PEQUENO;
    const std::string* valor = valores.Procura(chave);
    if (valor == nullptr) return TRELOENV_CHAVE_AUSENTE;
    const auto n = static_cast<std::size_t>(tamanho);
    CopiaZerando(buffer, n, *valor, n - 1);
    return TRELOENV_SUCESSO;
}

}  // namespace

}  // namespace zot::treloenv

using namespace zot::treloenv;

extern "C" {

intptr_t Abrir(int32_t versao, const char* arquivo) {
    return Protegido(intptr_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> intptr_t {
        if (arquivo == nullptr) return TRELOENV_ARGUMENTO_NULO;
        auto envelope = std::make_shared<CEnvelope>();
        envelope->Arquivo = arquivo;
        if (const auto encontrado = LocalizaEnvelope(envelope->Arquivo)) {
            envelope->TamanhoEnvelope = static_cast<std::int64_t>(encontrado->texto.size());
            (void)CarregaEnvelope(*envelope, encontrado->texto);  // a failed reading loads nothing and is not reported
        }
        envelope->Versao = versao;
        return gAbertos.Adiciona(std::move(envelope));
    });
}

int32_t TemEnvelope(const char* arquivo) {
    return Protegido(int32_t{TRELOENV_SEM_ENVELOPE}, [&]() -> int32_t {
        if (arquivo == nullptr) return TRELOENV_ARGUMENTO_NULO;
        const auto encontrado = LocalizaEnvelope(std::string(arquivo));
        if (!encontrado) return TRELOENV_SEM_ENVELOPE;
        CEnvelope envelope;
        return CarregaEnvelope(envelope, encontrado->texto);
    });
}

int32_t GetTamanhoEnvelope(intptr_t handle) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        return static_cast<int32_t>(envelope->TamanhoEnvelope);
    });
}

int32_t SalvarEnvelope(intptr_t handle) {
    // Failing after the envelope was taken out still closes it: it is freed
    // on the way out.
    return Protegido(int32_t{TRELOENV_ERRO_GRAVACAO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Retira(handle);
        if (!envelope) return TRELOENV_HANDLE_INVALIDO;
        std::string texto;
        if (const int erro = MontaEnvelope(*envelope, texto); erro != 0) return erro;
        return GravaEnvelope(envelope->Arquivo, texto);
    });
}

int32_t ObterEnvelope(intptr_t handle, char* buffer, int32_t tamanho) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Retira(handle);
        if (!envelope) return TRELOENV_HANDLE_INVALIDO;
        if (buffer == nullptr) return TRELOENV_ARGUMENTO_NULO;
        std::string texto;
        if (const int erro = MontaEnvelope(*envelope, texto); erro != 0) return erro;
        if (tamanho < 1 || texto.size() >= static_cast<std::size_t>(tamanho)) return TRELOENV_BUFFER_PEQUENO;
        std::memcpy(buffer, texto.c_str(), texto.size() + 1);
        return TRELOENV_SUCESSO;
    });
}

int32_t SetValor(intptr_t handle, const char* chave, const char* valor) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        return DefineValor(envelope->Valores, chave, valor);
    });
}

int32_t GetValor(intptr_t handle, const char* chave, char* buffer, int32_t tamanho) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        return LeValor(envelope->Valores, chave, buffer, tamanho);
    });
}

int32_t GetValorB64(intptr_t handle, const char* chave, unsigned char* buffer, int32_t tamanho) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        if (chave == nullptr || buffer == nullptr) return TRELOENV_ARGUMENTO_NULO;
        const std::string* valor = envelope->Valores.Procura(chave);
        if (valor == nullptr) return TRELOENV_CHAVE_AUSENTE;
        if (tamanho > 0) DecodificaBase64(*valor, buffer, static_cast<std::size_t>(tamanho));
        return TRELOENV_SUCESSO;
    });
}

int32_t SetValorB64(intptr_t handle, const char* chave, const unsigned char* bytes, int32_t quantidade) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        if (chave == nullptr) return TRELOENV_ARGUMENTO_NULO;
        if (quantidade <= 0) {
            envelope->Valores.Remove(chave);
            return TRELOENV_SUCESSO;
        }
        if (bytes == nullptr) return TRELOENV_ARGUMENTO_NULO;
        envelope->Valores.Define(
            chave, Base64(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(quantidade))));
        return TRELOENV_SUCESSO;
    });
}

int32_t SetValorAdicional(intptr_t handle, const char* chave, const char* valor) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        // The key becomes an element name when the envelope is written.
        if (chave != nullptr && valor != nullptr && *valor != '\0' && !ChaveAdicionalValida(chave))
            return TRELOENV_CHAVE_ADICIONAL_INVALIDA;
        return DefineValor(envelope->ValoresAdicionais, chave, valor);
    });
}

int32_t GetValorAdicional(intptr_t handle, const char* chave, char* buffer, int32_t tamanho) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        return LeValor(envelope->ValoresAdicionais, chave, buffer, tamanho);
    });
}

int32_t GetValoresAdicionais(intptr_t handle, char* nomes, char* valores, int32_t* quantidade) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        constexpr std::size_t kPares = 64, kNome = 32, kValor = 256;
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        if (nomes == nullptr || valores == nullptr || quantidade == nullptr) return TRELOENV_ARGUMENTO_NULO;
        std::size_t i = 0;
        envelope->ValoresAdicionais.Percorre([&](const std::string& chave, const std::string& valor) {
            if (i == kPares) return;
            char* nome = nomes + kNome * i;
            CopiaZerando(nome + 1, kNome - 1, chave, kNome - 2);
            nome[0] = '$';
            CopiaZerando(valores + kValor * i, kValor, valor, kValor - 1);
            ++i;
        });
        *quantidade = static_cast<int32_t>(i);
        return TRELOENV_SUCESSO;
    });
}

int32_t Limpar(intptr_t handle) {
    return Protegido(int32_t{TRELOENV_HANDLE_INVALIDO}, [&]() -> int32_t {
        const auto envelope = gAbertos.Procura(handle);
        if (envelope == nullptr) return TRELOENV_HANDLE_INVALIDO;
        envelope->Valores.Limpa();
        return TRELOENV_SUCESSO;
    });
}

void LimparTodos(void) {
    Protegido(0, [] {
        gAbertos.FechaTodos();
        return 0;
    });
}

}  // extern "C"
