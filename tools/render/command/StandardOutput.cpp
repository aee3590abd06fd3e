#include "tools/render/command/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>

namespace varnel::render {

namespace {

// Passes every write on to std::cout's own buffer, which writes through
// stdout, and keeps errno as the first write that failed left it.
class ReasonKeepingBuffer : public std::streambuf {
public:
    explicit ReasonKeepingBuffer(std::streambuf* inner) : inner_(inner) {}

    int reason() const { return reason_; }

    void keepReason(int error) {
        if (reason_ == 0 && std::ferror(stdout)) reason_ = error;
    }

protected:
    int overflow(int c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const int put = inner_->sputc(traits_type::to_char_type(c));
        keepReason(errno);
        return put;
    }

    std::streamsize xsputn(const char* text, std::streamsize size) override {
        const std::streamsize put = inner_->sputn(text, size);
        keepReason(errno);
        return put;
    }

    int sync() override {
        const int synced = inner_->pubsync();
        keepReason(errno);
        return synced;
    }

private:
    std::streambuf* inner_;
    int reason_ = 0;
};

ReasonKeepingBuffer& buffer() {
    static ReasonKeepingBuffer keeping(std::cout.rdbuf());
    return keeping;
}

bool gClosedByCaller = false;

}  // namespace

void watchStandardOutput(bool closedByCaller) {
    gClosedByCaller = closedByCaller;
    std::cout.rdbuf(&buffer());
}

int standardOutputError() {
    std::cout.flush();
    if (gClosedByCaller) return EBADF;
    if (std::fflush(stdout) != 0) buffer().keepReason(errno);
    if (!std::ferror(stdout)) return 0;
    // A write that failed outside std::cout left no reason here.
    return buffer().reason() ? buffer().reason() : EIO;
}

}  // namespace varnel::render
