#pragma once

#include <QByteArray>
#include <QIODevice>

#include <deque>
#include <functional>
#include <vector>

// A byte stream that answers every write from a responder, in pieces: each piece becomes
// readable on its own turn of the event loop. For fuzzing the logger's readers without a
// device, through the same serial-port control the program uses.
class ScriptedStream : public QIODevice {
    Q_OBJECT

public:
    // The pieces of the answer to one write (empty: silence).
    using Responder = std::function<std::vector<QByteArray>(const QByteArray& written)>;

    explicit ScriptedStream(Responder responder, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void DeliverNext();

    Responder responder_;
    std::deque<QByteArray> pending_;
    QByteArray readable_;
    bool deliveryQueued_ = false;
};
