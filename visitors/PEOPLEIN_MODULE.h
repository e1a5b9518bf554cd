// The signed-in test that many windows ask about a visitor.
#pragma once

#include <QtGlobal>

namespace PEOPLEIN_MODULE {

// The id of the visitor's open visit; 0 when the visitor is not signed in. A look-up that failed
// (and was logged by the database layer) throws LbxError (object not set).
qint32 IsVisitorLoggedIn(qint32 visitorId);

} // namespace PEOPLEIN_MODULE
