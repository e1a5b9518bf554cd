/*
 * Supplies four CREATE PROCEDURE texts as constants; nothing is run here. CreateStaff and
 * SaveStaff write a Staff row, stamp Edited and return the row's id, while the two reports join
 * visitors, visits and staff. Both reports take a visit as still open while its SiteCodeOut is
 * NULL. ReportCurrentlyIn puts "* " before the name of a visitor with unacknowledged messages,
 * which are counted per visitor before the join so that several messages don't repeat the visit.
 */
#include "database/StaffCarRegProcedures.h"

namespace StaffCarRegProcedures {

// SaveStaff updates whatever the version when @RowVersion is NULL; otherwise the stored version
// must match. With 4 stored, a caller passing 4 leaves 5 behind, and a second caller still passing
// 4 changes nothing and gets no row back. ReportCarReg finds registrations by prefix in any case,
// and an empty search finds none. The substr test beside LIKE makes % and _ count as plain
// characters: "A_1" finds "A_1X" but not "AB1X". Staff ids are raised by 2000000, so staff member
// 5 is listed as 2000005, and Kind DESC puts visitors before staff.
QStringList Batches()
{
    // The same texts as in createdatabase.sql (a test holds them equal).
    return {
        QStringLiteral(R"SQL(CREATE PROCEDURE ReportCurrentlyIn AS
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
ORDER BY C.Login, C.Id)SQL"),
        QStringLiteral(
            R"SQL(CREATE PROCEDURE CreateStaff (@Name nvarchar(60), @Email nvarchar(50), @Dept nvarchar(40), @Tel nvarchar(15),
                              @Location nvarchar(50), @AltContact nvarchar(60), @Mobile nvarchar(32), @Comments ntext,
                              @Surname nvarchar(60), @Forename nvarchar(60), @CarReg nvarchar(8)) AS
INSERT INTO Staff (Name, Email, Mobile, Dept, Tel, Location, AltContact, Comments, Edited, Surname, Forename, CarReg)
VALUES (@Name, @Email, @Mobile, @Dept, @Tel, @Location, @AltContact, @Comments, GETDATE(), @Surname, @Forename, @CarReg)
RETURNING Id AS id)SQL"),
        QStringLiteral(
            R"SQL(CREATE PROCEDURE SaveStaff (@ID int, @Name nvarchar(60), @Email nvarchar(50), @Dept nvarchar(40), @Tel nvarchar(15),
                            @Location nvarchar(50), @AltContact nvarchar(60), @Mobile nvarchar(32), @Comments ntext,
                            @Surname nvarchar(60), @Forename nvarchar(60), @CarReg nvarchar(8),
                            @RowVersion int = NULL) AS
UPDATE Staff SET Name = @Name, Email = @Email, Mobile = @Mobile, Dept = @Dept, Tel = @Tel, Location = @Location,
                 AltContact = @AltContact, Comments = @Comments, Edited = GETDATE(), Surname = @Surname,
                 Forename = @Forename, CarReg = @CarReg, RowVersion = RowVersion + 1
WHERE Id = @ID AND (@RowVersion IS NULL OR RowVersion = @RowVersion)
RETURNING Id)SQL"),
        QStringLiteral(R"SQL(CREATE PROCEDURE ReportCarReg (@pvc_CarReg varchar(250)) AS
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
ORDER BY Kind DESC, CarReg, ID)SQL"),
    };
}

} // namespace StaffCarRegProcedures
