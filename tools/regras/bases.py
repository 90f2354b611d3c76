"""Builds the rules, layout and model databases from rules/ with Firebird's
own isql, the way the build will: one database per folder, the files run in
name order, each file in one transaction committed at its end (the
scripts themselves hold no COMMIT).

Needs isql-fb (Debian package firebird3.0-utils) and the embedded engine
(firebird3.0-server-core). Not used by the build: a developer's check of the
SQL sources.
"""
import os
import pathlib
import subprocess
import tempfile

RAIZ = pathlib.Path(__file__).resolve().parents[2]
REGRAS = RAIZ / "rules"
ISQL = os.environ.get("ISQL", "isql-fb")


class ErroIsql(Exception):
    pass


def _ambiente(pasta_trava):
    amb = dict(os.environ)
    amb["FIREBIRD_LOCK"] = str(pasta_trava)
    return amb


def executa(banco, texto, pasta_trava, bail=True):
    """Runs an isql script on an existing database; returns its output."""
    with tempfile.NamedTemporaryFile("w", suffix=".sql", delete=False, encoding="utf-8") as f:
        f.write(texto)
        nome = f.name
    try:
        args = [ISQL, "-q", "-ch", "UTF8", "-user", "SYSDBA"]
        if bail:
            args.append("-bail")
        args += ["-i", nome, str(banco)]
        r = subprocess.run(args, capture_output=True, text=True, encoding="utf-8",
                           env=_ambiente(pasta_trava))
    finally:
        os.unlink(nome)
    saida = r.stdout + r.stderr
    if r.returncode != 0 or "Statement failed" in saida or "SQLSTATE" in saida:
        raise ErroIsql(saida)
    return r.stdout


def cria(banco, arquivos, pasta_trava):
    """Creates the database and runs the files in order, one transaction each."""
    banco = pathlib.Path(banco)
    if banco.exists():
        banco.unlink()
    linhas = ["CREATE DATABASE '%s' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1252;" % banco,
              "SET AUTODDL OFF;"]
    for a in arquivos:
        linhas.append("INPUT '%s';" % a)
        linhas.append("COMMIT;")
    with tempfile.NamedTemporaryFile("w", suffix=".sql", delete=False, encoding="utf-8") as f:
        f.write("\n".join(linhas) + "\n")
        nome = f.name
    try:
        r = subprocess.run([ISQL, "-q", "-bail", "-ch", "UTF8", "-i", nome],
                           capture_output=True, text=True, encoding="utf-8",
                           env=_ambiente(pasta_trava))
    finally:
        os.unlink(nome)
    saida = r.stdout + r.stderr
    if r.returncode != 0 or "Statement failed" in saida:
        raise ErroIsql("%s:\n%s" % (banco.name, saida))


def scripts(pasta):
    return sorted(p for p in pathlib.Path(pasta).glob("*.sql"))


def modelos():
    """Model codes: the folders of rules/modelos/ but the shared one."""
    return sorted(p.name for p in (REGRAS / "modelos").iterdir()
                  if p.is_dir() and p.name != "comum")


def cria_todas(destino, pasta_trava):
    """Builds regras30.dat, layout.dat and one <MODELO>.fdb per model in destino."""
    destino = pathlib.Path(destino)
    destino.mkdir(parents=True, exist_ok=True)
    cria(destino / "regras30.dat", scripts(REGRAS / "regras"), pasta_trava)
    cria(destino / "layout.dat", scripts(REGRAS / "layout"), pasta_trava)
    comum = scripts(REGRAS / "modelos" / "comum")
    for m in modelos():
        cria(destino / (m + ".fdb"), comum + scripts(REGRAS / "modelos" / m), pasta_trava)


def consulta(banco, sql, pasta_trava):
    """Rows of one SELECT as a list of dicts (column name -> text or None)."""
    saida = executa(banco, "SET LIST ON;\n" + sql.rstrip().rstrip(";") + ";\n", pasta_trava)
    linhas, atual = [], {}
    for bruta in saida.splitlines():
        if not bruta.strip():
            if atual:
                linhas.append(atual)
                atual = {}
            continue
        partes = bruta.split(None, 1)
        nome = partes[0]
        valor = partes[1].rstrip() if len(partes) > 1 else ""
        if nome in atual:          # a new row without a blank line between
            linhas.append(atual)
            atual = {}
        atual[nome] = None if valor == "<null>" else valor
    if atual:
        linhas.append(atual)
    return linhas
