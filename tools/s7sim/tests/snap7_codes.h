#pragma once
// Snap7's codes the tests use. The client calls and their records are
// declared in plc/snap7_api.h, the server calls in
// snap7_server/snap7_server_calls.h.
#include "plc/snap7_api.h"

inline constexpr int Snap7ParamConnectTimeout = 3;  // the ping timeout, which bounds the connect
inline constexpr int Snap7ParamRecvTimeout = 5;
inline constexpr int Snap7ParamPduRequest = 10;
inline constexpr int Snap7ServerAreaDB = 5;

// Result codes the tests expect.
inline constexpr int Snap7ConnectionRefusedByPeer = 0x00030000;  // ISO: a disconnect request instead of a confirm
inline constexpr int Snap7ItemNotAvailable = 0x00C00000;
inline constexpr int Snap7FunctionNotAvailable = 0x01400000;
inline constexpr int Snap7FunctionRefused = 0x02300000;
inline constexpr int Snap7PartialDataRead = 0x02100000;
inline constexpr int Snap7NegotiatingPdu = 0x00100000;
// Our patches' own: an answer that is not the one to its request; a list whose time ran out.
inline constexpr int Snap7AnswerOutOfStep = 0x02800000;
inline constexpr int Snap7ListTimeUp = 0x02900000;
// A connection whose time (ConnectTimeParam) ran out, by the step it was in.
inline constexpr int Snap7TcpConnectTimeUp = 0x03100000;
inline constexpr int Snap7IsoConnectTimeUp = 0x03200000;
inline constexpr int Snap7NegotiateTimeUp = 0x03300000;

// Block type codes of the list and information calls.
inline constexpr int Snap7BlockOB = 0x38;
inline constexpr int Snap7BlockDB = 0x41;
inline constexpr int Snap7BlockSDB = 0x42;
inline constexpr int Snap7BlockFC = 0x43;
inline constexpr int Snap7BlockSFC = 0x44;
inline constexpr int Snap7BlockFB = 0x45;
inline constexpr int Snap7BlockSFB = 0x46;
