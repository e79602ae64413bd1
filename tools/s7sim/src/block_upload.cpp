/*
 * Serves the start, upload and end functions on one connection. A start checks the request, a
 * configured refusal and the block's existence, builds the uploaded block's bytes once, and
 * answers with a fresh id and the announced length as seven ASCII digits. Each upload request with
 * that id takes the next slice, bounded by the PDU and an optional fault limit, and says "more
 * follows" until the bytes run out. The end drops the upload. Named records the block each request
 * concerns, even when the request is refused, and rogue modes distort ids, lengths, header fields
 * and slices.
 */
#include "block_upload.h"

#include <algorithm>
#include <cstdio>

#include "block_directory.h"
#include "uploaded_block.h"
#include "user_data.h"

namespace s7sim {

namespace {

// Start request: function, 7 bytes up to and with the (empty) upload id, the
// length 9, '_', '0', then the block's name (type code, five digits, 'A').
constexpr std::size_t StartRequestSize = 18;
constexpr std::size_t StartNameLengthAt = 8;
// The name's seven bytes run from 11 to 17 and fill StartRequestSize exactly.
constexpr std::size_t StartNameAt = 11;
// Upload and end requests: function, 3 bytes, the upload id.
constexpr std::size_t IdRequestSize = 8;
// The id's four bytes follow the function and three other bytes, at offsets 4 to 7.
constexpr std::size_t IdAt = 4;
// Header, parameters (function, "more follows") and the slice's data header.
constexpr std::size_t SliceOverhead = 12 + 2 + 4;
constexpr std::uint8_t MoreFollows = 0x01;
constexpr std::uint8_t LastSlice = 0x00;
// Rogue answers: the bytes announced beyond the block, the stray slice after it.
constexpr std::size_t LyingLengthExtra = 100;
constexpr std::size_t ExtraSliceSize = 16;
constexpr std::size_t HeaderNumberAt = 6;
constexpr std::size_t HeaderMc7SizeAt = 34;

// An answer of the function carrying the error in its header.
Bytes Refused(const S7Request& request, std::uint16_t error) {
    // Only the function byte is echoed as the parameters, with no data.
    return AckDataTelegram(request.Reference, error, request.Params.first(1), {});
}

// "More follows" or "last", then the slice's data header and bytes.
Bytes SliceAnswer(const S7Request& request, bool more, ByteView bytes) {
    const Bytes params{FunctionUpload, more ? MoreFollows : LastSlice};
    Bytes data;
    PutWord(data, static_cast<unsigned>(bytes.size()));
    PutByte(data, 0x00);
    PutByte(data, 0xFB);
    PutBytes(data, bytes);
    return AckDataTelegram(request.Reference, 0, params, data);
}

}  // namespace

Bytes BlockUploads::Answer(const ControllerConfig& config, const S7Request& request, int pduSize) {
    // Anything other than a start or an upload is answered as an end, which relies on callers
    // passing only the three functions.
    switch (request.Params[0]) {
        case FunctionStartUpload:
            return Start(config, request);
        case FunctionUpload:
            return NextSlice(config, request, pduSize);
        default:
            return End(request);
    }
}

bool BlockUploads::CarriesOpenId(const S7Request& request) const {
    // The id is rebuilt from two big-endian words: bytes 00 01 00 07 give 0x00010007.
    return Open && request.Params.size() == IdRequestSize && request.Data.empty() &&
           (std::uint32_t{WordAt(request.Params, IdAt)} << 16 | WordAt(request.Params, IdAt + 2)) == Open->Id;
}

Bytes BlockUploads::Start(const ControllerConfig& config, const S7Request& request) {
    // A new start abandons the upload in progress.
    Open.reset();
    Named.reset();
    // The size check guarantees that BlockNamed below gets exactly seven bytes from offset 11.
    if (request.Params.size() != StartRequestSize || !request.Data.empty() ||
        request.Params[StartNameLengthAt] != 0x09 || request.Params[StartNameLengthAt + 1] != '_' ||
        request.Params[StartNameLengthAt + 2] != '0')
        return Refused(request, ErrorFunctionNotAvailable);
    Named = BlockNamed(request.Params.subspan(StartNameAt));
    if (!Named) return Refused(request, ErrorBlockNameSyntax);
    const auto refused = config.Faults.RefuseUpload.find(*Named);
    if (refused != config.Faults.RefuseUpload.end()) return Refused(request, refused->second);
    const Block* block = FindBlock(config, Named->first, Named->second);
    if (block == nullptr) return Refused(request, ErrorBlockNotFound);

    const TimeStamps stamps = IsRogue(config, RogueMode::FarDates) ? TimeStamps::LastDay : TimeStamps::Plausible;
    // The ShiftingCode seed changes only this copy, never the configured block. Each start adds
    // the number of earlier starts, so the first upload keeps the seed and the second adds 1.
    Block uploaded = *block;
    if (IsRogue(config, RogueMode::ShiftingCode)) uploaded.Info.CodeSeed = uploaded.Info.CodeSeed.value_or(0) + Started;
    ++Started;
    Open = Upload{*Named, NextId++, UploadedBlock(Named->first, uploaded, stamps)};
    // The announced length comes from the content's size. The later header changes alter bytes but
    // not that size, and LyingUploadLength adds 100.
    const std::size_t announced =
        Open->Content.size() + (IsRogue(config, RogueMode::LyingUploadLength) ? LyingLengthExtra : 0);
    if (IsRogue(config, RogueMode::UploadOtherBlock))
        SetWordAt(Open->Content, HeaderNumberAt, static_cast<std::uint16_t>(Named->second + 1));
    // Flips the lowest bit of the low byte of the MC7 size in the uploaded header.
    if (IsRogue(config, RogueMode::DamagedUploadSize)) Open->Content[HeaderMc7SizeAt + 1] ^= 0x01;

    Bytes params{FunctionStartUpload, 0x00, 0x01, 0x00};
    // WrongUploadId announces 0 while the upload keeps its real id, so requests carrying the
    // announced id fail CarriesOpenId.
    PutLong(params, IsRogue(config, RogueMode::WrongUploadId) ? 0 : Open->Id);
    char digits[8];
    // Zero-padded decimal, so 1234 becomes "0001234". digits holds seven characters plus
    // snprintf's terminating NUL, which is not sent.
    std::snprintf(digits, sizeof digits, "%07zu", announced);
    PutByte(params, 7);
    PutBytes(params, ByteView(reinterpret_cast<const std::uint8_t*>(digits), 7));
    return AckDataTelegram(request.Reference, 0, params, {});
}

Bytes BlockUploads::NextSlice(const ControllerConfig& config, const S7Request& request, int pduSize) {
    // Named is set before the id check, so a refused request still reports the upload in progress.
    Named = Open ? std::optional(Open->Block) : std::nullopt;
    if (!CarriesOpenId(request)) return Refused(request, ErrorFunctionNotAvailable);
    const std::size_t left = Open->Content.size() - Open->Next;
    // Rogue uploads that do not end with the block's last bytes.
    const bool tooMany = IsRogue(config, RogueMode::UploadSliceTooMany);
    const bool endless = IsRogue(config, RogueMode::EndlessUpload);
    // With nothing left, UploadSliceTooMany sends one stray slice of 16 zero bytes. EndlessUpload
    // then sends empty "more follows" slices, and without either mode the request is refused.
    if (left == 0) {
        if (tooMany && !Open->ExtraSliceSent) {
            Open->ExtraSliceSent = true;
            return SliceAnswer(request, endless, Bytes(ExtraSliceSize, 0));
        }
        if (endless) return SliceAnswer(request, true, {});
        return Refused(request, ErrorFunctionNotAvailable);
    }
    const std::size_t fitting = static_cast<std::size_t>(pduSize) - SliceOverhead;
    // With PDU 240, 240 - 18 = 222 bytes fit. A fault limit of 100 gives slices of 100, and the
    // last slice takes what is left.
    const std::size_t size = std::min({left, fitting, std::size_t{config.Faults.UploadSliceBytes.value_or(fitting)}});
    const ByteView bytes = ByteView(Open->Content).subspan(Open->Next, size);
    Open->Next += size;
    // "More follows" is also set under either rogue mode, so the client asks again after the
    // block's last real bytes.
    return SliceAnswer(request, size < left || tooMany || endless, bytes);
}

Bytes BlockUploads::End(const S7Request& request) {
    // A refused end still reports the open upload. A good end drops it, so a second end is
    // refused.
    Named = Open ? std::optional(Open->Block) : std::nullopt;
    if (!CarriesOpenId(request)) return Refused(request, ErrorFunctionNotAvailable);
    Open.reset();
    return AckDataTelegram(request.Reference, 0, Bytes{FunctionEndUpload}, {});
}

}  // namespace s7sim
