-- Brings a database whose schema version is below 1 up to version 1. The program runs it at
-- start-up whenever lbx_SchemaVersion is missing or reports less than 1, so every batch must be
-- safe to run again. Version 1 is the first schema of this system: the only database below it is
-- one whose version procedure is missing, and this script gives it back.
--
-- A later version adds its own batches below (new tables with CREATE TABLE IF NOT EXISTS, new or
-- changed procedures as CREATE PROCEDURE, which replaces a stored one) and raises the number that
-- lbx_SchemaVersion returns, here and in createdatabase.sql.
--
-- Objects that joined version 1 after its first databases were made come after the version
-- procedure: the start-up also runs this script when one of them is missing, and adds the new
-- columns of existing tables itself (DatabaseVersioning), since the two engines share no form
-- of ALTER TABLE that is safe to run again.

CREATE PROCEDURE lbx_SchemaVersion AS
SELECT 1 AS Version
GO

-- The passes printed for visits, one row per print, whether or not the job succeeded.
CREATE TABLE IF NOT EXISTS PassPrints (
    Id SERIAL PRIMARY KEY,
    EventId INTEGER NOT NULL,
    Started TIMESTAMP NOT NULL,
    Site INTEGER NOT NULL
);
GO

CREATE PROCEDURE LogPassPrint @EventId int, @Started datetime, @Site int AS
INSERT INTO PassPrints (EventId, Started, Site) VALUES (@EventId, @Started, @Site)
GO

-- Saves the visitor's details as the sign-in window edits them; the type and the photo stay.
CREATE PROCEDURE SaveVisitor @ID int, @Name nvarchar(60), @Surname nvarchar(60), @Email nvarchar(50),
                             @Mobile nvarchar(32), @Forename nvarchar(60), @Company nvarchar(60),
                             @Address1 nvarchar(60), @Address2 nvarchar(60), @Address3 nvarchar(60),
                             @Town nvarchar(25), @PostCode nvarchar(10), @Tel nvarchar(15), @CarReg nvarchar(8),
                             @CarColour nvarchar(10), @CarMake nvarchar(20), @CarModel nvarchar(20),
                             @Comments ntext, @VisitorType int AS
UPDATE Visitor SET Name = @Name, Surname = @Surname, Email = @Email, Mobile = @Mobile, Forename = @Forename,
                   Company = @Company, Address1 = @Address1, Address2 = @Address2, Address3 = @Address3,
                   Town = @Town, PostCode = @PostCode, Tel = @Tel, CarReg = @CarReg, CarColour = @CarColour,
                   CarMake = @CarMake, CarModel = @CarModel, Comments = @Comments, Type = @VisitorType,
                   Edited = GETDATE()
WHERE Id = @ID
GO

-- Messages left for visitors. A message waits until it is acknowledged.
CREATE PROCEDURE CreateMessage @VisitorId int, @UserId int, @Msg ntext AS
INSERT INTO Messages (VisitorId, Message, Sent, UserId) VALUES (@VisitorId, @Msg, GETDATE(), @UserId)
RETURNING Id
GO

CREATE PROCEDURE OpenMessage @Id int AS
SELECT M.Id, V.Name, M.Message FROM Messages M INNER JOIN Visitor V ON V.Id = M.VisitorId WHERE M.Id = @Id
GO

-- Answers the message's id when the message was there to change.
CREATE PROCEDURE SaveMessage @MessageId int, @Msg ntext AS
UPDATE Messages SET Message = @Msg WHERE Id = @MessageId
RETURNING Id
GO

CREATE PROCEDURE AcknowledgeMessage @MessageId int, @UserId int AS
UPDATE Messages SET Acknowledged = GETDATE(), AckUserId = @UserId WHERE Id = @MessageId AND Acknowledged IS NULL
GO
