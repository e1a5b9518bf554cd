// The visitor editor's model on both engines: loading a record (its type, its exclusion), a
// record that cannot be loaded, saving new and stored visitors with the duplicate check, failed
// saves that keep the edits, "Save and new from same company", the exclusion commands and the
// preview's fields.
#include "PassFixture.h"

#include "database/RecordSet.h"
#include "visitors/EditVisitorModel.h"
#include "visitors/SwipeControl.h"
#include "visitors/VisitorTypeTable.h"

namespace {

// Takes the visitor editor's model through its commands without a window and compares the boxes,
// flags and captions with the rows in the database. A test opens a stored visitor with Open or
// starts one with OpenNew, changes boxes with SetText and then saves, copies or excludes. The
// model's questions and complaints go to the fixture's notifier, which also supplies the yes or
// no, so the answer must be set before the command runs. A visitor id of -1 means that nothing is
// stored yet. Types come from a table shared by the whole program, which has to be read again
// after a type is added.
class EditVisitorModelTest : public PassTest
{
protected:
    qint16 AddType(const QString& name, const QString& layout = QStringLiteral("visitor.bnl"))
    {
        // The id is taken after Save, and the shared table is read again before it is returned, so
        // a model opened next already lists the new type.
        VisitorType type;
        type.Name = name;
        type.ValidFor = 1;
        type.SetFilename(layout);
        EXPECT_TRUE(type.Save(-1)) << Messages().toStdString();
        VisitorTypeTable::Program().Read();
        return type.Id;
    }
    qint64 Visitors() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Visitor")).ToLong(); }
    QString Column(qint32 id, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; pass fixed
        // names only. A NULL comes back as an empty string and cannot be told from stored empty
        // text.
        const Variant value =
            Scalar(QStringLiteral("SELECT %1 FROM Visitor WHERE Id = ?").arg(QLatin1String(column)), {id});
        return value.IsNull() ? QString() : value.ToText();
    }
    // A chooser that records whether it was asked and answers the given id.
    EditVisitorModel::DuplicateChooser Chooser(qint32 answer, QList<qint32>* offered)
    {
        // The list is held by pointer and must outlive the chooser. It stays empty when the
        // chooser is not called, which is how the tests see that no duplicate check took place.
        return [answer, offered](std::shared_ptr<RecordSet>& candidates) {
            for (; !candidates->AtEnd(); candidates->MoveNext())
                offered->append(candidates->Field(QStringLiteral("Id")).ToLong());
            // The set arrives by reference, so the reset also empties the caller's pointer: the
            // model has to cope with a chooser that has used up the candidates.
            candidates->Close();
            candidates.reset();
            return answer;
        };
    }
};

TEST_P(EditVisitorModelTest, AStoredVisitorLoadsWithItsTypeAndExclusion)
{
    const qint16 guest = AddType(QStringLiteral("Guest"));
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Town = 'Leeds', Type = ? WHERE Id = ?"),
                             {qint32(guest), m_visitor});
    EditVisitorModel model;
    ASSERT_TRUE(model.Open(m_visitor)) << Messages().toStdString();
    // The caption is the type's name followed by the visitor's name, so it also shows that the
    // type was found.
    EXPECT_EQ(model.Caption, QStringLiteral("Guest: Smith, John"));
    EXPECT_EQ(model.Text(EditVisitorModel::VisitorName), QStringLiteral("Smith, John"));
    EXPECT_EQ(model.Text(EditVisitorModel::VisitorCompany), QStringLiteral("Acme"));
    EXPECT_EQ(model.Text(EditVisitorModel::VisitorTown), QStringLiteral("Leeds"));
    EXPECT_EQ(model.Text(EditVisitorModel::VisitorCarReg), QStringLiteral("AB12CDE"));
    EXPECT_TRUE(model.TypeListVisible());
    // Asserted, because a negative index would make the lookup in the next line run outside the
    // list.
    ASSERT_GE(model.SelectedType(), 0);
    EXPECT_EQ(model.Types().at(model.SelectedType()).id, guest);
    EXPECT_FALSE(model.PreviewProblemVisible());
    EXPECT_FALSE(model.Preview().isNull());
    EXPECT_FALSE(model.ExcludedFrameVisible);
    EXPECT_TRUE(model.MarkAsExcludedVisible);

    // The row is changed behind the model and the same object is opened again, so flags left over
    // from the first Open would show up here.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Excluded = CURRENT_TIMESTAMP WHERE Id = ?"),
                             {m_visitor});
    ASSERT_TRUE(model.Open(m_visitor)) << Messages().toStdString();
    EXPECT_TRUE(model.ExcludedFrameVisible);
    EXPECT_FALSE(model.MarkAsExcludedVisible);
    // The two spaces after the name belong to the expected caption.
    EXPECT_EQ(model.ExcludedFrameCaption, QStringLiteral("Smith, John  is excluded"));
    EXPECT_TRUE(model.PersonLeftAt.startsWith(QStringLiteral("Smith, John was excluded on ")));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_P(EditVisitorModelTest, AVisitorOfATypeThatIsGoneOpensWithTheBuiltInTypeAndTheWindowSaysSo)
{
    AddType(QStringLiteral("Contractor"));
    const struct
    {
        const char* type;
        bool gone;
    } cases[] = {{"999", true}, {"0", false}};
    // 999 matches no type and 0 is the built-in one. Both open as "Visitor" without a message, but
    // only 999 gets a note, and that note has to name the number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = %1 WHERE Id = ?").arg(QLatin1String(c.type)),
                                 {m_visitor});
        m_notifier.Clear();
        EditVisitorModel model;
        ASSERT_TRUE(model.Open(m_visitor)) << Messages().toStdString();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
        EXPECT_EQ(model.Caption, QStringLiteral("Visitor: Smith, John"));
        ASSERT_GE(model.SelectedType(), 0);
        EXPECT_EQ(model.Types().at(model.SelectedType()).id, VisitorTypeTable::BuiltInId);
        EXPECT_EQ(model.TypeNote.contains(QLatin1String(c.type)), c.gone) << model.TypeNote.toStdString();
        EXPECT_EQ(model.TypeNote.isEmpty(), !c.gone);
        // No chooser is needed, because a stored visitor is saved without the duplicate check.
        EXPECT_TRUE(model.SaveAndClose(nullptr)) << Messages().toStdString();
        // Saving writes the type that is shown, so the 999 in the row is replaced by 0 although
        // nobody chose a type.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Type FROM Visitor WHERE Id = ?"), {m_visitor}).ToLong(), 0);
    }
}

TEST_P(EditVisitorModelTest, AVisitorWithNeitherSurnameNorForenameIsRefusedAndTheWindowStays)
{
    // Four ways of typing no name: nothing, blanks, and a comma with or without blanks, which
    // splits into two empty parts.
    for (const char* typed : {"", "   ", ",", " , "}) {
        SCOPED_TRACE(typed);
        m_notifier.Clear();
        EditVisitorModel model;
        model.OpenNew(QString::fromLatin1(typed), QStringLiteral("Acme"));
        QList<qint32> offered;
        EXPECT_FALSE(model.SaveAndClose(Chooser(-1, &offered)));
        EXPECT_FALSE(model.SaveAndCopy());
        EXPECT_FALSE(model.Saved());
        // The name is tested before the duplicates are looked up, so the chooser is not asked.
        EXPECT_TRUE(offered.isEmpty());
        EXPECT_EQ(Visitors(), 1);
        // Two notes, one from each of the two save commands.
        EXPECT_EQ(Notes(),
                  QStringList(2, QStringLiteral("Please type the visitor's surname or forename before saving.")));
    }
}

TEST_P(EditVisitorModelTest, ARecordThatCannotBeLoadedCannotBeSaved)
{
    EditVisitorModel model;
    // No row has this id. The one visitor counted at the end is the fixture's own.
    EXPECT_FALSE(model.Open(m_visitor + 100));
    EXPECT_FALSE(Messages().isEmpty());
    EXPECT_FALSE(model.CanSave());
    // Typing is still accepted after the failed load, but it must not turn the empty model into a
    // new visitor that could be saved.
    model.SetText(EditVisitorModel::VisitorName, QStringLiteral("Empty, Box"));
    EXPECT_FALSE(model.SaveAndClose(nullptr));
    EXPECT_FALSE(model.Saved());
    EXPECT_EQ(Visitors(), 1);
}

TEST_P(EditVisitorModelTest, ANewVisitorIsCheckedForDuplicatesBeforeItIsCreated)
{
    // With the fixture's John Smith there are now two Smiths at Acme, and the next line adds one
    // at Beta who should not be offered.
    const qint32 other = AddVisitor(QStringLiteral("Smith!Jane"), QStringLiteral("Acme"));
    AddVisitor(QStringLiteral("Smith!Tom"), QStringLiteral("Beta"));
    const struct
    {
        const char* name;
        const char* company;
        qint32 answer;
        QList<qint32> offered;
        bool created;
    } cases[] = {
        {"Brown, Ann", "Acme", -1, {}, true},
        {"smith, john", "Gamma", -1, {m_visitor}, true},
        {"Smith, Bill", "ACME", other, {m_visitor, other}, false},
        {"Smith, Bill", "Acme", -1, {m_visitor, other}, true},
    };
    // Ann Brown shares only the company, so nobody is offered. "smith, john" at Gamma finds John
    // by his full name, whatever the case or company. "Smith, Bill" at ACME finds both Smiths of
    // that company by surname, but not Tom at Beta.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Counted anew for each case, since the visitors created by earlier cases stay in the
        // table.
        const qint64 before = Visitors();
        EditVisitorModel model;
        model.OpenNew(QString::fromUtf8(test.name), QString::fromUtf8(test.company));
        EXPECT_EQ(model.SelectedType(), 0);
        EXPECT_FALSE(model.Preview().isNull());
        QList<qint32> offered;
        // True in all four cases: picking an existing visitor ends the command as well as creating
        // one does.
        EXPECT_TRUE(model.SaveAndClose(Chooser(test.answer, &offered))) << Messages().toStdString();
        EXPECT_EQ(offered, test.offered);
        EXPECT_EQ(Visitors(), before + (test.created ? 1 : 0));
        // When an existing visitor is picked nothing is written, so Saved stays false while
        // VisitorId becomes the picked id.
        EXPECT_EQ(model.Saved(), test.created);
        if (!test.created)
            EXPECT_EQ(model.VisitorId(), test.answer);
        else
            EXPECT_EQ(Column(model.VisitorId(), "Company"), QString::fromUtf8(test.company));
    }

    // A stored visitor is saved without the check.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"),
                             {QVariant(VisitorTypeTable::Program().Items(1).Id), other});
    EditVisitorModel model;
    ASSERT_TRUE(model.Open(other)) << Messages().toStdString();
    QList<qint32> offered;
    model.SetText(EditVisitorModel::VisitorCarReg, QStringLiteral("LONGREG123"));
    // This chooser would answer with another visitor, so a duplicate check made by mistake would
    // show in the offered list and in the id.
    EXPECT_TRUE(model.SaveAndClose(Chooser(m_visitor, &offered)));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(model.Saved());
    EXPECT_EQ(model.VisitorId(), other);
    // The ten characters of LONGREG123 are cut to the first eight.
    EXPECT_EQ(Column(other, "CarReg"), QStringLiteral("LONGREG1"));
    EXPECT_EQ(model.CancelCaption, QStringLiteral("Close"));
    // The cut is no secret.
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Some text was too long to be stored whole and has been shortened: "
                                                  "CarReg")})
        << Messages().toStdString();
}

TEST_P(EditVisitorModelTest, AFailedSaveKeepsTheEditsAndStopsTheCommand)
{
    EditVisitorModel stored;
    ASSERT_TRUE(stored.Open(m_visitor));
    stored.SetText(EditVisitorModel::VisitorCompany, QStringLiteral("Beta"));
    // Someone else deletes the row meanwhile: nothing is there to save.
    RunScript(QStringLiteral("DELETE FROM Visitor WHERE Id = %1\nGO\n").arg(m_visitor));
    // An update that finds no row counts as a failed save, and the typed company has to survive
    // it.
    EXPECT_FALSE(stored.SaveAndClose(nullptr));
    EXPECT_FALSE(stored.Saved());
    EXPECT_EQ(stored.Text(EditVisitorModel::VisitorCompany), QStringLiteral("Beta"));
    EXPECT_TRUE(Messages().contains(QStringLiteral("has been deleted at another desk"))) << Messages().toStdString();

    // With this procedure gone, creating a visitor fails in the database while the rest keeps
    // working.
    Connection().DropProcedure(QStringLiteral("CreateVisitor"));
    EditVisitorModel fresh;
    fresh.OpenNew(QStringLiteral("Brown, Ann"), QStringLiteral("Acme"));
    fresh.SetText(EditVisitorModel::VisitorMobile, QStringLiteral("0777"));
    // SaveAndCopy clears boxes for the next visitor, so it must stop at the failed save; otherwise
    // the typed name and mobile would be lost.
    EXPECT_FALSE(fresh.SaveAndCopy());
    EXPECT_EQ(fresh.Text(EditVisitorModel::VisitorName), QStringLiteral("Brown, Ann"));
    EXPECT_EQ(fresh.Text(EditVisitorModel::VisitorMobile), QStringLiteral("0777"));
    EXPECT_EQ(fresh.VisitorId(), -1);
    // The answer is yes, so MarkAsExcluded gets past its question to the save it needs first. That
    // save fails, so there is no id and no mark may be set.
    m_notifier.SetAnswer(true);
    fresh.MarkAsExcluded();
    EXPECT_EQ(fresh.VisitorId(), -1);
    EXPECT_TRUE(fresh.MarkAsExcludedVisible);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visitor WHERE Excluded IS NOT NULL")).ToLong(), 0);
    EXPECT_EQ(fresh.CancelCaption, QStringLiteral("Cancel"));
}

TEST_P(EditVisitorModelTest, SaveAndNewFromTheSameCompanyKeepsTheCompanysDetails)
{
    EditVisitorModel model;
    model.OpenNew(QStringLiteral("Brown, Ann"), QStringLiteral("Acme"));
    // The flag tells whether the box keeps its text for the next visitor: the details of the
    // company and the comments do, those of the person and the car do not.
    const std::pair<EditVisitorModel::Box, bool> boxes[] = {
        {EditVisitorModel::VisitorTel, true},      {EditVisitorModel::VisitorAddress1, true},
        {EditVisitorModel::VisitorTown, true},     {EditVisitorModel::VisitorPostcode, true},
        {EditVisitorModel::VisitorComments, true}, {EditVisitorModel::VisitorMobile, false},
        {EditVisitorModel::VisitorEmail, false},   {EditVisitorModel::VisitorCarMake, false},
        {EditVisitorModel::VisitorCarReg, false},  {EditVisitorModel::VisitorCarColour, false},
    };
    // Each box gets an "x" and its own number, so a value that ends up in the wrong box or column
    // is noticed.
    for (const auto& [box, kept] : boxes)
        model.SetText(box, QStringLiteral("x%1").arg(int(box)));
    ASSERT_TRUE(model.SaveAndCopy()) << Messages().toStdString();
    // The model has already moved on to the next visitor, with id -1, so the id of the saved one
    // is read from the table.
    const qint32 first = Scalar(QStringLiteral("SELECT MAX(Id) FROM Visitor")).ToLong();
    EXPECT_EQ(Column(first, "Surname"), QStringLiteral("Brown"));
    EXPECT_EQ(Column(first, "Forename"), QStringLiteral("Ann"));
    EXPECT_EQ(Column(first, "Mobile"), QStringLiteral("x%1").arg(int(EditVisitorModel::VisitorMobile)));
    EXPECT_EQ(model.VisitorId(), -1);
    EXPECT_EQ(model.Caption, QStringLiteral("New Visitor"));
    EXPECT_TRUE(model.Text(EditVisitorModel::VisitorName).isEmpty());
    EXPECT_EQ(model.Text(EditVisitorModel::VisitorCompany), QStringLiteral("Acme"));
    for (const auto& [box, kept] : boxes)
        EXPECT_EQ(model.Text(box).isEmpty(), !kept) << int(box);

    // The name box was emptied by the copy, so a name has to be typed before this save can be
    // accepted.
    model.SetText(EditVisitorModel::VisitorName, QStringLiteral("Grey, Al"));
    ASSERT_TRUE(model.SaveAndClose(nullptr));
    EXPECT_NE(model.VisitorId(), first);
    // Shows that the kept town is stored with the second visitor and not merely displayed.
    EXPECT_EQ(Column(model.VisitorId(), "Town"), QStringLiteral("x%1").arg(int(EditVisitorModel::VisitorTown)));
}

TEST_P(EditVisitorModelTest, ExcludeAndNotExcludedAskSaveChangeTheMarkAndReload)
{
    EditVisitorModel model;
    model.OpenNew(QStringLiteral("Brown, Ann"), QStringLiteral("Acme"));
    // With no as the answer the question is asked and nothing else happens: the new visitor is not
    // even created.
    m_notifier.SetAnswer(false);
    model.MarkAsExcluded();
    EXPECT_EQ(model.VisitorId(), -1);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("Should Brown, Ann be excluded from the company?"));

    m_notifier.SetAnswer(true);
    // The visitor has no row yet, so a yes first creates it and then marks it; the id is therefore
    // set afterwards.
    model.MarkAsExcluded();
    ASSERT_NE(model.VisitorId(), -1) << Messages().toStdString();
    EXPECT_FALSE(Column(model.VisitorId(), "Excluded").isEmpty());
    EXPECT_TRUE(model.ExcludedFrameVisible);
    EXPECT_FALSE(model.MarkAsExcludedVisible);
    EXPECT_TRUE(model.CanSave());

    // Drops the two exclusion questions, so that the next one is alone at index 0. The yes set
    // above is still the answer.
    m_notifier.Clear();
    model.MarkAsNotExcluded();
    EXPECT_TRUE(Column(model.VisitorId(), "Excluded").isEmpty());
    EXPECT_FALSE(model.ExcludedFrameVisible);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    const QString question = m_notifier.Messages()[0].text;
    // Only the beginning and the end are compared; the text between them is left open.
    EXPECT_TRUE(question.startsWith(QStringLiteral("Brown, Ann is excluded from the company.")))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("Should this person now be allowed to visit the company?")));
}

TEST_P(EditVisitorModelTest, ThePreviewFieldsComeFromTheBoxesAndSamples)
{
    EditVisitorModel model;
    model.OpenNew(QStringLiteral("Smith, John"), QStringLiteral("Acme"));
    model.SetText(EditVisitorModel::VisitorTel, QStringLiteral("0113"));
    // Names are found in upper, lower or mixed case. An empty box and an unknown name both give
    // empty text, not an error. The user, the transaction number and the two swipe codes are
    // filled in although the test typed none of them.
    const std::pair<const char*, QString> fields[] = {
        {"NAME", QStringLiteral("Smith, John")},
        {"surname", QStringLiteral("Smith")},
        {"Forename", QStringLiteral("John")},
        {"COMPANY", QStringLiteral("Acme")},
        {"TEL", QStringLiteral("0113")},
        {"FAX", QString()},
        {"NOSUCHFIELD", QString()},
        {"VISITORTYPE", model.Types().at(0).name},
        {"USER", QStringLiteral("Anna")},
        {"TRANSACTIONNUMBER", QStringLiteral("123456")},
        {"SWIPE", QStringLiteral("9900001345")},
        {"VISITORSWIPE", SwipeControl::MakeSwipeCode(2, 12345)},
    };
    for (const auto& [name, value] : fields)
        EXPECT_EQ(model.ExpressionAdapter_GetVariableValue(QString::fromLatin1(name)).ToText(), value) << name;
    // The addresses are compared, so the preview has to use the model's own photo and not a copy.
    // An empty name means the visitor too, while "Staff" has no picture here.
    EXPECT_EQ(model.ExpressionAdapter_GetImageControl(QStringLiteral("Visitor")), &model.Photo());
    EXPECT_EQ(model.ExpressionAdapter_GetImageControl(QString()), &model.Photo());
    EXPECT_EQ(model.ExpressionAdapter_GetImageControl(QStringLiteral("Staff")), nullptr);

    // A type whose layout is missing shows the problem text instead.
    AddType(QStringLiteral("Lost"), QStringLiteral("missing.bnl"));
    // Another model is opened after the type was added, so that its list holds both types.
    EditVisitorModel lost;
    lost.OpenNew(QString(), QString());
    // Asserted, because ChooseType takes a position in this list: 0 is the built-in type and 1 is
    // "Lost".
    ASSERT_EQ(lost.Types().size(), 2);
    lost.ChooseType(1);
    EXPECT_TRUE(lost.PreviewProblemVisible());
    EXPECT_TRUE(lost.Preview().isNull());
}

// Each test above runs once per engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, EditVisitorModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
