// The smart-card encoding dialogs' models: the block map's rows and what a double-click opens,
// a run's entries and checks, a sector's permission patterns and checks, the application
// directory's checks and keys, and the two password dialogs.
#include "designer/smartcard/MiFareModels.h"
#include "layout/MiFareSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list takes ownership of the run, and the reference returned is to the run it now holds, so a
// caller can go on changing it. The first test of run rows relies on this when it sets the offset
// after the add.
MiFareEncodingRun& AddRun(MiFareSettings& settings, qint16 block, qint16 length = 16, const QString& data = {})
{
    auto run = std::make_unique<MiFareEncodingRun>();
    run->Init(block);
    run->SetLengthOfEncoding(length);
    run->SetData(data);
    return settings.RunList().Add(std::move(run));
}

// The trailer is given as a block number counted over the whole card, so 11 means the last block
// of sector 2 (11 / 4 = 2, 11 % 4 = 3). As with runs, the returned reference is to the stored
// entry.
MiFareKeySettings& AddKeys(MiFareSettings& settings, qint16 trailer)
{
    auto keys = std::make_unique<MiFareKeySettings>();
    keys->Init(trailer);
    return settings.KeyList().Add(std::move(keys));
}

// Column 3 is the last of the four headings, the one that depends on the layout; the first three
// follow from the block number alone.
QString Details(const MiFareBlockSetupModel& model, int block)
{
    return model.Row(block).at(3);
}

// Returns the keys by value, for tests of the key dialog that need no settings or list around
// them.
MiFareKeySettings FreshKeys(qint16 trailer)
{
    MiFareKeySettings keys;
    keys.Init(trailer);
    return keys;
}

} // namespace

TEST(MiFareBlockSetupModelTest, AnEmptyLayoutShowsSixtyFourRowsOfItsBlocks)
{
    MiFareSettings settings;
    const MiFareBlockSetupModel model(settings);
    EXPECT_EQ(MiFareBlockSetupModel::Headers(), (QStringList{QStringLiteral("No."), QStringLiteral("Sector"),
                                                             QStringLiteral("Block"), QStringLiteral("Details")}));
    for (int n = 0; n < 64; ++n) {
        SCOPED_TRACE(n);
        const QStringList row = model.Row(n);
        EXPECT_EQ(row.mid(0, 3), (QStringList{QString::number(n), QString::number(n / 4), QString::number(n % 4)}));
        // The order of the conditions decides the overlaps. Block 3 is both in the first sector
        // and the fourth block of a sector, and must read as a MAD block, while block 7 falls
        // through to the trailer test. Block 0 would also pass n <= 3, so it is taken first.
        const QString expected = n == 0       ? QStringLiteral("Manufacturer Block")
                                 : n <= 3     ? QStringLiteral("MAD Block")
                                 : n % 4 == 3 ? QStringLiteral("Sector Trailer")
                                              : QString();
        EXPECT_EQ(row.at(3), expected);
    }
    // Fresh settings select the first card type, unlike a type the list does not know, which gives
    // -1.
    EXPECT_EQ(model.cardType, 0);
}

TEST(MiFareBlockSetupModelTest, RowsShowRunsAndKeysAndDropEmptyRuns)
{
    MiFareSettings settings;
    // The offset is not a parameter of the helper, so it is set on the stored run. Block 5 then
    // shows all three parts of a run's text: offset, length and data.
    AddRun(settings, 5, 4, QStringLiteral("[Surname]")).SetOffsetInSector(2);
    AddRun(settings, 9, 0);
    MiFareKeySettings& locked = AddKeys(settings, 11);
    // The transport key flag is what the row shows as "Locked". The mark for the directory is a
    // separate flag, and block 15 has it alone to show that the two texts do not depend on each
    // other.
    locked.SetUseTransportKey(true);
    locked.SetMarkInMAD(true);
    AddKeys(settings, 15).SetMarkInMAD(true);
    AddKeys(settings, 19);
    MiFareBlockSetupModel model(settings);

    // Block 9 has a run, but of length 0, so its row is as empty as that of a block without one.
    const std::vector<std::pair<int, QString>> rows{
        {5, QStringLiteral("Offset=2, Length=4, Data=[Surname]")},
        {9, QString()},
        {11, QStringLiteral("Sector Trailer, Locked, Put in MAD")},
        {15, QStringLiteral("Sector Trailer, Put in MAD")},
        {19, QStringLiteral("Sector Trailer")},
    };
    for (const auto& [block, text] : rows)
        EXPECT_EQ(Details(model, block), text) << block;
    // The run of length 0 is gone from the working list at the first refresh.
    ASSERT_EQ(model.WorkingRuns().Count(), 1);
    // The lists count from 1, so Items(1) is the first entry.
    EXPECT_EQ(model.WorkingRuns().Items(1).SequenceNumber(), 5);
}

TEST(MiFareBlockSetupModelTest, ADoubleClickOpensTheBlocksDialog)
{
    MiFareSettings settings;
    AddRun(settings, 6);
    AddRun(settings, 7); // an older file's run on a trailer opens before the trailer's keys
    AddKeys(settings, 7);
    AddKeys(settings, 11);
    MiFareBlockSetupModel model(settings);
    using Opens = MiFareBlockSetupModel::Opens;
    // Blocks 0 to 3 open the directory, block 3 included, although it sits where other sectors
    // have their trailer. Block 7 has both a run and keys, and the run wins. Block 11 has stored
    // keys and 15 has none, so they open as existing and new keys; block 4 is a free data block
    // and gets a new run. The numbers -1 and 64 lie just outside the map and open nothing.
    const std::vector<std::pair<int, Opens>> clicks{
        {0, Opens::Directory}, {2, Opens::Directory}, {3, Opens::Directory}, {6, Opens::Run},      {7, Opens::Run},
        {11, Opens::Keys},     {15, Opens::NewKeys},  {4, Opens::NewRun},    {-1, Opens::Nothing}, {64, Opens::Nothing},
    };
    for (const auto& [block, dialog] : clicks) {
        SCOPED_TRACE(block);
        const auto opening = model.DoubleClick(block);
        EXPECT_EQ(opening.dialog, dialog);
        // The run is followed only for the two kinds that open a run dialog, and the keys likewise
        // below. For the directory and for nothing, the test asks nothing of either pointer.
        if (dialog == Opens::Run || dialog == Opens::NewRun) {
            EXPECT_EQ(opening.run->SequenceNumber(), block);
        }
        if (dialog == Opens::Keys || dialog == Opens::NewKeys) {
            EXPECT_EQ(opening.keys->SequenceNumber(), block);
        }
    }
}

// Each double-click gives an opening whose run or keys the dialog edits, and Closed decides
// whether they join the working lists. The test goes through cancel, an empty run, a real run, new
// keys and a moved run, then checks the working lists against the settings before and after Store.
TEST(MiFareBlockSetupModelTest, NewRunsAndKeysJoinOnlyWhenConfirmedAndOkKeepsThem)
{
    MiFareSettings settings;
    AddRun(settings, 8, 16, QStringLiteral("old"));
    MiFareBlockSetupModel model(settings);

    // Block 4 is opened three times. The first two openings must leave no trace, or the third
    // would find an existing run and the count of 2 further down would be wrong.
    auto cancelled = model.DoubleClick(4);
    model.Closed(cancelled, false);
    auto empty = model.DoubleClick(4);
    empty.run->SetLengthOfEncoding(0);
    model.Closed(empty, true); // a new run confirmed with length 0 adds nothing
    // This run keeps its default length of 16, which is what sets it apart from the one just
    // before and lets it join.
    auto added = model.DoubleClick(4);
    model.Closed(added, true);
    auto keys = model.DoubleClick(7);
    keys.keys->SetUseTransportKey(true);
    model.Closed(keys, true);
    // The stored run moves to block 10: its old row empties.
    auto moved = model.DoubleClick(8);
    // The block number is part of the run, so a move is just a changed number on the run that was
    // opened. The map has to rebuild both rows, the one left and the one reached.
    moved.run->SetSequenceNumber(10);
    model.Closed(moved, true);
    EXPECT_EQ(Details(model, 8), QString());
    EXPECT_EQ(Details(model, 10), QStringLiteral("Offset=0, Length=16, Data=old"));
    EXPECT_EQ(Details(model, 7), QStringLiteral("Sector Trailer, Locked"));
    // The two runs are the new one on block 4 and the moved one on block 10; the cancelled and the
    // empty one are not among them.
    EXPECT_EQ(model.WorkingRuns().Count(), 2);
    // Nothing reaches the settings before OK.
    EXPECT_EQ(settings.RunList().Count(), 1);
    EXPECT_EQ(settings.KeyList().Count(), 0);

    // Store is the step that copies the working lists into the settings. Until then they held the
    // one run of the start and no keys.
    model.Store();
    EXPECT_EQ(settings.RunList().Count(), 2);
    // The moved run stays first although the other run is on block 4: the list keeps its order and
    // is not sorted by block.
    EXPECT_EQ(settings.RunList().Items(1).SequenceNumber(), 10);
    ASSERT_EQ(settings.KeyList().Count(), 1);
    EXPECT_TRUE(settings.KeyList().Items(1).UseTransportKey());
}

TEST(MiFareBlockSetupModelTest, AnUnknownCardTypeIsUnselectedAndStoredEmpty)
{
    const std::vector<std::pair<QString, int>> types{
        {QStringLiteral("GemEasy32000"), 1}, {QStringLiteral("gemcombimpcospro"), 2}, {QStringLiteral("Other"), -1}};
    // Each type gets its own settings and model, because Store overwrites the card type and would
    // change the input of the next round.
    for (const auto& [type, entry] : types) {
        MiFareSettings settings;
        settings.SetCardType(type);
        MiFareBlockSetupModel model(settings);
        EXPECT_EQ(model.cardType, entry) << type.toStdString();
        model.Store();
        // What is stored is the list's own text for the selected entry, not the text that was
        // read. With no entry selected, "Other" is replaced by an empty type. The condition also
        // keeps at() from being called with -1.
        EXPECT_EQ(settings.CardType(), entry < 0 ? QString() : MiFareBlockSetupModel::CardTypes().at(entry));
    }
}

TEST(MiFareRunSetupModelTest, EntriesAndANewRunsDefaults)
{
    ASSERT_EQ(MiFareRunSetupModel::BlockEntries().size(), 64);
    // The sector is 5 / 4 = 1 and the block within it 5 % 4 = 1, the same sum as in the rows of
    // the block map.
    EXPECT_EQ(MiFareRunSetupModel::BlockEntries().at(5), QStringLiteral("No.: 5, Sector: 1, Block: 1"));
    EXPECT_EQ(MiFareRunSetupModel::OffsetEntries().first(), QStringLiteral("0 bytes"));
    // A block has 16 bytes, so a run can start at offsets 0 to 15.
    EXPECT_EQ(MiFareRunSetupModel::OffsetEntries().size(), 16);
    MiFareEncodingRun run;
    run.Init(6);
    const MiFareRunSetupModel model(run, false);
    EXPECT_EQ(model.block, 6);
    EXPECT_EQ(model.offset, 0);
    EXPECT_EQ(model.length, QStringLiteral("16"));
    EXPECT_TRUE(model.data.isEmpty());
    // The format is kept as an index into LayoutEntries, so the order of those entries matters to
    // stored runs.
    EXPECT_EQ(MiFareRunSetupModel::LayoutEntries().at(model.format), QStringLiteral("ASCII (Text)"));
    // A run without data is deleted without a question. The test further down gives its run data
    // and expects the question.
    EXPECT_FALSE(model.DeleteAsks());
}

// Check reads the model's own fields, so each case sets them directly, as if typed, and an empty
// result means that OK is accepted.
TEST(MiFareRunSetupModelTest, OkTakesOnlyALengthOfDigitsThatFitsADataBlock)
{
    struct Case
    {
        int block;
        int offset;
        QString length;
        bool madInUse;
        bool accepted;
    };
    // Block 0 and the trailers 3, 7 and 63 are refused whatever the directory does, but block 1
    // only while the directory is in use. Offset and length together may not pass 16: 12 + 5 = 17
    // is refused and 12 + 4 = 16 just fits. An empty text, a zero, and anything with a character
    // other than a digit are refused too. The last case is a superscript two, a number character
    // in Unicode but not one of 0 to 9.
    const std::vector<Case> cases{
        {4, 0, QStringLiteral("16"), false, true},  {0, 0, QStringLiteral("16"), false, false},
        {3, 0, QStringLiteral("16"), false, false}, {7, 0, QStringLiteral("16"), false, false},
        {63, 0, QStringLiteral("1"), false, false}, {1, 0, QStringLiteral("16"), true, false},
        {1, 0, QStringLiteral("16"), false, true},  {4, 12, QStringLiteral("5"), false, false},
        {4, 12, QStringLiteral("4"), false, true},  {4, 0, QStringLiteral(""), false, false},
        {4, 0, QStringLiteral("1~"), false, false}, {4, 0, QStringLiteral("0"), false, false},
        {4, 0, QStringLiteral("a"), false, false},  {4, 0, QStringLiteral("\u00B2"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.block).arg(c.offset).arg(c.length).toStdString());
        MiFareEncodingRun run;
        // The run is on block 4 in every case, so a refusal for another block shows that Check
        // goes by the choice in the dialog and not by the run it was opened with.
        run.Init(4);
        MiFareRunSetupModel model(run, c.madInUse);
        model.block = c.block;
        model.offset = c.offset;
        model.length = c.length;
        EXPECT_EQ(model.Check().isEmpty(), c.accepted);
    }
    // This is the filter on single keystrokes, apart from Check on the whole text. Character 8 is
    // the backspace, which must pass or a typing mistake could not be taken back.
    for (const auto& [typed, refused] : std::vector<std::pair<QChar, bool>>{
             {u'7', false}, {u'a', true}, {u'Z', true}, {u' ', true}, {u'~', true}, {QChar(8), false}})
        EXPECT_EQ(MiFareRunSetupModel::RefusesLengthCharacter(typed), refused) << int(typed.unicode());
}

TEST(MiFareRunSetupModelTest, DeletingAndStoringWriteTheRunBack)
{
    MiFareEncodingRun run;
    run.Init(5);
    run.SetData(QStringLiteral("[Id]"));
    MiFareRunSetupModel model(run, false);
    // The run has data to lose, so deleting it asks first.
    EXPECT_TRUE(model.DeleteAsks());
    model.block = 9;
    model.offset = 3;
    // The length is text in the dialog and a number in the run, so Store converts "8" to 8.
    model.length = QStringLiteral("8");
    model.format = 2;
    model.Store(run);
    EXPECT_EQ(run.SequenceNumber(), 9);
    EXPECT_EQ(run.OffsetInSector(), 3);
    EXPECT_EQ(run.LengthOfEncoding(), 8);
    EXPECT_EQ(run.DataFormat(), 2);
    // Delete works on the model only, and the run learns of it at Store, as a length of 0. That is
    // the same mark by which the block map drops a run from its working list.
    model.Delete();
    model.Store(run);
    EXPECT_EQ(run.LengthOfEncoding(), 0);
}

TEST(MiFareKeySetupModelTest, EachCodesTicksGiveTheCodeBackAndOtherPatternsNone)
{
    // Each pattern has one character per permission, in the order of Permissions(), with '1' for a
    // tick. Codes 0 to 7 each have one pattern. The last two patterns are one tick away from code
    // 0 and belong to no code.
    const std::vector<std::pair<const char*, int>> patterns{
        {"111111", 0}, {"101001", 1}, {"101000", 2}, {"001100", 3},  {"101100", 4},
        {"001000", 5}, {"101111", 6}, {"000000", 7}, {"110111", -1}, {"111110", -1},
    };
    for (const auto& [pattern, code] : patterns) {
        SCOPED_TRACE(pattern);
        MiFareKeySetupModel::Ticks ticks{};
        for (size_t p = 0; p < ticks.size(); ++p)
            ticks[p] = pattern[p] == '1';
        EXPECT_EQ(MiFareKeySetupModel::CodeOf(ticks), code);
        // Only a real code can be turned back into ticks, so -1 is not passed to TicksOf. For the
        // others the two functions must undo each other, since the dialog edits ticks while the
        // settings keep codes.
        if (code >= 0) {
            EXPECT_EQ(MiFareKeySetupModel::TicksOf(code), ticks);
        }
    }
    // Bit n of a mask says whether code n ticks that permission. The first characters of the
    // patterns above are ticked for codes 0, 1, 2, 4 and 6, which gives 1 + 2 + 4 + 16 + 64 = 87.
    // The second is ticked for code 0 only and gives 1. A changed mask therefore has to agree with
    // the patterns in the table.
    std::vector<int> masks;
    for (const auto& permission : MiFareKeySetupModel::Permissions())
        masks.push_back(permission.mask);
    EXPECT_EQ(masks, (std::vector<int>{87, 1, 127, 89, 65, 67}));
}

TEST(MiFareKeySetupModelTest, FreshKeysOpenWithTheTransportKeyAndCaptionTheSector)
{
    // Block 63 is the last trailer, and 63 / 4 = 15 gives the highest sector; block 7 gives 7 / 4
    // = 1.
    const MiFareKeySetupModel model(FreshKeys(63));
    EXPECT_EQ(model.Caption(), QStringLiteral("Sector 15 Trailing Block"));
    EXPECT_EQ(MiFareKeySetupModel(FreshKeys(7)).Caption(), QStringLiteral("Sector 1 Trailing Block"));
    for (const QString& key : {model.keyA, model.keyB, model.transportKey})
        EXPECT_EQ(key, QStringLiteral("FFFFFFFFFFFF"));
    EXPECT_TRUE(model.readKeyIsA && model.writeKeyIsA && model.transportKeyIsA);
    EXPECT_FALSE(model.locked);
    EXPECT_FALSE(model.LockControlsEnabled());
    EXPECT_EQ(model.trailerCode, 1);
    // Code 0 is the pattern with all six ticks, so a fresh sector permits everything on its data
    // blocks.
    for (const auto& block : model.blocks)
        EXPECT_EQ(MiFareKeySetupModel::CodeOf(block), 0);
}

TEST(MiFareKeySetupModelTest, OkChecksInOrderAndWarnsOfPublishedKeysOnALockedSector)
{
    const QString allKeys = QStringLiteral("All keys must be 12 hexadecimal digits long");
    const QString keyBRead = QStringLiteral(
        "The trailing block setting you have selected allows Key B to be read (RB). You cannot use Key B as a read or "
        "write key if you can read its value.");
    // Each case starts from a fresh model that passes Check and changes only what it names, so the
    // expected refusal belongs to that change. An empty refusal means accepted.
    struct Case
    {
        const char* what;
        std::function<void(MiFareKeySetupModel&)> change;
        QString refusal;
    };
    // Key A and key B are checked in either state, but the transport key, the block patterns and
    // the use of key B only on a locked sector. The dashed key is 12 characters long with only ten
    // hexadecimal digits, so a check of the length alone would let it through.
    const std::vector<Case> cases{
        {"defaults", [](auto&) {}, QString()},
        {"11 digits", [](auto& m) { m.keyA = QStringLiteral("A0A1A2A3A4A"); }, allKeys},
        {"11 digits locked",
         [](auto& m) {
             m.locked = true;
             m.keyB = QStringLiteral("A0A1A2A3A4A");
         },
         allKeys},
        {"dashes", [](auto& m) { m.keyA = QStringLiteral("1234-5678-9A"); }, allKeys},
        {"unlocked pattern and key B",
         [](auto& m) {
             // This case breaks three rules at once: a pattern without a code, key B for reading,
             // and a short transport key. It still passes, because the sector is not locked.
             m.blocks[1][2] = false;
             m.readKeyIsA = false;
             m.transportKey = QStringLiteral("12");
         },
         QString()},
        {"locked short transport",
         [](auto& m) {
             m.locked = true;
             m.transportKey = QStringLiteral("12");
         },
         QStringLiteral("Transport key must be 12 hexadecimal digits long")},
        {"locked 101111",
         [](auto& m) {
             m.locked = true;
             // Taking the second tick from 111111 leaves 101111, which is code 6, so a locked
             // sector may have it.
             m.blocks[1][1] = false;
         },
         QString()},
        {"locked no B read",
         [](auto& m) {
             m.locked = true;
             // Taking the third tick leaves 110111, which has no code. The number in the message
             // is the index of the block, here 1.
             m.blocks[1][2] = false;
         },
         QStringLiteral("you have chosen options that are incompatible in block 1.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiFareKeySetupModel model(FreshKeys(7));
        c.change(model);
        EXPECT_EQ(model.Check(), c.refusal);
    }
    // Trailer codes 0, 1 and 2 let key B be read, so it may then serve neither for reading nor for
    // writing; from code 3 on it may. The default code is 1, so choosing key B on a locked sector
    // also needs another trailer code.
    for (int trailer = 0; trailer <= 7; ++trailer) {
        for (bool readWithB : {true, false}) {
            MiFareKeySetupModel model(FreshKeys(7));
            model.locked = true;
            model.trailerCode = trailer;
            (readWithB ? model.readKeyIsA : model.writeKeyIsA) = false;
            EXPECT_EQ(model.Check(), trailer < 3 ? keyBRead : QString()) << trailer;
        }
    }

    MiFareKeySetupModel model(FreshKeys(7));
    EXPECT_TRUE(model.Warning().isEmpty()); // not locked: not written to the card as a lock
    // Locking is what brings the warning. Both keys are still the default, so each has to be
    // changed before the warning goes.
    model.locked = true;
    EXPECT_FALSE(model.Warning().isEmpty());
    model.keyA = QStringLiteral("123456789ABC");
    EXPECT_FALSE(model.Warning().isEmpty()); // key B still the transport key
    model.keyB = QStringLiteral("CBA987654321");
    EXPECT_TRUE(model.Warning().isEmpty());
}

TEST(MiFareKeySetupModelTest, KeyBoxesTakeOnlyHexDigitsAndStoreTheirSettings)
{
    // The filter turns letters to upper case, drops whatever is not a hexadecimal digit, and cuts
    // at 12. The dashed text thus comes out as only ten digits, which the check on OK still has to
    // refuse.
    const std::vector<std::pair<QString, QString>> typed{
        {QStringLiteral("a0a1a2a3a4a5"), QStringLiteral("A0A1A2A3A4A5")},
        {QStringLiteral("1234-5678-9A"), QStringLiteral("123456789A")},
        {QStringLiteral("g0 h1"), QStringLiteral("01")},
        {QStringLiteral("FFFFFFFFFFFFFF"), QStringLiteral("FFFFFFFFFFFF")},
    };
    for (const auto& [text, key] : typed)
        EXPECT_EQ(MiFareKeyText::Filtered(text), key) << text.toStdString();

    MiFareKeySettings keys = FreshKeys(11);
    MiFareKeySetupModel model(keys);
    // Set directly, without the filter, the key is in lower case; the stored one is expected in
    // upper case.
    model.keyA = QStringLiteral("a0a1a2a3a4a5");
    model.transportKey = QStringLiteral("1234"); // unlocked: not checked, so not kept
    // The model holds ticks for the three data blocks but a plain code for the trailer. Store
    // turns the ticks back into code 3.
    model.blocks[2] = MiFareKeySetupModel::TicksOf(3);
    model.trailerCode = 4;
    model.readKeyIsA = false;
    model.markInMAD = true;
    model.clusterCode = QStringLiteral("7");
    model.Store(keys);
    EXPECT_EQ(keys.KeyA(), QStringLiteral("A0A1A2A3A4A5"));
    EXPECT_EQ(keys.KeyTransport(), QStringLiteral("FFFFFFFFFFFF"));
    EXPECT_EQ(keys.AccessConditions(2), 3);
    // Access conditions 0 to 2 belong to the data blocks and 3 to the trailer.
    EXPECT_EQ(keys.AccessConditions(3), 4);
    EXPECT_FALSE(keys.ReadKeyIsA());
    EXPECT_TRUE(keys.MarkInMAD());
    EXPECT_EQ(keys.ClusterCode(), QStringLiteral("7"));

    // The defaults replace what was edited in the model, the cluster code included.
    model.SetDefaults();
    EXPECT_EQ(model.keyA, QStringLiteral("FFFFFFFFFFFF"));
    EXPECT_EQ(model.trailerCode, 1);
    EXPECT_TRUE(model.clusterCode.isEmpty());
}

TEST(MiFareMADSetupModelTest, OpensWithTheStoredModeAndTheDefaultKeys)
{
    MiFareSettings settings;
    // The keys come in as a list apart from the settings, so that the dialog can work on the block
    // map's unsaved keys. Here the list is empty, and the model falls back on its default keys.
    const MiFareMADSetupModel model(settings, settings.KeyList());
    EXPECT_EQ(model.mode, 0);
    EXPECT_EQ(model.publicKey, QStringLiteral("A0A1A2A3A4A5"));
    EXPECT_EQ(model.secretKey, QStringLiteral("FFFFFFFFFFFF"));
    EXPECT_EQ(model.transportKey, QStringLiteral("FFFFFFFFFFFF"));
    EXPECT_EQ(model.appCode, QStringLiteral("0"));
    EXPECT_EQ(model.clusterCode, QStringLiteral("0"));
    // Mode 0 uses neither the transport key nor the codes, so their controls are off, and Check
    // leaves them alone in that mode.
    EXPECT_FALSE(model.TransportEnabled());
    EXPECT_FALSE(model.CodesEnabled());
}

TEST(MiFareMADSetupModelTest, OkChecksKeysAndCodesByMode)
{
    const QString range = QStringLiteral("The application and cluster codes must be numbers between 1 and 255");
    struct Case
    {
        int mode;
        QString app;
        QString cluster;
        QString transport;
        QString refusal;
    };
    // Mode 0 accepts even "x" as a code and an empty transport key. Mode 1 checks the codes but
    // lets a transport key of ten digits pass; mode 2 checks both. The limit shows at 255 and 256,
    // and cluster code 0 has a message of its own.
    const std::vector<Case> cases{
        {0, "0", "0", "FFFFFFFFFFFF", {}},
        {1, "0", "0", "FFFFFFFFFFFF", QStringLiteral("Cluster code 0 is reserved for administration uses")},
        {1, "0", "1", "FFFFFFFFFFFF", {}},
        {1, "255", "255", "FFFFFFFFFFFF", {}},
        {1, "5", "256", "FFFFFFFFFFFF", range},
        {1, "256", "5", "FFFFFFFFFFFF", range},
        {1, "-1", "5", "FFFFFFFFFFFF", range},
        {2, "x", "5", "FFFFFFFFFFFF", range},
        {1, "5", "5", "FFFFFFFFFF", {}},
        {2, "5", "5", "FFFFFFFFFF", QStringLiteral("Transport key must be 12 hex characters")},
        {0, "x", "x", "", {}},
    };
    for (const Case& c : cases) {
        // The two texts go into one arg() call, which fills both places at once. In a chain of
        // calls, a percent sign and digit inside the first text would be taken as a place for the
        // second.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.mode).arg(c.app, c.cluster).toStdString());
        MiFareSettings settings;
        MiFareMADSetupModel model(settings, settings.KeyList());
        model.mode = c.mode;
        model.appCode = c.app;
        model.clusterCode = c.cluster;
        model.transportKey = c.transport;
        EXPECT_EQ(model.Check(), c.refusal);
    }
    MiFareSettings settings;
    MiFareMADSetupModel model(settings, settings.KeyList());
    // The model is still in mode 0, which shows that the public and the secret key are checked
    // even when the codes are not.
    model.publicKey = QStringLiteral("A0A1A2");
    EXPECT_EQ(model.Check(), QStringLiteral("Public key must be 12 hex characters"));
    // The public key is made whole again, so that the next refusal can come only from the secret
    // key.
    model.publicKey = QStringLiteral("A0A1A2A3A4A5");
    model.secretKey = QStringLiteral("1234-5678-9A");
    EXPECT_EQ(model.Check(), QStringLiteral("Secret key must be 12 hex characters"));
}

TEST(MiFareMADSetupModelTest, ConfirmingTwiceMakesTheSectorZeroKeysOnceAndWarnsOfAPublishedSecret)
{
    MiFareSettings settings;
    MiFareKeySettingsList working;
    // The second round opens on the working list the first one filled. It has to find the sector's
    // keys there and change them; adding them again would make the count 2.
    for (int round = 0; round < 2; ++round) {
        MiFareMADSetupModel model(settings, working);
        model.mode = 2;
        model.clusterCode = QStringLiteral("3");
        model.multiApplication = true;
        // The secret key is first set to the published value for the warning and then to the one
        // that is stored, since Store takes what the model holds at that moment.
        model.secretKey = QStringLiteral("FFFFFFFFFFFF");
        EXPECT_FALSE(model.Warning().isEmpty()); // a published secret key
        model.secretKey = QStringLiteral("0123456789AB");
        EXPECT_TRUE(model.Warning().isEmpty());
        model.Store(settings, working);
    }
    ASSERT_EQ(working.Count(), 1);
    // Block 3 is the trailer of sector 0, and the secret key is kept there as key B.
    EXPECT_EQ(working.Items(1).SequenceNumber(), 3);
    EXPECT_EQ(working.Items(1).KeyB(), QStringLiteral("0123456789AB"));
    EXPECT_EQ(settings.MadMode(), 2);
    EXPECT_EQ(settings.ClusterCode(), QStringLiteral("3"));
    EXPECT_TRUE(settings.MultiMAD());
    // The keys wait for the block map's OK; the rest is in the settings at once.
    EXPECT_EQ(settings.KeyList().Count(), 0);

    // Mode 1 does not check the transport key, so a partial one is not written back.
    MiFareMADSetupModel again(settings, working);
    // The model opens on the keys the rounds above left in the working list, so the full transport
    // key checked at the end is theirs and has survived a Store.
    again.mode = 1;
    again.transportKey = QStringLiteral("FFFF");
    again.Store(settings, working);
    EXPECT_EQ(working.Items(1).KeyTransport(), QStringLiteral("FFFFFFFFFFFF"));
}

TEST(MiFarePasswordModelTest, OkIsEnabledOnlyForTwoEqualTextsAndThePromptWantsTheExactPassword)
{
    // Two empty boxes are equal and still do not enable OK, so a password cannot be empty. The
    // comparison minds the case.
    const std::vector<std::tuple<QString, QString, bool>> boxes{
        {{}, {}, false},
        {QStringLiteral("a"), {}, false},
        {QStringLiteral("a"), QStringLiteral("A"), false},
        {QStringLiteral("Gate-42"), QStringLiteral("Gate-42"), true},
    };
    for (const auto& [first, second, enabled] : boxes) {
        MiFareSetPasswordModel model;
        model.first = first;
        model.second = second;
        EXPECT_EQ(model.OkayEnabled(), enabled) << first.toStdString() << "/" << second.toStdString();
    }

    MiFareSettings settings;
    MiFareSetPasswordModel set;
    set.first = set.second = QStringLiteral("Gate-42");
    // The prompt below is made from these settings, so the password has to be stored first.
    set.Store(settings);
    EXPECT_TRUE(settings.HasPassword());
    MiFarePasswordModel prompt(settings);
    // A different case, a trailing blank and an empty text are each refused, so the typed text is
    // neither trimmed nor folded before it is compared.
    for (const auto& [typed, correct] : std::vector<std::pair<QString, bool>>{{QStringLiteral("Gate-42"), true},
                                                                              {QStringLiteral("gate-42"), false},
                                                                              {QStringLiteral("Gate-42 "), false},
                                                                              {QString(), false}}) {
        prompt.typed = typed;
        EXPECT_EQ(prompt.Correct(), correct) << typed.toStdString();
    }
}
