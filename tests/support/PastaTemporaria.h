#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace zot::teste {

class PastaTemporaria {
public:
    PastaTemporaria() {
        std::random_device aleatorio;
        caminho_ = std::filesystem::temp_directory_path() /
                   ("zot-teste-" + std::to_string(aleatorio()) + std::to_string(aleatorio()));
        std::filesystem::create_directories(caminho_);
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(caminho_, erro);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }

    // Writes a file with exactly these bytes and returns its path.
    std::filesystem::path Arquivo(const std::string& nome, std::string_view bytes) const {
        const auto p = caminho_ / nome;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

private:
    std::filesystem::path caminho_;
};

// Every byte of a file (empty when it cannot be read).
inline std::string ConteudoArquivo(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

}  // namespace zot::teste
