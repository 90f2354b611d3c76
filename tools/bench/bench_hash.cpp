// Hashes one file the way the program does, for timing from outside:
//
//   tools/bench/hash.sh          (generates a 1 GiB file and compares)
//   bench_hash md5 FILE          MD5Arquivo
//   bench_hash crc FILE          CRC32DecimalArquivo
#include "common/UnitUtils.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: bench_hash md5|crc ARQUIVO\n");
        return 2;
    }
    try {
        const std::string_view modo = argv[1];
        const std::string r = modo == "md5" ? zot::MD5Arquivo(argv[2]) : zot::CRC32DecimalArquivo(argv[2]);
        std::printf("%s  %s\n", r.c_str(), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
