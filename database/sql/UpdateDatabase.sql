-- Brings a database whose schema version is below 1 up to version 1. The program runs it at
-- start-up whenever lbx_SchemaVersion is missing or reports less than 1, so every batch must be
-- safe to run again. Version 1 is the first schema of this system: the only database below it is
-- one whose version procedure is missing, and this script gives it back.
--
-- A later version adds its own batches below (new tables with CREATE TABLE IF NOT EXISTS, new or
-- changed procedures as CREATE PROCEDURE, which replaces a stored one) and raises the number that
-- lbx_SchemaVersion returns, here and in createdatabase.sql.

CREATE PROCEDURE lbx_SchemaVersion AS
SELECT 1 AS Version
GO
