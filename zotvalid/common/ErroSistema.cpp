/*
 * Turns system error numbers into the Portuguese texts the user sees when a file operation fails.
 * The int overload maps a fixed set of POSIX errno values to fixed texts and gives a numbered text
 * for any other value. The std::error_code overload sends system and generic codes through that
 * table and leaves every other category to its own message().
 */
#include "common/ErroSistema.h"

#include <cerrno>

namespace zot {

std::string TextoErroSistema(int codigo) {
    switch (codigo) {
        case EPERM: return "Operação não permitida";
        case ENOENT: return "Arquivo ou pasta não encontrado";
        case EIO: return "Erro de entrada/saída";
        case ENXIO: return "Dispositivo ou endereço inexistente";
        case E2BIG: return "Lista de argumentos longa demais";
        case EBADF: return "Descritor de arquivo inválido";
        case EAGAIN: return "Recurso temporariamente indisponível";
        case ENOMEM: return "Memória insuficiente";
        case EACCES: return "Permissão negada";
        case EFAULT: return "Endereço inválido";
        case EBUSY: return "Dispositivo ou recurso ocupado";
        case EEXIST: return "O arquivo já existe";
        case EXDEV: return "Vínculo entre dispositivos diferentes";
        case ENODEV: return "Dispositivo inexistente";
        case ENOTDIR: return "Não é uma pasta";
        case EISDIR: return "É uma pasta";
        case EINVAL: return "Argumento inválido";
        case ENFILE: return "Arquivos abertos demais no sistema";
        case EMFILE: return "Arquivos abertos demais";
        case ETXTBSY: return "Arquivo de texto ocupado";
        case EFBIG: return "Arquivo grande demais";
        case ENOSPC: return "Não há espaço disponível no dispositivo";
        case ESPIPE: return "Posicionamento inválido";
        case EROFS: return "Sistema de arquivos somente para leitura";
        case EMLINK: return "Vínculos demais";
        case EPIPE: return "Comunicação interrompida (pipe)";
        case ENAMETOOLONG: return "Nome de arquivo longo demais";
        case ENOTEMPTY: return "A pasta não está vazia";
        case ELOOP: return "Vínculos simbólicos demais no caminho";
        case EDQUOT: return "Cota de disco excedida";
        case ETIMEDOUT: return "Tempo esgotado";
        case ENOTSUP: return "Operação não suportada";
        // Any value not listed, including 0 and negative values, falls here: 9999 gives "erro do
        // sistema número 9999".
        default: return "erro do sistema número " + std::to_string(codigo);
    }
}

std::string TextoErroSistema(const std::error_code& erro) {
    // Only these two categories hold errno numbers. A code of another category can share a number
    // with an errno value while meaning something else, so it keeps the category's own text.
    if (erro.category() == std::system_category() || erro.category() == std::generic_category())
        return TextoErroSistema(erro.value());
    return erro.message();
}

}  // namespace zot
