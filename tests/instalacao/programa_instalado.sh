#!/usr/bin/env bash
# The program installed like a Linux program: this build installed into a
# temporary prefix and run from there, with a home folder of the test's own.
#
#   programa_instalado.sh CMAKE BUILD_DIR EXAMPLES_DIR
#
# The installed program keeps the user's data in $XDG_DATA_HOME/zotvalid
# (~/.local/share/zotvalid), prepared at the first start and reused after,
# never writes under the prefix and checks the digest of the rules database
# it reads there; --pasta and ZOT_HOME still keep everything in one folder.
set -euo pipefail
cmake="$1" build="$2" exemplos="$3"

t="$(mktemp -d)"
trap 'chmod -R u+w "$t"; rm -rf "$t"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

prefixo="$t/prefixo"
"$cmake" --install "$build" --prefix "$prefixo" >"$t/instalacao.txt" || { cat "$t/instalacao.txt"; falha "cmake --install"; }

# What is installed, and where.
for arquivo in bin/zotvalid lib/libTreloEnv.so lib/libTreloEnv.so.1 lib/libselvik32.so include/TreloEnv.h \
  share/zotvalid/regras30.dat share/zotvalid/Config/layout.dat \
  share/applications/zotvalid.desktop share/icons/hicolor/scalable/apps/zotvalid.svg; do
  [ -f "$prefixo/$arquivo" ] || falha "não instalado: $arquivo"
done
desktop-file-validate "$prefixo/share/applications/zotvalid.desktop" || falha "zotvalid.desktop inválido"
runpath="$(readelf -d "$prefixo/bin/zotvalid" | grep -E 'RUNPATH|RPATH' || true)"
[[ "$runpath" == *'[$ORIGIN/../lib]'* ]] || falha "RUNPATH do programa: $runpath"
# ldd's whole output first: "ldd | grep -q" under pipefail fails whenever grep
# stops reading before ldd has written everything.
bibliotecas="$(ldd "$prefixo/bin/zotvalid")"
[[ "$bibliotecas" == *"libselvik32.so.1 => $prefixo/bin/../lib/libselvik32.so.1"* ]] ||
  falha "libselvik32 não vem do prefixo: $(grep selvik32 <<< "$bibliotecas")"

# A listing of a folder that changes when anything in it is written.
lista() { find "$1" -printf '%P %y %s %m %T@\n' | LC_ALL=C sort; }
# As installed by the system: read-only for the user.
chmod -R a-w "$prefixo"
prefixoAntes="$(lista "$prefixo")"

export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8
export HOME="$t/casa"
unset XDG_DATA_HOME ZOT_HOME
mkdir -p "$HOME"
usuario="$HOME/.local/share/zotvalid"
zotvalid() { "$prefixo/bin/zotvalid" "$@"; }

# First start: the user's folder is created and filled.
zotvalid tipos >"$t/tipos.txt" 2>&1 || { cat "$t/tipos.txt"; falha "tipos no primeiro início"; }
grep -q 'NORVA004$CTB' "$t/tipos.txt" || falha "tipos não listou NORVA004\$CTB"
for caminho in ZOT.INI Config/layout.dat temp Gravados Trelix/Gravadas Trelix/Transmitidas; do
  [ -e "$usuario/$caminho" ] || falha "a pasta do usuário não tem $caminho"
done
[ "$(stat -c %a "$usuario")" = 700 ] || falha "a pasta do usuário não é só do usuário"
# The engine writes in the layout database it opens: the copy is the user's
# own from now on, kept (same file) by every later start.
primeiroInicio="$(stat -c '%i %Y %s' "$usuario/ZOT.INI"; stat -c %i "$usuario/Config/layout.dat")"

# A validation in the user's folder: the company record is filled there.
zotvalid --sim validar --tipo 'NORVA004$CTB' "$exemplos/1-norva/limpo/norva_004_CTB_2013.txt" >"$t/validar.txt" 2>&1 ||
  { cat "$t/validar.txt"; falha "validar"; }
[ -f "$usuario/Empresa.cds" ] || falha "validar não gravou Empresa.cds na pasta do usuário"
grep -q 12345678000195 "$usuario/Empresa.cds" || falha "Empresa.cds sem a empresa do exemplo"

# A later start reuses the folder as it is.
zotvalid empresa >"$t/empresa.txt" 2>&1 || { cat "$t/empresa.txt"; falha "segundo início"; }
grep -q "12.345.678/0001-95" "$t/empresa.txt" || { cat "$t/empresa.txt"; falha "a empresa gravada não foi lida de volta"; }
[ "$(stat -c '%i %Y %s' "$usuario/ZOT.INI"; stat -c %i "$usuario/Config/layout.dat")" = "$primeiroInicio" ] ||
  falha "ZOT.INI ou layout.dat refeitos num início posterior"

# XDG_DATA_HOME names the user's data folder.
XDG_DATA_HOME="$t/dados" zotvalid tipos >/dev/null 2>&1 || falha "tipos com XDG_DATA_HOME"
[ -f "$t/dados/zotvalid/ZOT.INI" ] || falha "XDG_DATA_HOME não foi usada"

# A folder given keeps everything in it, and nothing in the user's folder changes.
usuarioAntes="$(lista "$usuario")"
uma="$t/uma"
cp -r "$prefixo/share/zotvalid" "$uma"
chmod -R u+w "$uma"
mkdir -p "$uma/temp"
zotvalid --pasta "$uma" tipos >/dev/null 2>&1 || falha "tipos com --pasta"
[ -f "$uma/ZOT.INI" ] && [ -d "$uma/Gravados" ] || falha "--pasta não usou a pasta dada"
rm -r "$uma/ZOT.INI" "$uma/Gravados"
ZOT_HOME="$uma" zotvalid tipos >/dev/null 2>&1 || falha "tipos com ZOT_HOME"
[ -f "$uma/ZOT.INI" ] && [ -d "$uma/Gravados" ] || falha "ZOT_HOME não usou a pasta dada"
[ "$(lista "$usuario")" = "$usuarioAntes" ] || falha "--pasta ou ZOT_HOME escreveram na pasta do usuário"

# Nothing was written under the prefix.
[ "$(lista "$prefixo")" = "$prefixoAntes" ] || { diff <(echo "$prefixoAntes") <(lista "$prefixo") || true; falha "algo foi escrito no prefixo"; }

# The integrity test reads the installed rules database: one byte changed stops the program.
alterado="$t/alterado"
cp -a "$prefixo" "$alterado"
chmod -R u+w "$alterado"
regras="$alterado/share/zotvalid/regras30.dat"
printf 'Z' | dd of="$regras" bs=1 seek=5000 conv=notrunc status=none
cmp -s "$regras" "$prefixo/share/zotvalid/regras30.dat" && printf 'z' | dd of="$regras" bs=1 seek=5000 conv=notrunc status=none
set +e
HOME="$t/casa2" "$alterado/bin/zotvalid" tipos >/dev/null 2>"$t/alterado.txt"
status=$?
set -e
[ "$status" = 2 ] || falha "banco de regras alterado: situação $status"
grep -q 'Hash do banco de dados de configurações está inválido!' "$t/alterado.txt" || { cat "$t/alterado.txt"; falha "sem a mensagem do hash"; }
echo "ok"
