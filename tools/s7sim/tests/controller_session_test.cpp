// The S7 conversation at telegram level: the requests Snap7's client never
// sends (malformed, unknown, out of order) and the slicing of long lists.
#include "controller_session.h"

#include <gtest/gtest.h>

#include "parse_controller_config.h"
#include "request_telegrams.h"

namespace {

using s7sim::Bytes;
using s7sim::ControllerSession;

// A data part with no payload: return code 0x0A, a zero byte, then a zero length word, which is
// how requests without data are sent.
const Bytes NoData{0x0A, 0x00, 0x00, 0x00};

// Builds a data part from the bytes 0xFF and 0x09, the payload's length as a word, then the
// payload itself; {0x30, 0x41} gives FF 09 00 02 30 41.
Bytes OctetData(const Bytes& payload) {
    Bytes data{0xFF, 0x09};
    s7sim::PutWord(data, static_cast<unsigned>(payload.size()));
    s7sim::PutBytes(data, payload);
    return data;
}

// First request of a function (4 parameter bytes) or a follow-up (8).
Bytes UserData(std::uint8_t group, std::uint8_t subfunction, const Bytes& data, bool followUp = false,
               std::uint8_t sequence = 0) {
    // The fourth byte is the count of parameter bytes that follow it, 4 or 8, and the group shares
    // its byte with the 0x40 flag; the last byte is the sequence number a follow-up must repeat
    // from the previous answer.
    Bytes params{0x00,
                 0x01,
                 0x12,
                 static_cast<std::uint8_t>(followUp ? 0x08 : 0x04),
                 static_cast<std::uint8_t>(followUp ? 0x12 : 0x11),
                 static_cast<std::uint8_t>(0x40 | group),
                 subfunction,
                 sequence};
    // Four zero bytes bring a follow-up's parameters up to the 8 its length byte announces.
    if (followUp) s7sim::PutLong(params, 0);
    return Telegram(7, params, data);
}

// The parts of a user data answer the tests look at.
struct UserDataAnswer {
    std::uint8_t Sequence = 0;
    bool More = false;
    std::uint16_t Error = 0;
    std::uint8_t ReturnCode = 0;
    std::size_t DataLength = 0;       // after the 4-byte data header
    std::uint16_t ClaimedLength = 0;  // what the data header says
};

// Reads at fixed offsets: a 10-byte header, then 12 parameter bytes (checked at offset 6), then
// the data header at 22. More is true only when the byte at parameter offset 9 is 1. DataLength is
// the telegram size minus 26, so a full list slice of 53 numbers is a 238-byte telegram.
UserDataAnswer ReadUserDataAnswer(const Bytes& telegram) {
    EXPECT_EQ(telegram[1], 7);
    EXPECT_EQ(s7sim::WordAt(telegram, 4), 0x1234) << "the request's reference is echoed";
    const std::size_t params = 10;
    EXPECT_EQ(s7sim::WordAt(telegram, 6), 12);
    const std::size_t data = params + 12;
    return UserDataAnswer{telegram[params + 7], telegram[params + 9] == 1,  s7sim::WordAt(telegram, params + 10),
                          telegram[data],       telegram.size() - data - 4, s7sim::WordAt(telegram, data + 2)};
}

// When the session drops the connection (no answer), this records a failure and returns an
// all-zero answer, so the test goes on to report its remaining expectations.
UserDataAnswer AskSession(ControllerSession& session, const Bytes& request) {
    const auto answer = session.Answer(request);
    EXPECT_TRUE(answer);
    return answer ? ReadUserDataAnswer(*answer) : UserDataAnswer{};
}

// The DB line supplies the 300 data blocks that the list tests count and slice, and the OB line
// supplies the single OB that LogoSession and the OB requests use.
const std::string DefaultConfig = "address 127.0.0.11\nblocks DB 1 300 \"\" \"\" \"\"\nblock OB 1 \"MAIN\" \"\" \"\"\n";

// Job answers carry their error word at offset 10, inside the 12-byte header; refused jobs have no
// parameters after it.
std::uint16_t JobError(const Bytes& telegram) { return s7sim::WordAt(telegram, 10); }

class Session : public testing::Test {
  protected:
    // The default lets LogoSession pass another configuration. Config must stay declared before
    // Conversation, because members are built in declaration order and the session is built from
    // Config.
    explicit Session(const std::string& config = DefaultConfig)
        : Config(s7sim::ParseControllerConfig(config).Config), Conversation(Config) {}

    // Every TEST_F therefore starts after a setup at 240, since the session drops anything sent
    // before a setup.
    void SetUp() override {
        const auto setup = Conversation.Answer(SetupRequest(240));
        ASSERT_TRUE(setup);
        ASSERT_EQ(Conversation.NegotiatedPdu(), 240);
    }

    UserDataAnswer Ask(const Bytes& request) { return AskSession(Conversation, request); }

    s7sim::ControllerConfig Config;
    ControllerSession Conversation;
};

// An empty optional from Answer means the session ends the connection instead of answering.
TEST(SessionSetup, DropsTheConnectionForAnythingBeforeTheSetup) {
    const auto config = s7sim::ParseControllerConfig("address 127.0.0.11\n").Config;
    ControllerSession session(config);
    EXPECT_FALSE(session.Answer(UserData(0x3, 0x01, NoData)));
}

// The configured 240 caps the requested 480. The answer is a 12-byte header announcing 8 parameter
// bytes, and its last word is the agreed 0xF0.
TEST(SessionSetup, AnswersWithTheNegotiatedSize) {
    const auto config = s7sim::ParseControllerConfig("address 127.0.0.11\npdu 240\n").Config;
    ControllerSession session(config);
    const auto answer = session.Answer(SetupRequest(480));
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (Bytes{0x32, 0x03, 0x00, 0x00, 0x12, 0x34, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00,  //
                              0xF0, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0xF0}));
}

// A repeated setup still gets an answer, as a type 3 telegram carrying an error, so the connection
// survives it.
TEST_F(Session, RefusesASecondSetup) {
    const auto answer = Conversation.Answer(SetupRequest(240));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[1], 3);
    EXPECT_EQ(JobError(*answer), 0x8104);
}

// A job the session does not serve gets the bare 12-byte type 2 header with its error, and a job
// with no parameters at all gets a different error.
TEST_F(Session, RefusesJobsItDoesNotServe) {
    const auto readVar = Conversation.Answer(Telegram(1, {0x04, 0x01}, {}));
    ASSERT_TRUE(readVar);
    EXPECT_EQ(readVar->size(), 12u);
    EXPECT_EQ((*readVar)[1], 2);
    EXPECT_EQ(JobError(*readVar), 0x8104);
    const auto empty = Conversation.Answer(Telegram(1, {}, {}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(JobError(*empty), 0x8500);
}

// Each of these four telegrams is unreadable or out of place, so each gets no answer.
TEST_F(Session, DropsTheConnectionForTelegramsItCannotRead) {
    Bytes wrongLength = UserData(0x3, 0x01, NoData);
    wrongLength[9] += 1;  // data length beyond the telegram
    EXPECT_FALSE(Conversation.Answer(wrongLength));
    EXPECT_FALSE(Conversation.Answer(Telegram(3, {}, {})));                 // an answer, not a request
    EXPECT_FALSE(Conversation.Answer(Telegram(7, {0x00, 0x01}, NoData)));   // names no function
    // With the headers added, 240 data bytes exceed the 240 agreed at setup.
    EXPECT_FALSE(Conversation.Answer(UserData(0x3, 0x01, Bytes(240, 0))));  // beyond the negotiated PDU
}

// One refusal case: its name for the test listing, the request bytes, and the error word the
// answer must carry.
struct RefusedRequest {
    const char* Name;
    Bytes Request;
    std::uint16_t Error;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const RefusedRequest& c, std::ostream* os) { *os << c.Name; }

// Combines Session's setup with one RefusedRequest per test instance.
class RefusingARequest : public Session, public testing::WithParamInterface<RefusedRequest> {};

// Every refusal must carry return code 0x0A and nothing after the 4-byte data header, whatever its
// error word.
TEST_P(RefusingARequest, AnswersWithTheErrorAndNoData) {
    const UserDataAnswer answer = Ask(GetParam().Request);
    EXPECT_EQ(answer.Error, GetParam().Error);
    EXPECT_EQ(answer.ReturnCode, 0x0A);
    EXPECT_EQ(answer.DataLength, 0u);
}

// The name generator uses each case's Name, so names must stay unique and valid as identifiers.
// The info cases vary one part of the request that yields "block-info DB 10" in
// NamesEachRequestServed: the digits, the first digit, the last byte, or the block number.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusingARequest,
    testing::Values(
        RefusedRequest{"SzlGroup", UserData(0x4, 0x01, NoData), 0x8104},
        RefusedRequest{"SetClock", UserData(0x7, 0x02, NoData), 0x8104},
        RefusedRequest{"UnknownBlockFunction", UserData(0x3, 0x04, NoData), 0x8104},
        RefusedRequest{"CountsWithData", UserData(0x3, 0x01, OctetData({0x30, 0x41})), 0x8104},
        RefusedRequest{"ClockWithData", UserData(0x7, 0x01, OctetData({0x00})), 0x8104},
        RefusedRequest{"DataHeaderLengthWrong", UserData(0x3, 0x01, {0x0A, 0x00, 0x00, 0x01}), 0x8104},
        RefusedRequest{"ListOfUnknownType", UserData(0x3, 0x02, OctetData({0x30, 0x5A})), 0xD201},
        RefusedRequest{"ListWithoutPrefix", UserData(0x3, 0x02, OctetData({0x00, 0x41})), 0x8104},
        RefusedRequest{"ListOfEmptyType", UserData(0x3, 0x02, OctetData({0x30, 0x45})), 0xD20E},
        RefusedRequest{"InfoNotADigit",
                       UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x3A, 0x31, 0x41})), 0xD201},
        RefusedRequest{"InfoNumberTooHigh",
                       UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x37, 0x30, 0x30, 0x30, 0x30, 0x41})), 0xD201},
        RefusedRequest{"InfoPassiveFilesystem",
                       UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x30, 0x31, 0x42})), 0xD201},
        RefusedRequest{"InfoOfMissingBlock",
                       UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x33, 0x30, 0x31, 0x41})), 0xD209},
        RefusedRequest{"FollowUpWithoutList", UserData(0x3, 0x02, NoData, true, 1), 0xD0A5}),
    [](const testing::TestParamInfo<RefusedRequest>& info) { return std::string(info.param.Name); });

// Each request as the request log names it, with the type and number it
// asks for, whether it is answered or refused.
TEST_F(Session, NamesEachRequestServed) {
    // Served() reports the last request the session handled, including refused ones. That is why
    // the unknown list type is named "block-list" without a type, and why the SZL and read jobs
    // are named "other".
    const auto named = [this](const Bytes& request) {
        EXPECT_TRUE(Conversation.Answer(request));
        return s7sim::RequestText(Conversation.Served());
    };
    EXPECT_EQ(named(UserData(0x3, 0x01, NoData)), "block-counts");
    // Ask is used here instead of named so that the first answer's sequence number can be fed to
    // the follow-up.
    const UserDataAnswer first = Ask(UserData(0x3, 0x02, OctetData({0x30, 0x41})));
    EXPECT_EQ(s7sim::RequestText(Conversation.Served()), "block-list DB");
    EXPECT_EQ(named(UserData(0x3, 0x02, NoData, true, first.Sequence)), "block-list-next DB");
    EXPECT_EQ(named(UserData(0x3, 0x02, OctetData({0x30, 0x38}))), "block-list OB");
    EXPECT_EQ(named(UserData(0x3, 0x02, OctetData({0x30, 0x5A}))), "block-list");
    EXPECT_EQ(named(UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x31, 0x30, 0x41}))),
              "block-info DB 10");
    EXPECT_EQ(named(UserData(0x3, 0x03, OctetData({0x30, 0x38, 0x30, 0x30, 0x30, 0x30, 0x31, 0x41}))),
              "block-info OB 1");
    EXPECT_EQ(named(UserData(0x7, 0x01, NoData)), "clock");
    EXPECT_EQ(named(UserData(0x4, 0x01, NoData)), "other");
    EXPECT_EQ(named(Telegram(1, {0x04, 0x01}, {})), "other");
    EXPECT_EQ(named(SetupRequest(240)), "setup");
}

// 240 minus 26 leaves 214 bytes, which holds 53 four-byte numbers. Five full telegrams carry 265
// numbers and the sixth carries the remaining 35.
TEST_F(Session, SlicesALongListToThePdu) {
    // A 240-byte PDU holds 53 numbers after the 26 bytes of headers: 300 take 6 telegrams.
    UserDataAnswer answer = Ask(UserData(0x3, 0x02, OctetData({0x30, 0x41})));
    std::size_t numbers = answer.DataLength / 4;
    int telegrams = 1;
    ASSERT_NE(answer.Sequence, 0);
    // Each telegram that announces more must be a full slice; only the last one may be shorter.
    while (answer.More) {
        EXPECT_EQ(answer.DataLength, 53u * 4);
        answer = Ask(UserData(0x3, 0x02, NoData, true, answer.Sequence));
        ASSERT_EQ(answer.Error, 0);
        numbers += answer.DataLength / 4;
        ++telegrams;
    }
    EXPECT_EQ(telegrams, 6);
    EXPECT_EQ(numbers, 300u);
    // The list is done: one more follow-up finds nothing to continue.
    EXPECT_EQ(Ask(UserData(0x3, 0x02, NoData, true, answer.Sequence)).Error, 0xD0A5);
}

// A follow-up whose sequence number differs from the last answer's is refused with the same error
// as one that has no list to continue.
TEST_F(Session, RefusesAFollowUpWithAnotherSequenceNumber) {
    const UserDataAnswer first = Ask(UserData(0x3, 0x02, OctetData({0x30, 0x41})));
    ASSERT_TRUE(first.More);
    EXPECT_EQ(Ask(UserData(0x3, 0x02, NoData, true, first.Sequence + 1)).Error, 0xD0A5);
    // The refusal ends the list; a new request starts over.
    EXPECT_EQ(Ask(UserData(0x3, 0x02, NoData, true, first.Sequence)).Error, 0xD0A5);
    // A fresh list request begins again with a full first slice of 53 numbers.
    EXPECT_EQ(Ask(UserData(0x3, 0x02, OctetData({0x30, 0x41}))).DataLength, 53u * 4);
}

// The logo kind, with one OB, exercises the per-kind refusals.
class LogoSession : public Session {
  protected:
    LogoSession() : Session("address 127.0.0.12\nkind logo\nblock OB 1 \"\" \"\" \"\"\n") {}
};

TEST_F(LogoSession, RefusesEveryBlockFunctionButReadsTheClock) {
    EXPECT_EQ(Ask(UserData(0x3, 0x01, NoData)).Error, 0x8104);
    EXPECT_EQ(Ask(UserData(0x3, 0x02, OctetData({0x30, 0x38}))).Error, 0x8104);
    EXPECT_EQ(Ask(UserData(0x3, 0x03, OctetData({0x30, 0x38, 0x30, 0x30, 0x30, 0x30, 0x31, 0x41}))).Error, 0x8104);
    const UserDataAnswer clock = Ask(UserData(0x7, 0x01, NoData));
    EXPECT_EQ(clock.Error, 0);
    // The clock answer carries 10 data bytes after its header.
    EXPECT_EQ(clock.DataLength, 10u);
}

// ---- Rogue controllers: answers whose content lies ----

// A rogue controller with the default blocks, set up like Session's.
struct RogueConversation {
    // Setup keeps the setup answer, or empty bytes if none came, which the size check in the PDU
    // test would catch. Conversation is built from Config, so it must stay declared after it.
    explicit RogueConversation(const std::string& rogueLine)
        : Config(s7sim::ParseControllerConfig(DefaultConfig + "fault rogue " + rogueLine + "\n").Config),
          Conversation(Config),
          Setup(Conversation.Answer(SetupRequest(240)).value_or(Bytes{})) {}

    UserDataAnswer Ask(const Bytes& request) { return AskSession(Conversation, request); }
    UserDataAnswer AskForDataBlocks() { return Ask(UserData(0x3, 0x02, OctetData({0x30, 0x41}))); }
    UserDataAnswer FollowUp(const UserDataAnswer& last) {
        return Ask(UserData(0x3, 0x02, NoData, true, last.Sequence));
    }

    s7sim::ControllerConfig Config;
    ControllerSession Conversation;
    Bytes Setup;
};

// The rogue announces 0xFFFF in the setup answer's last word, yet still holds requests to 240.
// Lists are sent at the announced size when it is larger: all 300 numbers arrive in one telegram
// that announces no more.
TEST(RogueSession, AnnouncesAnotherPduAndSendsListsThatLongWhenItIsLarger) {
    RogueConversation huge("pdu 65535");
    ASSERT_EQ(huge.Setup.size(), 20u);
    EXPECT_EQ(s7sim::WordAt(huge.Setup, 18), 0xFFFF);
    EXPECT_EQ(huge.Conversation.NegotiatedPdu(), 240) << "requests are still held to the real size";
    const UserDataAnswer all = huge.AskForDataBlocks();
    EXPECT_EQ(all.DataLength, 300u * 4);
    EXPECT_FALSE(all.More);

    // An announced size of 0 is smaller than 240, so lists keep the 53-number slices.
    RogueConversation zero("pdu 0");
    EXPECT_EQ(s7sim::WordAt(zero.Setup, 18), 0);
    EXPECT_EQ(zero.AskForDataBlocks().DataLength, 53u * 4);
}

// Only 20 bytes of the record are sent, while the data header's length word claims 78.
TEST(RogueSession, CutsTheBlockInformationButClaimsTheWholeRecord) {
    RogueConversation rogue("short-block-info");
    const UserDataAnswer info =
        rogue.Ask(UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x30, 0x31, 0x41})));
    EXPECT_EQ(info.Error, 0);
    EXPECT_EQ(info.DataLength, 20u);
    EXPECT_EQ(info.ClaimedLength, 78);
}

// The slice itself stays at 53 numbers; only the length word in the data header is inflated.
TEST(RogueSession, ClaimsFarMoreNumbersThanAListTelegramCarries) {
    RogueConversation rogue("long-block-list");
    const UserDataAnswer first = rogue.AskForDataBlocks();
    EXPECT_EQ(first.DataLength, 53u * 4);
    EXPECT_EQ(first.ClaimedLength, 0xFFFC);
}

// After six telegrams the last slice holds 300 − 265 = 35 numbers, but it still announces more.
// The seventh telegram starts over with a full slice.
TEST(RogueSession, StartsAListOverInsteadOfEndingIt) {
    RogueConversation rogue("looping-list");
    UserDataAnswer answer = rogue.AskForDataBlocks();
    for (int telegram = 2; telegram <= 6; ++telegram) answer = rogue.FollowUp(answer);
    EXPECT_EQ(answer.DataLength, (300u - 5 * 53) * 4);
    EXPECT_TRUE(answer.More);
    // The next telegram holds the first numbers again, as the first did.
    answer = rogue.FollowUp(answer);
    EXPECT_EQ(answer.Error, 0);
    EXPECT_EQ(answer.DataLength, 53u * 4);
    EXPECT_TRUE(answer.More);
}

// The days since 1984 of the code and interface time stamps, at 26 and 32 of the record.
TEST(RogueSession, DatesTheBlocksOnTheLastDayTheirStampsHold) {
    // The record begins at 26: a 10-byte header, 12 parameter bytes and a 4-byte data header.
    const Bytes infoOfDb1 = UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x30, 0x31, 0x41}));
    // Both modes must write the same day into both stamps, and each mode has its own expected day.
    for (const auto& [mode, day] : {std::pair{"far-dates", 0xFFFF}, std::pair{"wrong-sequence", 14610}}) {
        RogueConversation rogue(mode);
        const auto answer = rogue.Conversation.Answer(infoOfDb1);
        ASSERT_TRUE(answer);
        const std::size_t record = 10 + 12 + 4;
        EXPECT_EQ(s7sim::WordAt(*answer, record + 26), day) << mode;
        EXPECT_EQ(s7sim::WordAt(*answer, record + 32), day) << mode;
    }
}

// The checksum's low byte (at 69 of the record) of the block's first answer
// on a connection only; other blocks' answers and a new connection's first
// answer as the mode says.
TEST(RogueSession, DamagesTheFirstInformationOfTheBlockOnly) {
    // The checksum word sits at 68 of the record, so the damaged low byte is at 69.
    const Bytes infoOfDb10 = UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x31, 0x30, 0x41}));
    const Bytes infoOfDb1 = UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x30, 0x31, 0x41}));
    const std::size_t checksum = 10 + 12 + 4 + 68;
    // A fresh RogueConversation on each pass stands for a new connection, and both passes must
    // give the same sequence of values. DB 1 always reads 0x5A5B, while DB 10 reads 0x5A51 only on
    // its first answer and 0x5A50 after that.
    for (int connection = 1; connection <= 2; ++connection) {
        RogueConversation rogue("damaged-info DB 10");
        std::vector<unsigned> checksums;
        for (const Bytes* request : {&infoOfDb1, &infoOfDb10, &infoOfDb10, &infoOfDb1, &infoOfDb10}) {
            const auto answer = rogue.Conversation.Answer(*request);
            ASSERT_TRUE(answer);
            checksums.push_back(s7sim::WordAt(*answer, checksum));
        }
        EXPECT_EQ(checksums, (std::vector<unsigned>{0x5A5B, 0x5A51, 0x5A50, 0x5A5B, 0x5A50})) << connection;
    }
}

// DescribedBlock is empty before any info request, names DB 10 after its info answer, and is
// cleared again by a list request.
TEST(RogueSession, TellsWhichBlockAnAnswerDescribes) {
    RogueConversation rogue("repeated-info DB 10");
    EXPECT_FALSE(rogue.Conversation.DescribedBlock());
    rogue.Ask(UserData(0x3, 0x03, OctetData({0x30, 0x41, 0x30, 0x30, 0x30, 0x31, 0x30, 0x41})));
    EXPECT_EQ(rogue.Conversation.DescribedBlock(), (s7sim::BlockKey{*s7sim::BlockTypeByName("DB"), 10}));
    rogue.AskForDataBlocks();
    EXPECT_FALSE(rogue.Conversation.DescribedBlock());
}

// The 300 numbers still arrive in six telegrams, but every later follow-up is answered without an
// error and with no numbers, and it still announces more.
TEST(RogueSession, NeverEndsAList) {
    RogueConversation rogue("endless-list");
    UserDataAnswer answer = rogue.AskForDataBlocks();
    std::size_t numbers = answer.DataLength / 4;
    for (int telegram = 2; telegram <= 6; ++telegram) {
        answer = rogue.FollowUp(answer);
        numbers += answer.DataLength / 4;
    }
    EXPECT_EQ(numbers, 300u);
    for (int more = 0; more < 3; ++more) {
        EXPECT_TRUE(answer.More);
        answer = rogue.FollowUp(answer);
        EXPECT_EQ(answer.Error, 0);
        EXPECT_EQ(answer.DataLength, 0u);
    }
}

}  // namespace
