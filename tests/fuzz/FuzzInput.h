#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads a fuzzer's bytes as a few choice bytes followed by the replies of a device:
// each piece is a header byte (length in the low six bits, 0x40 = the reply ends after
// this piece, length 0 = a silent reply) and that many bytes.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // One choice byte (0 when the input is used up).
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    // The pieces of the next reply; empty when silent or when the input is used up.
    std::vector<QByteArray> NextReply()
    {
        std::vector<QByteArray> pieces;
        while (pos_ < size_) {
            const uint8_t header = data_[pos_++];
            const size_t length = header & 0x3F;
            if (length == 0) break;
            const size_t n = length < size_ - pos_ ? length : size_ - pos_;
            pieces.emplace_back(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(n));
            pos_ += n;
            if (header & 0x40) break;
        }
        return pieces;
    }

    bool Empty() const { return pos_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
