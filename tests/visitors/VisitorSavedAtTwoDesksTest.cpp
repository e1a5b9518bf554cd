// The visitor editor open at two desks on both engines: the second save is told what the first
// changed and keeps exactly the values the operator chose; a save after the other desk deleted the
// visitor stores nothing and says so.
#include "PassFixture.h"

#include "visitors/EditVisitorModel.h"

namespace {

// Plays two desks with two editor models open on the same visitor row and checks what the second
// save does with the first one's changes. Both models load before either saves, so the second
// still holds the old values when it saves. The notifier stands in for the operator: it records
// the question and returns the answer set beforehand. The stored columns are then compared with
// what the second model shows.
class VisitorSavedAtTwoDesksTest : public PassTest
{
protected:
    QString Column(const char* column)
    {
        // The column name is put into the text because a placeholder can stand only for a value.
        // NULL comes back as an empty string, the same as a column stored empty.
        const Variant value =
            Scalar(QStringLiteral("SELECT %1 FROM Visitor WHERE Id = ?").arg(QLatin1String(column)), {m_visitor});
        return value.IsNull() ? QString() : value.ToText();
    }
};

TEST_P(VisitorSavedAtTwoDesksTest, TheSecondSaveIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        bool writeMine;
        const char* company;
        const char* carReg;
        const char* mobile;
    };
    // With "theirs kept", the second desk's own mobile number is dropped as well. With "mine
    // written over theirs", its whole record is written, so company and registration go back to
    // "Acme" and "AB12CDE", although nobody typed them at that desk.
    const Case cases[] = {
        {"theirs kept", false, "Brix", "XY99ZZZ", ""},
        {"mine written over theirs", true, "Acme", "AB12CDE", "07700 900123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the row back to known values, as the case before has left its own in it.
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Company = 'Acme', CarReg = 'AB12CDE', Mobile = '' "
                                                "WHERE Id = ?"),
                                 {m_visitor});
        EditVisitorModel deskA;
        EditVisitorModel deskB;
        ASSERT_TRUE(deskA.Open(m_visitor)) << Messages().toStdString();
        // Has to come before desk A's save; opened later, desk B would load "Brix" and there would
        // be nothing to ask about.
        ASSERT_TRUE(deskB.Open(m_visitor)) << Messages().toStdString();
        deskA.SetText(EditVisitorModel::VisitorCompany, QStringLiteral("Brix"));
        deskA.SetText(EditVisitorModel::VisitorCarReg, QStringLiteral("XY99ZZZ"));
        ASSERT_TRUE(deskA.SaveData()) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

        deskB.SetText(EditVisitorModel::VisitorMobile, QStringLiteral("07700 900123"));
        // The answer has to be in place before SaveData, which asks its question during the call.
        m_notifier.SetAnswer(c.writeMine);
        // Answering no makes SaveData return false, although desk B is brought up to date all the
        // same.
        EXPECT_EQ(deskB.SaveData(), c.writeMine);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        const RecordingNotifier::Message& told = m_notifier.Messages().front();
        EXPECT_EQ(told.kind, Notifier::Kind::YesNo);
        EXPECT_TRUE(told.text.contains(QStringLiteral("Company: \"Brix\" (was \"Acme\")"))) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QStringLiteral("Car registration: \"XY99ZZZ\" (was \"AB12CDE\")")))
            << told.text.toStdString();
        EXPECT_FALSE(told.text.contains(QStringLiteral("Mobile"))) << "the other desk did not change it";
        EXPECT_EQ(Column("Company"), QLatin1String(c.company));
        EXPECT_EQ(Column("CarReg"), QLatin1String(c.carReg));
        EXPECT_EQ(Column("Mobile"), QLatin1String(c.mobile));
        // Desk B now shows what is stored, and its next save asks nothing.
        EXPECT_EQ(deskB.Text(EditVisitorModel::VisitorCompany), QLatin1String(c.company));
        EXPECT_EQ(deskB.Text(EditVisitorModel::VisitorMobile), QLatin1String(c.mobile));
        // The next check expects no message at all, so the question just answered must be cleared
        // first.
        m_notifier.Clear();
        deskB.SetText(EditVisitorModel::VisitorTown, QStringLiteral("Leeds"));
        // No second question shows that desk B now compares with the row as it stands after the
        // first question, under either answer.
        EXPECT_TRUE(deskB.SaveData()) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
        EXPECT_EQ(Column("Town"), QStringLiteral("Leeds"));
        // Saving the town must not bring back the company that was turned down.
        EXPECT_EQ(Column("Company"), QLatin1String(c.company));
        m_notifier.Clear();
    }
}

TEST_P(VisitorSavedAtTwoDesksTest, ASaveAfterAnotherDeskDeletedTheVisitorStoresNothing)
{
    EditVisitorModel deskB;
    // Loaded while the visitor still exists, so the model learns of the deletion only when it
    // saves.
    ASSERT_TRUE(deskB.Open(m_visitor)) << Messages().toStdString();
    // Deleting marks the row and does not remove it, which is why its columns can still be read
    // below.
    Db().RunQueryLong(QStringLiteral("VisitorDeleted"), m_visitor);
    deskB.SetText(EditVisitorModel::VisitorCompany, QStringLiteral("Brix"));
    EXPECT_FALSE(deskB.SaveData());
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: Smith, John has been deleted at another desk. Your "
                                         "changes have not been saved."));
    EXPECT_EQ(Column("Company"), QStringLiteral("Acme"));
    EXPECT_FALSE(Column("Deleted").isEmpty()) << "the visitor stays deleted";
    // The refused save also closes the editor to further saves.
    EXPECT_FALSE(deskB.CanSave());
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitorSavedAtTwoDesksTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
