/*
 * Each write goes to the responder at once, and its pieces wait in pending_ until DeliverNext, run
 * by a zero timer, moves one into readable_ and emits readyRead.
 */
#include "ScriptedStream.h"

#include <QTimer>
#include <cstring>

ScriptedStream::ScriptedStream(Responder responder, QObject* parent)
    : QIODevice(parent), responder_(std::move(responder))
{
}

qint64 ScriptedStream::bytesAvailable() const
{
    // The base class may hold bytes in its own read buffer, which count as well.
    return readable_.size() + QIODevice::bytesAvailable();
}

qint64 ScriptedStream::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, readable_.size());
    std::memcpy(data, readable_.constData(), static_cast<size_t>(n));
    readable_.remove(0, n);
    return n;
}

qint64 ScriptedStream::writeData(const char* data, qint64 size)
{
    for (QByteArray& piece : responder_(QByteArray(data, size)))
        if (!piece.isEmpty()) pending_.push_back(std::move(piece));
    if (!pending_.empty() && !deliveryQueued_) {
        deliveryQueued_ = true;
        QTimer::singleShot(0, this, &ScriptedStream::DeliverNext);
    }
    return size;
}

void ScriptedStream::DeliverNext()
{
    deliveryQueued_ = false;
    if (pending_.empty()) return;
    readable_ += pending_.front();
    pending_.pop_front();
    emit readyRead();
    if (!pending_.empty()) {
        deliveryQueued_ = true;
        QTimer::singleShot(0, this, &ScriptedStream::DeliverNext);
    }
}
