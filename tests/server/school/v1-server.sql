-- A version 1 school server (schema pimaflo, owner ecole) holding three learners' series, as pg_dump wrote it.
--
-- PostgreSQL database dump
--



SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: pimaflo; Type: SCHEMA; Schema: -; Owner: ecole
--

CREATE SCHEMA pimaflo;


ALTER SCHEMA pimaflo OWNER TO ecole;

--
-- Name: delete_learner(text); Type: FUNCTION; Schema: pimaflo; Owner: ecole
--

CREATE FUNCTION pimaflo.delete_learner(p_folded text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pimaflo', 'pg_temp'
    AS $$
DECLARE gone integer;
BEGIN
  SELECT count(*) INTO gone FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id
    WHERE l.folded = p_folded;
  DELETE FROM pimaflo.learners WHERE folded = p_folded;
  IF NOT FOUND THEN RETURN -1; END IF;
  RETURN gone;
END $$;


ALTER FUNCTION pimaflo.delete_learner(p_folded text) OWNER TO ecole;

--
-- Name: put_item(text, integer, text, text, integer, boolean, integer, integer, integer); Type: FUNCTION; Schema: pimaflo; Owner: ecole
--

CREATE FUNCTION pimaflo.put_item(p_uuid text, p_number integer, p_text text, p_graphemes text, p_reading_ms integer, p_correct boolean, p_go_backs integer, p_replays integer, p_shown_ms integer) RETURNS void
    LANGUAGE sql SECURITY DEFINER
    SET search_path TO 'pimaflo', 'pg_temp'
    AS $$
  INSERT INTO pimaflo.items(series_uuid, number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms)
  VALUES (p_uuid, p_number, p_text, p_graphemes, p_reading_ms, p_correct, p_go_backs, p_replays, p_shown_ms)
  ON CONFLICT (series_uuid, number) DO UPDATE SET text = EXCLUDED.text, graphemes = EXCLUDED.graphemes,
    reading_ms = EXCLUDED.reading_ms, correct = EXCLUDED.correct, go_backs = EXCLUDED.go_backs,
    replays = EXCLUDED.replays, shown_ms = EXCLUDED.shown_ms
$$;


ALTER FUNCTION pimaflo.put_item(p_uuid text, p_number integer, p_text text, p_graphemes text, p_reading_ms integer, p_correct boolean, p_go_backs integer, p_replays integer, p_shown_ms integer) OWNER TO ecole;

--
-- Name: put_learner(text, text); Type: FUNCTION; Schema: pimaflo; Owner: ecole
--

CREATE FUNCTION pimaflo.put_learner(p_name text, p_folded text) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pimaflo', 'pg_temp'
    AS $$
DECLARE found bigint;
BEGIN
  INSERT INTO pimaflo.learners(name, folded) VALUES (p_name, p_folded)
    ON CONFLICT (folded) DO NOTHING RETURNING id INTO found;
  IF found IS NULL THEN
    SELECT id INTO found FROM pimaflo.learners WHERE folded = p_folded;
  END IF;
  RETURN found;
END $$;


ALTER FUNCTION pimaflo.put_learner(p_name text, p_folded text) OWNER TO ecole;

--
-- Name: put_series(text, bigint, text, text, integer, integer, integer, integer, text, text, text, boolean, integer, integer, integer, text, integer, integer, integer, integer); Type: FUNCTION; Schema: pimaflo; Owner: ecole
--

CREATE FUNCTION pimaflo.put_series(p_uuid text, p_learner bigint, p_started text, p_ended text, p_look integer, p_mode integer, p_exposure integer, p_syllables integer, p_source text, p_selection text, p_toggles text, p_from_list boolean, p_item_count integer, p_font_size integer, p_letter_case integer, p_list_path text, p_items_read integer, p_correct integer, p_total_ms integer, p_score integer) RETURNS void
    LANGUAGE sql SECURITY DEFINER
    SET search_path TO 'pimaflo', 'pg_temp'
    AS $$
  INSERT INTO pimaflo.series(uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source, selection,
    toggles, from_list, item_count, font_size, letter_case, list_path, items_read, correct_count, total_reading_ms, score)
  VALUES (p_uuid, p_learner, p_started, p_ended, p_look, p_mode, p_exposure, p_syllables, p_source, p_selection,
    p_toggles, p_from_list, p_item_count, p_font_size, p_letter_case, p_list_path, p_items_read, p_correct, p_total_ms,
    p_score)
  ON CONFLICT (uuid) DO UPDATE SET learner_id = EXCLUDED.learner_id,
    ended = COALESCE(EXCLUDED.ended, series.ended),
    items_read = COALESCE(EXCLUDED.items_read, series.items_read),
    correct_count = COALESCE(EXCLUDED.correct_count, series.correct_count),
    total_reading_ms = COALESCE(EXCLUDED.total_reading_ms, series.total_reading_ms),
    score = COALESCE(EXCLUDED.score, series.score)
$$;


ALTER FUNCTION pimaflo.put_series(p_uuid text, p_learner bigint, p_started text, p_ended text, p_look integer, p_mode integer, p_exposure integer, p_syllables integer, p_source text, p_selection text, p_toggles text, p_from_list boolean, p_item_count integer, p_font_size integer, p_letter_case integer, p_list_path text, p_items_read integer, p_correct integer, p_total_ms integer, p_score integer) OWNER TO ecole;

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: items; Type: TABLE; Schema: pimaflo; Owner: ecole
--

CREATE TABLE pimaflo.items (
    series_uuid text NOT NULL,
    number integer NOT NULL,
    text text NOT NULL,
    graphemes text NOT NULL,
    reading_ms integer NOT NULL,
    correct boolean NOT NULL,
    go_backs integer NOT NULL,
    replays integer NOT NULL,
    shown_ms integer,
    CONSTRAINT items_number_check CHECK ((number >= 1))
);


ALTER TABLE pimaflo.items OWNER TO ecole;

--
-- Name: learners; Type: TABLE; Schema: pimaflo; Owner: ecole
--

CREATE TABLE pimaflo.learners (
    id bigint NOT NULL,
    name text NOT NULL,
    folded text NOT NULL,
    created timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE pimaflo.learners OWNER TO ecole;

--
-- Name: learners_id_seq; Type: SEQUENCE; Schema: pimaflo; Owner: ecole
--

CREATE SEQUENCE pimaflo.learners_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE pimaflo.learners_id_seq OWNER TO ecole;

--
-- Name: learners_id_seq; Type: SEQUENCE OWNED BY; Schema: pimaflo; Owner: ecole
--

ALTER SEQUENCE pimaflo.learners_id_seq OWNED BY pimaflo.learners.id;


--
-- Name: meta; Type: TABLE; Schema: pimaflo; Owner: ecole
--

CREATE TABLE pimaflo.meta (
    key text NOT NULL,
    value text NOT NULL
);


ALTER TABLE pimaflo.meta OWNER TO ecole;

--
-- Name: series; Type: TABLE; Schema: pimaflo; Owner: ecole
--

CREATE TABLE pimaflo.series (
    uuid text NOT NULL,
    learner_id bigint NOT NULL,
    started text NOT NULL,
    ended text,
    look integer NOT NULL,
    mode integer NOT NULL,
    exposure_ms integer NOT NULL,
    syllables integer NOT NULL,
    source text NOT NULL,
    selection text NOT NULL,
    toggles text NOT NULL,
    from_list boolean NOT NULL,
    item_count integer NOT NULL,
    font_size integer NOT NULL,
    letter_case integer NOT NULL,
    list_path text NOT NULL,
    items_read integer,
    correct_count integer,
    total_reading_ms integer,
    score integer,
    received timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE pimaflo.series OWNER TO ecole;

--
-- Name: learners id; Type: DEFAULT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.learners ALTER COLUMN id SET DEFAULT nextval('pimaflo.learners_id_seq'::regclass);


--
-- Data for Name: items; Type: TABLE DATA; Schema: pimaflo; Owner: ecole
--

COPY pimaflo.items (series_uuid, number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms) FROM stdin;
19d05767-740a-48ff-8b2d-688d3c23b188	1	mot1	m o t	1001	t	0	0	\N
19d05767-740a-48ff-8b2d-688d3c23b188	2	mot2	m o t	1002	f	0	0	\N
19d05767-740a-48ff-8b2d-688d3c23b188	3	mot3	m o t	1003	t	0	0	\N
320424f0-e852-447f-a049-fd6e37c23fdb	1	mot1	m o t	1001	t	0	0	\N
320424f0-e852-447f-a049-fd6e37c23fdb	2	mot2	m o t	1002	f	0	0	\N
320424f0-e852-447f-a049-fd6e37c23fdb	3	mot3	m o t	1003	t	0	0	\N
79fd942e-d25f-475a-ad84-23fd2cfafe80	1	mot1	m o t	1001	t	0	0	\N
79fd942e-d25f-475a-ad84-23fd2cfafe80	2	mot2	m o t	1002	f	0	0	\N
79fd942e-d25f-475a-ad84-23fd2cfafe80	3	mot3	m o t	1003	t	0	0	\N
\.


--
-- Data for Name: learners; Type: TABLE DATA; Schema: pimaflo; Owner: ecole
--

COPY pimaflo.learners (id, name, folded, created) FROM stdin;
1	Léa	léa	2026-12-15 03:16:00.584058+00
2	Tom	tom	2026-12-15 03:16:02.769685+00
3	Zoé	zoé	2026-12-15 03:16:05.215661+00
\.


--
-- Data for Name: meta; Type: TABLE DATA; Schema: pimaflo; Owner: ecole
--

COPY pimaflo.meta (key, value) FROM stdin;
schema_version	1
\.


--
-- Data for Name: series; Type: TABLE DATA; Schema: pimaflo; Owner: ecole
--

COPY pimaflo.series (uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source, selection, toggles, from_list, item_count, font_size, letter_case, list_path, items_read, correct_count, total_reading_ms, score, received) FROM stdin;
19d05767-740a-48ff-8b2d-688d3c23b188	1	2026-12-15T03:16:00+00:00	2026-12-15T03:16:00+00:00	0	1	1500	2	logatomes			f	0	0	0		3	3	0	0	2026-12-15 03:16:00.584058+00
320424f0-e852-447f-a049-fd6e37c23fdb	2	2026-12-15T03:16:02+00:00	2026-12-15T03:16:02+00:00	0	1	1500	2	logatomes			f	0	0	0		3	3	0	0	2026-12-15 03:16:02.769685+00
79fd942e-d25f-475a-ad84-23fd2cfafe80	3	2026-12-15T03:16:04+00:00	2026-12-15T03:16:05+00:00	0	1	1500	2	logatomes			f	0	0	0		3	3	0	0	2026-12-15 03:16:05.215661+00
\.


--
-- Name: learners_id_seq; Type: SEQUENCE SET; Schema: pimaflo; Owner: ecole
--

SELECT pg_catalog.setval('pimaflo.learners_id_seq', 3, true);


--
-- Name: items items_pkey; Type: CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.items
    ADD CONSTRAINT items_pkey PRIMARY KEY (series_uuid, number);


--
-- Name: learners learners_folded_key; Type: CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.learners
    ADD CONSTRAINT learners_folded_key UNIQUE (folded);


--
-- Name: learners learners_pkey; Type: CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.learners
    ADD CONSTRAINT learners_pkey PRIMARY KEY (id);


--
-- Name: meta meta_pkey; Type: CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.meta
    ADD CONSTRAINT meta_pkey PRIMARY KEY (key);


--
-- Name: series series_pkey; Type: CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.series
    ADD CONSTRAINT series_pkey PRIMARY KEY (uuid);


--
-- Name: series_learner; Type: INDEX; Schema: pimaflo; Owner: ecole
--

CREATE INDEX series_learner ON pimaflo.series USING btree (learner_id, started);


--
-- Name: items items_series_uuid_fkey; Type: FK CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.items
    ADD CONSTRAINT items_series_uuid_fkey FOREIGN KEY (series_uuid) REFERENCES pimaflo.series(uuid) ON DELETE CASCADE;


--
-- Name: series series_learner_id_fkey; Type: FK CONSTRAINT; Schema: pimaflo; Owner: ecole
--

ALTER TABLE ONLY pimaflo.series
    ADD CONSTRAINT series_learner_id_fkey FOREIGN KEY (learner_id) REFERENCES pimaflo.learners(id) ON DELETE CASCADE;


--
-- PostgreSQL database dump complete
--


