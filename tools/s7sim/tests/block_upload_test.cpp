// Block uploads at telegram level: the block in slices, the code its seed
// draws, the upload ids, refusals and the rogue uploads' raw answers.
#include <gtest/gtest.h>

#include <functional>

#include "block_info_record.h"
#include "controller_session.h"
#include "parse_controller_config.h"
#include "request_telegrams.h"
#include "uploaded_block.h"

namespace {

using s7sim::Bytes;
using s7sim::ByteView;

// Every configuration starts with this line, which gives the controller its address.
const std::string Address = "address 127.0.0.11\n";
// DB 10 with the default sizes: 36 + 38 + 36 = 110 bytes, one slice at PDU 240 (222 bytes a slice).
const std::string Blocks = "block DB 10 \"\" \"\" \"\"\nblock OB 1 \"MAIN\" \"PROG\" \"ME\" mc7=500 code-seed=7\n";
// The first upload id of a connection. Each later start on that connection counts it up by one,
// and a new session begins here again.
constexpr std::uint32_t FirstId = 0x00010007;

// The parameters are function 0x1D, seven zeros, the name length 9, then '_', '0', the type code,
// five digits and 'A'. The cases pair 'A' with DB, '8' with OB and 'C' with FC.
Bytes StartUpload(char typeCode, const char* fiveDigits) {
    Bytes params{0x1D, 0, 0, 0, 0, 0, 0, 0, 0x09, '_', '0', static_cast<std::uint8_t>(typeCode)};
    for (int i = 0; i < 5; ++i) s7sim::PutByte(params, static_cast<std::uint8_t>(fiveDigits[i]));
    s7sim::PutByte(params, 'A');
    return Telegram(1, params, {});
}

// The function byte, three zeros and the 4-byte id; the tests read the function byte back at index
// 10.
Bytes WithId(std::uint8_t function, std::uint32_t id) {
    Bytes params{function, 0, 0, 0};
    s7sim::PutLong(params, id);
    return Telegram(1, params, {});
}

Bytes UploadRequest(std::uint32_t id) { return WithId(0x1E, id); }
Bytes EndRequest(std::uint32_t id) { return WithId(0x1F, id); }

// An answer split into its ROSCTR, error word, parameters and data.
struct JobAnswer {
    std::uint8_t Rosctr = 0;
    std::uint16_t Error = 0;
    Bytes Params;
    Bytes Data;
};

// The answer header is 12 bytes: ROSCTR at 1, the parameter length at 6 and the error word at 10.
// The parameters follow it, and the data is the rest.
JobAnswer ReadJobAnswer(const Bytes& telegram) {
    EXPECT_EQ(s7sim::WordAt(telegram, 4), 0x1234) << "the request's reference is echoed";
    const std::size_t params = s7sim::WordAt(telegram, 6);
    const auto at = telegram.begin() + 12;
    return JobAnswer{telegram[1], s7sim::WordAt(telegram, 10), Bytes(at, at + static_cast<std::ptrdiff_t>(params)),
                     Bytes(at + static_cast<std::ptrdiff_t>(params), telegram.end())};
}

// A start answer's parameters are 1D 00 01 00, the 4-byte id, a length byte and the block length
// in ASCII digits.
std::uint32_t IdOf(const JobAnswer& start) {
    return std::uint32_t{s7sim::WordAt(start.Params, 4)} << 16 | s7sim::WordAt(start.Params, 6);
}

// Parses the digits after the length byte: "0000110" gives 110.
std::size_t AnnouncedLength(const JobAnswer& start) {
    return std::stoul(std::string(start.Params.begin() + 9, start.Params.end()));
}

// One upload answer's content, and whether more slices follow it.
struct Slice {
    bool More = false;
    Bytes Content;
};

// A session past its setup at PDU 240, on the configuration lines given.
class UploadConversation {
  public:
    // Negotiates PDU 240, so a slice holds at most 240 - 12 - 2 - 4 = 222 bytes: the answer
    // header, two parameter bytes and the data header come off.
    explicit UploadConversation(const std::string& lines)
        : Parsed(s7sim::ParseControllerConfig(Address + Blocks + lines)), Session(Parsed.Config) {
        EXPECT_EQ(Parsed.Error, "");
        EXPECT_TRUE(Session.Answer(SetupRequest(240)));
    }

    JobAnswer Ask(const Bytes& request) {
        const auto answer = Session.Answer(request);
        // A missing answer fails the test and yields an empty JobAnswer, so later checks fail
        // instead of reading bytes that are not there.
        EXPECT_TRUE(answer);
        return answer ? ReadJobAnswer(*answer) : JobAnswer{};
    }

    std::string Logged() const { return s7sim::RequestText(Session.Served()); }

    // Upload requests with the id until one is the last, at most limit of them.
    std::vector<Slice> Slices(std::uint32_t id, int limit = 20) {
        std::vector<Slice> slices;
        // Asks while the last slice says more follows; the limit stops an upload that never ends.
        for (int i = 0; i < limit && (slices.empty() || slices.back().More); ++i) {
            const JobAnswer answer = Ask(UploadRequest(id));
            EXPECT_EQ(answer.Error, 0);
            EXPECT_EQ(answer.Params.size(), 2u);
            EXPECT_EQ(answer.Params[0], 0x1E);
            EXPECT_EQ(s7sim::WordAt(answer.Data, 0) + 4u, answer.Data.size()) << "the slice's length";
            EXPECT_EQ(s7sim::WordAt(answer.Data, 2), 0x00FB);
            // Params[1] of 1 means more follows; the 4-byte data header (length, 0x00FB) is
            // dropped from the content.
            slices.push_back(Slice{answer.Params[1] == 1, Bytes(answer.Data.begin() + 4, answer.Data.end())});
        }
        return slices;
    }

    // The search result is used unchecked, so the block must be configured.
    const s7sim::Block& BlockOf(const char* type, std::uint16_t number) const {
        return *s7sim::FindBlock(Parsed.Config, *s7sim::BlockTypeByName(type), number);
    }

    s7sim::ConfigResult Parsed;
    s7sim::ControllerSession Session;
};

Bytes Joined(const std::vector<Slice>& slices) {
    Bytes all;
    for (const Slice& slice : slices) s7sim::PutBytes(all, slice.Content);
    return all;
}

std::vector<std::size_t> SizesOf(const std::vector<Slice>& slices) {
    std::vector<std::size_t> sizes;
    for (const Slice& slice : slices) sizes.push_back(slice.Content.size());
    return sizes;
}

// The block as its information record describes it, the code between
// header and trailer, the header's third byte 1.
Bytes ExpectedBlock(const char* type, const s7sim::Block& block,
                    s7sim::TimeStamps stamps = s7sim::TimeStamps::Plausible) {
    const auto index = *s7sim::BlockTypeByName(type);
    const Bytes record = s7sim::BlockInfoRecord(index, block, stamps);
    // Record bytes 6 to 41 form the 36-byte header, and bytes 42 to 77 the 36-byte trailer.
    Bytes out(record.begin() + 6, record.begin() + 42);
    out[2] = 0x01;
    s7sim::PutBytes(out, s7sim::BlockCode(index, block));
    s7sim::PutBytes(out, ByteView(record).subspan(42));
    return out;
}

struct SlicingCase {
    const char* Name;
    std::string Lines;
    char TypeCode;
    const char* Type;
    std::uint16_t Number;
    std::vector<std::size_t> SliceSizes;
    s7sim::TimeStamps Stamps = s7sim::TimeStamps::Plausible;
};

void PrintTo(const SlicingCase& c, std::ostream* os) { *os << c.Name; }

class UploadingABlock : public testing::TestWithParam<SlicingCase> {};

TEST_P(UploadingABlock, DeliversItsDescriptionAndCodeInSlicesThePduHolds) {
    const SlicingCase& c = GetParam();
    UploadConversation upload(c.Lines);
    char digits[6];
    // Five digits and the terminator fill the 6 bytes: 10 gives "00010".
    std::snprintf(digits, sizeof digits, "%05u", unsigned{c.Number});
    const JobAnswer start = upload.Ask(StartUpload(c.TypeCode, digits));
    ASSERT_EQ(start.Error, 0);
    // A limit of 200 leaves room for the 110 one-byte slices of OneByteSlices.
    const std::vector<Slice> slices = upload.Slices(IdOf(start), 200);
    EXPECT_EQ(SizesOf(slices), c.SliceSizes);
    // Every slice but the last must say that more follows.
    for (std::size_t i = 0; i < slices.size(); ++i) EXPECT_EQ(slices[i].More, i + 1 < slices.size()) << i;
    const Bytes expected = ExpectedBlock(c.Type, upload.BlockOf(c.Type, c.Number), c.Stamps);
    EXPECT_EQ(Joined(slices), expected);
    // The start's announced length must equal the block delivered.
    EXPECT_EQ(AnnouncedLength(start), expected.size());
    const JobAnswer end = upload.Ask(EndRequest(IdOf(start)));
    EXPECT_EQ(end.Error, 0);
    EXPECT_EQ(end.Params, Bytes{0x1F});
}

// Sizes come from 36 + code + 36. DB 10 is 110 bytes. OB 1 with mc7=500 is 572: 222 + 222 + 128,
// or five slices of 100 and one of 72. A slice limit of 4096 still gives 222, and FC 3 without
// code is 72.
INSTANTIATE_TEST_SUITE_P(
    Slicing, UploadingABlock,
    testing::Values(
        SlicingCase{"DefaultBlockInOneSlice", "", 'A', "DB", 10, {110}},
        SlicingCase{"LongBlockInSlicesOfThePdu", "", '8', "OB", 1, {222, 222, 128}},
        SlicingCase{"SlicesCutShorter", "fault upload-slice 100\n", '8', "OB", 1, {100, 100, 100, 100, 100, 72}},
        SlicingCase{"OneByteSlices", "fault upload-slice 1\n", 'A', "DB", 10, std::vector<std::size_t>(110, 1)},
        SlicingCase{"SliceLargerThanThePdu", "fault upload-slice 4096\n", '8', "OB", 1, {222, 222, 128}},
        SlicingCase{"NoCode", "block FC 3 \"\" \"\" \"\" mc7=0\n", 'C', "FC", 3, {72}},
        SlicingCase{
            "FarDatesInTheHeader", "fault rogue far-dates\n", 'A', "DB", 10, {110}, s7sim::TimeStamps::LastDay}),
    [](const testing::TestParamInfo<SlicingCase>& info) { return std::string(info.param.Name); });

TEST(UploadedCode, IsDrawnFromTheTypeNumberAndSeedAlone) {
    const auto parsed = s7sim::ParseControllerConfig(Address +
                                                     "block OB 1 \"\" \"\" \"\"\n"
                                                     "block OB 2 \"\" \"\" \"\"\n"
                                                     "block FC 1 \"\" \"\" \"\"\n"
                                                     "block DB 1 \"A\" \"B\" \"C\" code-seed=0 mc7=9\n"
                                                     "block DB 2 \"A\" \"B\" \"C\" code-seed=1 mc7=9\n"
                                                     "block DB 3 \"A\" \"B\" \"C\" code-seed=4294967295 mc7=9\n");
    ASSERT_EQ(parsed.Error, "");
    const auto code = [&](const char* type, std::uint16_t number) {
        const auto index = *s7sim::BlockTypeByName(type);
        return s7sim::BlockCode(index, *s7sim::FindBlock(parsed.Config, index, number));
    };
    // Pinned: a generator that drifted would change every code the tests fingerprint.
    const Bytes main = code("OB", 1);
    // 38 is the default MC7 length; the 8 bytes are the generator's first number.
    ASSERT_EQ(main.size(), 38u);
    EXPECT_EQ(Bytes(main.begin(), main.begin() + 8), (Bytes{0xA0, 0xAE, 0x1C, 0x7A, 0xE2, 0x10, 0xD4, 0x42}));
    EXPECT_NE(code("OB", 1), code("OB", 2));
    EXPECT_NE(code("OB", 1), code("FC", 1));
    // Nine bytes end partway into the second number, so the last number is cut short.
    EXPECT_EQ(code("DB", 1).size(), 9u);
    EXPECT_NE(code("DB", 1), code("DB", 2));
    // DB 3 carries the largest 32-bit seed.
    EXPECT_NE(code("DB", 2), code("DB", 3));
}

// The seed changes the code and nothing else: the header and trailer of the
// upload and the whole information record stay as they were.
TEST(UploadedCode, ChangesWithTheSeedWhileTheBlockInformationStays) {
    const auto block = [](const std::string& seed) {
        auto parsed = s7sim::ParseControllerConfig(Address + "block FB 7 \"V\" \"F\" \"A\" load=900 " + seed + "\n");
        EXPECT_EQ(parsed.Error, "");
        return parsed.Config.Blocks[*s7sim::BlockTypeByName("FB")][0];
    };
    const auto fb = *s7sim::BlockTypeByName("FB");
    const s7sim::Block unseeded = block(""), seeded = block("code-seed=99");
    // The information record is the same with and without a seed.
    EXPECT_EQ(s7sim::BlockInfoRecord(fb, unseeded), s7sim::BlockInfoRecord(fb, seeded));
    // A block without a seed draws the same code as seed 0.
    EXPECT_EQ(s7sim::BlockCode(fb, unseeded), s7sim::BlockCode(fb, block("code-seed=0")));
    const Bytes before = s7sim::UploadedBlock(fb, unseeded, s7sim::TimeStamps::Plausible);
    const Bytes after = s7sim::UploadedBlock(fb, seeded, s7sim::TimeStamps::Plausible);
    ASSERT_EQ(before.size(), after.size());
    // The first 36 bytes (header) and the last 36 (trailer) match; only the code between them
    // differs.
    EXPECT_EQ(Bytes(before.begin(), before.begin() + 36), Bytes(after.begin(), after.begin() + 36));
    EXPECT_EQ(Bytes(before.end() - 36, before.end()), Bytes(after.end() - 36, after.end()));
    EXPECT_NE(before, after);
}

// The interface part lies between code and trailer, as long as the line
// says; its seed changes it alone: the code and the information stay.
TEST(UploadedCode, InterfacePartWithItsOwnSeed) {
    const auto block = [](const std::string& fields) {
        auto parsed = s7sim::ParseControllerConfig(Address + "block FC 7 \"V\" \"F\" \"A\" mc7=10 " + fields + "\n");
        EXPECT_EQ(parsed.Error, "");
        return parsed.Config.Blocks[*s7sim::BlockTypeByName("FC")][0];
    };
    const auto fc = *s7sim::BlockTypeByName("FC");
    const s7sim::Block plain = block(""), part = block("interface-bytes=70000"),
                       other = block("interface-bytes=70000 interface-seed=3");
    // Without interface-bytes there is no interface part: header, 10 code bytes, trailer.
    EXPECT_EQ(s7sim::UploadedBlock(fc, plain, s7sim::TimeStamps::Plausible).size(), 36u + 10 + 36);
    const Bytes before = s7sim::UploadedBlock(fc, part, s7sim::TimeStamps::Plausible);
    const Bytes after = s7sim::UploadedBlock(fc, other, s7sim::TimeStamps::Plausible);
    ASSERT_EQ(before.size(), 36u + 10 + 70000 + 36);
    EXPECT_EQ(Bytes(before.begin() + 36, before.begin() + 46), s7sim::BlockCode(fc, plain));
    EXPECT_EQ(Bytes(before.begin() + 46, before.end() - 36), s7sim::BlockInterface(fc, part));
    EXPECT_NE(s7sim::BlockInterface(fc, part), s7sim::BlockInterface(fc, other));
    // Header and code, the first 46 bytes, stay when only the interface seed changes.
    EXPECT_EQ(Bytes(before.begin(), before.begin() + 46), Bytes(after.begin(), after.begin() + 46));
    EXPECT_EQ(Bytes(before.end() - 36, before.end()), Bytes(after.end() - 36, after.end()));
    EXPECT_EQ(s7sim::BlockInfoRecord(fc, part), s7sim::BlockInfoRecord(fc, other));
    EXPECT_TRUE(s7sim::ParseControllerConfig(Address + "block FC 7 \"\" \"\" \"\" interface-bytes=4194305\n")
                    .Error.starts_with("line 2: interface-bytes expects a number 0 to 4194304"));
}

TEST(UploadIds, AreFourBytesCountingUpPerConnection) {
    UploadConversation upload("");
    // DB 10: 110 bytes.
    const Bytes startAnswer = *upload.Session.Answer(StartUpload('A', "00010"));
    // Header with ROSCTR 3, reference 0x1234, 16 parameter bytes and no data. Then 1D 00 01 00,
    // the id 0x00010007, 7 digits, and "0000110" for DB 10's 110 bytes.
    EXPECT_EQ(startAnswer, (Bytes{0x32, 0x03, 0x00, 0x00, 0x12, 0x34, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00,  //
                                  0x1D, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x07,                          //
                                  0x07, '0',  '0',  '0',  '0',  '1',  '1',  '0'}));
    // A second start on the same connection gets the next id; another session starts again at
    // FirstId.
    EXPECT_EQ(IdOf(upload.Ask(StartUpload('8', "00001"))), FirstId + 1);
    UploadConversation another("");
    EXPECT_EQ(IdOf(another.Ask(StartUpload('8', "00001"))), FirstId);
}

Bytes UploadWithData() {
    Bytes request = UploadRequest(FirstId);
    // Byte 9 is the low byte of the data length. The appended byte makes a request with the right
    // id that still carries data.
    request[9] = 1;  // the data length
    request.push_back(0x00);
    return request;
}

struct IdCase {
    const char* Name;
    Bytes Request;  // after a started upload of DB 10, whose id is FirstId
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.Name; }

class RefusingAnUploadRequest : public testing::TestWithParam<IdCase> {};

TEST_P(RefusingAnUploadRequest, AnswersTheFunctionWithTheErrorAndKeepsTheUploadGoing) {
    UploadConversation upload("");
    ASSERT_EQ(IdOf(upload.Ask(StartUpload('A', "00010"))), FirstId);
    const JobAnswer refused = upload.Ask(GetParam().Request);
    EXPECT_EQ(refused.Rosctr, 3);
    EXPECT_EQ(refused.Error, 0x8104);
    // The refusal echoes only the request's function byte.
    EXPECT_EQ(refused.Params, Bytes{GetParam().Request[10]});
    EXPECT_TRUE(refused.Data.empty());
    // A refused request leaves the started upload whole.
    EXPECT_EQ(SizesOf(upload.Slices(FirstId)), std::vector<std::size_t>{110});
}

// Each request is refused with 0x8104: only the id's last byte, the next id, id 0, an end with
// another id, a 3-byte id, or data in the request.
INSTANTIATE_TEST_SUITE_P(WrongIds, RefusingAnUploadRequest,
                         testing::Values(IdCase{"IdsLastByteOnly", UploadRequest(FirstId & 0xFF)},
                                         IdCase{"NextId", UploadRequest(FirstId + 1)}, IdCase{"NoId", UploadRequest(0)},
                                         IdCase{"EndWithAnotherId", EndRequest(0x01000007)},
                                         IdCase{"ShortRequest", Telegram(1, {0x1E, 0, 0, 0, 0, 1, 0}, {})},
                                         IdCase{"RequestWithData", UploadWithData()}),
                         [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.Name); });

TEST(UploadIds, ServeNothingBeforeAStartOrAfterTheEnd) {
    UploadConversation upload("");
    // Before any start, both upload and end requests are refused.
    EXPECT_EQ(upload.Ask(UploadRequest(FirstId)).Error, 0x8104);
    EXPECT_EQ(upload.Ask(EndRequest(FirstId)).Error, 0x8104);
    const std::uint32_t id = IdOf(upload.Ask(StartUpload('A', "00010")));
    ASSERT_EQ(upload.Slices(id).size(), 1u);
    // Once the last slice is sent, the id serves nothing more, but the end is still accepted.
    EXPECT_EQ(upload.Ask(UploadRequest(id)).Error, 0x8104) << "the block is all sent";
    EXPECT_EQ(upload.Ask(EndRequest(id)).Error, 0);
    EXPECT_EQ(upload.Ask(UploadRequest(id)).Error, 0x8104);
    EXPECT_EQ(upload.Ask(EndRequest(id)).Error, 0x8104);
}

TEST(UploadIds, AbandonTheUploadInProgressAtTheNextStart) {
    UploadConversation upload("fault upload-slice 50\n");
    const std::uint32_t first = IdOf(upload.Ask(StartUpload('A', "00010")));
    EXPECT_EQ(upload.Ask(UploadRequest(first)).Params, (Bytes{0x1E, 0x01}));
    // The second start drops the first upload after its first 50-byte slice. The old id is
    // refused, and the new one serves all 110 bytes again.
    const std::uint32_t second = IdOf(upload.Ask(StartUpload('A', "00010")));
    EXPECT_EQ(upload.Ask(UploadRequest(first)).Error, 0x8104);
    EXPECT_EQ(SizesOf(upload.Slices(second)), (std::vector<std::size_t>{50, 50, 10}));
}

struct StartRefusal {
    const char* Name;
    std::string Lines;
    Bytes Request;
    std::uint16_t Error;
};

void PrintTo(const StartRefusal& c, std::ostream* os) { *os << c.Name; }

class RefusingAStart : public testing::TestWithParam<StartRefusal> {};

TEST_P(RefusingAStart, CarriesTheErrorInTheStartAnswer) {
    UploadConversation upload(GetParam().Lines);
    const JobAnswer refused = upload.Ask(GetParam().Request);
    EXPECT_EQ(refused.Rosctr, 3);
    EXPECT_EQ(refused.Error, GetParam().Error);
    EXPECT_EQ(refused.Params, Bytes{0x1D});
    EXPECT_TRUE(refused.Data.empty());
    // FirstId being refused shows that the refused start opened no upload.
    EXPECT_EQ(upload.Ask(UploadRequest(FirstId)).Error, 0x8104) << "no upload was started";
}

Bytes StartWithLengthByte(std::uint8_t length) {
    Bytes request = StartUpload('A', "00010");
    // Ten header bytes plus 8 parameter bytes reach the name length, which a start must give as 9.
    request[10 + 8] = length;
    return request;
}

// A missing block, or a refusal configured for another block, gives 0xD209. A bad type, a
// non-digit or a number above 65535 gives 0xD201. A wrong or missing name gives 0x8104.
INSTANTIATE_TEST_SUITE_P(
    Starts, RefusingAStart,
    testing::Values(StartRefusal{"Configured", "fault refuse upload DB 10 D20A\n", StartUpload('A', "00010"), 0xD20A},
                    StartRefusal{"MissingBlock", "", StartUpload('A', "00011"), 0xD209},
                    StartRefusal{"RefusalOfAnotherBlockOnly", "fault refuse upload DB 11 D20A\n",
                                 StartUpload('A', "00012"), 0xD209},
                    StartRefusal{"UnknownType", "", StartUpload('Z', "00010"), 0xD201},
                    StartRefusal{"NotADigit", "", StartUpload('A', "0001:"), 0xD201},
                    StartRefusal{"NumberTooHigh", "", StartUpload('A', "70000"), 0xD201},
                    StartRefusal{"WrongNameLength", "", StartWithLengthByte(0x08), 0x8104},
                    StartRefusal{"NoName", "", Telegram(1, {0x1D, 0, 0, 0, 0, 0, 0, 0}, {}), 0x8104}),
    [](const testing::TestParamInfo<StartRefusal>& info) { return std::string(info.param.Name); });

TEST(UploadStart, IsNoFunctionOfALogoUnit) {
    const auto config =
        s7sim::ParseControllerConfig("address 127.0.0.12\nkind logo\nblock OB 1 \"\" \"\" \"\"\n").Config;
    s7sim::ControllerSession logo(config);
    ASSERT_TRUE(logo.Answer(SetupRequest(240)));
    const auto answer = logo.Answer(StartUpload('8', "00001"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(ReadJobAnswer(*answer).Error, 0x8104);
    // A LOGO! unit answers the start with 0x8104 and logs it as "other", not as an upload start.
    EXPECT_EQ(s7sim::RequestText(logo.Served()), "other");
}

// ---- Rogue uploads: the raw answers ----

struct RogueUploadCase {
    const char* Name;
    const char* Mode;
    // Given the start answer and the conversation after it.
    std::function<void(const JobAnswer&, UploadConversation&)> Check;
};

void PrintTo(const RogueUploadCase& c, std::ostream* os) { *os << c.Name; }

class RogueUpload : public testing::TestWithParam<RogueUploadCase> {};

TEST_P(RogueUpload, AnswersAsTheModeSays) {
    // The mode becomes a "fault rogue" line of the configuration.
    UploadConversation upload(std::string("fault rogue ") + GetParam().Mode + "\n");
    const JobAnswer start = upload.Ask(StartUpload('A', "00010"));
    ASSERT_EQ(start.Error, 0);
    GetParam().Check(start, upload);
}

// Built once, from a session with no rogue line, as the block the modes compare against.
const Bytes& SoundDb10() {
    static const Bytes block = [] {
        UploadConversation sound("");
        return ExpectedBlock("DB", sound.BlockOf("DB", 10));
    }();
    return block;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RogueUpload,
    testing::Values(RogueUploadCase{"WrongUploadId", "wrong-upload-id",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        // The start hands out id 0, which is refused, while
                                        // FirstId still serves the sound block.
                                        EXPECT_EQ(IdOf(start), 0u);
                                        EXPECT_EQ(upload.Ask(UploadRequest(0)).Error, 0x8104);
                                        EXPECT_EQ(Joined(upload.Slices(FirstId)), SoundDb10())
                                            << "the real id still serves";
                                    }},
                    RogueUploadCase{"LyingUploadLength", "lying-upload-length",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        // The start announces 210 bytes, while the slices carry
                                        // the sound 110.
                                        EXPECT_EQ(AnnouncedLength(start), 210u);
                                        EXPECT_EQ(Joined(upload.Slices(IdOf(start))), SoundDb10());
                                    }},
                    RogueUploadCase{"UploadSliceTooMany", "upload-slice-too-many",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        const auto slices = upload.Slices(IdOf(start));
                                        // The whole block comes with its more flag set, then a
                                        // final 16-byte slice; after that the id is refused.
                                        ASSERT_EQ(SizesOf(slices), (std::vector<std::size_t>{110, 16}));
                                        EXPECT_TRUE(slices[0].More);
                                        EXPECT_FALSE(slices[1].More);
                                        EXPECT_EQ(slices[0].Content, SoundDb10());
                                        EXPECT_EQ(upload.Ask(UploadRequest(IdOf(start))).Error, 0x8104);
                                    }},
                    RogueUploadCase{"EndlessUpload", "endless-upload",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        // After the block, empty slices keep claiming more; the
                                        // limit of 5 stops the loop, and an end is still accepted.
                                        const auto slices = upload.Slices(IdOf(start), 5);
                                        EXPECT_EQ(SizesOf(slices), (std::vector<std::size_t>{110, 0, 0, 0, 0}));
                                        EXPECT_TRUE(slices.back().More);
                                        EXPECT_EQ(upload.Ask(EndRequest(IdOf(start))).Error, 0);
                                    }},
                    RogueUploadCase{"UploadOtherBlock", "upload-other-block",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        Bytes expected = SoundDb10();
                                        // Header byte 7, the low byte of DB 10's number, reads 11.
                                        expected[7] = 11;
                                        EXPECT_EQ(Joined(upload.Slices(IdOf(start))), expected);
                                    }},
                    RogueUploadCase{"DamagedUploadSize", "damaged-upload-size",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        Bytes expected = SoundDb10();
                                        // The header's last byte, the low byte of the MC7 length
                                        // 0x26, has its lowest bit flipped, to 0x27.
                                        expected[35] ^= 0x01;
                                        EXPECT_EQ(Joined(upload.Slices(IdOf(start))), expected);
                                    }},
                    RogueUploadCase{"ShiftingCode", "shifting-code",
                                    [](const JobAnswer& start, UploadConversation& upload) {
                                        const Bytes first = Joined(upload.Slices(IdOf(start)));
                                        EXPECT_EQ(first, SoundDb10()) << "the first upload is sound";
                                        // Ending the first upload lets the next start serve a
                                        // fresh one.
                                        upload.Ask(EndRequest(IdOf(start)));
                                        const JobAnswer again = upload.Ask(StartUpload('A', "00010"));
                                        const Bytes second = Joined(upload.Slices(IdOf(again)));
                                        ASSERT_EQ(second.size(), first.size());
                                        EXPECT_NE(second, first);
                                        // The header and the trailer stay; only the code moves.
                                        EXPECT_EQ(Bytes(second.begin(), second.begin() + 36),
                                                  Bytes(first.begin(), first.begin() + 36));
                                        EXPECT_EQ(Bytes(second.end() - 36, second.end()),
                                                  Bytes(first.end() - 36, first.end()));
                                    }}),
    [](const testing::TestParamInfo<RogueUploadCase>& info) { return std::string(info.param.Name); });

// The request log names the upload in progress: the block a start asks for,
// the open upload's for the others, none when there is none.
TEST(UploadRequests, AreNamedWithTheBlockOfTheUpload) {
    UploadConversation upload("");
    const auto logged = [&](const Bytes& request) {
        upload.Ask(request);
        return upload.Logged();
    };
    // No upload is open, so the log names no block.
    EXPECT_EQ(logged(UploadRequest(FirstId)), "upload");
    EXPECT_EQ(logged(StartUpload('A', "00011")), "upload-start DB 11");
    // An unknown type names no block.
    EXPECT_EQ(logged(StartUpload('Z', "00011")), "upload-start");
    // DB 11 is missing and opened nothing; OB 1's start opens an upload, so the next two requests
    // name it.
    EXPECT_EQ(logged(StartUpload('8', "00001")), "upload-start OB 1");
    EXPECT_EQ(logged(UploadRequest(FirstId)), "upload OB 1");
    EXPECT_EQ(logged(EndRequest(FirstId)), "upload-end OB 1");
    // After the end, nothing is open, so no block is named.
    EXPECT_EQ(logged(EndRequest(FirstId)), "upload-end");
}

}  // namespace
