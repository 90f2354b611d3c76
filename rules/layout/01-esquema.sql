-- Layout database (Config/layout.dat): the layouts users derive from the
-- standard layout of a fixed-width record type. ID_LAYOUT is the record type
-- identifier, "&" and the layout's name.

CREATE TABLE CFG_CAMPOS (
  ID_LAYOUT    VARCHAR(60) NOT NULL,
  ORDEM        SMALLINT NOT NULL,
  ID_CAMPO     VARCHAR(30) NOT NULL,
  DESCRICAO    VARCHAR(62),
  TIPO         VARCHAR(1),
  INICIO       SMALLINT,
  COMPRIMENTO  SMALLINT,
  DECIMAIS     SMALLINT,
  PRIMARY KEY (ID_LAYOUT, ORDEM)
);
