-- Creates the Lobbrix database at schema version 2: tables, indexes and stored procedures.
-- Runs on SQLite and on PostgreSQL. Batches end at lines that hold only GO; a batch that begins
-- with CREATE PROCEDURE is kept in the database's procedure catalog (lbx_procedures), every
-- other batch runs in one transaction. "SERIAL PRIMARY KEY" is a generated whole-number key and
-- GETDATE() the server's current local time on both engines. Timestamps keep the time of day.

CREATE TABLE Locations (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(32) NOT NULL
);
GO

CREATE TABLE Visitor (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(60) NOT NULL,
    Surname VARCHAR(60) NOT NULL DEFAULT '',
    Forename VARCHAR(60) NOT NULL DEFAULT '',
    Email VARCHAR(50) NOT NULL DEFAULT '',
    Mobile VARCHAR(32) NOT NULL DEFAULT '',
    Company VARCHAR(60) NOT NULL DEFAULT '',
    Address1 VARCHAR(60) NOT NULL DEFAULT '',
    Address2 VARCHAR(60) NOT NULL DEFAULT '',
    Address3 VARCHAR(60) NOT NULL DEFAULT '',
    Town VARCHAR(25) NOT NULL DEFAULT '',
    PostCode VARCHAR(10) NOT NULL DEFAULT '',
    Tel VARCHAR(15) NOT NULL DEFAULT '',
    CarReg VARCHAR(8) NOT NULL DEFAULT '',
    CarColour VARCHAR(10) NOT NULL DEFAULT '',
    CarMake VARCHAR(20) NOT NULL DEFAULT '',
    CarModel VARCHAR(20) NOT NULL DEFAULT '',
    Comments TEXT NOT NULL DEFAULT '',
    Type INTEGER NOT NULL DEFAULT 0,
    Excluded TIMESTAMP NULL,
    Deleted TIMESTAMP NULL,
    Image BYTEA NULL,
    Edited TIMESTAMP NOT NULL DEFAULT (GETDATE()),
    RowVersion INTEGER NOT NULL DEFAULT 1
);
-- Look-ups by the beginning of a surname or a car registration, in any letter case.
CREATE INDEX Visitor_Surname ON Visitor (lower(Surname));
CREATE INDEX Visitor_CarReg ON Visitor (lower(CarReg));
GO

CREATE TABLE Staff (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(60) NOT NULL,
    Surname VARCHAR(60) NOT NULL DEFAULT '',
    Forename VARCHAR(60) NOT NULL DEFAULT '',
    Email VARCHAR(50) NOT NULL DEFAULT '',
    Mobile VARCHAR(32) NOT NULL DEFAULT '',
    Dept VARCHAR(40) NOT NULL DEFAULT '',
    Tel VARCHAR(15) NOT NULL DEFAULT '',
    Location VARCHAR(50) NOT NULL DEFAULT '',
    AltContact VARCHAR(60) NOT NULL DEFAULT '',
    Comments TEXT NOT NULL DEFAULT '',
    CarReg VARCHAR(8) NULL,
    PersonLeft TIMESTAMP NULL,
    Image BYTEA NULL,
    Edited TIMESTAMP NOT NULL DEFAULT (GETDATE()),
    RowVersion INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX Staff_Surname ON Staff (lower(Surname));
CREATE INDEX Staff_CarReg ON Staff (lower(CarReg));
GO

-- The staff search's index: names in byte order ("C"), in which every name that begins with a
-- typed text lies in one range, whatever the database's own collation.
CREATE INDEX IF NOT EXISTS Staff_NameOrder ON Staff ((lower(Surname) COLLATE "C"), (lower(Forename) COLLATE "C"));
GO

-- One row per visit. A visit is open (the visitor is signed in) while SiteCodeOut is NULL; a
-- visitor can have one open visit only, however many reception PCs sign him in at once.
CREATE TABLE Visit (
    Id SERIAL PRIMARY KEY,
    VisitorId INTEGER NOT NULL REFERENCES Visitor (Id),
    HostId INTEGER NOT NULL REFERENCES Staff (Id),
    VisitorType INTEGER NOT NULL DEFAULT 0,
    VisitorName VARCHAR(60) NOT NULL DEFAULT '',
    Login TIMESTAMP NOT NULL DEFAULT (GETDATE()),
    Expires TIMESTAMP NOT NULL,
    SiteCodeIn INTEGER NOT NULL,
    UserIn INTEGER NOT NULL,
    Comments TEXT NOT NULL DEFAULT '',
    GroupId INTEGER NULL,
    BuildingId INTEGER NULL,
    Logout TIMESTAMP NULL,
    SiteCodeOut INTEGER NULL,
    UserOut INTEGER NULL
);
CREATE UNIQUE INDEX Visit_OneOpenVisitPerVisitor ON Visit (VisitorId) WHERE SiteCodeOut IS NULL;
CREATE INDEX Visit_CurrentlyIn ON Visit (Login) WHERE SiteCodeOut IS NULL;
CREATE INDEX Visit_Host ON Visit (HostId);
GO

-- Messages left for visitors; unacknowledged ones mark the visitor in the currently-in list.
CREATE TABLE Messages (
    Id SERIAL PRIMARY KEY,
    VisitorId INTEGER NOT NULL REFERENCES Visitor (Id),
    Message TEXT NOT NULL DEFAULT '',
    Sent TIMESTAMP NOT NULL DEFAULT (GETDATE()),
    Acknowledged TIMESTAMP NULL,
    -- The operators who wrote and who acknowledged the message.
    UserId INTEGER NULL,
    AckUserId INTEGER NULL
);
CREATE INDEX Messages_Unacknowledged ON Messages (VisitorId) WHERE Acknowledged IS NULL;
GO

-- Site-wide settings by token; tokens match without regard to letter case.
CREATE TABLE AdminSettings (
    TokenKey VARCHAR(128) PRIMARY KEY,
    Token VARCHAR(128) NOT NULL,
    BooleanValue BOOLEAN NULL,
    MemoValue TEXT NULL,
    IntValue INTEGER NULL,
    DateValue TIMESTAMP NULL,
    TextValue VARCHAR(255) NULL
);
GO

CREATE TABLE ErrorLog (
    Id SERIAL PRIMARY KEY,
    Logged TIMESTAMP NOT NULL DEFAULT (GETDATE()),
    SiteCode INTEGER NOT NULL,
    ErrorNumber INTEGER NOT NULL,
    ErrorMessage VARCHAR(256) NOT NULL,
    Location VARCHAR(128) NOT NULL,
    Info VARCHAR(256) NOT NULL
);
GO

CREATE PROCEDURE lbx_SchemaVersion AS
SELECT 3 AS Version
GO

-- Records by id.

CREATE PROCEDURE OpenVisitorFast @Id int AS
SELECT Id, Name, Company, Excluded, Type FROM Visitor WHERE Id = @Id
GO

CREATE PROCEDURE OpenVisitor @Id int AS
SELECT V.*,
       (SELECT COUNT(*) FROM Messages M WHERE M.VisitorId = V.Id AND M.Acknowledged IS NULL) AS MessageCount
FROM Visitor V WHERE V.Id = @Id
GO

CREATE PROCEDURE OpenStaff @Id int AS
SELECT * FROM Staff WHERE Id = @Id
GO

CREATE PROCEDURE OpenStaffFast @Id int AS
SELECT Id, Name, Dept, Tel, PersonLeft FROM Staff WHERE Id = @Id
GO

CREATE PROCEDURE OpenEvent @Id int AS
SELECT Id, VisitorId, HostId, VisitorType, VisitorName, Login, Logout, Expires, Comments,
       SiteCodeIn, UserIn, SiteCodeOut, UserOut, GroupId, BuildingId
FROM Visit WHERE Id = @Id
GO

-- Visitor and staff changes.

CREATE PROCEDURE VisitorExcluded @Id int AS
UPDATE Visitor SET Excluded = GETDATE() WHERE Id = @Id AND Excluded IS NULL
GO

CREATE PROCEDURE VisitorDeleted @Id int AS
UPDATE Visitor SET Deleted = GETDATE() WHERE Id = @Id AND Deleted IS NULL
GO

CREATE PROCEDURE SaveVisitorImage @Id int, @Image image AS
UPDATE Visitor SET Image = @Image, Edited = GETDATE() WHERE Id = @Id
GO

CREATE PROCEDURE StaffHasGone @Id int AS
UPDATE Staff SET PersonLeft = GETDATE() WHERE Id = @Id AND PersonLeft IS NULL
GO

CREATE PROCEDURE SaveStaffImage @Id int, @Image image AS
UPDATE Staff SET Image = @Image, Edited = GETDATE() WHERE Id = @Id
GO

CREATE PROCEDURE CreateStaff (@Name nvarchar(60), @Email nvarchar(50), @Dept nvarchar(40), @Tel nvarchar(15),
                              @Location nvarchar(50), @AltContact nvarchar(60), @Mobile nvarchar(32), @Comments ntext,
                              @Surname nvarchar(60), @Forename nvarchar(60), @CarReg nvarchar(8)) AS
INSERT INTO Staff (Name, Email, Mobile, Dept, Tel, Location, AltContact, Comments, Edited, Surname, Forename, CarReg)
VALUES (@Name, @Email, @Mobile, @Dept, @Tel, @Location, @AltContact, @Comments, GETDATE(), @Surname, @Forename, @CarReg)
RETURNING Id AS id
GO

-- Answers the id when the member was there to change. An editor gives the RowVersion it loaded:
-- the save then happens only while the stored member is still at that version.
CREATE PROCEDURE SaveStaff (@ID int, @Name nvarchar(60), @Email nvarchar(50), @Dept nvarchar(40), @Tel nvarchar(15),
                            @Location nvarchar(50), @AltContact nvarchar(60), @Mobile nvarchar(32), @Comments ntext,
                            @Surname nvarchar(60), @Forename nvarchar(60), @CarReg nvarchar(8),
                            @RowVersion int = NULL) AS
UPDATE Staff SET Name = @Name, Email = @Email, Mobile = @Mobile, Dept = @Dept, Tel = @Tel, Location = @Location,
                 AltContact = @AltContact, Comments = @Comments, Edited = GETDATE(), Surname = @Surname,
                 Forename = @Forename, CarReg = @CarReg, RowVersion = RowVersion + 1
WHERE Id = @ID AND (@RowVersion IS NULL OR RowVersion = @RowVersion)
RETURNING Id
GO

CREATE PROCEDURE StaffnotGone @Id int AS
UPDATE Staff SET PersonLeft = NULL WHERE Id = @Id
GO

-- The staff search: the members still here whose surname and forename begin with the typed texts
-- (letter case aside; every typed character, "%" and "_" too, stands for itself), in name order,
-- at most 21. The surname range walks the name-order index and stops after 21 rows. ImgLen is the
-- stored photo's length as eight digits, or empty without a photo.
CREATE PROCEDURE FindStaff FOR POSTGRESQL @Surname nvarchar(50), @Forename nvarchar(50) AS
SELECT Id, Name, Tel,
       CASE WHEN length(Image) > 0 THEN substr('0000000' || CAST(length(Image) AS TEXT),
                                               length(CAST(length(Image) AS TEXT))) ELSE '' END AS ImgLen
FROM Staff
WHERE PersonLeft IS NULL
  AND (lower(Surname) COLLATE "C") >= (lower(@Surname) COLLATE "C")
  AND (lower(Surname) COLLATE "C") < ((lower(@Surname) || chr(1114111)) COLLATE "C")
  AND substr(lower(Forename), 1, length(@Forename)) = lower(@Forename)
ORDER BY (lower(Surname) COLLATE "C"), (lower(Forename) COLLATE "C"), Id
LIMIT 21
GO

-- SQLite compares texts in byte order already.
CREATE PROCEDURE FindStaff @Surname nvarchar(50), @Forename nvarchar(50) AS
SELECT Id, Name, Tel,
       CASE WHEN length(Image) > 0 THEN substr('0000000' || CAST(length(Image) AS TEXT),
                                               length(CAST(length(Image) AS TEXT))) ELSE '' END AS ImgLen
FROM Staff
WHERE PersonLeft IS NULL
  AND lower(Surname) >= lower(@Surname) AND lower(Surname) < lower(@Surname) || char(1114111)
  AND substr(lower(Forename), 1, length(@Forename)) = lower(@Forename)
ORDER BY lower(Surname), lower(Forename), Id
LIMIT 21
GO

-- The staff window's lists. OpenBasicReportsAll names them (ReportId 1: the staff list, 2: the
-- bureau list) with the procedure that fills each; every list procedure takes the surname filter
-- (a beginning of the surname, letter case aside) and gives Id, Name, Dept and Tel.
CREATE TABLE IF NOT EXISTS BasicReports (
    Id SERIAL PRIMARY KEY,
    ReportId INTEGER NOT NULL,
    Name VARCHAR(60) NOT NULL,
    Query VARCHAR(128) NOT NULL
);
GO

CREATE PROCEDURE OpenBasicReportsAll AS
SELECT Id, ReportId, Name, Query FROM BasicReports ORDER BY Id
GO

CREATE PROCEDURE StaffWindow AS
SELECT Id, Name, Dept, Tel FROM Staff WHERE PersonLeft IS NULL ORDER BY lower(Name), Id
GO

CREATE PROCEDURE StaffListCurrent @Filter nvarchar(50) AS
SELECT Id, Name, Dept, Tel FROM Staff
WHERE PersonLeft IS NULL AND substr(lower(Surname), 1, length(@Filter)) = lower(@Filter)
ORDER BY lower(Name), Id
GO

CREATE PROCEDURE StaffListAll @Filter nvarchar(50) AS
SELECT Id, Name, Dept, Tel FROM Staff
WHERE substr(lower(Surname), 1, length(@Filter)) = lower(@Filter)
ORDER BY lower(Name), Id
GO

CREATE PROCEDURE StaffListLeft @Filter nvarchar(50) AS
SELECT Id, Name, Dept, Tel FROM Staff
WHERE PersonLeft IS NOT NULL AND substr(lower(Surname), 1, length(@Filter)) = lower(@Filter)
ORDER BY lower(Name), Id
GO

CREATE PROCEDURE StaffListWithoutPhoto @Filter nvarchar(50) AS
SELECT Id, Name, Dept, Tel FROM Staff
WHERE PersonLeft IS NULL AND (Image IS NULL OR length(Image) = 0)
  AND substr(lower(Surname), 1, length(@Filter)) = lower(@Filter)
ORDER BY lower(Name), Id
GO


-- Reports.

-- Everyone signed in, oldest sign-in first; "* " marks a visitor with unacknowledged messages.
CREATE PROCEDURE ReportCurrentlyIn AS
SELECT C.Id AS Event, C.VisitorId AS VisitorID, C.HostId AS StaffID, C.VisitorType AS VisitorType,
       C.SiteCodeIn AS SiteCode, C.UserIn AS "User", C.Login AS TimeIn, C.Expires AS Expiry, C.Comments AS Comments,
       C.BuildingId AS BuildingId,
       CASE WHEN COALESCE(X.MessageCount, 0) = 0 THEN C.VisitorName ELSE '* ' || C.VisitorName END AS VisitorName,
       V.Company AS VisitorCompany, S.Name AS StaffName, S.Dept AS StaffDept, S.Tel AS StaffTel
FROM Visit C
INNER JOIN Visitor V ON V.Id = C.VisitorId
INNER JOIN Staff S ON S.Id = C.HostId
LEFT JOIN (SELECT VisitorId, COUNT(Id) AS MessageCount FROM Messages WHERE Acknowledged IS NULL GROUP BY VisitorId) X
       ON X.VisitorId = C.VisitorId
WHERE C.SiteCodeOut IS NULL
ORDER BY C.Login, C.Id
GO

-- Visitors, then staff, whose car registration begins with the text (letter case ignored, "%"
-- and "_" taken as themselves); a visitor signed in comes with his host. ID, the rows' key, is the
-- visitor's id on a visitor row and the staff member's id plus 2000000 on a staff row, so the two
-- cannot clash; Kind tells them apart.
CREATE PROCEDURE ReportCarReg (@pvc_CarReg varchar(250)) AS
SELECT V.Id AS ID, 'Visitor' AS Kind, V.Id AS VisitorID, COALESCE(S.Id, 0) AS StaffID, V.Name AS VisitorName,
       V.Company AS VisitorCompany, V.CarReg AS CarReg, COALESCE(S.Name, '') AS StaffName,
       COALESCE(S.Dept, '') AS StaffDept, COALESCE(S.Tel, '') AS StaffTel
FROM Visitor V
LEFT JOIN Visit C ON C.VisitorId = V.Id AND C.SiteCodeOut IS NULL
LEFT JOIN Staff S ON S.Id = C.HostId
WHERE @pvc_CarReg <> '' AND lower(V.CarReg) LIKE lower(@pvc_CarReg) || '%'
      AND substr(lower(V.CarReg), 1, length(@pvc_CarReg)) = lower(@pvc_CarReg)
UNION ALL
SELECT S.Id + 2000000, 'Staff', 0, S.Id, '', '', COALESCE(S.CarReg, ''), S.Name, S.Dept, S.Tel
FROM Staff S
WHERE @pvc_CarReg <> '' AND lower(S.CarReg) LIKE lower(@pvc_CarReg) || '%'
      AND substr(lower(S.CarReg), 1, length(@pvc_CarReg)) = lower(@pvc_CarReg)
ORDER BY Kind DESC, CarReg, ID
GO

-- Locations (reception points); the location's id is the site code that visits record.

CREATE PROCEDURE GetLocations AS
SELECT Id, Name FROM Locations ORDER BY Id
GO

CREATE PROCEDURE CreateLocation @Name nvarchar(32) AS
INSERT INTO Locations (Name) VALUES (@Name)
GO

-- Site-wide settings by token.

CREATE PROCEDURE GetAdminValueByToken @Token nvarchar(128) AS
SELECT Token, BooleanValue, MemoValue, IntValue, DateValue, TextValue FROM AdminSettings WHERE TokenKey = lower(@Token)
GO

CREATE PROCEDURE SaveAdminBoolean @Token nvarchar(128), @Value bit AS
INSERT INTO AdminSettings (TokenKey, Token, BooleanValue) VALUES (lower(@Token), @Token, @Value)
ON CONFLICT (TokenKey) DO UPDATE SET BooleanValue = excluded.BooleanValue
GO

CREATE PROCEDURE SaveAdminMemo @Token nvarchar(128), @Value ntext AS
INSERT INTO AdminSettings (TokenKey, Token, MemoValue) VALUES (lower(@Token), @Token, @Value)
ON CONFLICT (TokenKey) DO UPDATE SET MemoValue = excluded.MemoValue
GO

CREATE PROCEDURE SaveAdminInt @Token nvarchar(128), @Value int AS
INSERT INTO AdminSettings (TokenKey, Token, IntValue) VALUES (lower(@Token), @Token, @Value)
ON CONFLICT (TokenKey) DO UPDATE SET IntValue = excluded.IntValue
GO

CREATE PROCEDURE SaveAdminDate @Token nvarchar(128), @Value datetime AS
INSERT INTO AdminSettings (TokenKey, Token, DateValue) VALUES (lower(@Token), @Token, @Value)
ON CONFLICT (TokenKey) DO UPDATE SET DateValue = excluded.DateValue
GO

CREATE PROCEDURE SaveAdminString @Token nvarchar(128), @Value nvarchar(255) AS
INSERT INTO AdminSettings (TokenKey, Token, TextValue) VALUES (lower(@Token), @Token, @Value)
ON CONFLICT (TokenKey) DO UPDATE SET TextValue = excluded.TextValue
GO

-- The error logger's record.
CREATE PROCEDURE LogError @sitecode int, @errnum int, @errmsg nvarchar(256), @location nvarchar(128),
                          @info nvarchar(256) AS
INSERT INTO ErrorLog (SiteCode, ErrorNumber, ErrorMessage, Location, Info)
VALUES (@sitecode, @errnum, @errmsg, @location, @info)
GO

-- Front desk: operator accounts, visitor types and the visit procedures of the main program.

-- Operator accounts. Password is NULL for an account that has none.
CREATE TABLE Users (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(16) NOT NULL,
    Supervisor BOOLEAN NULL,
    Password VARCHAR(128) NULL
);
GO

CREATE PROCEDURE GetUsers AS
SELECT Id, Name, COALESCE(Supervisor, FALSE) AS Supervisor FROM Users ORDER BY Name, Id
GO

CREATE PROCEDURE OpenUser @Id int AS
SELECT Id, Name, COALESCE(Supervisor, FALSE) AS Supervisor FROM Users WHERE Id = @Id
GO

-- The account's stored password hash (NULL for an account without a password) and its
-- supervisor flag. The program hashes and compares passwords itself, so that no password reaches
-- the server in the clear.
CREATE PROCEDURE GetUserPasswordHash @Id int AS
SELECT Password AS PasswordHash, COALESCE(Supervisor, FALSE) AS Supervisor FROM Users WHERE Id = @Id
GO

-- A new account is a standard user without a password.
CREATE PROCEDURE CreateUser @Name nvarchar(16) AS
INSERT INTO Users (Name, Supervisor) VALUES (@Name, FALSE)
GO

-- Stores a password hash that the program made; an empty one removes the account's password.
CREATE PROCEDURE SetUserPasswordHash @Id int, @Hash varchar(128) AS
UPDATE Users SET Password = NULLIF(@Hash, '') WHERE Id = @Id
GO

CREATE PROCEDURE SetUserType @Id int, @Type bit AS
UPDATE Users SET Supervisor = @Type WHERE Id = @Id
GO

CREATE PROCEDURE SetUserName @Id int, @Name nvarchar(16) AS
UPDATE Users SET Name = @Name WHERE Id = @Id
GO

-- Visitor types: the pass layout, the validity code and the sign-in rules of each type.
CREATE TABLE VisitorTypes (
    Type SERIAL PRIMARY KEY,
    Name VARCHAR(32) NULL,
    LayoutFile VARCHAR(1024) NULL,
    DefaultPeriod INTEGER NULL,
    ExcludeHolidays BOOLEAN NULL,
    DontAutoPrint BOOLEAN NULL,
    PeriodCanVary BOOLEAN NULL,
    CanAutoLogout BOOLEAN NULL,
    CanAutoLogin BOOLEAN NULL,
    CanAutoLoginAnyTime BOOLEAN NULL,
    RowVersion INTEGER NOT NULL DEFAULT 1
);
GO

-- The built-in type "Visitor" (id 0): the type of every visitor until the site makes others, kept
-- beside them so that it is listed and edited like them.
INSERT INTO VisitorTypes (Type, Name, LayoutFile, DefaultPeriod, ExcludeHolidays, DontAutoPrint, PeriodCanVary,
                          CanAutoLogout, CanAutoLogin, CanAutoLoginAnyTime)
SELECT 0, 'Visitor', 'lbx.bnl', 1, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE
WHERE NOT EXISTS (SELECT 1 FROM VisitorTypes WHERE Type = 0)
GO

CREATE PROCEDURE GetVisitorTypes AS
SELECT Type, Name, LayoutFile, DefaultPeriod, ExcludeHolidays, DontAutoPrint, PeriodCanVary, CanAutoLogout,
       CanAutoLogin, CanAutoLoginAnyTime, RowVersion
FROM VisitorTypes ORDER BY Type
GO

CREATE PROCEDURE GetVisitorTypeById @Id int AS
SELECT Type, Name, LayoutFile, DefaultPeriod, ExcludeHolidays, DontAutoPrint, PeriodCanVary, CanAutoLogout,
       CanAutoLogin, CanAutoLoginAnyTime, RowVersion
FROM VisitorTypes WHERE Type = @Id
GO

-- Saves a type: an id of -1 makes a new one with a generated id, any other id replaces that
-- type or makes it with that id. Exactly one of the three statements returns the saved id. An
-- editor gives the RowVersion it loaded: the type is then saved only while it is still at that
-- version, and never made again when it has been deleted; nothing is returned otherwise.
CREATE PROCEDURE CreateVisitorType @Id int, @Name nvarchar(32), @LayoutFile nvarchar(1024), @DefaultPeriod int,
                                   @ExcludeHolidays bit, @PeriodCanVary bit, @DontAutoPrint bit, @CanAutoLogout bit,
                                   @CanAutoLogin bit, @CanAutoLoginAnyTime bit, @RowVersion int = NULL AS
UPDATE VisitorTypes SET Name = @Name, LayoutFile = @LayoutFile, DefaultPeriod = @DefaultPeriod,
       ExcludeHolidays = @ExcludeHolidays, PeriodCanVary = @PeriodCanVary, DontAutoPrint = @DontAutoPrint,
       CanAutoLogout = @CanAutoLogout, CanAutoLogin = @CanAutoLogin, CanAutoLoginAnyTime = @CanAutoLoginAnyTime,
       RowVersion = RowVersion + 1
WHERE Type = @Id AND (@RowVersion IS NULL OR RowVersion = @RowVersion)
RETURNING Type;
INSERT INTO VisitorTypes (Type, Name, LayoutFile, DefaultPeriod, ExcludeHolidays, PeriodCanVary, DontAutoPrint,
                          CanAutoLogout, CanAutoLogin, CanAutoLoginAnyTime)
SELECT @Id, @Name, @LayoutFile, @DefaultPeriod, @ExcludeHolidays, @PeriodCanVary, @DontAutoPrint, @CanAutoLogout,
       @CanAutoLogin, @CanAutoLoginAnyTime
WHERE @Id >= 0 AND @RowVersion IS NULL AND NOT EXISTS (SELECT 1 FROM VisitorTypes WHERE Type = @Id)
RETURNING Type;
INSERT INTO VisitorTypes (Name, LayoutFile, DefaultPeriod, ExcludeHolidays, PeriodCanVary, DontAutoPrint,
                          CanAutoLogout, CanAutoLogin, CanAutoLoginAnyTime)
SELECT @Name, @LayoutFile, @DefaultPeriod, @ExcludeHolidays, @PeriodCanVary, @DontAutoPrint, @CanAutoLogout,
       @CanAutoLogin, @CanAutoLoginAnyTime
WHERE @Id < 0
RETURNING Type
GO

CREATE PROCEDURE DeleteVisitorType @TypeId int AS
DELETE FROM VisitorTypes WHERE Type = @TypeId
GO

-- Visits.

CREATE PROCEDURE IsVisitorLoggedIn @Id int AS
SELECT Id AS Event FROM Visit WHERE VisitorId = @Id AND SiteCodeOut IS NULL ORDER BY Id DESC LIMIT 1
GO

-- Signs a visit out: 1 when this call signed it out, 0 when it had been signed out already. The
-- SQLite form reads and writes under the write lock that the call takes at its start.
CREATE PROCEDURE LogoutEvent FOR POSTGRESQL @EventId int, @User int, @Site int AS
WITH Done AS (
    UPDATE Visit SET Logout = GETDATE(), SiteCodeOut = @Site, UserOut = @User
    WHERE Id = @EventId AND SiteCodeOut IS NULL
    RETURNING Id
)
SELECT COUNT(*) AS SignedOut FROM Done
GO

CREATE PROCEDURE LogoutEvent @EventId int, @User int, @Site int AS
SELECT COUNT(*) AS SignedOut FROM Visit WHERE Id = @EventId AND SiteCodeOut IS NULL;
UPDATE Visit SET Logout = GETDATE(), SiteCodeOut = @Site, UserOut = @User
WHERE Id = @EventId AND SiteCodeOut IS NULL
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

-- Saves the visitor's details as the sign-in window and the visitor editor edit them; the photo
-- stays. Answers the id when the visitor was there to change. An editor gives the RowVersion it
-- loaded: the save then happens only while the stored visitor is still at that version and not
-- deleted.
CREATE PROCEDURE SaveVisitor @ID int, @Name nvarchar(60), @Surname nvarchar(60), @Email nvarchar(50),
                             @Mobile nvarchar(32), @Forename nvarchar(60), @Company nvarchar(60),
                             @Address1 nvarchar(60), @Address2 nvarchar(60), @Address3 nvarchar(60),
                             @Town nvarchar(25), @PostCode nvarchar(10), @Tel nvarchar(15), @CarReg nvarchar(8),
                             @CarColour nvarchar(10), @CarMake nvarchar(20), @CarModel nvarchar(20),
                             @Comments ntext, @VisitorType int, @RowVersion int = NULL AS
UPDATE Visitor SET Name = @Name, Surname = @Surname, Email = @Email, Mobile = @Mobile, Forename = @Forename,
                   Company = @Company, Address1 = @Address1, Address2 = @Address2, Address3 = @Address3,
                   Town = @Town, PostCode = @PostCode, Tel = @Tel, CarReg = @CarReg, CarColour = @CarColour,
                   CarMake = @CarMake, CarModel = @CarModel, Comments = @Comments, Type = @VisitorType,
                   Edited = GETDATE(), RowVersion = RowVersion + 1
WHERE Id = @ID AND (@RowVersion IS NULL OR (RowVersion = @RowVersion AND Deleted IS NULL))
RETURNING Id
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


-- Appointments of expected visitors, one row per visitor: the rows of a group appointment share
-- their GroupId (the id of one of its rows); a single appointment has 0 or NULL there.
CREATE TABLE Appointments (
    Id SERIAL PRIMARY KEY,
    VisitorId INTEGER NOT NULL REFERENCES Visitor (Id),
    StaffId INTEGER NOT NULL REFERENCES Staff (Id),
    Starts TIMESTAMP NOT NULL,
    GroupId INTEGER NULL,
    Comments VARCHAR(60) NULL,
    BuildingId INTEGER NULL,
    Status INTEGER NULL,
    RowVersion INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX Appointments_Visitor ON Appointments (VisitorId);
GO

CREATE PROCEDURE OpenAllAppointmentsForVisitor @Id int AS
SELECT Id, VisitorId, StaffId, Starts, GroupId FROM Appointments WHERE VisitorId = @Id ORDER BY Starts, Id
GO

CREATE PROCEDURE OpenAppointment @Id int AS
SELECT Id, StaffId AS HostId, VisitorId, Starts AS Time, Comments, BuildingId, Status, GroupId, RowVersion
FROM Appointments WHERE Id = @Id
GO

-- The members of a group appointment with its host; Status is 2 while the member is signed in
-- (present), 3 once the member has come and gone (a visit that began on the appointment's day and
-- has ended) and 1 while expected. The appointment's day is named each engine's own way.
CREATE PROCEDURE OpenAppointmentGroup FOR SQLITE @GroupId int AS
SELECT A.Id, A.VisitorId, A.StaffId AS HostId, A.RowVersion,
       CASE WHEN EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId AND C.SiteCodeOut IS NULL) THEN 2
            WHEN EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId
                         AND C.Login >= date(A.Starts) AND C.Login < date(A.Starts, '+1 day')) THEN 3
            ELSE 1 END AS Status
FROM Appointments A WHERE A.GroupId = @GroupId ORDER BY A.Id
GO

CREATE PROCEDURE OpenAppointmentGroup FOR POSTGRESQL @GroupId int AS
SELECT A.Id, A.VisitorId, A.StaffId AS HostId, A.RowVersion,
       CASE WHEN EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId AND C.SiteCodeOut IS NULL) THEN 2
            WHEN EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId
                         AND C.Login >= CAST(A.Starts AS DATE) AND C.Login < CAST(A.Starts AS DATE) + 1) THEN 3
            ELSE 1 END AS Status
FROM Appointments A WHERE A.GroupId = @GroupId ORDER BY A.Id
GO

-- What the group editor compares with when it saves: the appointment's time, host and comments
-- and its attendees' names ("Surname, Forename", in row order), with a RowVersion that every save, addition and removal
-- of the group's rows changes.
CREATE PROCEDURE OpenAppointmentGroupState FOR SQLITE @Id int AS
SELECT A.Starts AS Time, A.StaffId AS HostId, A.Comments,
       (SELECT group_concat(Name, '; ') FROM
          (SELECT replace(V.Name, '!', ', ') AS Name FROM Appointments R JOIN Visitor V ON V.Id = R.VisitorId
           WHERE R.Id = A.Id OR (COALESCE(A.GroupId, 0) <> 0 AND R.GroupId = A.GroupId) ORDER BY R.Id)) AS Attendees,
       (SELECT 1000 * SUM(R.RowVersion) + COUNT(*) FROM Appointments R
        WHERE R.Id = A.Id OR (COALESCE(A.GroupId, 0) <> 0 AND R.GroupId = A.GroupId)) AS RowVersion
FROM Appointments A WHERE A.Id = @Id
GO

CREATE PROCEDURE OpenAppointmentGroupState FOR POSTGRESQL @Id int AS
SELECT A.Starts AS Time, A.StaffId AS HostId, A.Comments,
       (SELECT string_agg(replace(V.Name, '!', ', '), '; ' ORDER BY R.Id)
        FROM Appointments R JOIN Visitor V ON V.Id = R.VisitorId
        WHERE R.Id = A.Id OR (COALESCE(A.GroupId, 0) <> 0 AND R.GroupId = A.GroupId)) AS Attendees,
       (SELECT CAST(1000 * SUM(R.RowVersion) + COUNT(*) AS INTEGER) FROM Appointments R
        WHERE R.Id = A.Id OR (COALESCE(A.GroupId, 0) <> 0 AND R.GroupId = A.GroupId)) AS RowVersion
FROM Appointments A WHERE A.Id = @Id
GO

-- Writes the row of @ID, or, when there is none (a new row, or one deleted since it was loaded),
-- makes a new one. Exactly one of the two statements returns the row's id. An editor gives the
-- RowVersion it loaded: the row is then written only while it is still at that version, and never
-- made again when it has been deleted; nothing is returned otherwise.
CREATE PROCEDURE SaveAppointment @ID int, @Time datetime, @VisitorID int, @HostID int, @Comments nvarchar(60),
                                 @BuildingId int, @GroupID int, @RowVersion int = NULL AS
UPDATE Appointments
SET Starts = @Time, VisitorId = @VisitorID, StaffId = @HostID, Comments = @Comments, BuildingId = @BuildingId,
    GroupId = NULLIF(@GroupID, 0), RowVersion = RowVersion + 1
WHERE Id = @ID AND (@RowVersion IS NULL OR RowVersion = @RowVersion)
RETURNING Id;
INSERT INTO Appointments (Starts, VisitorId, StaffId, Comments, BuildingId, GroupId, Status)
SELECT @Time, @VisitorID, @HostID, @Comments, @BuildingId, NULLIF(@GroupID, 0), 0
WHERE @RowVersion IS NULL AND NOT EXISTS (SELECT 1 FROM Appointments WHERE Id = @ID)
RETURNING Id
GO

-- One attendee's row.
CREATE PROCEDURE DeleteAppointment @Id int AS
DELETE FROM Appointments WHERE Id = @Id
GO

-- The row and, when it belongs to a group, the rest of its group.
CREATE PROCEDURE DeleteAppointmentComplete @Id int AS
DELETE FROM Appointments
WHERE Id = @Id
   OR GroupId IN (SELECT GroupId FROM Appointments WHERE Id = @Id AND GroupId IS NOT NULL AND GroupId <> 0)
GO

-- The appointments that begin before @date.
CREATE PROCEDURE DeleteOldAppointments @date datetime AS
DELETE FROM Appointments WHERE Starts < @date
GO

-- The lists of the appointments window, one row per attendee, in time order; each gives the
-- same columns.
CREATE PROCEDURE ReportExpectedVisitorsAll AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
ORDER BY A.Starts, A.Id
GO

-- From @From up to, not including, @To.
CREATE PROCEDURE ReportExpectedVisitorsRange @From datetime, @To datetime AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= @From AND A.Starts < @To
ORDER BY A.Starts, A.Id
GO

-- Today's and tomorrow's by the server's local date, which each engine names its own way.
CREATE PROCEDURE ReportExpectedVisitorsToday FOR SQLITE AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= date('now', 'localtime') AND A.Starts < date('now', 'localtime', '+1 day')
ORDER BY A.Starts, A.Id
GO

CREATE PROCEDURE ReportExpectedVisitorsToday FOR POSTGRESQL AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= CURRENT_DATE AND A.Starts < CURRENT_DATE + 1
ORDER BY A.Starts, A.Id
GO

CREATE PROCEDURE ReportExpectedVisitorsTomorrow FOR SQLITE AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= date('now', 'localtime', '+1 day') AND A.Starts < date('now', 'localtime', '+2 days')
ORDER BY A.Starts, A.Id
GO

CREATE PROCEDURE ReportExpectedVisitorsTomorrow FOR POSTGRESQL AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= CURRENT_DATE + 1 AND A.Starts < CURRENT_DATE + 2
ORDER BY A.Starts, A.Id
GO

-- Purging the visitor log.

-- Removes the signed-out visits that began before the cut-off and, with @DeleteVisitors, the
-- visitors of the listed types (@Types: type numbers between commas, as ",1,4,") that are left
-- with no visit, no appointment and no change since the cut-off, with their messages and their
-- photos (kept in the visitor's row). Open visits stay: their visitors are still in the building.
-- Each statement returns the ids it removed, so the caller counts visits, messages and visitors.
CREATE PROCEDURE lbx_PurgeVisitorLog @CutOff datetime, @DeleteVisitors bit, @Types nvarchar(4000) AS
DELETE FROM Visit WHERE Login < @CutOff AND SiteCodeOut IS NOT NULL RETURNING Id;
DELETE FROM Messages WHERE VisitorId IN (
    SELECT Id FROM Visitor
    WHERE @DeleteVisitors AND @Types LIKE '%,' || CAST(Type AS VARCHAR(12)) || ',%' AND Edited < @CutOff
      AND NOT EXISTS (SELECT 1 FROM Visit WHERE Visit.VisitorId = Visitor.Id)
      AND NOT EXISTS (SELECT 1 FROM Appointments WHERE Appointments.VisitorId = Visitor.Id))
RETURNING Id;
DELETE FROM Visitor
WHERE @DeleteVisitors AND @Types LIKE '%,' || CAST(Type AS VARCHAR(12)) || ',%' AND Edited < @CutOff
  AND NOT EXISTS (SELECT 1 FROM Visit WHERE Visit.VisitorId = Visitor.Id)
  AND NOT EXISTS (SELECT 1 FROM Appointments WHERE Appointments.VisitorId = Visitor.Id)
  AND NOT EXISTS (SELECT 1 FROM Messages WHERE Messages.VisitorId = Visitor.Id)
RETURNING Id
GO

-- What lbx_PurgeVisitorLog would remove with the same choices, counted without removing it, so
-- that the operator is asked with the numbers first: the visitors are those with no visit left
-- once the purged visits are gone.
CREATE PROCEDURE lbx_CountPurgeVisitorLog @CutOff datetime, @DeleteVisitors bit, @Types nvarchar(4000) AS
WITH Idle AS (
    SELECT Id FROM Visitor
    WHERE @DeleteVisitors AND @Types LIKE '%,' || CAST(Type AS VARCHAR(12)) || ',%' AND Edited < @CutOff
      AND NOT EXISTS (SELECT 1 FROM Visit WHERE Visit.VisitorId = Visitor.Id
                      AND NOT (Visit.Login < @CutOff AND Visit.SiteCodeOut IS NOT NULL))
      AND NOT EXISTS (SELECT 1 FROM Appointments WHERE Appointments.VisitorId = Visitor.Id))
SELECT (SELECT COUNT(*) FROM Visit WHERE Login < @CutOff AND SiteCodeOut IS NOT NULL) AS Visits,
       (SELECT COUNT(*) FROM Idle) AS Visitors,
       (SELECT COUNT(*) FROM Messages WHERE VisitorId IN (SELECT Id FROM Idle)) AS Messages
GO

-- The shop: sales regions (VatRate in hundredths of a percent), their shipping options (Amount in
-- whole pence) and the site's order addresses (flags -1 for True, 0 for False).

CREATE TABLE IF NOT EXISTS Regions (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(50) NOT NULL,
    Features INTEGER NOT NULL DEFAULT 0,
    VatRate INTEGER NOT NULL DEFAULT 0
);
GO

CREATE TABLE IF NOT EXISTS Shipping (
    Id SERIAL PRIMARY KEY,
    RegionId INTEGER NOT NULL REFERENCES Regions (Id),
    Name VARCHAR(50) NOT NULL,
    Amount INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS Shipping_Region ON Shipping (RegionId);
GO

CREATE TABLE IF NOT EXISTS ConsumablesOrderAddr (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(80) NOT NULL DEFAULT '',
    CompanyName VARCHAR(80) NOT NULL DEFAULT '',
    Address1 VARCHAR(80) NOT NULL DEFAULT '',
    Address2 VARCHAR(80) NOT NULL DEFAULT '',
    City VARCHAR(30) NOT NULL DEFAULT '',
    State VARCHAR(10) NOT NULL DEFAULT '',
    PostCode VARCHAR(10) NOT NULL DEFAULT '',
    IsDefault INTEGER NOT NULL DEFAULT 0,
    IsBillingAddress INTEGER NOT NULL DEFAULT 0,
    RegionId INTEGER NOT NULL DEFAULT 0
);
GO

CREATE PROCEDURE OpenAllRegions AS
SELECT Id, Name, Features, VatRate FROM Regions ORDER BY Id
GO

CREATE PROCEDURE OpenRegion @Id int AS
SELECT Id, Name, Features, VatRate FROM Regions WHERE Id = @Id
GO

CREATE PROCEDURE OpenShippingPerRegion @RegionId int AS
SELECT Id, Name, Amount FROM Shipping WHERE RegionId = @RegionId ORDER BY Id
GO

CREATE PROCEDURE OpenShipping @Id int AS
SELECT Id, Name, Amount FROM Shipping WHERE Id = @Id
GO

CREATE PROCEDURE OpenConsumablesOrderAddr @Id int AS
SELECT * FROM ConsumablesOrderAddr WHERE Id = @Id
GO

CREATE PROCEDURE OpenConsumablesOrderAddrAll AS
SELECT * FROM ConsumablesOrderAddr ORDER BY Id
GO

-- Updates the address row of @Id, or, when there is none (a new address, or one deleted since it
-- was loaded), makes a new row. Exactly one of the two statements returns the row's id.
CREATE PROCEDURE SaveConsumableAddr @Id int, @Name nvarchar(80), @CompanyName nvarchar(80), @Address1 nvarchar(80),
                                    @Address2 nvarchar(80), @City nvarchar(30), @PostCode nvarchar(10),
                                    @Country int, @State nvarchar(10), @IsDefault int, @IsBillingAddr int AS
UPDATE ConsumablesOrderAddr
SET Name = @Name, CompanyName = @CompanyName, Address1 = @Address1, Address2 = @Address2, City = @City,
    PostCode = @PostCode, RegionId = @Country, State = @State, IsDefault = @IsDefault, IsBillingAddress = @IsBillingAddr
WHERE Id = @Id
RETURNING Id;
INSERT INTO ConsumablesOrderAddr (Name, CompanyName, Address1, Address2, City, PostCode, RegionId, State, IsDefault,
                                  IsBillingAddress)
SELECT @Name, @CompanyName, @Address1, @Address2, @City, @PostCode, @Country, @State, @IsDefault, @IsBillingAddr
WHERE NOT EXISTS (SELECT 1 FROM ConsumablesOrderAddr WHERE Id = @Id)
RETURNING Id
GO

CREATE PROCEDURE DeleteConsumablesOrderAddr @Id int AS
DELETE FROM ConsumablesOrderAddr WHERE Id = @Id
GO

-- The main screen's look-ups.

-- The visitor's latest visit with the host's name. An open visit has no sign-out site; its Logout
-- reads as 30 December 1899, before any real sign-out, so callers tell it by that date.
CREATE PROCEDURE VisitorLastVisit FOR SQLITE @Id int AS
SELECT C.Id, C.Login, CASE WHEN C.SiteCodeOut IS NULL THEN '1899-12-30 00:00:00.000' ELSE C.Logout END AS Logout,
       S.Name AS StaffName
FROM Visit C JOIN Staff S ON S.Id = C.HostId
WHERE C.VisitorId = @Id
ORDER BY C.Login DESC, C.Id DESC
LIMIT 1
GO

CREATE PROCEDURE VisitorLastVisit FOR POSTGRESQL @Id int AS
SELECT C.Id, C.Login, CASE WHEN C.SiteCodeOut IS NULL THEN TIMESTAMP '1899-12-30 00:00:00' ELSE C.Logout END AS Logout,
       S.Name AS StaffName
FROM Visit C JOIN Staff S ON S.Id = C.HostId
WHERE C.VisitorId = @Id
ORDER BY C.Login DESC, C.Id DESC
LIMIT 1
GO

-- The visitor's open visit, when there is one.
CREATE PROCEDURE OpenEventForCurrentlyIn @VisitorId int AS
SELECT Id FROM Visit WHERE VisitorId = @VisitorId AND SiteCodeOut IS NULL ORDER BY Id DESC LIMIT 1
GO

-- The messages waiting for the visitor, oldest first.
CREATE PROCEDURE OpenMessagesForVisitor @Id int AS
SELECT Id, Sent AS Date FROM Messages WHERE VisitorId = @Id AND Acknowledged IS NULL ORDER BY Sent, Id
GO

-- The visitor's appointments on the day that begins at @Date, in time order.
CREATE PROCEDURE OpenAppointmentsForVisitor FOR SQLITE @VisitorId int, @Date datetime AS
SELECT Id, VisitorId, StaffId, Starts, GroupId FROM Appointments
WHERE VisitorId = @VisitorId AND Starts >= @Date AND Starts < strftime('%Y-%m-%d %H:%M:%f', @Date, '+1 day')
ORDER BY Starts, Id
GO

CREATE PROCEDURE OpenAppointmentsForVisitor FOR POSTGRESQL @VisitorId int, @Date datetime AS
SELECT Id, VisitorId, StaffId, Starts, GroupId FROM Appointments
WHERE VisitorId = @VisitorId AND Starts >= @Date AND Starts < @Date + INTERVAL '1 day'
ORDER BY Starts, Id
GO

-- The people of the rogues gallery, each kind in id order.
CREATE INDEX IF NOT EXISTS Visitor_Rogues ON Visitor (Id) WHERE Excluded IS NOT NULL AND Deleted IS NULL;
CREATE INDEX IF NOT EXISTS Staff_Rogues ON Staff (Id) WHERE PersonLeft IS NOT NULL;
GO

-- The rogues gallery: excluded visitors and staff who have left, one entry after the entry @Id
-- (0: the first). Entry ids are unique across both kinds: twice a visitor's id, twice a staff
-- member's id and one. Each kind gives its one next person through its own partial index
-- (Visitor_Rogues, Staff_Rogues), so a beat reads two index entries however many people there
-- are: 2 * Id > @Id holds exactly when Id > @Id / 2, and 2 * Id + 1 > @Id when Id is at least
-- @Id / 2 rounded up.
CREATE PROCEDURE GetNextRogue @Id int AS
SELECT R.Id, R.PersonId, R.IsVisitor
FROM (SELECT * FROM (SELECT 2 * V.Id AS Id, V.Id AS PersonId, TRUE AS IsVisitor FROM Visitor V
                     WHERE V.Excluded IS NOT NULL AND V.Deleted IS NULL AND V.Id > @Id / 2
                     ORDER BY V.Id LIMIT 1) NextVisitor
      UNION ALL
      SELECT * FROM (SELECT 2 * S.Id + 1 AS Id, S.Id AS PersonId, FALSE AS IsVisitor FROM Staff S
                     WHERE S.PersonLeft IS NOT NULL AND S.Id >= @Id / 2 + @Id % 2
                     ORDER BY S.Id LIMIT 1) NextStaff) R
WHERE R.Id > @Id
ORDER BY R.Id
LIMIT 1
GO

-- The main screen's expected list: today's appointments, by the server's local date, of visitors
-- who are not signed in now and have not come and gone today, in time order.
CREATE PROCEDURE ReportExpectedVisitors FOR SQLITE AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= date('now', 'localtime') AND A.Starts < date('now', 'localtime', '+1 day')
  AND NOT EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId
                  AND (C.SiteCodeOut IS NULL OR C.Login >= date('now', 'localtime')))
ORDER BY A.Starts, A.Id
GO

CREATE PROCEDURE ReportExpectedVisitors FOR POSTGRESQL AS
SELECT A.Id, A.Starts AS Time, A.VisitorId AS VisitorID, V.Name AS VisitorName, V.Company AS VisitorCompany,
       A.StaffId AS HostID, S.Name AS StaffName, COALESCE(A.Comments, '') AS Comments, A.GroupId
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= CURRENT_DATE AND A.Starts < CURRENT_DATE + 1
  AND NOT EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId
                  AND (C.SiteCodeOut IS NULL OR C.Login >= CURRENT_DATE))
ORDER BY A.Starts, A.Id
GO

-- The picture strip: the rest of today's appointments, from half an hour ago, of visitors with a
-- photo who are not signed in and have not come and gone today, with the visitor's columns that a visitor record reads.
CREATE PROCEDURE GetNextAppointmentsWithImage FOR SQLITE AS
SELECT V.Id, V.Name, V.Company, V.Excluded, V.Type, A.Id AS AppId, A.Starts AS Time, S.Name AS StaffName
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-30 minutes')
  AND A.Starts < date('now', 'localtime', '+1 day') AND length(V.Image) > 0
  AND NOT EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId
                  AND (C.SiteCodeOut IS NULL OR C.Login >= date('now', 'localtime')))
ORDER BY A.Starts, A.Id
GO

CREATE PROCEDURE GetNextAppointmentsWithImage FOR POSTGRESQL AS
SELECT V.Id, V.Name, V.Company, V.Excluded, V.Type, A.Id AS AppId, A.Starts AS Time, S.Name AS StaffName
FROM Appointments A
JOIN Visitor V ON V.Id = A.VisitorId
JOIN Staff S ON S.Id = A.StaffId
WHERE A.Starts >= LOCALTIMESTAMP - INTERVAL '30 minutes' AND A.Starts < CURRENT_DATE + 1 AND length(V.Image) > 0
  AND NOT EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = A.VisitorId
                  AND (C.SiteCodeOut IS NULL OR C.Login >= CURRENT_DATE))
ORDER BY A.Starts, A.Id
GO

-- The visitor search's index: names in byte order ("C"), in which every name that begins with a
-- typed text lies in one range, whatever the database's own collation. It holds the visitors
-- that are not deleted, the only ones the search offers.
CREATE INDEX IF NOT EXISTS Visitor_NameOrder
    ON Visitor ((lower(Surname) COLLATE "C"), (lower(Forename) COLLATE "C"), Id) WHERE Deleted IS NULL;
GO

-- The main screen's visitor search: the visitors not deleted whose surname and forename begin
-- with the typed texts (letter case aside; every typed character, "%" and "_" too, stands for
-- itself), in name order, at most 21. The surname range walks the name-order index and stops
-- after 21 rows. ImgLen is the stored photo's length as eight digits, or empty without a photo.
-- The server plans each call for its own texts (the connection asks for that once, when it opens):
-- a plan made once for any text (which a prepared statement gets after a few calls) reads every
-- name of a guessed range and sorts them, which for a first letter is a fifth of all visitors. An
-- empty forename is seen to match everyone.
CREATE PROCEDURE FindVisitor FOR POSTGRESQL @Surname nvarchar(50), @Forename nvarchar(50) AS
SELECT Id, Name, Company,
       CASE WHEN length(Image) > 0 THEN substr('0000000' || CAST(length(Image) AS TEXT),
                                               length(CAST(length(Image) AS TEXT))) ELSE '' END AS ImgLen
FROM Visitor
WHERE Deleted IS NULL
  AND (lower(Surname) COLLATE "C") >= (lower(@Surname) COLLATE "C")
  AND (lower(Surname) COLLATE "C") < ((lower(@Surname) || chr(1114111)) COLLATE "C")
  AND (@Forename = '' OR substr(lower(Forename), 1, length(@Forename)) = lower(@Forename))
ORDER BY (lower(Surname) COLLATE "C"), (lower(Forename) COLLATE "C"), Id
LIMIT 21
GO

-- SQLite compares texts in byte order already.
CREATE PROCEDURE FindVisitor @Surname nvarchar(50), @Forename nvarchar(50) AS
SELECT Id, Name, Company,
       CASE WHEN length(Image) > 0 THEN substr('0000000' || CAST(length(Image) AS TEXT),
                                               length(CAST(length(Image) AS TEXT))) ELSE '' END AS ImgLen
FROM Visitor
WHERE Deleted IS NULL
  AND lower(Surname) >= lower(@Surname) AND lower(Surname) < lower(@Surname) || char(1114111)
  AND substr(lower(Forename), 1, length(@Forename)) = lower(@Forename)
ORDER BY lower(Surname), lower(Forename), Id
LIMIT 21
GO

-- The visitor search window: the visitors not deleted whose surname, forename and company begin
-- with the typed texts (letter case aside; every typed character, "%" and "_" too, stands for
-- itself). By name, the surname range walks the name-order index; by company, in company order.
-- ImgLen is the stored photo's length in bytes, 0 without a photo.
CREATE PROCEDURE FindVisitorByName FOR POSTGRESQL @Surname nvarchar(60), @Forename nvarchar(60), @Company nvarchar(60) AS
SELECT Id, Name, Company, COALESCE(length(Image), 0) AS ImgLen
FROM Visitor
WHERE Deleted IS NULL
  AND (lower(Surname) COLLATE "C") >= (lower(@Surname) COLLATE "C")
  AND (lower(Surname) COLLATE "C") < ((lower(@Surname) || chr(1114111)) COLLATE "C")
  AND substr(lower(Forename), 1, length(@Forename)) = lower(@Forename)
  AND substr(lower(Company), 1, length(@Company)) = lower(@Company)
ORDER BY (lower(Surname) COLLATE "C"), (lower(Forename) COLLATE "C"), Id
GO

CREATE PROCEDURE FindVisitorByName @Surname nvarchar(60), @Forename nvarchar(60), @Company nvarchar(60) AS
SELECT Id, Name, Company, COALESCE(length(Image), 0) AS ImgLen
FROM Visitor
WHERE Deleted IS NULL
  AND lower(Surname) >= lower(@Surname) AND lower(Surname) < lower(@Surname) || char(1114111)
  AND substr(lower(Forename), 1, length(@Forename)) = lower(@Forename)
  AND substr(lower(Company), 1, length(@Company)) = lower(@Company)
ORDER BY lower(Surname), lower(Forename), Id
GO

CREATE PROCEDURE FindVisitorByCompany @Surname nvarchar(60), @Forename nvarchar(60), @Company nvarchar(60) AS
SELECT Id, Name, Company, COALESCE(length(Image), 0) AS ImgLen
FROM Visitor
WHERE Deleted IS NULL
  AND substr(lower(Company), 1, length(@Company)) = lower(@Company)
  AND substr(lower(Surname), 1, length(@Surname)) = lower(@Surname)
  AND substr(lower(Forename), 1, length(@Forename)) = lower(@Forename)
ORDER BY lower(Company), lower(Surname), lower(Forename), Id
GO

-- The visits of a group, in the order they were recorded. A visit still open (no sign-out site)
-- reads a sign-out time of 30 December 1899, the placeholder that marks an open visit.
CREATE PROCEDURE OpenVisitLogGroup FOR POSTGRESQL @GroupId int AS
SELECT CASE WHEN SiteCodeOut IS NULL THEN CAST('1899-12-30 00:00:00' AS TIMESTAMP) ELSE Logout END AS Logout, VisitorId
FROM Visit
WHERE GroupId = @GroupId
ORDER BY Id
GO

CREATE PROCEDURE OpenVisitLogGroup @GroupId int AS
SELECT CASE WHEN SiteCodeOut IS NULL THEN '1899-12-30 00:00:00' ELSE Logout END AS Logout, VisitorId
FROM Visit
WHERE GroupId = @GroupId
ORDER BY Id
GO

-- Signs out the visitor's open visit; SignedOut is 1 when there was one, 0 otherwise.
CREATE PROCEDURE LogoutVisitor FOR POSTGRESQL @VisitorId int, @UserIn int, @SiteId int AS
WITH Done AS (
    UPDATE Visit SET Logout = GETDATE(), SiteCodeOut = @SiteId, UserOut = @UserIn
    WHERE VisitorId = @VisitorId AND SiteCodeOut IS NULL
    RETURNING Id
)
SELECT COUNT(*) AS SignedOut FROM Done
GO

CREATE PROCEDURE LogoutVisitor @VisitorId int, @UserIn int, @SiteId int AS
SELECT COUNT(*) AS SignedOut FROM Visit WHERE VisitorId = @VisitorId AND SiteCodeOut IS NULL;
UPDATE Visit SET Logout = GETDATE(), SiteCodeOut = @SiteId, UserOut = @UserIn
WHERE VisitorId = @VisitorId AND SiteCodeOut IS NULL
GO

-- Signing in: the visit takes the visitor's type and name as they are now. It returns the new
-- visit's id, and nothing for an excluded visitor or a host who has left; a visitor who is signed
-- in already is refused by the open-visit index.
CREATE PROCEDURE LoginVisitor @VisitorId int, @StaffId int, @Expires datetime, @User int, @SiteCode int,
                              @Comment ntext AS
INSERT INTO Visit (VisitorId, HostId, VisitorType, VisitorName, Login, Expires, SiteCodeIn, UserIn, Comments)
SELECT V.Id, S.Id, V.Type, V.Name, GETDATE(), @Expires, @SiteCode, @User, @Comment
FROM Visitor V JOIN Staff S ON S.Id = @StaffId
WHERE V.Id = @VisitorId AND V.Excluded IS NULL AND S.PersonLeft IS NULL
RETURNING Id
GO

-- Signs a visitor in again from an earlier visit, with that visit's type and name; nothing for an
-- excluded visitor or a host who has left.
CREATE PROCEDURE LoginVisitorFromPastEvent @VisitorId int, @StaffId int, @Expires datetime, @User int,
                                           @SiteCode int, @Comment ntext, @GroupId int, @VisitorType int,
                                           @VisitorName nvarchar(60) AS
INSERT INTO Visit (VisitorId, HostId, VisitorType, VisitorName, Login, Expires, SiteCodeIn, UserIn, Comments, GroupId)
SELECT V.Id, S.Id, @VisitorType, @VisitorName, GETDATE(), @Expires, @SiteCode, @User, @Comment, NULLIF(@GroupId, 0)
FROM Visitor V JOIN Staff S ON S.Id = @StaffId
WHERE V.Id = @VisitorId AND V.Excluded IS NULL AND S.PersonLeft IS NULL
RETURNING Id
GO

-- The visitor editor's new visitor; answers its id.
CREATE PROCEDURE CreateVisitor @Name nvarchar(60), @Surname nvarchar(60), @Email nvarchar(50), @Mobile nvarchar(32),
                               @Forename nvarchar(60), @Company nvarchar(60), @Address1 nvarchar(60),
                               @Address2 nvarchar(60), @Address3 nvarchar(60), @Town nvarchar(25),
                               @PostCode nvarchar(10), @Tel nvarchar(15), @CarReg nvarchar(8), @CarColour nvarchar(10),
                               @CarMake nvarchar(20), @CarModel nvarchar(20), @Comments ntext, @Type int AS
INSERT INTO Visitor (Name, Surname, Email, Mobile, Forename, Company, Address1, Address2, Address3, Town, PostCode,
                     Tel, CarReg, CarColour, CarMake, CarModel, Comments, Type)
VALUES (@Name, @Surname, @Email, @Mobile, @Forename, @Company, @Address1, @Address2, @Address3, @Town, @PostCode,
        @Tel, @CarReg, @CarColour, @CarMake, @CarModel, @Comments, @Type)
RETURNING Id
GO

CREATE PROCEDURE VisitorNotExcluded @Id int AS
UPDATE Visitor SET Excluded = NULL WHERE Id = @Id
GO

-- The records a new visitor may duplicate: visitors not deleted with the same surname and the same
-- forename or the same (not empty) company, letter case aside. The texts are compared whole, so
-- "%" and "_" stand for themselves; the surname walks the surname index.
CREATE PROCEDURE VisitorSearchDuplicate @Surname nvarchar(50), @Forename nvarchar(50), @Company nvarchar(50) AS
SELECT Id, Name, Company FROM Visitor
WHERE Deleted IS NULL AND lower(Surname) = lower(@Surname)
  AND (lower(Forename) = lower(@Forename) OR (@Company <> '' AND lower(Company) = lower(@Company)))
ORDER BY Id
GO

-- A member joins a group appointment at the group's time, with its host, once.
CREATE PROCEDURE AddAppointmentToGroup @GroupId int, @VisitorId int AS
INSERT INTO Appointments (VisitorId, StaffId, Starts, GroupId, Comments, BuildingId, Status)
SELECT @VisitorId, A.StaffId, A.Starts, A.GroupId, A.Comments, A.BuildingId, 0
FROM Appointments A
WHERE A.GroupId = @GroupId
  AND NOT EXISTS (SELECT 1 FROM Appointments B WHERE B.GroupId = @GroupId AND B.VisitorId = @VisitorId)
ORDER BY A.Id
LIMIT 1
GO

CREATE PROCEDURE DeleteAppointmentByGroup @GroupId int, @VisitorId int AS
DELETE FROM Appointments WHERE GroupId = @GroupId AND VisitorId = @VisitorId
GO

-- Signs a member of a group appointment in with the group's host: the new visit's id, and
-- nothing for a visitor who is not a member, is excluded or is signed in already, or whose host
-- has left.
CREATE PROCEDURE LoginVisitorFromAppointmentGroup @VisitorId int, @GroupId int, @Expires datetime, @UserIn int,
                                                  @SiteId int AS
INSERT INTO Visit (VisitorId, HostId, VisitorType, VisitorName, Login, Expires, SiteCodeIn, UserIn, GroupId)
SELECT V.Id, S.Id, V.Type, V.Name, GETDATE(), @Expires, @SiteId, @UserIn, @GroupId
FROM Visitor V
JOIN Appointments A ON A.VisitorId = V.Id AND A.GroupId = @GroupId
JOIN Staff S ON S.Id = A.StaffId
WHERE V.Id = @VisitorId AND V.Excluded IS NULL AND S.PersonLeft IS NULL
  AND NOT EXISTS (SELECT 1 FROM Visit C WHERE C.VisitorId = V.Id AND C.SiteCodeOut IS NULL)
ORDER BY A.Id
LIMIT 1
RETURNING Id
GO

-- Default data of a new database; the creation runs each of them once after this script.

CREATE PROCEDURE lbx_CreateDefaults AS
-- Nothing yet: the first location is made when the program first reads the locations.
GO

-- The staff window's lists, each added once.
CREATE PROCEDURE lbx_CreateBasicReportDefaults AS
INSERT INTO BasicReports (ReportId, Name, Query)
SELECT L.column4, L.column1, L.column2
FROM (VALUES ('Current Staff', 'StaffListCurrent', 1, 1), ('All Staff', 'StaffListAll', 2, 1),
             ('Staff Who Have Left', 'StaffListLeft', 3, 1), ('Staff Without a Photo', 'StaffListWithoutPhoto', 4, 1),
             ('Staff Cards on Order', 'BureauWindow', 5, 2)) AS L
WHERE NOT EXISTS (SELECT 1 FROM BasicReports WHERE BasicReports.Query = L.column2)
ORDER BY L.column3
GO

CREATE PROCEDURE lbx_CreateConsumablesDefaults AS
-- Nothing yet.
GO

-- The shop's regions with their shipping options, made in the order given; rows that are there
-- already are kept.
CREATE PROCEDURE lbx_CreateRegionsAndShipping AS
INSERT INTO Regions (Name, Features, VatRate)
SELECT R.column1, R.column2, R.column3
FROM (VALUES ('United Kingdom', 1, 1750, 1), ('Republic of Ireland', 0, 0, 2), ('Rest of Europe', 0, 0, 3)) AS R
WHERE NOT EXISTS (SELECT 1 FROM Regions WHERE Regions.Name = R.column1)
ORDER BY R.column4;
INSERT INTO Shipping (RegionId, Name, Amount)
SELECT Regions.Id, S.column2, S.column3
FROM Regions
JOIN (VALUES ('United Kingdom', 'Standard Delivery', 1000, 1), ('United Kingdom', 'Next Day Delivery', 1500, 2),
             ('Republic of Ireland', 'Standard Delivery', 2000, 3), ('Rest of Europe', 'Standard Delivery', 2500, 4)) AS S
  ON Regions.Name = S.column1
WHERE NOT EXISTS (SELECT 1 FROM Shipping WHERE Shipping.RegionId = Regions.Id AND Shipping.Name = S.column2)
ORDER BY S.column4
GO

-- The reports window's periods, and its reports of one visitor's or one host's visits.
CREATE INDEX IF NOT EXISTS Visit_Login ON Visit (Login);
CREATE INDEX IF NOT EXISTS Visit_VisitorLogin ON Visit (VisitorId, Login);
CREATE INDEX IF NOT EXISTS Visit_HostLogin ON Visit (HostId, Login);
GO

-- The reports window's visit reports: the visits begun from @From up to, not including, @To (the
-- time of day counts), oldest first, of one visitor type or, without @VType, of every type. Name
-- is the visitor's name as recorded with the visit; a company or department matches exactly, so
-- an empty one finds the visits that have none.
DROP VIEW IF EXISTS ReportWindowVisit;
CREATE VIEW ReportWindowVisit AS
SELECT C.Id, C.Login, C.Logout, C.VisitorId AS VisitorID, C.VisitorName AS Name, V.Company, C.HostId AS HostID,
       S.Name AS StaffName, S.Dept, C.Comments, C.VisitorType, C.SiteCodeOut
FROM Visit C JOIN Visitor V ON V.Id = C.VisitorId JOIN Staff S ON S.Id = C.HostId
GO

CREATE PROCEDURE ReportWindowRange @From datetime, @To datetime, @VType int = NULL AS
SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments FROM ReportWindowVisit
WHERE Login >= @From AND Login < @To AND (@VType IS NULL OR VisitorType = @VType)
ORDER BY Login, Id
GO

CREATE PROCEDURE ReportWindowCompanyRange @From datetime, @To datetime, @Company nvarchar(60), @VType int = NULL AS
SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments FROM ReportWindowVisit
WHERE Login >= @From AND Login < @To AND (@VType IS NULL OR VisitorType = @VType) AND Company = @Company
ORDER BY Login, Id
GO

CREATE PROCEDURE ReportWindowDeptRange @From datetime, @To datetime, @Dept nvarchar(40), @VType int = NULL AS
SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments FROM ReportWindowVisit
WHERE Login >= @From AND Login < @To AND (@VType IS NULL OR VisitorType = @VType) AND Dept = @Dept
ORDER BY Login, Id
GO

CREATE PROCEDURE ReportWindowVisitorRange @From datetime, @To datetime, @VisitorId int, @VType int = NULL AS
SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments FROM ReportWindowVisit
WHERE Login >= @From AND Login < @To AND (@VType IS NULL OR VisitorType = @VType) AND VisitorID = @VisitorId
ORDER BY Login, Id
GO

CREATE PROCEDURE ReportWindowStaffRange @From datetime, @To datetime, @StaffId int, @VType int = NULL AS
SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments FROM ReportWindowVisit
WHERE Login >= @From AND Login < @To AND (@VType IS NULL OR VisitorType = @VType) AND HostID = @StaffId
ORDER BY Login, Id
GO

-- The visits begun in the period that are still open.
CREATE PROCEDURE ReportWindowLoggedIn @From datetime, @To datetime, @VType int = NULL AS
SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments FROM ReportWindowVisit
WHERE Login >= @From AND Login < @To AND (@VType IS NULL OR VisitorType = @VType) AND SiteCodeOut IS NULL
ORDER BY Login, Id
GO

-- The diary: entries with a priority and times on a day, and the themes that the diary views
-- paint with (named sets of colours and a header picture, each element of a stored type).
CREATE TABLE IF NOT EXISTS DiaryItems (
    Id SERIAL PRIMARY KEY,
    Title VARCHAR(30) NOT NULL DEFAULT '',
    Description VARCHAR(1024) NOT NULL DEFAULT '',
    Priority INTEGER NOT NULL DEFAULT 2,
    Period TIMESTAMP NOT NULL,
    DiaryGroupId INTEGER NULL,
    TimeFrom VARCHAR(10) NOT NULL DEFAULT '',
    TimeTo VARCHAR(10) NOT NULL DEFAULT '',
    RowVersion INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS DiaryItems_Period ON DiaryItems (Period);
GO

CREATE TABLE IF NOT EXISTS DiaryThemeItemTypes (
    Id SERIAL PRIMARY KEY,
    ItemKey VARCHAR(64) NOT NULL,
    Description VARCHAR(128) NOT NULL DEFAULT '',
    Type INTEGER NOT NULL
);
GO

CREATE TABLE IF NOT EXISTS DiaryThemes (
    Id SERIAL PRIMARY KEY,
    Name VARCHAR(128) NOT NULL,
    FontName VARCHAR(128) NOT NULL DEFAULT 'Arial',
    FontSize INTEGER NOT NULL DEFAULT 8,
    RowVersion INTEGER NOT NULL DEFAULT 1
);
GO

CREATE TABLE IF NOT EXISTS DiaryThemeItems (
    Id SERIAL PRIMARY KEY,
    DiaryThemeId INTEGER NULL REFERENCES DiaryThemes (Id) ON DELETE CASCADE,
    LongValue INTEGER NULL,
    ImageValue VARCHAR(260) NULL,
    ImageData BYTEA NULL,
    DiaryThemeTypeId INTEGER NOT NULL REFERENCES DiaryThemeItemTypes (Id)
);
CREATE INDEX IF NOT EXISTS DiaryThemeItems_Theme ON DiaryThemeItems (DiaryThemeId);
GO

CREATE PROCEDURE OpenDiaryItem @Id int AS
SELECT Id, Title, Description, Priority, Period, DiaryGroupId, TimeFrom, TimeTo, RowVersion FROM DiaryItems
WHERE Id = @Id
GO

-- Writes the entry of @Id, or makes a new one when there is none; exactly one statement answers
-- with the entry's id. An editor gives the RowVersion it loaded: the entry is then written only
-- while it is still at that version, and never made again when it has been deleted; nothing is
-- answered otherwise.
CREATE PROCEDURE SaveDiaryItem @Id int, @GroupId int, @Title nvarchar(30), @Priority int, @Description nvarchar(1024),
                               @Period datetime, @TimeFrom nvarchar(10), @TimeTo nvarchar(10),
                               @RowVersion int = NULL AS
UPDATE DiaryItems
SET DiaryGroupId = @GroupId, Title = @Title, Priority = @Priority, Description = @Description, Period = @Period,
    TimeFrom = @TimeFrom, TimeTo = @TimeTo, RowVersion = RowVersion + 1
WHERE Id = @Id AND (@RowVersion IS NULL OR RowVersion = @RowVersion)
RETURNING Id;
INSERT INTO DiaryItems (DiaryGroupId, Title, Priority, Description, Period, TimeFrom, TimeTo)
SELECT @GroupId, @Title, @Priority, @Description, @Period, @TimeFrom, @TimeTo
WHERE @RowVersion IS NULL AND NOT EXISTS (SELECT 1 FROM DiaryItems WHERE Id = @Id)
RETURNING Id
GO

CREATE PROCEDURE DeleteDiaryItem @Id int AS
DELETE FROM DiaryItems WHERE Id = @Id
GO

CREATE PROCEDURE OpenDiary AS
SELECT Id, Title, Description, Priority, Period, DiaryGroupId, TimeFrom, TimeTo FROM DiaryItems
ORDER BY Period, TimeFrom, Id
GO

-- The entries of the day of @DisplayDate (its time of day aside), by start time.
CREATE PROCEDURE OpenDiaryByDate FOR SQLITE @DisplayDate datetime AS
SELECT Id, Title, Description, Priority, Period, DiaryGroupId, TimeFrom, TimeTo FROM DiaryItems
WHERE Period >= date(@DisplayDate) AND Period < date(@DisplayDate, '+1 day')
ORDER BY TimeFrom, Id
GO

CREATE PROCEDURE OpenDiaryByDate FOR POSTGRESQL @DisplayDate datetime AS
SELECT Id, Title, Description, Priority, Period, DiaryGroupId, TimeFrom, TimeTo FROM DiaryItems
WHERE Period >= date_trunc('day', @DisplayDate) AND Period < date_trunc('day', @DisplayDate) + INTERVAL '1 day'
ORDER BY TimeFrom, Id
GO

-- The days of the month of @Date that have entries, one row each.
CREATE PROCEDURE OpenDiaryByMonth FOR SQLITE @Date datetime AS
SELECT Period FROM DiaryItems
WHERE Period >= date(@Date, 'start of month') AND Period < date(@Date, 'start of month', '+1 month')
GROUP BY Period ORDER BY Period
GO

CREATE PROCEDURE OpenDiaryByMonth FOR POSTGRESQL @Date datetime AS
SELECT Period FROM DiaryItems
WHERE Period >= date_trunc('month', @Date) AND Period < date_trunc('month', @Date) + INTERVAL '1 month'
GROUP BY Period ORDER BY Period
GO

CREATE PROCEDURE OpenDiaryItemType @Id int AS
SELECT Id, ItemKey AS key, Description, Type FROM DiaryThemeItemTypes WHERE Id = @Id
GO

CREATE PROCEDURE SaveDiaryItemType @Id int, @Key nvarchar(64), @Description nvarchar(128), @ItemType int AS
UPDATE DiaryThemeItemTypes SET ItemKey = @Key, Description = @Description, Type = @ItemType WHERE Id = @Id
RETURNING Id;
INSERT INTO DiaryThemeItemTypes (ItemKey, Description, Type)
SELECT @Key, @Description, @ItemType
WHERE NOT EXISTS (SELECT 1 FROM DiaryThemeItemTypes WHERE Id = @Id)
RETURNING Id
GO

CREATE PROCEDURE DeleteDiaryItemType @Id int AS
DELETE FROM DiaryThemeItemTypes WHERE Id = @Id
GO

CREATE PROCEDURE OpenDiaryThemes AS
SELECT Id FROM DiaryThemes ORDER BY Id
GO

-- A theme and then its elements. Names compare ignoring letter case; the oldest theme of a name
-- answers.
CREATE PROCEDURE OpenDiaryThemeByName @Name nvarchar(128) AS
SELECT Name, FontName, FontSize, Id FROM DiaryThemes WHERE lower(Name) = lower(@Name) ORDER BY Id LIMIT 1;
SELECT Id, DiaryThemeId, LongValue, ImageData, DiaryThemeTypeId FROM DiaryThemeItems
WHERE DiaryThemeId = (SELECT Id FROM DiaryThemes WHERE lower(Name) = lower(@Name) ORDER BY Id LIMIT 1)
ORDER BY Id
GO

CREATE PROCEDURE OpenDiaryThemeById @Id int AS
SELECT Name, FontName, FontSize, Id FROM DiaryThemes WHERE Id = @Id;
SELECT Id, DiaryThemeId, LongValue, ImageData, DiaryThemeTypeId FROM DiaryThemeItems WHERE DiaryThemeId = @Id
ORDER BY Id
GO

-- An editor gives the RowVersion it loaded: the theme is then written only while it is still at
-- that version, and never made again when it has been deleted; nothing is answered otherwise.
CREATE PROCEDURE SaveDiaryTheme @Id int, @Name nvarchar(128), @FontName nvarchar(128), @FontSize int,
                                @RowVersion int = NULL AS
UPDATE DiaryThemes SET Name = @Name, FontName = @FontName, FontSize = @FontSize, RowVersion = RowVersion + 1
WHERE Id = @Id AND (@RowVersion IS NULL OR RowVersion = @RowVersion)
RETURNING Id;
INSERT INTO DiaryThemes (Name, FontName, FontSize)
SELECT @Name, @FontName, @FontSize
WHERE @RowVersion IS NULL AND NOT EXISTS (SELECT 1 FROM DiaryThemes WHERE Id = @Id)
RETURNING Id
GO

-- What the theme editor compares with when it saves: the theme's font and its elements' values
-- ("Description value", in element order), with the version every save of the theme raises.
CREATE PROCEDURE OpenDiaryThemeState FOR SQLITE @Id int AS
SELECT D.Name, D.FontName, D.FontSize, D.RowVersion,
       (SELECT group_concat(Item, '; ') FROM
          (SELECT T.Description || ' ' || COALESCE(CAST(I.LongValue AS TEXT), '') AS Item
           FROM DiaryThemeItems I JOIN DiaryThemeItemTypes T ON T.Id = I.DiaryThemeTypeId
           WHERE I.DiaryThemeId = D.Id ORDER BY I.Id)) AS Elements
FROM DiaryThemes D WHERE D.Id = @Id
GO

CREATE PROCEDURE OpenDiaryThemeState FOR POSTGRESQL @Id int AS
SELECT D.Name, D.FontName, D.FontSize, D.RowVersion,
       (SELECT string_agg(T.Description || ' ' || COALESCE(CAST(I.LongValue AS TEXT), ''), '; ' ORDER BY I.Id)
        FROM DiaryThemeItems I JOIN DiaryThemeItemTypes T ON T.Id = I.DiaryThemeTypeId
        WHERE I.DiaryThemeId = D.Id) AS Elements
FROM DiaryThemes D WHERE D.Id = @Id
GO

-- The theme and its elements.
CREATE PROCEDURE DeleteDiaryTheme @Id int AS
DELETE FROM DiaryThemeItems WHERE DiaryThemeId = @Id;
DELETE FROM DiaryThemes WHERE Id = @Id
GO

CREATE PROCEDURE SaveDiaryThemeItem @Id int, @DiaryThemeId int, @Colour int, @ItemType int, @ImageValue nvarchar(260),
                                    @ImageData image AS
UPDATE DiaryThemeItems
SET DiaryThemeId = NULLIF(@DiaryThemeId, -1), LongValue = @Colour, DiaryThemeTypeId = @ItemType,
    ImageValue = @ImageValue, ImageData = @ImageData
WHERE Id = @Id
RETURNING Id;
INSERT INTO DiaryThemeItems (DiaryThemeId, LongValue, DiaryThemeTypeId, ImageValue, ImageData)
SELECT NULLIF(@DiaryThemeId, -1), @Colour, @ItemType, @ImageValue, @ImageData
WHERE NOT EXISTS (SELECT 1 FROM DiaryThemeItems WHERE Id = @Id)
RETURNING Id
GO

-- The element types of the diary's themes and the theme "Default" with one element of each,
-- each added once.
CREATE PROCEDURE lbx_CreateDiaryThemeDefaults AS
INSERT INTO DiaryThemeItemTypes (ItemKey, Description, Type)
SELECT T.column1, T.column2, T.column3
FROM (VALUES ('ColorBackground', 'Day Background', 1, 1), ('ColorPrevBackground', 'Other Month Background', 1, 2),
             ('ColorSelBackground', 'Selected Day Background', 1, 3), ('ColorBorder', 'Border', 1, 4),
             ('ColorDay', 'Day Heading', 1, 5), ('ColorDayOfWeek', 'Day of Week', 1, 6),
             ('ColorWeek', 'Week Text', 1, 7), ('HdrBackground', 'Header Background', 2, 8)) AS T
WHERE NOT EXISTS (SELECT 1 FROM DiaryThemeItemTypes WHERE lower(DiaryThemeItemTypes.ItemKey) = lower(T.column1))
ORDER BY T.column4;
INSERT INTO DiaryThemes (Name, FontName, FontSize)
SELECT 'Default', 'Arial', 8
WHERE NOT EXISTS (SELECT 1 FROM DiaryThemes WHERE lower(Name) = 'default');
INSERT INTO DiaryThemeItems (DiaryThemeId, LongValue, DiaryThemeTypeId)
SELECT D.Id, C.column2, T.Id
FROM DiaryThemes D
JOIN DiaryThemeItemTypes T ON 1 = 1
JOIN (VALUES ('colorbackground', 16777215), ('colorprevbackground', 15132390), ('colorselbackground', 13434828),
             ('colorborder', 8421504), ('colorday', 0), ('colordayofweek', 8388608), ('colorweek', 8388608),
             ('hdrbackground', 0)) AS C
  ON lower(T.ItemKey) = C.column1
WHERE D.Id = (SELECT MIN(Id) FROM DiaryThemes WHERE lower(Name) = 'default')
  AND NOT EXISTS (SELECT 1 FROM DiaryThemeItems I WHERE I.DiaryThemeId = D.Id AND I.DiaryThemeTypeId = T.Id)
ORDER BY T.Id
GO

-- Bureau batches: the staff cards waiting to be printed here in one run or sent to a card bureau.
-- The open batch is the one not yet closed; closing keeps it as a record of what was sent. A
-- member is in a batch once.
CREATE TABLE IF NOT EXISTS BureauBatches (
    Id SERIAL PRIMARY KEY,
    Opened TIMESTAMP NOT NULL DEFAULT (GETDATE()),
    Closed TIMESTAMP NULL
);
GO

CREATE TABLE IF NOT EXISTS BureauRecords (
    Id SERIAL PRIMARY KEY,
    BureauId INTEGER NOT NULL REFERENCES BureauBatches (Id),
    RecordId INTEGER NOT NULL,
    Extra VARCHAR(1024) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS BureauRecords_Batch ON BureauRecords (BureauId, RecordId);
GO

-- Stores an entry and answers its id. @BureauId -1 puts a new entry into the open batch, opening
-- one when there is none; a member already in that batch keeps the entry it has.
CREATE PROCEDURE SaveBureauRecord @Id int, @RecordId int, @BureauId int, @Extra nvarchar(1024) AS
INSERT INTO BureauBatches (Opened)
SELECT GETDATE() WHERE @BureauId = -1 AND NOT EXISTS (SELECT 1 FROM BureauBatches WHERE Closed IS NULL);
UPDATE BureauRecords SET RecordId = @RecordId, Extra = @Extra WHERE Id = @Id;
INSERT INTO BureauRecords (BureauId, RecordId, Extra)
SELECT B.Id, @RecordId, @Extra
FROM (SELECT CASE WHEN @BureauId = -1 THEN (SELECT MAX(Id) FROM BureauBatches WHERE Closed IS NULL)
                  ELSE @BureauId END AS Id) B
WHERE NOT EXISTS (SELECT 1 FROM BureauRecords WHERE Id = @Id)
  AND NOT EXISTS (SELECT 1 FROM BureauRecords R WHERE R.BureauId = B.Id AND R.RecordId = @RecordId);
SELECT COALESCE((SELECT Id FROM BureauRecords WHERE Id = @Id),
                (SELECT MIN(R.Id) FROM BureauRecords R
                 WHERE R.RecordId = @RecordId AND R.BureauId = CASE WHEN @BureauId = -1
                       THEN (SELECT MAX(Id) FROM BureauBatches WHERE Closed IS NULL) ELSE @BureauId END)) AS Id
GO

CREATE PROCEDURE DeleteBureauRecord @RecordId int AS
DELETE FROM BureauRecords
WHERE RecordId = @RecordId AND BureauId IN (SELECT Id FROM BureauBatches WHERE Closed IS NULL)
GO

CREATE PROCEDURE DeleteAllBureauRecords AS
DELETE FROM BureauRecords WHERE BureauId IN (SELECT Id FROM BureauBatches WHERE Closed IS NULL)
GO

-- Closes the batch with the cards that went out: the entries whose ids @Burnt lists, each between
-- commas (",3,7,"). A member's entry added since that list was read moves to an open batch for the
-- next burn. Without a list every entry closes with the batch.
CREATE PROCEDURE CloseBureauGroup @BureaId int, @Burnt ntext = NULL AS
INSERT INTO BureauBatches (Opened)
SELECT GETDATE()
WHERE EXISTS (SELECT 1 FROM BureauRecords R
              WHERE R.BureauId = @BureaId AND @Burnt IS NOT NULL
                AND @Burnt NOT LIKE ('%,' || CAST(R.Id AS TEXT) || ',%'))
  AND NOT EXISTS (SELECT 1 FROM BureauBatches WHERE Closed IS NULL AND Id <> @BureaId);
UPDATE BureauRecords
SET BureauId = (SELECT MAX(Id) FROM BureauBatches WHERE Closed IS NULL AND Id <> @BureaId)
WHERE BureauId = @BureaId AND @Burnt IS NOT NULL AND @Burnt NOT LIKE ('%,' || CAST(Id AS TEXT) || ',%')
  AND EXISTS (SELECT 1 FROM Staff S WHERE S.Id = BureauRecords.RecordId);
UPDATE BureauBatches SET Closed = GETDATE() WHERE Id = @BureaId AND Closed IS NULL
GO

-- The open batch's members still on record, in the order they were added, with the whole staff
-- row; the filter is a beginning of the surname, letter case aside.
CREATE PROCEDURE BureauWindow @Filter nvarchar(50) AS
SELECT S.*, R.RecordId AS RecordId, R.BureauId AS BureauId, R.Id AS BureauRecordId, R.Extra AS Extra
FROM BureauRecords R
JOIN BureauBatches B ON B.Id = R.BureauId AND B.Closed IS NULL
JOIN Staff S ON S.Id = R.RecordId
WHERE substr(lower(S.Surname), 1, length(@Filter)) = lower(@Filter)
ORDER BY R.Id
GO

-- The counts that decide whether the staff import may delete all staff first.
CREATE PROCEDURE GetStats AS
SELECT (SELECT COUNT(*) FROM Visit) AS EventCount, (SELECT COUNT(*) FROM Appointments) AS AppointmentCount,
       (SELECT COUNT(*) FROM Staff) AS StaffCount
GO

-- Deletes every staff record, but only with the import's guard word and only while no visit or
-- appointment refers to staff; answers the number of staff records left.
CREATE PROCEDURE DeleteAllStaff @Guard nvarchar(16) AS
DELETE FROM Staff
WHERE @Guard = 'ImportReplaces' AND NOT EXISTS (SELECT 1 FROM Visit) AND NOT EXISTS (SELECT 1 FROM Appointments);
SELECT COUNT(*) AS StaffLeft FROM Staff
GO

-- The visitor list window's four lists: every visitor, the hundred signed in last, the excluded
-- ones and the hundred added last. Each holds the visitors not deleted whose stored name or
-- company begins with @Filter (letter case aside; every typed character, "%" and "_" too, stands
-- for itself), of one visitor type or, without @VType, of every type; Login is the visitor's last
-- sign-in, null for none.
CREATE PROCEDURE VisitorWindow @Filter nvarchar(50), @VType int = NULL AS
SELECT V.Id, V.Name, V.Company, V.Tel, V.Mobile, V.Email, V.CarReg, L.Login
FROM Visitor V LEFT JOIN (SELECT VisitorId, MAX(Login) AS Login FROM Visit GROUP BY VisitorId) L ON L.VisitorId = V.Id
WHERE V.Deleted IS NULL AND (@VType IS NULL OR V.Type = @VType)
  AND (substr(lower(V.Name), 1, length(@Filter)) = lower(@Filter)
       OR substr(lower(V.Company), 1, length(@Filter)) = lower(@Filter))
ORDER BY lower(V.Name), V.Id
GO

CREATE PROCEDURE VisitorWindowLast100 @Filter nvarchar(50), @VType int = NULL AS
SELECT V.Id, V.Name, V.Company, V.Tel, V.Mobile, V.Email, V.CarReg, L.Login
FROM Visitor V JOIN (SELECT VisitorId, MAX(Login) AS Login FROM Visit GROUP BY VisitorId) L ON L.VisitorId = V.Id
WHERE V.Deleted IS NULL AND (@VType IS NULL OR V.Type = @VType)
  AND (substr(lower(V.Name), 1, length(@Filter)) = lower(@Filter)
       OR substr(lower(V.Company), 1, length(@Filter)) = lower(@Filter))
ORDER BY L.Login DESC, V.Id DESC
LIMIT 100
GO

CREATE PROCEDURE VisitorWindowExcluded @Filter nvarchar(50), @VType int = NULL AS
SELECT V.Id, V.Name, V.Company, V.Tel, V.Mobile, V.Email, V.CarReg, L.Login
FROM Visitor V LEFT JOIN (SELECT VisitorId, MAX(Login) AS Login FROM Visit GROUP BY VisitorId) L ON L.VisitorId = V.Id
WHERE V.Deleted IS NULL AND V.Excluded IS NOT NULL AND (@VType IS NULL OR V.Type = @VType)
  AND (substr(lower(V.Name), 1, length(@Filter)) = lower(@Filter)
       OR substr(lower(V.Company), 1, length(@Filter)) = lower(@Filter))
ORDER BY lower(V.Name), V.Id
GO

CREATE PROCEDURE VisitorWindowRecentAdds @Filter nvarchar(50), @VType int = NULL AS
SELECT V.Id, V.Name, V.Company, V.Tel, V.Mobile, V.Email, V.CarReg, L.Login
FROM Visitor V LEFT JOIN (SELECT VisitorId, MAX(Login) AS Login FROM Visit GROUP BY VisitorId) L ON L.VisitorId = V.Id
WHERE V.Deleted IS NULL AND (@VType IS NULL OR V.Type = @VType)
  AND (substr(lower(V.Name), 1, length(@Filter)) = lower(@Filter)
       OR substr(lower(V.Company), 1, length(@Filter)) = lower(@Filter))
ORDER BY V.Id DESC
LIMIT 100
GO

-- Deletes a visitor type only while no visitor record is of it, in one call, so that a visitor
-- recorded meanwhile at another desk keeps its type: the number of visitor records of the type,
-- and the type is gone when that number is 0.
CREATE PROCEDURE DeleteUnusedVisitorType FOR POSTGRESQL @TypeId int AS
WITH Used AS (SELECT COUNT(*) AS InUse FROM Visitor WHERE Type = @TypeId),
Done AS (DELETE FROM VisitorTypes WHERE Type = @TypeId AND (SELECT InUse FROM Used) = 0 RETURNING Type)
SELECT InUse FROM Used
GO

CREATE PROCEDURE DeleteUnusedVisitorType @TypeId int AS
SELECT COUNT(*) AS InUse FROM Visitor WHERE Type = @TypeId;
DELETE FROM VisitorTypes WHERE Type = @TypeId AND NOT EXISTS (SELECT 1 FROM Visitor WHERE Type = @TypeId)
GO
