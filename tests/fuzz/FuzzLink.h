#pragma once

#include "FuzzInput.h"
#include "ScriptedStream.h"
#include "mscPort.h"

// An open serial-port control whose device answers every command with the next reply
// of the fuzzer's input.
class FuzzLink {
public:
    explicit FuzzLink(FuzzInput& input)
        : stream_([&input](const QByteArray&) { return input.NextReply(); })
    {
        port_.setStream(&stream_);
        port_.setPortOpen(true);
    }

    mscPort* Port() { return &port_; }

private:
    ScriptedStream stream_;
    mscPort port_;
};
