#pragma once
// The run's hold on the S7 client. The client is complete only in src/plc,
// and so is its deleter: every layer can hold and drop a RunContext without
// seeing Snap7's shapes.
#include <memory>

class TS7Client;

struct ClientDeleter {
    void operator()(TS7Client* client) const;
};
using ClientHandle = std::unique_ptr<TS7Client, ClientDeleter>;
