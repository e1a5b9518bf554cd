// The error numbers that the database layer raises (as LbxError) and hands to the error logger:
// fixed numbers for the conditions that the layer finds itself, so that error reports and callers
// can tell them apart; server errors carry the server's own message and code in the description.
#pragma once

#include "foundation/LbxError.h"

namespace DatabaseErrors {

// A command failed in the database (the server's message and code follow in the description).
inline constexpr int CommandFailed = -2147217900;
// The connection could not be opened.
inline constexpr int ConnectFailed = -2147467259;
// No open connection: the database object has not been given a connection string yet.
inline constexpr int NoConnection = 3709;
// A result set was read with no current row.
inline constexpr int NoCurrentRecord = 3021;
// A field name or index that the result set does not have.
inline constexpr int ItemNotFound = 3265;
// The procedure is not in the database's procedure catalog.
inline constexpr int ProcedureNotFound = 2812;
// A call that gives a procedure fewer or more arguments than it declares.
inline constexpr int MissingArgument = 201;
inline constexpr int TooManyArguments = 8144;
// A script batch or an "EXEC " command that cannot be understood.
inline constexpr int SyntaxError = 102;

// The errors of those conditions with the client's own descriptions.
LbxError NoConnectionFailure();
LbxError NoCurrentRecordFailure();
LbxError ItemNotFoundFailure(const QString& item);
// True for a failure of the link to the server rather than of a statement: a connection that
// could not be made, or a server's SQLSTATE of a connection exception (class 08) or of a server
// that ended the session (57P01 to 57P03), which a failure's description ends with.
bool IsLinkFailure(const LbxError& error);

} // namespace DatabaseErrors
