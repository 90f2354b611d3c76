#!/bin/sh
# Installs the stand-in transmission program for the current user: copies
# libkorvo21.so with the selvik32 and TreloEnv it uses into a folder of its
# own and writes the installation record tre-lo.ini (section Tre-Lo, key
# Path) in the user's configuration folder, where zotvalid looks for it.
#
#   platform/korvo21/instala.sh [PASTA_CONSTRUCAO [PASTA_INSTALACAO]]
#
# PASTA_CONSTRUCAO: the build folder (default build/release of the
# repository); PASTA_INSTALACAO: default $XDG_DATA_HOME/trelix (or
# ~/.local/share/trelix). The record goes to $XDG_CONFIG_HOME/tre-lo.ini
# (or ~/.config/tre-lo.ini).
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
construcao=${1:-$raiz/build/release}
destino=${2:-${XDG_DATA_HOME:-$HOME/.local/share}/trelix}
configuracao=${XDG_CONFIG_HOME:-$HOME/.config}

for biblioteca in platform/korvo21/libkorvo21.so platform/selvik32/libselvik32.so.1 treloenv/libTreloEnv.so.1; do
    [ -f "$construcao/$biblioteca" ] || { echo "não encontrado: $construcao/$biblioteca (compile antes)" >&2; exit 2; }
done
mkdir -p "$destino" "$configuracao"
destino=$(cd "$destino" && pwd)
for biblioteca in platform/korvo21/libkorvo21.so platform/selvik32/libselvik32.so.1 treloenv/libTreloEnv.so.1; do
    cp -L "$construcao/$biblioteca" "$destino/"
done
printf '[Tre-Lo]\nPath=%s\n' "$destino" >"$configuracao/tre-lo.ini"
echo "Trelix (substituto) instalado em $destino"
echo "Registro de instalação: $configuracao/tre-lo.ini"
