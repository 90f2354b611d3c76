"""The generator's files against the rules: layouts, and the procedures.

Used by verifica_sql.py --gerador. For every kind the generator writes a
small clean set and sets with mistakes; the files are split by the layouts
of the rules database (as the record importer splits them), their values
checked where a wrong value would be the generator's fault (lists of
allowed values, check digits, dates, numbers), and then loaded into a copy
of the model database through the same statements the importer builds
(INSERT for "T", SELECT FROM SP_ for "P" and "E"), the final procedure run.
The field rules themselves are not applied here: that is the program's
rule engine.

Clean files must leave no finding of the procedures and no database error;
each mistake must leave the finding or refusal it stands for.
"""
import collections
import datetime
import pathlib
import re
import shutil
import subprocess
import tempfile

import bases

FONTE = "cp1252"


def _data(texto):
    if not re.fullmatch(r"\d{8}", texto or ""):
        return None
    try:
        return datetime.date(int(texto[4:8]), int(texto[2:4]), int(texto[0:2]))
    except ValueError:
        return None


def _dv11(base, pesos):
    # Each character counts as its code minus 48: digits as their value, the
    # letters of an alphanumeric CNPJ as "A" 17 ... "Z" 42.
    r = sum((ord(c) - 48) * p for c, p in zip(base, pesos)) % 11
    return "0" if r < 2 else str(11 - r)


def cpf_valido(s):
    if not re.fullmatch(r"\d{11}", s) or len(set(s[:10])) == 1:
        return False
    d1 = _dv11(s[:9], range(10, 1, -1))
    return s[9:] == d1 + _dv11(s[:9] + d1, range(11, 1, -1))


def cnpj_valido(s):
    # The first twelve may be upper-case letters (CNPJs issued since July 2026).
    if not re.fullmatch(r"[0-9A-Z]{12}\d{2}", s) or s[:12] == "0" * 12:
        return False
    d1 = _dv11(s[:12], [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    return s[12:] == d1 + _dv11(s[:12] + d1, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])


def pis_valido(s):
    if not re.fullmatch(r"\d{11}", s) or s in ("0" * 11, "1" * 11):
        return False
    r = 11 - sum(int(c) * p for c, p in zip(s, [3, 2, 9, 8, 7, 6, 5, 4, 3, 2])) % 11
    return s[10] == str(0 if r >= 10 else r)


def cei_valido(s):
    if not re.fullmatch(r"\d{12}", s) or s[:2] == "00":
        return False
    soma = sum(int(c) * p for c, p in zip(s, [7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4]))
    u = (soma // 10 % 10 + soma % 10) % 10
    return s[11] == str((10 - u) % 10)


# What each identity rule accepts (an empty value where the rule allows it).
IDENTIDADES = {
    "CPF": cpf_valido, "CPF_NULO": lambda s: not s or cpf_valido(s),
    "CNPJ": cnpj_valido, "CNPJ_NULO": lambda s: not s or cnpj_valido(s),
    "CNPJ_MESMA_RAIZ_DECLARANTE": cnpj_valido,
    "CNPJ_CPF_NTX15": lambda s: not s or (cpf_valido(s) if len(s) == 11 else cnpj_valido(s)),
    "PIS": pis_valido, "NIT": pis_valido, "NIT_NULO": lambda s: not s or pis_valido(s),
    "CEI": cei_valido, "CEI_NULO": lambda s: not s or cei_valido(s),
    "ESTAB_NA_LISTA": lambda s: cnpj_valido(s) if len(s) == 14 else cei_valido(s),
    "ESTAB_NULO": lambda s: not s or (cnpj_valido(s) if len(s) == 14 else cei_valido(s)),
}


def _apara(s):
    return s.strip("".join(chr(c) for c in range(33)))


class Leitor:
    """Splits the lines of one record type and turns values into SQL."""

    def __init__(self, regras, id_registro):
        self.id = id_registro
        self.imp = regras.importacao[id_registro]
        self.campos = regras.campos[id_registro]
        self.tamanho = int(self.imp["TAM_PADRAO_LINHA"])

    def fixos(self, linha):
        return [_apara(linha[int(c["INICIO"]) - 1:int(c["INICIO"]) - 1 + int(c["COMPRIMENTO"])]) for c in self.campos]

    def sql(self, campo, valor):
        if _apara(valor) == "":
            return "NULL"
        t = campo["TIPO"]
        if t == "C":
            corte = valor[:int(campo["TAMANHO"])]
            return "'" + corte.replace("'", "''") + "'"
        if t == "D":
            d = _data(valor)
            return "'%s'" % d.isoformat() if d else "NULL"
        if t in "BI":
            v = _apara(valor)
            if campo["ID_CAMPO"] == "COMPETENCIA" and self.id.startswith("NORVA") and len(v) == 6:
                v = v[2:] + v[:2]
            return str(int(v))
        dec = int(campo["DECIMAIS"])
        v = _apara(valor)
        if dec > 0:
            v = v[:-dec] + "." + v[-dec:]
        return v.replace(",", ".")

    def comando(self, valores, extras):
        salvos = [(c, v) for c, v in zip(self.campos, valores + [""] * len(self.campos))
                  if int(c["ORDEM_SALVAR"]) > 0]
        tabela = self.id[10:14] if self.id.startswith("NORVA") else self.id
        if self.imp["SALVAR_REGISTROS"] == "T":
            return "INSERT INTO %s (%s) VALUES (%s);" % (
                tabela, ", ".join(c["ID_CAMPO"] for c, _ in salvos), ", ".join(self.sql(c, v) for c, v in salvos))
        if self.imp["SALVAR_REGISTROS"] != "P":
            return None
        if self.imp["TP_REGISTRO"] == "E":
            return "SELECT * FROM SP_%s;" % tabela
        if self.imp["ENVIA_PARAMETRO_PERIODO"] != "S":
            extras = [e for e in extras if not e.startswith("'DATA:")]
        extras = [e.replace("'DATA:", "'") for e in extras]
        return "SELECT * FROM SP_%s(%s);" % (tabela, ", ".join([self.sql(c, v) for c, v in salvos] + extras))


def confere_valores(v, leitor, valores, onde, declarante):
    """Values the generator must always get right in a clean file."""
    for c, valor in zip(leitor.campos, valores):
        regra, tipo = c["VALIDACAO"] or "", c["TIPO"]
        local = "%s %s" % (onde, c["ID_CAMPO"])
        if ";" in regra:
            v.confere(";%s;" % valor in regra, local + ": %r fora da lista %s" % (valor, regra))
        elif regra in IDENTIDADES:
            v.confere(IDENTIDADES[regra](_apara(valor)), local + ": número inválido %r" % valor)
            if regra == "CNPJ_MESMA_RAIZ_DECLARANTE":
                v.confere(valor[:8] == declarante[:8], local + ": outra raiz")
        if not _apara(valor):
            v.confere(c["OBRIGATORIO"] != "S", local + ": obrigatório vazio")
            continue
        if tipo == "D":
            v.confere(_data(valor) is not None, local + ": data %r" % valor)
        elif tipo in "BI":
            v.confere(re.fullmatch(r"-?\d+", _apara(valor)), local + ": inteiro %r" % valor)
        elif tipo == "N":
            padrao = r"\d+" if int(c["DECIMAIS"]) > 0 else r"\d+(,\d+)?"
            v.confere(re.fullmatch(padrao, _apara(valor)), local + ": número %r" % valor)


# --------------------------------------------------------------------------
# NORVA: the structure the checker demands, then the records.

def confere_norva(v, regras, caminho, versao):
    linhas = caminho.read_bytes().decode(FONTE).split("\r\n")
    v.confere(linhas[-1] == "", "%s: última linha sem CR LF" % caminho.name)
    linhas = linhas[:-1]
    ordem = __import__("verifica_sql").CODIGOS_NORVA
    esperados = {i[10:14]: len(regras.campos[i]) + 1 for i in regras.importacao if i.startswith("NORVA$%s$" % versao)}
    contagem, declarado, blocos, fechamento = collections.Counter(), {}, collections.Counter(), {}
    anterior = 0
    for n, l in enumerate(linhas, 1):
        codigo = l[:4]
        if not v.confere(codigo in esperados and l[4:5] == "|", "%s:%d: código %r" % (caminho.name, n, codigo)):
            return linhas
        v.confere(ordem.index(codigo) >= anterior, "%s:%d: fora de ordem" % (caminho.name, n))
        anterior = ordem.index(codigo)
        v.confere(l.count("|") + 1 == esperados[codigo],
                  "%s:%d: %s com %d campos, esperados %d" % (caminho.name, n, codigo, l.count("|") + 1, esperados[codigo]))
        contagem[codigo] += 1
        blocos[codigo[0]] += 1
        if codigo == "9900":
            declarado[l[5:9]] = int(l[10:])
        if codigo[1:4] == "990":
            fechamento[codigo[0]] = int(l.split("|")[1])
    v.confere(fechamento == dict(blocos), "%s: totais dos blocos %s, linhas %s" % (caminho.name, fechamento, dict(blocos)))
    v.confere(declarado == dict(contagem), "%s: totais do 9900 %s" % (caminho.name, set(declarado.items()) ^ set(contagem.items())))
    v.confere(int(linhas[-1].split("|")[1]) == len(linhas), "%s: 9999" % caminho.name)
    return linhas


# --------------------------------------------------------------------------

def _gera(gerador, destino, *args):
    r = subprocess.run([str(gerador)] + list(args) + ["--saida", str(destino)], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError("zotgera %s: %s" % (" ".join(args), r.stderr))
    return [(pathlib.Path(c), i, int(q)) for c, i, q in (l.split("\t") for l in r.stdout.splitlines())]


def _executa(banco, linhas_sql, trava):
    try:
        bases.executa(banco, "SET TRANSACTION READ COMMITTED;\n" + "\n".join(linhas_sql) + "\nCOMMIT;\n", trava, bail=False)
        return ""
    except bases.ErroIsql as e:
        return str(e)


def _achados(banco, trava):
    return collections.Counter(int(x["ID_MSG"]) for x in bases.consulta(banco, "SELECT ID_MSG FROM TAB_VALIDACAO", trava))


def carrega_periodo(v, regras, modelo, arquivos, periodo, declarante, proc_final, trava, limpo):
    """Fixed-width and delimited files: one database, tables first."""
    sql = []
    inicio, fim = periodo
    for caminho, id_reg, _ in arquivos:
        leitor = Leitor(regras, id_reg)
        ordem = int(leitor.imp["ORDEM"])
        linhas = caminho.read_bytes().decode(FONTE).split("\r\n")[:-1]
        csv = leitor.tamanho == 0
        if csv:
            v.confere(linhas[0] == ";".join(c["ID_CAMPO"] for c in leitor.campos) or not limpo,
                      "%s: cabeçalho" % caminho.name)
        for n, l in enumerate(linhas, 1):
            if csv and n == 1:
                continue
            valores = l.split(";") if csv else leitor.fixos(l)
            if limpo:
                if csv:
                    v.confere(len(valores) == len(leitor.campos), "%s:%d: %d campos" % (caminho.name, n, len(valores)))
                else:
                    v.confere(len(l) == leitor.tamanho, "%s:%d: tamanho %d" % (caminho.name, n, len(l)))
                confere_valores(v, leitor, valores, "%s:%d" % (caminho.name, n), declarante)
            cmd = leitor.comando(valores, ["'DATA:%s'" % inicio, "'DATA:%s'" % fim, str(ordem), str(n)])
            if cmd:
                sql.append(cmd)
        sql.append("INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) "
                   "VALUES (%d, '%s', '%s', '', %d);" % (ordem, caminho.name, id_reg, len(linhas)))
    sql.append("COMMIT;")
    sql.append("SELECT * FROM %s('%s', '%s', 'N');" % (proc_final, inicio, fim))
    erros = _executa(modelo, sql, trava)
    return erros, _achados(modelo, trava)


def carrega_norva(v, regras, modelo, caminho, versao, flags, trava, limpo):
    linhas = confere_norva(v, regras, caminho, versao) if limpo else \
        caminho.read_bytes().decode(FONTE).split("\r\n")[:-1]
    sql = ["UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = '%s', NORVA_INFO_CTB = '%s', NORVA_INFO_OP = '%s';" % flags]
    leitores = {}
    for n, l in enumerate(linhas, 1):
        codigo = "NORVA$%s$%s" % (versao, l[:4])
        if codigo not in regras.importacao:
            continue
        leitor = leitores.setdefault(codigo, Leitor(regras, codigo))
        valores = l.split("|")[1:]
        if limpo and leitor.imp["TP_REGISTRO"] == "D":
            confere_valores(v, leitor, valores, "%s:%d" % (caminho.name, n), linhas[0].split("|")[2])
        cmd = leitor.comando(valores, [str(n)])
        if cmd:
            sql.append(cmd)
    erros = _executa(modelo, sql, trava)
    return erros, _achados(modelo, trava)


# Each case: generator arguments, the record types it makes, what the
# procedures must find (message numbers) and the refusals (texts of the
# database errors) it must cause. An empty expectation: a clean set.
CASOS = [
    ("docfis", ["--periodo", "202301"], "NTX15DF", "PF_NTX15_DOCFIS", {}, []),
    ("docfis", ["--periodo", "202301", "--falhas", "soma,cadastro,orfao"], "NTX15DF", "PF_NTX15_DOCFIS",
     {6002, 6021, 6022, 6027}, ["exception 1"]),
    ("contabil", ["--periodo", "2012"], "NTX15CTB", "PF_NTX15_CONTAB", {}, []),
    ("contabil", ["--periodo", "2012", "--falhas", "soma,cadastro"], "NTX15CTB", "PF_NTX15_CONTAB", {6101, 6104}, []),
    ("prevcsv", ["--periodo", "202301"], "PREVCOMPL", "PF_PREVCOMPL", {}, []),
    ("prevcsv", ["--periodo", "202301", "--falhas", "soma"], "PREVCOMPL", "PF_PREVCOMPL", {6201, 6203}, []),
    ("prevfixo", ["--periodo", "2012"], "PREVCOMPL", "PF_PREVCOMPL", {}, []),
    ("prevfixo", ["--periodo", "2012", "--consolidado"], "PREVCOMPL", "PF_PREVCOMPL", {}, []),
    ("prevfixo", ["--periodo", "2012", "--falhas", "soma"], "PREVCOMPL", "PF_PREVCOMPL", {6201}, []),
]
CASOS_NORVA = [
    (["--versao", "002", "--conteudo", "CTB"], ("N", "S", "N"), {}, []),
    (["--versao", "003", "--conteudo", "FPG"], ("S", "N", "N"), {}, []),
    (["--versao", "004", "--conteudo", "CTBFPG"], ("S", "S", "N"), {}, []),
    (["--versao", "004", "--conteudo", "OP"], ("O", "O", "S"), {}, []),
    (["--versao", "004", "--conteudo", "FPG", "--periodo", "201303"], ("S", "N", "N"), {}, []),
    (["--versao", "004", "--conteudo", "CTBFPG", "--falhas", "soma,cadastro,orfao"], ("S", "S", "N"),
     {6309, 6303, 6402, 6406}, ["6305", "6403"]),
    (["--versao", "004", "--conteudo", "OP", "--falhas", "soma,cadastro,orfao"], ("O", "O", "S"),
     {6309, 6303, 6501, 6508}, ["6305", "6506"]),
]


def verifica_gerador(v, regras, pasta, trava, gerador):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        for k, (tipo, args, modelo, proc_final, esperado, recusas) in enumerate(CASOS):
            destino = tmp / ("%s%d" % (tipo, k))
            arquivos = _gera(gerador, destino, tipo, "--linhas", "300", "--semente", str(k + 1), *args)
            periodo = args[args.index("--periodo") + 1]
            if len(periodo) == 6:
                ano, mes = int(periodo[:4]), int(periodo[4:])
                inicio = datetime.date(ano, mes, 1)
                fim = (datetime.date(ano + mes // 12, mes % 12 + 1, 1) - datetime.timedelta(days=1))
            else:
                inicio, fim = datetime.date(int(periodo), 1, 1), datetime.date(int(periodo), 12, 31)
            banco = destino / "base.fdb"
            shutil.copy(pasta / (modelo + ".fdb"), banco)
            arquivos = [a for a in arquivos if a[2] > 0]
            arquivos.sort(key=lambda a: int(regras.importacao[a[1]]["ORDEM"]))
            erros, achados = carrega_periodo(v, regras, banco, arquivos, (inicio, fim), "12345678000195",
                                             proc_final, trava, not esperado)
            _confere(v, "%s %s" % (tipo, " ".join(args)), erros, achados, esperado, recusas)

        for k, (args, flags, esperado, recusas) in enumerate(CASOS_NORVA):
            destino = tmp / ("norva%d" % k)
            extra = [] if "--periodo" in args else ["--periodo", "2013"]
            (caminho, id_reg, _), = _gera(gerador, destino, "norva", "--linhas", "400", "--semente", str(k + 1),
                                          *(args + extra))
            banco = destino / "base.fdb"
            shutil.copy(pasta / "NORVA.fdb", banco)
            erros, achados = carrega_norva(v, regras, banco, caminho, id_reg[6:9], flags, trava, not esperado)
            _confere(v, "norva %s" % " ".join(args), erros, achados, esperado, recusas)


def _confere(v, nome, erros, achados, esperado, recusas):
    proprios = {n for n in achados if n >= 6000}
    if not esperado and not recusas:
        v.confere(not erros, "%s: erros no banco:\n%s" % (nome, erros[:2000]))
        v.confere(not proprios, "%s: arquivo limpo com críticas %s" % (nome, dict(
            (n, q) for n, q in achados.items() if n >= 6000)))
        return
    v.confere(set(esperado) <= proprios, "%s: faltaram %s (houve %s)" % (nome, sorted(set(esperado) - proprios), sorted(proprios)))
    for r in recusas:
        v.confere(r in erros, "%s: faltou a recusa %s" % (nome, r))
