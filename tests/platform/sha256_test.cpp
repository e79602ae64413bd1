/*
 * Checks the SHA-256 digest against the standard test vectors, and the 64-digit hex text form of a
 * code hash in both directions.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code_hash.h"
#include "platform/ascii_case.h"

namespace {

std::string HashText(const std::string& message) {
    // The text's bytes are viewed as unsigned without copying; a missing digest shows as "none",
    // which matches no expected value.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
    const std::optional<platform::Sha256Digest> digest = platform::Sha256(bytes);
    return digest ? CodeHashText(*digest) : "none";
}

// The standard's own examples (FIPS 180-2 appendix B and the NIST test vectors).
TEST(Sha256, StandardTestVectors) {
    const struct {
        std::string Message;
        std::string Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [message, digest] : cases) EXPECT_EQ(HashText(message), digest) << message.substr(0, 20);
}

TEST(CodeHashText, ReadsBackItsOwnFormInEitherCase) {
    CodeHash hash{};
    // Byte i holds 255 - 7i, so the text starts ff, f8, f1.
    for (std::size_t i = 0; i < hash.size(); ++i) hash[i] = static_cast<std::uint8_t>(255 - i * 7);
    const std::string text = CodeHashText(hash);
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(text.substr(0, 6), "fff8f1");
    EXPECT_EQ(ReadCodeHashText(text), hash);
    // Upper case, as an editor may leave it, reads the same hash.
    std::string upper = text;
    for (char& c : upper) c = platform::UpperAscii(c);
    EXPECT_EQ(ReadCodeHashText(upper), hash);
    // Each of these is rejected: 63 and 65 digits, non-hex letters in either case, a leading
    // space, and the empty text.
    for (const std::string& other : {text.substr(1), text + "0", std::string(64, 'G'), " " + text.substr(1),
                                     text.substr(0, 63) + "g", std::string()})
        EXPECT_FALSE(ReadCodeHashText(other)) << other;
}

}  // namespace
