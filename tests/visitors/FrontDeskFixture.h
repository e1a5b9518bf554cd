// The front desk's tests on both engines: a signed-on operator ("Anna") at site 1 with its
// location, the visitor types read, a visitor "Smith!John" of Acme and a host "Jones!Mary" of
// Sales. The program-wide state is put back afterwards.
#pragma once

#include "database/DatabaseFixture.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/VisitorTypeTable.h"

class FrontDeskTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        LobbrixState::Program().Reset();
        LobbrixState::Program().SetSiteCode(1);
        LbxBASADO::ReadLocations();
        VisitorTypeTable::Program().Read();
        Db().RunQueryString(QStringLiteral("CreateUser"), QStringLiteral("Anna"), 16);
        m_operator = Scalar(QStringLiteral("SELECT MAX(Id) FROM Users")).ToLong();
        LobbrixState::Program().OperatorId = static_cast<qint16>(m_operator);
        LobbrixState::Program().OperatorName = QStringLiteral("Anna");
        m_visitor = AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme"), QStringLiteral("AB12CDE"));
        m_host = AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales"));
        m_notifier.Clear();
    }

    void TearDown() override
    {
        LobbrixState::Program().Reset();
        DatabaseTest::TearDown();
    }

    qint32 m_operator = 0;
    qint32 m_visitor = 0;
    qint32 m_host = 0;
};
