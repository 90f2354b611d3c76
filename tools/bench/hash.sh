#!/usr/bin/env bash
# File hashing speed: MD5Arquivo against md5sum, and CRC32DecimalArquivo
# against MD5Arquivo, on a generated 1 GiB file (kept in build/bench/).
# Needs the release build (./zot --help builds it). Uses hyperfine when
# installed, else /usr/bin/time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="$root/build/release/tools/bench/bench_hash"
dados="$root/build/bench/hash-1GiB.bin"
mkdir -p "$(dirname "$dados")"
if [[ ! -f "$dados" ]]; then
  # Reproducible content: an AES-CTR keystream of a fixed key.
  head -c 1073741824 /dev/zero | openssl enc -aes-128-ctr -nosalt -K 000102030405060708090a0b0c0d0e0f \
    -iv 00000000000000000000000000000000 > "$dados"
fi
cmp <("$bin" md5 "$dados" | cut -d' ' -f1) <(md5sum "$dados" | cut -d' ' -f1)
if command -v hyperfine >/dev/null; then
  hyperfine -w 1 -r 5 "$bin md5 $dados" "md5sum $dados" "$bin crc $dados"
else
  for cmd in "$bin md5 $dados" "md5sum $dados" "$bin crc $dados"; do
    /usr/bin/time -f "%e s  %M KiB  $cmd" $cmd >/dev/null
  done
fi
